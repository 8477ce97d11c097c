/*
 * Writes each showcase call to GarageLeastLog as text, with the turn's side or the clicked
 * control's parameters behind the name.
 */
#include "View/Garage/GarageLineUpLeast.h"

#include <string>

#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageLeastLog.h"

namespace paddock {

void GarageLineUp::FillShowcase() {
  GarageLeastLog::Note("LineUp.FillShowcase");
}

void GarageLineUp::OnClick_ShouCang_Turn(bool left) {
  // Count matches by prefix, so the bare function name counts turns both ways, while adding the
  // side counts one.
  GarageLeastLog::Note(std::string("LineUp.OnClick_ShouCang_Turn ") + (left ? "left" : "right"));
}

void GarageLineUp::InitList_ShouCangBackPack() {
  GarageLeastLog::Note("LineUp.InitList_ShouCangBackPack");
}

void GarageLineUp::OnClick_ShouCangBackPack_Save() {
  GarageLeastLog::Note("LineUp.OnClick_ShouCangBackPack_Save");
}

void GarageLineUp::OnClick_ShouCangBackPack_SelectItem(host::ScriptFramework_Controller& control) {
  GarageLeastLog::Note("LineUp.OnClick_ShouCangBackPack_SelectItem" + LeastArg(control));
}

}  // namespace paddock
