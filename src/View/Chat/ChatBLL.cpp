#include "View/Chat/ChatBLL.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Chat", ChatBLL);

}  // namespace paddock
