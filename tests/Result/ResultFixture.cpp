#include "Result/ResultFixture.h"

#include "Data/Tables.h"
#include "Framework/Screen.h"
#include "Support/Boot.h"

namespace paddock::test {

namespace {

constexpr const char* kProbePrefix = "ResultProbe_";
const std::vector<std::string>& ProbedViews() {
  static const std::vector<std::string> v{"View_MainMenu", "View_PVPMatch", "View_PVPSearching"};
  return v;
}

class Probe : public Screen {
 protected:
  void Init_MsgCallback() override {
    std::string view = "View_" + viewName().substr(std::string(kProbePrefix).size());
    auto& log = ResultProbeLog::Get();
    log.openings.push_back({view, tableParams});
    index_ = log.openings.size() - 1;
  }
  void OnDestroy() override {
    if (Client* c = Client::CurrentOrNull()) {
      auto& o = c->Get<ResultProbeLog>().openings;
      if (index_ < o.size()) o[index_].closed = true;
    }
  }

 private:
  size_t index_ = 0;
};

PADDOCK_REGISTER_SCREEN("ResultProbe_MainMenu", Probe);
PADDOCK_REGISTER_SCREEN("ResultProbe_PVPMatch", Probe);
PADDOCK_REGISTER_SCREEN("ResultProbe_PVPSearching", Probe);

// The registry with the probed rows naming their probes.
void ProbeRegistry() {
  auto rows = std::make_shared<pb::game_view_data_ARRAY>();
  for (const auto& e : Tables::Get().ViewData) *rows->add_items() = *e.row;
  for (const std::string& name : ProbedViews()) {
    bool found = false;
    for (auto& r : *rows->mutable_items()) found = found || r.bundlename() == name;
    if (!found) {
      auto* row = rows->add_items();
      row->set_bundlename(name);
      row->set_iscoin(-1);
      row->set_ischat(2);
    }
  }
  auto owner =
      std::make_shared<std::pair<decltype(rows), std::vector<std::string>>>(rows, std::vector<std::string>{});
  auto& keys = owner->second;
  keys.reserve(static_cast<size_t>(rows->items_size()));
  for (const auto& r : rows->items()) keys.push_back(r.bundlename());
  std::vector<TextTable<pb::game_view_data>::Entry> entries;
  for (int i = 0; i < rows->items_size(); ++i) {
    auto* row = rows->mutable_items(i);
    const std::string& key = keys[static_cast<size_t>(i)];
    for (const std::string& name : ProbedViews())
      if (key == name) row->set_bundlename(kProbePrefix + name.substr(5));
    entries.push_back({Text(key), &rows->items(i)});
  }
  Tables::Get().ViewData = TextTable<pb::game_view_data>(owner, std::move(entries));
}

}  // namespace

const ResultProbeLog::Opening* ResultProbeLog::Last(const std::string& view) const {
  for (auto it = openings.rbegin(); it != openings.rend(); ++it)
    if (it->view == view) return &*it;
  return nullptr;
}

int ResultProbeLog::Count(const std::string& view) const {
  int n = 0;
  for (const auto& o : openings) n += o.view == view;
  return n;
}

void ResultTest::SetUp() {
  RunStartUp(host);
  ConnectGateway(host, "10.0.0.1", 8001);
  ProbeRegistry();
  GameLib::State().DebugMode = true;
  auto& g = global();
  g.playerInfo = std::make_shared<host::PlayerInfo>();
  g.playerInfo->PlayerId = kMe;
  g.playerInfo->PlayerName = "疾风车手";
  g.playerInfo->Level = 12;
  g.playerInfo->ServerId = 3;
  Progress(1, 3);
}

void ResultTest::Progress(int64_t chapter, int64_t level) {
  gv().PVE_Data.iSectionCurr = chapter;
  gv().PVE_Data.iLevelCurr = level;
}

int ResultTest::CountLog(const std::string& text) const {
  int n = 0;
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
