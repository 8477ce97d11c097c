// The leaderboards: the driver-level, qualifying and race-count boards (places 1 to 100),
// the own place and its change, a row per place with its level frame, plate, value, grade
// icon, head and card button, and beside the list the selected row's player as a 3D car and
// driver (asked for by a role request, copied into the host's viewed-player record, turned
// by dragging). A row's card opens over the hidden board, which shows again when it returns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "Logic/PacketReader.h"
#include "View/Ranking/RankingModel.h"
#include "host/Gesture.h"

namespace host {
class ActorView;
class PersonInfoData;
}  // namespace host

namespace paddock {

class RankingBLL : public ScreenOf<RankingModel> {
 public:
  static constexpr const char* kOwner = "RankingBLL";
  static constexpr int64_t kPageSize = 100;
  static constexpr double kRoleFacing = 167;  // degrees about the vertical axis
  static constexpr double kLightDelay = 0.2;  // seconds
  static constexpr double kTabShift = 18;     // units a selected tab label moves right

  // The own-place label's text, and the change label's (nothing: it keeps its text).
  static std::string MyRankText(std::optional<int64_t> roleRank);
  static std::optional<std::string> UpOrDownText(std::optional<int64_t> rankUp);
  // A role reply copied into the viewed-player record: members read always take the reply's
  // value or none, members read when present change only when the reply has them.
  static void CopyOtherRoleInfo(const PacketReader& reply, host::PersonInfoData& person);

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  void CallBack_Ranking(const PacketPtr& packet);

  const RankingModel* state() const { return model.get(); }

 protected:
  void Init_MsgCallback() override;
  void Init_Param() override;
  void Init_Data() override;
  void OnDestroy() override;

 private:
  // --- the list ---
  void Click_PlayerRank() { Click_Level(); }
  void Click_Level() { SwitchTab(RankingModel::typeLevel, model->Button_Level_Label); }
  void Click_Qualifying() { SwitchTab(RankingModel::typeQualifying, model->Button_Qualifying_Label); }
  void Click_Career() { SwitchTab(RankingModel::typeCareerNew, model->Button_Career_Label); }
  void SwitchTab(int64_t rankType, host::GameObject* label);
  void RequestRankListByType(int64_t rankType, int64_t firstPlace, int64_t count);
  void GetRankingData(const PacketReader& reply);
  void GetQualifyingData(const PacketReader& reply);
  void TakeList(RankingList list);
  void UpdateItemList();
  // Fills a row object; true when it was place 1 (selected at once).
  bool OnItemChange(const RankingData& row, host::GameObject& item);
  void DropLastItem();
  void SetLook(host::GameObject* item, bool selected);
  void ShowPlayerInfo(int64_t playerId);
  void Click_Close();

  // --- the preview ---
  void Click_Item(host::GameObject& item);
  void GetOtherRoleInfo(const PacketReader& reply);
  void LoadCarAndRole(int64_t carId, const std::vector<std::string>& outfit);
  void LoadCarOver(uint64_t load, const host::GameObjectPtr& car);
  void LoadRoleOver(uint64_t load, host::ActorView* figure);
  // One model is in place (or could not be): its flag clears, and the selection's overlay
  // count goes once both have.
  void ModelDone(int& flag);
  void DestroyModel();
  void OnDragMove(const host::GestureInfo& gesture);
  const RankingData* RowOf(const host::GameObject& item) const;

  Subscriptions callbacks_;
};

}  // namespace paddock
