#include "Logic/NetLog.h"
#include "Logic/Network.h"

namespace paddock::Network {

void OnNetError_Logic() {
  NetLog::Debug("Network.OnNetError_Logic()", "red");
}

}  // namespace paddock::Network
