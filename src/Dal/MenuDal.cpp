#include "Dal/MenuDal.h"

namespace paddock::MenuDal {

void AddListener() {}

}  // namespace paddock::MenuDal
