// The quit box (View_MessageBoxEsc): the message box's twin behind the back key. It keeps the
// button texts its view carries, knows no tap-outside layout, marks IsHaveEsc while open, and
// is neither refilled nor released through the facade.
#pragma once

#include "View/MessageBox/MessageBoxBLL.h"
#include "View/MessageBoxEsc/MessageBoxEscModel.h"

namespace paddock {

class MessageBoxEscBLL : public BoxBLLBase {
 public:
  MessageBoxEscBLL() : BoxBLLBase(true) {}
};

}  // namespace paddock
