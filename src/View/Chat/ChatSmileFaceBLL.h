// The chat's emoticon panel ("View_SmileFace"): the offered emoticons in a grid; a tap sends one.
#pragma once

#include <string>
#include <string_view>

#include "host/GameObject.h"

namespace paddock {

class ChatModel;

namespace ChatSmileFaceBLL {

// The code of offered emoticon i (from 1): "face_01_" and i in three digits.
std::string FaceCode(int i);
// Whether the text is one of the offered codes; only these are drawn as a picture, any other
// "face_" text stays text (it never names a bundle).
bool IsOfferedFace(std::string_view text);

// Loads the panel under the screen's root, hidden, with one control per offered emoticon.
void InitData(ChatModel& model);
// Toggles the panel; whether it is shown now.
bool ClickSmile();
void ClickHide();
bool IsShown();
// Drops the panel (the screen goes).
void Close();

}  // namespace ChatSmileFaceBLL
}  // namespace paddock
