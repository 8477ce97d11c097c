// The guide dialogue box's record: the panel, two role panels (each with its object list),
// the button panel, the close and skip buttons and the holder of two Chinese-text sprites;
// the opener's row index, display type and close callback.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Framework/Screen.h"
#include "Tools/TimeCounter.h"
#include "host/Ui.h"

namespace paddock {

// One guide dialogue line (a row of Data_guidetalk_info).
struct GuideTalkRow {
  int64_t iType = 1;  // layout 1..4: 1 and 3 the first role panel, 2 and 4 the second; 1, 2 with picture
  std::string sNpcImage;
  std::string sMsg;        // the text, or the code of a text
  int64_t iMsgType = 0;    // typing speed in characters per second; 0 or less: all at once
  int64_t iVoiceType = 0;  // above 0: voice on opening; above 1: every voice stops on closing
  std::string sVoice;
  std::string sPoolName;
};

// The guide dialogue rows by index from 1. No configuration table supplies them: content
// fills this store (tests do).
struct GuideTalkData {
  std::map<int64_t, GuideTalkRow> Data_guidetalk_info;
  static GuideTalkData& Get();
};

class GuideTalkInfoModel : public Model {
 public:
  GuideTalkInfoModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                     const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // A role panel's object list positions.
  enum RolePart : size_t {
    Picture = 0,
    PictureText = 2,
    TypeOnePart = 3,
    CompletePart = 4,
    PlainFrame = 5,
    PlainText = 6,
    PictureFrame = 7,
  };

  host::GameObject* Panel = nullptr;
  host::GameObject* Role1 = nullptr;
  host::GameObject* Role2 = nullptr;
  host::GameObject* Panel_Btn = nullptr;
  host::GameObject* obj_Btn_Close = nullptr;     // control id 0
  host::GameObject* obj_Btn_Collider = nullptr;  // control id 1: the skip
  host::GameObject* obj_Collider = nullptr;

  int64_t iIndex = 0;
  int64_t iType = 0;  // display type
  std::function<void()> callback;
  const GuideTalkRow* row = nullptr;  // the row shown, when found
  host::TypewriterEffect* typewriter = nullptr;
  TimeCounter::Handle iCounterKey;
};

}  // namespace paddock
