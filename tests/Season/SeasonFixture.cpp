/*
 * Boots the client, links it to the simulated server and installs a female driver before each
 * test. OpenPass must come before Cell or ClickSlot, which read the open pass's model. Screens
 * reached from the pass are probes, followed through ProbeLog.
 */
#include "Season/SeasonFixture.h"

#include "Support/Boot.h"
#include "host/Items.h"

namespace paddock::test {

namespace {

class SeasonProbe : public ProbeScreen {};
PADDOCK_REGISTER_SCREEN("SeasonProbe_MainMenu", SeasonProbe);
PADDOCK_REGISTER_SCREEN("SeasonProbe_Task", SeasonProbe);

}  // namespace

void SeasonTest::SetUp() {
  RunStartUp(host);
  ConnectGateway(host, "10.0.2.1", 9200);
  me = std::make_shared<host::PlayerInfo>();
  me->PlayerId = 880001;
  me->PlayerName = "疾风车手";
  me->Sex = host::SexFemale;
  me->PlayerClothes = host::GlobalDefines::DefaultFemalePicPathArray();
  host.Get<host::GlobalData>().playerInfo = me;
  ProbeRegistry("SeasonProbe", {"MainMenu", "Task"});
  sim::UseSeasonPrefabs(host, prefabs);
}

void SeasonTest::OpenPass(double settle) {
  GameLib::LoadView(kPass);
  Settle(settle);
}

SeasonModel::Cell& SeasonTest::Cell(int64_t level) {
  // Levels count from 1 and cells from 0, so level 7 is cells[6]; at() throws for level 0 or past
  // the track.
  return const_cast<SeasonModel&>(M()).cells.at(static_cast<size_t>(level - 1));
}

bool SeasonTest::ClickSlot(int64_t level, int kind) {
  host::GameObject* slot = Cell(level).slots[static_cast<size_t>(kind)].object;
  return slot && views().ClickObject(*slot);
}

bool SeasonTest::Probed(const std::string& view) {
  const ProbeLog::Opening* o = ProbeLog::Get().Last(view);
  return o && !o->closed;
}

void SeasonTest::CloseProbe(const std::string& view) {
  // "View_Task" becomes "SeasonProbe_Task", the name the probe is registered under.
  GameLib::ReleaseView(views().FindView("SeasonProbe_" + view.substr(view.find('_') + 1)));
}

int SeasonTest::CountLog(const std::string& text) const {
  int n = 0;
  for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
  return n;
}

}  // namespace paddock::test
