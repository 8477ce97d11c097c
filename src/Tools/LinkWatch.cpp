/*
 * Arms a counter with the wait overlay's time-out and gives its handle to the caller. The link is
 * tested when the counter fires, not when it is armed.
 */
#include "Tools/LinkWatch.h"

#include "Framework/Client.h"
#include "Logic/Network.h"
#include "Tools/SLoadingTools.h"
#include "host/Net.h"

namespace paddock::LinkWatch {

TimeCounter::Handle Watch() {
  return TimeCounter::Handle(TimeCounter::Add(
      SLoadingTools::iTime_SLoadingTimeout,
      [](const host::ValueList&) {
        if (!Host().Get<host::NetManager>().GateWay().IsConnected()) Network::OnNetError_Logic();
      },
      host::Value(host::Record{}), true, 1));
}

}  // namespace paddock::LinkWatch
