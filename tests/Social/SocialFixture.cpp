/*
 * Brings a simulated client to a logged-in state before each case, then lets the case deliver
 * server packets and read back what was sent, logged and toasted. SetUp's steps build on one
 * another: start-up, connection, login and its follow-up load, story progress, two frames, and
 * last a reset of the wait count. Requests and Toasts take a start index, so a case notes the
 * current size, acts, and reads just what came after.
 */
#include "Social/SocialFixture.h"

#include <cstdio>

#include "Framework/GameFunction.h"
#include "Support/Boot.h"

namespace paddock::test {

void SocialTest::SetUp() {
  RunStartUp(host);
  ConnectGateway(host, "10.0.0.1", 8001);
  LogInRole(host, kMe, "疾风车手", 12, 3);
  GameFunction::LoadOnceAfterLogin();
  Progress(1, 3);
  host.RunFrames(2);
  ResetWaits();
}

void SocialTest::TearDown() {
  if (!HasFailure()) return;
  const auto& log = host.log();
  // Prints the last 60 lines: 75 logged lines start at index 15. The size is tested before
  // subtracting because a shorter log would wrap the unsigned difference.
  for (size_t i = log.size() > 60 ? log.size() - 60 : 0; i < log.size(); ++i)
    std::printf("  | %s\n", log[i].c_str());
}

void SocialTest::Progress(int64_t chapter, int64_t level) {
  gv().PVE_Data.iSectionCurr = chapter;
  gv().PVE_Data.iLevelCurr = level;
}

PacketPtr SocialTest::Packet(int main, int sub) {
  auto p = host::NetPacket::New();
  p->protocolMain = main;
  p->protocolSub = sub;
  return p;
}

void SocialTest::Arrive(const PacketPtr& packet) {
  Network::OnSocket(packet->protocolMain, packet);
  host.Drain();
}

std::vector<std::string> SocialTest::Requests(size_t from) const {
  std::vector<std::string> out;
  const auto& got = const_cast<SocialTest*>(this)->server().received();
  for (size_t i = from; i < got.size(); ++i)
    out.push_back(std::to_string(got[i].main) + "-" + std::to_string(got[i].sub));
  return out;
}

const host::NetPacket* SocialTest::LastSent(int main, int sub) {
  const sim::ServerRequest* r = server().Last(main, sub);
  return r ? r->packet.get() : nullptr;
}

int SocialTest::CountLog(const std::string& text) const {
  int n = 0;
  for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
  return n;
}

std::vector<std::string> SocialTest::Toasts(size_t fromLine) const {
  const std::string mark = "[view] toast ";
  std::vector<std::string> out;
  const auto& log = host.log();
  for (size_t i = fromLine; i < log.size(); ++i)
    if (log[i].rfind(mark, 0) == 0) out.push_back(log[i].substr(mark.size()));
  return out;
}

}  // namespace paddock::test
