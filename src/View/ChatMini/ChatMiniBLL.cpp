#include "View/ChatMini/ChatMiniBLL.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_ChatMini", ChatMiniBLL);

}  // namespace paddock
