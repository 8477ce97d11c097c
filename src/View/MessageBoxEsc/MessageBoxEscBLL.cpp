/*
 * Registers the quit box; its behaviour comes from the shared box base.
 */
#include "View/MessageBoxEsc/MessageBoxEscBLL.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_MessageBoxEsc", MessageBoxEscBLL);

}  // namespace paddock
