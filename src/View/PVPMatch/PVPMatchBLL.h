// The match lobby (View_PVPMatch): single or team, speed or item race, a team of friends or a
// random one, the quick-match request (60-47) with its one-shot answer slot, the re-queue the
// online result opens, the guides the hub hands on, and the way back to the hub.
#pragma once

#include <memory>

#include "Framework/Screen.h"
#include "View/PVPMatch/PVPMatchModel.h"
#include "host/Net.h"

namespace paddock {

class PVPMatchBLL : public ScreenOf<PVPMatchModel> {
 public:
  static constexpr const char* kViewName = "View_PVPMatch";
  static constexpr const char* kRefreshKey = "PVPMatchBLL";

  host::NetPacketPtr PackConfig(bool speed);
  void SendPack(const host::NetPacketPtr& packet);
  void ClickSingleMatch(bool isSpeed);
  void ClickTeamMatch(bool isSpeed);
  void ClickFriendTeam();
  void ClickRandomTeam();
  void ClickResultSearching();
  void Receive_Searching(const host::NetPacketPtr& packet);
  void ClickFriendGood(bool redraw);
  void ClickFriendRecent();
  void RefreshGoodList();
  void ClickPrefabGood(host::ScriptFramework_Controller& control);
  void ClickPrefabRecent(host::ScriptFramework_Controller& control);
  void Parse_DelGood(const host::NetPacketPtr& packet);
  void ShowHide(bool show);
  void InsufficientThreePlayer(bool show);
  void CheckGuide();

  const PVPMatchModel* state() const { return model.get(); }

 protected:
  void OnInit() override;
  void OnDestroy() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 private:
  void SetState(int state);
  void ClickClose();
  void OpenHub();
  void DrawRows();
  void ClickRow(host::ScriptFramework_Controller& control);
  bool ReQueue();
  void FillTeam(const host::NetPacketPtr& packet, bool withTeam);
  std::shared_ptr<const int> answerTag_;  // identifies the answer handler this screen put in the slot
};

}  // namespace paddock
