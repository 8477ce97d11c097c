// The story career's chapter screen (View_PVESection): one tab per chapter, the six level
// cards of the chosen chapter with stars, lock, mode badge and the next-level marker. A tap on
// an open race level asks for the level's details and hands them to the level's pre-race
// screen; a story-only level plays its story and reports itself played. Two guides of its own
// (2000 and 1001) hand the guide on to the hub with code 4.
#pragma once

#include <cstdint>
#include <string>

#include "Logic/Network.h"
#include "View/PVESection/PVESectionModel.h"

namespace paddock {

class PVESectionBLL : public ScreenOf<PVESectionModel> {
 public:
  using Id = PVESectionModel::Id;
  static constexpr const char* kInTeam = "组队中 只能匹配竞技模式";
  static constexpr const char* kStoryPlayed = "已完成该剧情";
  static constexpr const char* kMarkerEffect = "PDK/Effect/Effect_UI_PVESection";
  static constexpr const char* kIconOwner = "PVESectionBLL.Draw_Cards";
  static constexpr const char* kEffectOwner = "needEffect";

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  void CallBack_PVE(const PacketPtr& packet);
  // Whether the level's key (chapter * 10 + level) names a level played as a story only.
  static bool IsStoryOnly(int64_t chapter, int64_t level);
  // The sprite of a mode badge.
  static std::string ModeSprite(int64_t raceMode);
  const PVESectionModel* state() const { return model.get(); }

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  void BuildTabs();
  void LayOutTabs();
  void Draw_Cards();
  void DrawSlot(PVESectionModel::Slot& slot, const host::ThroughCardInfo& card);
  void Click_Close();
  void Click_Sections(const host::ScriptFramework_Controller& controller);
  void Click_Contents(const host::ScriptFramework_Controller& controller);
  void OpenStoryLevel(int64_t chapter, int64_t level);
  bool RunStory_1001();
  void Parse_CardInfo(const PacketPtr& packet);
  void CheckGuide();
  void SelectTab(int64_t sectionId);
};

}  // namespace paddock
