// The drawing steps the garage's pieces share: a label's text, a sprite and its fill, an item
// picture loaded under the garage's owner key, the two looks of a button or list item, a
// control's id, and the car grades they draw from.
#pragma once

#include <cstdint>
#include <string>

#include "Framework/ScreenHelpers.h"
#include "host/GameObject.h"

namespace paddock::GarageDraw {

inline constexpr const char* kOwner = "GarageBLL";

void SetText(host::GameObject* o, const std::string& text);
void SetSprite(host::GameObject* o, const std::string& sprite);
void SetFill(host::GameObject* o, double fill);
double FillOf(host::GameObject* o);
// The texture at "Icon/" + picture, loaded under the owner "GarageBLL".
void DrawIcon(host::GameObject* o, const std::string& picture);
// A two-look button: its "Normal" child shown, or its "Selected" one.
void SetLook(host::GameObject* button, bool selected);
// The object as a control of that id (and text parameter), unless the prefab set them.
host::GameObject* Control(host::GameObject* o, int id, std::string param = {});
// The grade letter of a car ("" without its configuration).
std::string Grade(int64_t carId);

}  // namespace paddock::GarageDraw
