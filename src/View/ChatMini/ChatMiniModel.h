// Controls and state of the mini chat ticker. The screen's object list, in order: the collapsed
// look, the expanded text row, the backdrop (which carries the tap), the line slot's collector
// (name label, text label, emoticon holder, emoticon picture), the unread-private mark and the
// panel the lobby moves.
#pragma once

#include <cstdint>

#include "Framework/Screen.h"
#include "Tools/TimeCounter.h"
#include "host/Ui.h"

namespace paddock {

class ChatMiniModel : public Model {
 public:
  enum Index : size_t { kChat = 0, kChat_1 = 1, kBack = 2, kLine = 3, kPrivate = 4, kOffsetPanel = 5 };
  struct controller_type {
    static constexpr int chat = 1;
  };
  static constexpr double kOpenSeconds = 0.5;
  static constexpr int kShownTicks = 3;  // a line collapses after the tick that passes this

  ChatMiniModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  host::GameObject* objChat = nullptr;
  host::GameObject* objChat_1 = nullptr;
  host::GameObject* objBack = nullptr;
  struct LineSlot {
    host::UILabel* label_name = nullptr;
    host::UILabel* label_text = nullptr;
    host::GameObject* obj_face = nullptr;
    host::UITexture* icon = nullptr;
  } chat;
  host::GameObject* objPrivate = nullptr;
  host::GameObject* offsetPanel = nullptr;

  bool showChat = false;
  int indexShowTimer = -1;
  TimeCounter::Handle iCounterKey;
};

}  // namespace paddock
