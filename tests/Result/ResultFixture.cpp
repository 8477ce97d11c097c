/*
 * Starts a logged-in client against the simulated server and gives tests the means to set
 * progress, build packets and read back log lines and requests.
 */
#include "Result/ResultFixture.h"

#include "Support/Boot.h"

namespace paddock::test {

namespace {

PADDOCK_REGISTER_SCREEN("ResultProbe_MainMenu", ProbeScreen);
PADDOCK_REGISTER_SCREEN("ResultProbe_PVPMatch", ProbeScreen);
PADDOCK_REGISTER_SCREEN("ResultProbe_PVPSearching", ProbeScreen);

}  // namespace

void ResultTest::SetUp() {
  RunStartUp(host);
  ConnectGateway(host, "10.0.0.1", 8001);
  ProbeRegistry("ResultProbe", {"MainMenu", "PVPMatch", "PVPSearching"});
  LogInRole(host, kMe, "疾风车手", 12, 3);
  // Chapter 1, level 3 makes 13, which meets the needs of codes "10" and "30" but not the 22 of
  // "15".
  Progress(1, 3);
}

void ResultTest::Progress(int64_t chapter, int64_t level) {
  gv().PVE_Data.iSectionCurr = chapter;
  gv().PVE_Data.iLevelCurr = level;
}

int ResultTest::CountLog(const std::string& text) const {
  int n = 0;
  // The comparison adds 0 or 1, so a line counts once even if it holds the text twice.
  for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
  return n;
}

PacketPtr ResultTest::Packet(int main, int sub) {
  auto p = host::NetPacket::New();
  p->protocolMain = main;
  p->protocolSub = sub;
  return p;
}

std::vector<std::string> ResultTest::Requests(size_t from) const {
  std::vector<std::string> out;
  const auto& got = const_cast<ResultTest*>(this)->server().received();
  for (size_t i = from; i < got.size(); ++i)
    out.push_back(std::to_string(got[i].main) + "-" + std::to_string(got[i].sub));
  return out;
}

}  // namespace paddock::test
