#include "View/Searching/SearchingBLL.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Searching", SearchingBLL);

}  // namespace paddock
