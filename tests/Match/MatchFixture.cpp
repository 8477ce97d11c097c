/*
 * Brings a simulated client to the point where a match can be played, and gives tests ways to act
 * on it and read the outcome. SetUp starts the client and connects it before filling in the
 * player, then shortens the race script. Requests are read from the simulated server's record,
 * toasts and log lines from the host's console log.
 */
#include "Match/MatchFixture.h"

#include <cstdio>

#include "Framework/GameFunction.h"
#include "Logic/Network.h"
#include "Support/Boot.h"
#include "Support/Social.h"
#include "host/Net.h"
#include "sim/SimPopups.h"

namespace paddock::test {

void MatchTest::SetUp() {
  RunStartUp(host);
  ConnectGateway(host, "10.0.0.1", 8001);
  GameLib::State().DebugMode = true;
  auto me = std::make_shared<host::PlayerInfo>();
  me->PlayerId = kMe;
  me->PlayerName = "Me";
  me->Level = 12;
  auto car = std::make_shared<host::CarVO>();
  car->car_id = 300;
  me->currentCar = car;
  global().playerInfo = me;
  GameValue::Get().PVE_Data.iSectionCurr = 5;  // every race button unlocked
  GameFunction::LoadOnceAfterLogin();
  sim::PlayEffectsOnClock(host);
  race().script.startOnShow = true;
  race().script.raceSeconds = 20;
  host.RunFrames(2);
}

void MatchTest::TearDown() {
  if (!HasFailure()) return;
  const auto& log = host.log();
  // Starts 80 lines from the end: 200 lines begin at 120. The size is compared first because an
  // unsigned subtraction on a shorter log would wrap around.
  for (size_t i = log.size() > 80 ? log.size() - 80 : 0; i < log.size(); ++i)
    std::printf("  | %s\n", log[i].c_str());
}

void MatchTest::Team(int64_t captain, std::vector<int64_t> ids) {
  SetTeam(host, captain, std::move(ids));
}

int MatchTest::Sent(int main, int sub) const {
  return const_cast<MatchTest*>(this)->server().Count(main, sub);
}

const host::NetPacket* MatchTest::LastSent(int main, int sub) const {
  const sim::ServerRequest* r = const_cast<MatchTest*>(this)->server().Last(main, sub);
  return r ? r->packet.get() : nullptr;
}

int MatchTest::CountLog(const std::string& text) const {
  int n = 0;
  for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
  return n;
}

// Walks backwards, so the newest toast wins; rfind at position 0 accepts the mark only at the
// start of a line.
std::string MatchTest::LastToast() const {
  const std::string mark = "[view] toast ";
  for (auto it = host.log().rbegin(); it != host.log().rend(); ++it)
    if (it->rfind(mark, 0) == 0) return it->substr(mark.size());
  return "";
}

void MatchTest::OpenLobby() {
  GameLib::LoadView("View_PVPMatch");
  host.RunFrames(1);
}

}  // namespace paddock::test
