#include "View/TeamUI/TeamUIBLL.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_TeamUI", TeamUIBLL);

}  // namespace paddock
