// The friend screen (View_Friend): the friends and recent-players pages chosen by tabs, the
// selected player's driver (turned by drags, looked at in a 3D mode), the search bar, the
// friend list's refresh with its cool-down and one panel window for the applications, the
// blacklist or the search results. Opened from the hub, which closes; Back opens the hub again.
// Friend replies reach it only through the friend store's one-shot slots.
//
// The page and panel modules (GoodFriendBLL, RecentFriendBLL, ApplyFriendBLL, ShieldBLL,
// AddSearchFriendBLL) work on the open screen through the static operations below, which do
// nothing while no friend screen is open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Logic/Network.h"
#include "Tools/ReplyWatch.h"
#include "View/Friend/FriendModel.h"

namespace paddock {

class FriendBLL : public ScreenOf<FriendModel> {
 public:
  using Button = FriendModel::controller_type;

  static FriendBLL* Current();
  static FriendModel* CurrentModel();

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  // --- operations of the page and panel modules ---
  static void ShowHide(bool on);
  // Draws the records into the grid (the current key's row grid by default).
  static void LoadPrefabItem(const std::vector<host::FriendVOPtr>& records,
                             host::GameObject* parent = nullptr);
  static void LoadPrefabItem(const std::vector<host::FriendApplyInfoPtr>& records,
                             host::GameObject* parent = nullptr);
  static void SetObjButtonActive(const std::string& key = "");
  // zoneId -100 leaves the zone out.
  static void Click_AddSend(int64_t playerId, int64_t zoneId = -100);
  static void Click_RefuseSend(const std::vector<int64_t>& applicantIds);
  static void Parse_ResponseRefuseApply(const PacketPtr& packet);
  template <class Table, class K>
  static bool JudgeInTable(const Table* table, const K& key) {
    return table && table->count(key) > 0;
  }
  static void SendOtherId(int64_t playerId);
  static void RefreshFriend();
  static void DelRoleMode3D();
  static void HideWindowTransform();
  // The blacklist removal's answer watch (sent without the wait overlay).
  static ReplyWatch* RemoveWatch();

  // --- the screen's own steps ---
  void FinishedLink();
  void InitLeftAndCenter();
  void Click_ButtonPage(const std::string& key, bool force = false);
  void Click_PrefabItem(const host::ScriptFramework_Controller& control);
  void Receive_Data(const PacketPtr& packet);
  void OnDragMove(const host::GestureInfo& gesture);
  void Click_Back();
  void Click_Enter3D();
  void Click_LongTap(const std::string& direction);
  void Click_Close3D();
  void OnCameraMoveEnd();

  const FriendModel& friends() const { return *model; }

 protected:
  void Init_MsgCallback() override;
  void Init_Data() override;
  void Init_View() override;
  void OnDestroy() override;

 private:
  void Parse_OtherRoleInfo(const PacketPtr& packet);
  void LeaveAfterTween();
  void OpenWindow(const host::ScriptFramework_Controller& control);
  void CloseWindow();
  void Click_HeadDetail(const host::ScriptFramework_Controller& control);
  void Click_Refresh();
  void LoadRoleOver(uint64_t load, host::ActorView* figure);
  template <class Record>
  void DrawRows(const std::vector<std::shared_ptr<Record>>& records, host::GameObject* parent);

  Subscription account_;
  ReplyWatch removeWatch_;
  bool dragOn_ = false;
};

}  // namespace paddock
