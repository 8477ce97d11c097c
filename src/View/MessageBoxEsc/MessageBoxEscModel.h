// Controls of the quit box: the message box's layout (it names no button labels of its own).
#pragma once

#include "View/MessageBox/MessageBoxModel.h"

namespace paddock {

using MessageBoxEscModel = MessageBoxModel;

}  // namespace paddock
