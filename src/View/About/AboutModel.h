// Controls and state of the settings screen. The object list, in order: the tab grid (with its
// tab group), the pages "setting" and "operation", the quality title label, the quality group
// (marks named "71" to "74"), the control-mode group (marks "81" to "84", plain looks
// "Back_81" to "Back_84"), the control-mode label, the effect on and off marks, the music on
// and off marks, the right-hand mode panel, the tab button template (its plain look "Back"
// and selected look "Front", each with a "Label"), then the controls: quality 71 to 74, mode
// 81 to 84, back, logout, effect, music, right-hand mode, and the two hidden tap targets.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "Framework/Screen.h"
#include "Other/PublicBaseLowHigh.h"
#include "host/CarLogic.h"
#include "host/Popups.h"
#include "host/Ui.h"

namespace paddock {

class AboutModel : public Model {
 public:
  enum Index : size_t {
    kTabGrid = 0,
    kPageSetting = 1,
    kPageOperation = 2,
    kQualityTitle = 3,
    kQualityGroup = 4,
    kModelGroup = 5,
    kModelLabel = 6,
    kEffectOn = 7,
    kEffectOff = 8,
    kMusicOn = 9,
    kMusicOff = 10,
    kRightModel = 11,
    kTabTemplate = 12,
    kQualityButtons = 13,  // 13 to 16
    kModelButtons = 17,    // 17 to 20
    kClose = 21,
    kLoginOut = 22,
    kEffect = 23,
    kMusic = 24,
    kRightModelButton = 25,
    kShowConsole = 26,
    kShowInfo = 27,
  };
  enum ButtonId : int {
    close = 1,
    login_out = 2,
    left_key = 41,
    effect = 61,
    music = 62,
    right_model = 63,
    quality_L = 71,
    quality_M = 72,
    quality_H = 73,
    quality_A = 74,
    model_1 = 81,
    model_2 = 82,
    model_3 = 83,
    model_4 = 84,
    ShowConsole = 100,
    ShowInfo = 101,
  };

  AboutModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
             const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // --- state ---
  static constexpr int constValueQuality = 70;
  static constexpr int constValueModel = 80;
  int iQuality = quality_H;
  int iModel = model_4;
  double iClickTime_Console = 0;  // real seconds since start-up of the tap window's start; 0 none
  static constexpr double iClickDeltaTime_Console = 2;
  int iClickCount = 0;  // shared by both hidden controls
  static constexpr int iClickCount_ShowConsole = 5;
  static constexpr int iClickCount_ShowInfo = 8;
  host::ViewParamsPtr arrParams;
  std::unique_ptr<PublicBaseLowHigh> baseLowHigh;

  // --- texts (textValue) ---
  struct Tab {
    std::string_view key;
    std::string_view label;
  };
  static constexpr std::array<Tab, 2> kTabs{{{"setting", "游戏设置"}, {"operation", "操作设置"}}};
  // Names at positions 1 to 4 (button id minus 70 or 80), descriptions at 5 to 8.
  static constexpr std::array<std::string_view, 9> kQualityText{
      "",
      "低画质",
      "中画质",
      "高画质",
      "自动画质",
      "低档画质：较低画质，但您会获得最佳的体验性能",
      "中档画质：默认设置，体验正常的画质和性能",
      "高档画质：高画质和丰富的特效，对性能要求高",
      "自动画质：根据机器的性能调整游戏体验，比赛流畅优先"};
  static constexpr std::array<std::string_view, 9> kModelText{
      "",
      "重力感应",
      "触屏",
      "虚拟按键1",
      "虚拟按键2",
      "左右倾斜手机转向\n点击屏幕任意位置漂移\n点击道具图标使用道具",
      "点击手机屏幕的左右两侧转向\n选择漂移方向过后，同时按住屏幕两侧漂移\n点击道具图标或者向上滑动屏幕使用道"
      "具",
      "点击按键转向和漂移\n点击道具图标使用道具",
      "点击屏幕左下方虚拟按键转向，同时点击方向键和漂移键进行漂移\n漂移按键左边按键为倒车\n点击道具图标使用道"
      "具"};
  // The host's control type of a mode button, and the mode button of a stored type name.
  static host::ControlType ControlTypeOf(int modeId);
  static int ModeOfStoredType(std::string_view stored);

  // --- controls ---
  host::GameObject* objTabGrid = nullptr;
  host::CheckedBox* checkBoxLeft = nullptr;
  host::GameObject* pageSetting = nullptr;
  host::GameObject* pageOperation = nullptr;
  host::UILabel* labelQualityTitle = nullptr;
  host::CheckedBox* checkBoxQuality = nullptr;
  host::CheckedBox* checkBoxModel = nullptr;
  host::UILabel* labelModel = nullptr;
  host::GameObject* objEffectOn = nullptr;
  host::GameObject* objEffectOff = nullptr;
  host::GameObject* objMusicOn = nullptr;
  host::GameObject* objMusicOff = nullptr;
  host::GameObject* objRightModel = nullptr;
  host::GameObject* prefabLeft = nullptr;
};

}  // namespace paddock
