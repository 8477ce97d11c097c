// The player card (View_PersonalInfo). Open it only through GameFunction::ClickSendOtherPlayer
// (player id, callback): no id gives the own card (with the profile editor), any id another
// player's card (add, delete and block friend). The callback is the opener's way back: Back
// runs it once when it closes the card over the opener's screen (outside the lobby, and in the
// lobby for a card of another player not opened from the team bar or the chat). An opener that
// needs the card back in a particular way sets GameValue's TypeDetailsBack before opening it
// (team bar InTeam, chat InChat, private chat InFriendChat); every other opener leaves None.
//
// The card shows a headline, three tabs (game, personal and car information) and the player's
// driver, turned by drag, with a close-up. While it is open GameValue's IsViewPersonal is set,
// the team bar is hidden (its visibility comes back at Back) and the account, garage and error
// packets offered to screens reach it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "Tools/ReplyWatch.h"
#include "View/PersonalInfo/PersonalInfoModel.h"
#include "host/Gesture.h"
#include "host/Models.h"

namespace paddock {

class PersonalInfoBLL : public ScreenOf<PersonalInfoModel> {
 public:
  using Button = PersonalInfoModel::Id;
  static constexpr const char* kViewName = "View_PersonalInfo";

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  void Receive_Account(const PacketPtr& packet);
  void Receive_Garage(const PacketPtr& packet);
  void Receive_IPD(const PacketPtr& packet);

  // The car tab from these cars (another player's), or from the own garage list.
  void Draw_Cars(const std::vector<host::CarVO>* list = nullptr);
  // The Back rules by scene and origin.
  void Click_Back();
  // Builds the driver under the driver parent under the wait overlay, which is dismissed once
  // the model is built (at once when the parent already holds one).
  void LoadDriver(std::optional<std::vector<std::string>> outfit);

  PersonalInfoModel& view() { return *model; }
  // The card's requests sent without the wait overlay, watched for their answers.
  ReplyWatch& replies() { return replies_; }
  bool closeUp() const { return closeUp_; }

 protected:
  void OnInit() override;
  void Init_Data() override;
  void Init_View() override;
  void OnDestroy() override;

 private:
  void Init_Tabs();
  void InitGameInfo(const PacketPtr& packet);
  void InitOwnGameInfo(const PacketPtr& packet);
  void DrawRank(int64_t rank);
  void InitRealInfo(const PacketPtr& packet);
  void Receive_OwnCars();
  void Click_LeftButton(const std::string& key);
  void Click_Car(const std::string& carId);
  void Click_Enter3D();
  void Click_LongTap(const std::string& direction);
  void Click_Leave3D();
  void OnLeave3DTween();
  void OnDragMove(const host::GestureInfo& gesture);
  void SetDrag(bool on);
  void CloseCard();
  void BackToHub();
  void DismissDriverWaits();

  // The edit buttons (412 to 416).
  void Click_ChangeName();
  void Click_ChangeAge();
  void Click_ChangeBirth();
  void Click_ChangeCity();
  void Click_ChangeSign();
  void Parse_Rename(const PacketPtr& packet);

  Subscription garage_, ipd_, account_;
  // The requests go out without the wait overlay; a lost link still ends in the error box.
  ReplyWatch replies_;
  bool closeUp_ = false;
  bool backing_ = false;    // Back is on its way through the lobby scene
  bool hubWait_ = false;    // the overlay count shown for that way
  int driverWaits_ = 0;     // wait-overlay counts shown for drivers not yet built
  int renamesPending_ = 0;  // renames sent from this card and not answered
};

}  // namespace paddock
