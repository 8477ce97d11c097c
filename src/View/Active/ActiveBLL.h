// The activity screen (View_Active), opened by the lobby hub over itself: category tabs, the
// boxes of the selected category in the left column and the selected box in the centre (time
// line, description, act rows with rewards and claim buttons; a banner for jump boxes). Each
// opening refreshes the activity store (ActiveData.h) and draws after every list or state
// reply; claims, reward tips and jumps to the screens a box advertises are served from here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Framework/Screen.h"
#include "Logic/Network.h"
#include "Tools/ReplyWatch.h"
#include "View/Active/ActiveModel.h"
#include "host/Activity.h"
#include "host/ViewManager.h"

namespace paddock {

class ActiveBLL : public ScreenOf<ActiveModel> {
 public:
  static constexpr const char* kViewName = "View_Active";
  static constexpr const char* kDefaultBanner = "huodongguanggao";
  static constexpr const char* kBuyText = "现在购买";
  static constexpr const char* kLookText = "去看看";
  static constexpr const char* kBannerFailed = "tex是空的图片，加载失败！";
  static constexpr const char* kLockedText = "功能暂未开启，需要通过Trennal";
  static constexpr const char* kUnlockText = "才能解锁!";
  static constexpr int kMaxFixedBoxes = 6;  // more boxes scroll the left column
  static constexpr int kMaxFixedActs = 2;   // more acts scroll the centre

  // The packet receiver for MAIN_Activity.
  void Receive_Data(const PacketPtr& packet);
  // The full build at a tab and box position (from 1; none means 1).
  void LoadActivePrefabViewInit(std::optional<int64_t> top, std::optional<int64_t> left, bool fromTab);
  // The award display after the store took in an award reply.
  void OnReceiveActivityAward(int64_t boxId, int64_t actId);
  void RefreshAwardview();
  // The stage text of an unlock level.
  static std::string ChangeJumpTipDes(int64_t needLevel);

  // --- read back ---
  const ActiveModel* state() const { return model.get(); }
  int builds() const { return builds_; }

  bool PlaysClickSound() const override { return false; }

 protected:
  void OnInit() override;
  void OnDestroy() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 private:
  void Receive_UpdateTime(const PacketPtr& packet);
  void Receive_List(const PacketPtr& packet);
  void Receive_States(const PacketPtr& packet);
  void Receive_Award(const PacketPtr& packet);
  void Click_Back();
  void Click_LeftActiveButton(const std::string& param);
  void Click_TopCatalogue(const std::string& param);
  void Click_GetAward(const std::string& param);
  void Click_Jump(const std::string& param);
  void Click_AwardItem(const std::string& param);
  // Whether the jump code may be followed: four digits naming a link row of a known screen.
  static bool JumpCodeUsable(const std::string& code);
  void Go(const std::string& code);

  // --- drawing (ActiveDraw.cpp) ---
  void ClickActiveLeftRefresh(int64_t i);
  void SelectedBoxHeader(host::BoxCategory& category, host::ActivityBox& box);
  void LoadBanner(const host::ActivityBox& box);
  void AdjustScrollView1_New(const host::ActivityBox& box, size_t boxes, size_t acts);
  void TimeAndDescription(const host::ActivityBox& box);
  void ActRows(const host::ActivityBox& box);
  void FillBoxRow(host::GameObject& row, const host::ActivityBox& box, int64_t i);
  void DrawTabs();
  host::BoxCategory* SelectedCategory() const;

  Subscription receiver_;
  // Every request of this screen goes out without the wait overlay.
  ReplyWatch replies_;
  std::function<void()> callBackRed_;
  host::ViewHandle curView_;
  int builds_ = 0;
};

}  // namespace paddock
