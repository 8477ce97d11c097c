// Session part: the way in. Server selection, login on the chosen road (--road account|sdk),
// role creation and naming for a new account (--account new|existing), up to the lobby
// scene and the screen the login routes to.
#include <string>

#include "Logic/Network.h"
#include "Session.h"
#include "Tools/SceneLoader.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "host/Race.h"
#include "sim/SimLoginWalk.h"

namespace simapp {
namespace {

bool WayIn(Session& s) {
  // The host starts the network before the first packet.
  if (!paddock::Network::State().started) paddock::Network::Start();
  sim::WayInOptions o;
  o.sdk = s.options.road == "sdk";
  o.newAccount = s.options.account != "existing";
  o.account = o.newAccount ? "rookie01" : "racer01";
  o.note = [&s](const std::string& line) { s.out.Item("player " + line); };
  s.out.Line(std::string("road: ") + (o.sdk ? "channel SDK" : "account") + ", " +
             (o.newAccount ? "new account" : "existing account"));
  std::string end = sim::WalkTheWayIn(s.host, o);
  if (end.empty()) return false;
  s.out.Line("after the login: " + end + " in the scene " + paddock::SceneLoader::GetActiveScene());
  if (!paddock::SceneManagerBLL_DaTing::Model()) {
    s.out.Line("the lobby scene controller did not start");
    return false;
  }
  if (auto me = s.host.Get<host::GlobalData>().playerInfo) {
    s.out.Item("role " + std::to_string(me->PlayerId) + " logged in");
  }
  return true;
}

PADDOCK_SIM_SESSION_PART(200, "the way in", WayIn);

}  // namespace
}  // namespace simapp
