#include "Dal/GameServerDal.h"

namespace paddock::GameServerDal {

void AddListener() {}

}  // namespace paddock::GameServerDal
