#include "Dal/PveSectionDal.h"

namespace paddock::PveSectionDal {

void AddListener() {}

}  // namespace paddock::PveSectionDal
