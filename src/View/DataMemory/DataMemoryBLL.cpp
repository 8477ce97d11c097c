#include "View/DataMemory/DataMemoryBLL.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_DataMemory", DataMemoryBLL);

}  // namespace paddock
