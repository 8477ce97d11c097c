// The least of the line-up showcase until its own component lands: every call is recorded in
// GarageLeastLog and changes nothing else.
#pragma once

#include "host/Script.h"

namespace paddock {

class GarageBLL;

class GarageLineUp {
 public:
  explicit GarageLineUp(GarageBLL& bll) : bll_(bll) {}

  // Fills the five stands before the camera moves to screen D.
  void FillShowcase();
  void OnClick_ShouCang_Turn(bool left);
  void InitList_ShouCangBackPack();
  void OnClick_ShouCangBackPack_Save();
  void OnClick_ShouCangBackPack_SelectItem(host::ScriptFramework_Controller& control);

 private:
  [[maybe_unused]] GarageBLL& bll_;
};

}  // namespace paddock
