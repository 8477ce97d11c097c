/*
 * Brings a started and connected client to a logged-in role before each test, then lets tests
 * write the host's chapter records and read back requests, log lines and events. The helpers work
 * on state held by the host, so the client sees a change without a reply from the server. Progress
 * builds its levels with Card and passes them to Chapters, then sets the server's star count and
 * the current level to match.
 */
#include "Career/CareerFixture.h"

#include <cstdio>

#include "Logic/Network.h"
#include "Support/Boot.h"
#include "View/Story/NewStoryBLL.h"
#include "sim/SimAnalytics.h"

namespace paddock::test {

namespace {
// The name joins the prefix and the screen name that SetUp gives to ProbeRegistry, so the two
// places have to change together.
PADDOCK_REGISTER_SCREEN("CareerProbe_MainMenu", ProbeScreen);
}  // namespace

void CareerTest::SetUp() {
  RunStartUp(host);
  ConnectGateway(host, "10.0.0.1", 8001);
  ProbeRegistry("CareerProbe", {"MainMenu"});
  GameLib::State().DebugMode = true;
  auto me = std::make_shared<host::PlayerInfo>();
  me->PlayerId = kMe;
  me->PlayerName = "疾风车手";
  me->Level = 12;
  me->Sex = host::SexFemale;
  me->PlayerClothes = {"PDK_female_ubody_1001", "PDK_female_lbody_1001"};
  auto car = std::make_shared<host::CarVO>();
  car->car_id = 300;
  me->currentCar = car;
  global().playerInfo = me;
  sim::PlayEffectsOnClock(host);
  Frames(2);
}

void CareerTest::TearDown() {
  if (!HasFailure()) return;
  const auto& log = host.log();
  // The size is unsigned, so a log of 60 lines or fewer starts at 0 instead of wrapping around.
  for (size_t i = log.size() > 60 ? log.size() - 60 : 0; i < log.size(); ++i)
    std::printf("  | %s\n", log[i].c_str());
}

host::ThroughCardInfo CareerTest::Card(int64_t chapter, int64_t level, int64_t stars, bool open, int64_t mode,
                                       int64_t map) {
  host::ThroughCardInfo c;
  c.cardStyleID = chapter;
  c.cardID = level;
  c.cardStar = stars;
  c.cardLockState = open ? 1 : 0;
  c.cardRaceMode = mode;
  c.cardMapID = map;
  c.name = "关卡" + std::to_string(chapter) + "-" + std::to_string(level);
  return c;
}

void CareerTest::Chapters(const std::vector<std::vector<host::ThroughCardInfo>>& chapters,
                          int64_t unlockLevel) {
  auto& styles = record().StyleInfo;
  styles.clear();
  for (const auto& levels : chapters) {
    host::ThroughStyleInfo style;
    style.CardInfo = levels;
    style.ThroughCardNum_OneStyle = static_cast<int64_t>(levels.size());
    style.playerLevelToUnlock = unlockLevel;
    styles.push_back(style);
  }
}

// Levels count on over both chapters. With 7 won, indexes 1 to 7 have three stars and 8 is open,
// which makes the current level chapter 2, level 2.
void CareerTest::Progress(int64_t won) {
  std::vector<std::vector<host::ThroughCardInfo>> chapters(2);
  for (int64_t c = 1; c <= 2; ++c)
    for (int64_t l = 1; l <= 6; ++l) {
      const int64_t index = (c - 1) * 6 + l;
      chapters[static_cast<size_t>(c - 1)].push_back(Card(c, l, index <= won ? 3 : 0, index <= won + 1));
    }
  Chapters(chapters);
  server().State<sim::LoginServer>().starsCleared = won;
  // With all 12 won there is no next level; the cap keeps the current one at chapter 2, level 6
  // instead of chapter 3.
  const int64_t next = std::min<int64_t>(won + 1, 12);
  gv().PVE_Data.iSectionCurr = (next - 1) / 6 + 1;
  gv().PVE_Data.iLevelCurr = (next - 1) % 6 + 1;
}

const host::NetPacket* CareerTest::LastSent(int main, int sub) {
  const sim::ServerRequest* r = server().Last(main, sub);
  return r ? r->packet.get() : nullptr;
}

// A closed screen counts as finished only after it was seen open, so waiting for it to appear
// isn't mistaken for the end.
bool CareerTest::ReadStory(double seconds) {
  bool seen = false;
  return RunUntil(
      [&] {
        if (!Open("View_Story")) return seen;
        seen = true;
        views().Click("View_Story", NewStoryBLL::Continue);
        return false;
      },
      seconds);
}

int CareerTest::CountLog(const std::string& text) const {
  int n = 0;
  for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
  return n;
}

std::string CareerTest::LastToast() const {
  const std::string mark = "[view] toast ";
  // The search runs from the newest line back, and the mark must start the line.
  for (auto it = host.log().rbegin(); it != host.log().rend(); ++it)
    if (it->rfind(mark, 0) == 0) return it->substr(mark.size());
  return "";
}

const std::vector<std::string>& CareerTest::Events() {
  return sim::Analytics(host).events();
}

// The packet is stamped and delivered within the call, so it must not be null and no frames are
// needed.
void CareerTest::Arrive(int main, int sub, host::NetPacketPtr packet) {
  packet->protocolMain = main;
  packet->protocolSub = sub;
  HostEdge("Network.OnSocket", [&] { Network::OnSocket(main, packet); });
}

}  // namespace paddock::test
