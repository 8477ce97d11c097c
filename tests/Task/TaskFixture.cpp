/*
 * Prepares a signed-in player with a simulated server and turns that server's lists into the
 * packets the task screen reads. A test edits the lists, calls HubFetched() to store them as if
 * fetched earlier, then OpenTask() to load the view and let it settle. Screens the tab leads to
 * are replaced by probes that only log their opening, and the remaining helpers read rows, labels,
 * popups, events and log lines back for the assertions.
 */
#include "Task/TaskFixture.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Support/Boot.h"
#include "sim/SimAnalytics.h"
#include "sim/SimTask.h"

namespace paddock::test {

namespace {

namespace P = Protocal;
namespace F = FieldName;

// These names are the prefix given to ProbeRegistry in SetUp() plus an entry of its list, so the
// two places have to be changed together.
PADDOCK_REGISTER_SCREEN("TaskProbe_MainMenu", ProbeScreen);
PADDOCK_REGISTER_SCREEN("TaskProbe_PVPMatch", ProbeScreen);
PADDOCK_REGISTER_SCREEN("TaskProbe_PVPSearching", ProbeScreen);
PADDOCK_REGISTER_SCREEN("TaskProbe_PVESection", ProbeScreen);
PADDOCK_REGISTER_SCREEN("TaskProbe_Garage", ProbeScreen);
PADDOCK_REGISTER_SCREEN("TaskProbe_TipsItem", ProbeScreen);

}  // namespace

// Start-up and the gateway connection come first, then the probes and the player. Tests rely on
// the values set here: kMe is expected in claim requests, and car 301 decides which asset the
// garage jump locks.
void TaskTest::SetUp() {
  RunStartUp(host);
  ConnectGateway(host, "10.0.0.1", 8001);
  ProbeRegistry("TaskProbe", {"MainMenu", "PVPMatch", "PVPSearching", "PVESection", "Garage", "TipsItem"});
  auto& g = host.Get<host::GlobalData>();
  g.playerInfo = std::make_shared<host::PlayerInfo>();
  g.playerInfo->PlayerId = kMe;
  g.playerInfo->PlayerName = "疾风车手";
  g.playerInfo->currentCar = std::make_shared<host::CarVO>();
  g.playerInfo->currentCar->car_id = 301;
  GameLib::State().DebugMode = true;
  sim::UseTaskPrefab(host);
}

// Stamps the protocol numbers on the packet passed in, not on a copy; a null packet is replaced by
// an empty one.
PacketPtr Packet(int main, int sub, host::NetPacketPtr p) {
  if (!p) p = host::NetPacket::New();
  p->protocolMain = main;
  p->protocolSub = sub;
  return p;
}

// Name and description carry the id so that rows can be told apart, and the reward is fixed at 100
// of item -1.
sim::ServerTask Quest(int64_t id, int64_t status, std::string jump, int64_t type, std::vector<int64_t> progs,
                      std::vector<int64_t> progLens) {
  sim::ServerTask t;
  t.id = id;
  t.status = status;
  t.type = type;
  t.name = "任务" + std::to_string(id);
  t.desc = "说明" + std::to_string(id);
  t.jump = std::move(jump);
  t.progs = std::move(progs);
  t.progLens = std::move(progLens);
  t.rewardIds = {-1};
  t.rewardValues = {100};
  return t;
}

// Records are stored under "_0", "_1" and so on, with the count beside them; two tasks give a
// count of 2 and the keys "_0" and "_1". An empty list still yields a valid packet with a count of
// 0.
PacketPtr TaskPacket(const std::vector<sim::ServerTask>& tasks) {
  auto p = host::NetPacket::New();
  auto entries = host::NetPacket::New();
  for (size_t i = 0; i < tasks.size(); ++i)
    entries->SetField("_" + std::to_string(i), host::Value(sim::server::TaskRecord(tasks[i])));
  p->SetFieldInt(F::count, static_cast<int64_t>(tasks.size()));
  p->SetField(F::reqStucts, host::Value(entries));
  return Packet(P::MAIN_REQUEST, P::REQUEST_ResponseListOk, p);
}

// Clears what was kept before, so a test can call it once per case without mixing lists. taskParts
// limits how many task packets are stored, to imitate a fetch still under way; achievement packets
// are stored in full.
void TaskTest::HubFetched(size_t taskParts) {
  auto& kept = gv().enumDataRed;
  kept.Task.clear();
  kept.Achive.clear();
  std::vector<host::NetPacketPtr> tasks = sim::server::TaskParts(lists());
  for (size_t i = 0; i < taskParts && i < tasks.size(); ++i)
    kept.Task.push_back(Packet(P::MAIN_REQUEST, P::REQUEST_ResponseListOk, tasks[i]));
  for (const auto& a : sim::server::AchievementParts(lists()))
    kept.Achive.push_back(Packet(P::MAIN_REQUEST, P::REQUEST_GetAchiListOK, a));
}

// The view loads over several frames, so time is advanced before a test looks at it.
void TaskTest::OpenTask(double settle) {
  GameLib::LoadView(TaskBLL::kViewName);
  host.Advance(settle);
}

// A null grid or one without a collector gives an empty list. The pointers are borrowed from the
// collector and are valid only while it keeps those rows.
std::vector<host::GameObject*> TaskTest::Rows(host::GameObject* grid) {
  std::vector<host::GameObject*> out;
  auto* rows = grid ? grid->GetComponent<host::ObjectCollector>() : nullptr;
  if (rows)
    for (auto& r : rows->list) out.push_back(r.get());
  return out;
}

// A part without a label reads as an empty string, so a check for "" cannot tell a blank label
// from an absent one.
std::string TaskTest::Text(host::GameObject* row, size_t k) {
  auto* l = TaskModel::PartAs<host::UILabel>(row, k);
  return l ? l->text : std::string();
}

// Counts from the start of the host, so callers compare against an earlier count. The cast is
// needed because the analytics accessor takes a mutable host; the events are only read.
int TaskTest::Events(std::string_view name) const {
  const auto& all = sim::Analytics(const_cast<sim::Host&>(host)).events();
  return static_cast<int>(std::count(all.begin(), all.end(), name));
}

// Returns the simulated table itself, so changes have to be made before the screen opens.
std::vector<host::ActivityBoxRow>& TaskTest::BoxTable() {
  return static_cast<sim::SimPopupTools&>(host.Get<host::PopupTools>()).activityBoxes;
}

// A line counts once however often it contains the text.
int TaskTest::CountLog(const std::string& text) const {
  int n = 0;
  for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
  return n;
}

// Lists the popups in the order they opened. The pointers belong to the probe log, so clearing its
// openings leaves them dangling.
std::vector<const TipsItemParams*> TaskTest::Popups() const {
  std::vector<const TipsItemParams*> out;
  for (const auto& o : ProbeLog::Get().openings)
    if (o.view == "View_TipsItem") out.push_back(dynamic_cast<const TipsItemParams*>(o.params.get()));
  return out;
}

// Gives an empty result when items is not a list, as with a description popup, which holds a
// single id.
std::vector<std::pair<int64_t, int64_t>> TaskTest::Items(const TipsItemParams& p) {
  std::vector<std::pair<int64_t, int64_t>> out;
  if (const host::ValueList* list = p.items.asList())
    for (const host::Value& v : *list) out.push_back({v["id"].asInt(), v["count"].asInt()});
  return out;
}

}  // namespace paddock::test
