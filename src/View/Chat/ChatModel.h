// Controls, constants and state of the chat screen. The screen's object list: its main
// collector (entry 0) and its prefab collector (entry 1); the emoticon panel is loaded under the
// screen's root and kept here.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Other/PublicBaseLowHigh.h"
#include "Tools/TimeCounter.h"
#include "View/Chat/ChatPrivateModel.h"
#include "host/Popups.h"
#include "host/Ui.h"

namespace paddock {

class ChatModel : public Model {
 public:
  // Items of the main collector.
  enum Item : size_t {
    kTabGrid = 0,
    kTabGroup = 1,
    kPageGroup = 2,
    kPageSystem = 3,
    kPageWorld = 4,
    kPagePrivate = 5,
    kInput = 6,
    kSystemNotice = 7,
    kSystemList = 8,
    kWorldList = 9,
    kInputArea = 10,
    kCountdownLabel = 11,
    kSendCaption = 12,
    kCountdownCaption = 13,
    kOut = 14,
    kBack = 15,
    kPrivateRed = 16,
    kClose = 17,
    kSend = 18,
    kSmile = 19,
    kTrumpet = 20,
    kMainRoot = 21,  // holds the pages; hidden while the private panel shows
  };
  // Items of the prefab collector.
  enum Prefab : size_t {
    kMyText = 0,
    kOtherText = 1,
    kMyFace = 2,
    kOtherFace = 3,
    kSystemLine = 4,
    kConversationPanel = 5
  };
  // Items of a chat line's collector.
  enum Line : size_t {
    kLineBack = 0,
    kLineText = 1,
    kLineName = 2,
    kLineRest = 3,
    kLineHead = 4,
    kLineBadge = 5,
    kLineFace = 6
  };

  enum controller_type : int {
    close = 1,
    close_face = 2,
    close_private = 3,
    button_send = 11,
    button_smile = 12,
    icon_face = 13,
    trumpet = 14,
    button_shield = 15,
    button_report = 16,
    close_friend = 17,
    close_one = 18,
    button_refresh = 19,
    head_add = 21,
    head_close = 22,
    button_prefab = 41,
    prefab_page = 51,
    prefab_chat_head = 52,
    button_one = 55,
    prefab_head = 61,
    prefab_close_head = 62,
    prefab_good = 65,
    prefab_recent = 66,
  };

  static constexpr const char* constText = "点击输入内容";
  static constexpr double prefabHeight = 130;
  static constexpr int dataClipCount = 4;
  static constexpr double prefabSystemHeight = 90;
  static constexpr int dataClipSystemCount = 5;
  static constexpr double prefabOffsetMyX = 14;
  static constexpr double prefabOffsetOtherX = 252;
  static constexpr int backMaxWidth = 380;
  static constexpr int backHeight = 74;
  static constexpr int labelMaxWidth = 340;
  static constexpr int labelLine = 2;
  static constexpr int timeCount = 10;

  struct PageKey {
    const char* key;
    const char* label;
    const char* upper;
  };
  // Tab order; the team key has no tab.
  static constexpr std::array<PageKey, 3> pageKeyText{{
      {"System", "系统", "SYSTEM"},
      {"World", "世界", "WORLD"},
      {"Private", "私聊", "PRIVATE"},
  }};
  static constexpr PageKey teamKey{"Team", "组队", "TEAM"};

  ChatModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
            const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  host::ObjectCollector* main = nullptr;
  host::ObjectCollector* prefabs = nullptr;
  host::GameObject* At(size_t item) const { return main->At(item); }
  host::GameObject* PrefabAt(size_t item) const { return prefabs->At(item); }
  host::UIInput* input = nullptr;
  host::UILabel* inputLabel = nullptr;

  // A drawn line of the world or system page, the k-th belonging to the k-th stored line.
  struct DrawnLine {
    host::GameObjectPtr trans;
    host::Vector3 pos;
    std::string name;
    host::GameObject* head_icon = nullptr;  // world lines
    host::GameObject* back = nullptr;       // system lines
    size_t kind = 0;                        // world lines: the bubble prefab it was made from
  };
  std::vector<DrawnLine> world, system;
  std::vector<DrawnLine> spareWorld;  // dropped world rows, while a draw may take them again
  // The store's count of lines received when each page last drew, and the world page's scroll.
  uint64_t worldReceived = 0, systemReceived = 0;
  double worldOffsetY = 0;

  // State.
  bool isRun = false;
  int count = timeCount;  // the running cool-down count
  TimeCounter::Handle iCounterKey;
  bool otherViewEnter = false;
  host::GameObject* controllerFirst = nullptr;
  std::unique_ptr<PublicBaseLowHigh> baseLowHigh;
  bool isOutState = false;

  ChatPrivateState priv;  // the private panel
};

}  // namespace paddock
