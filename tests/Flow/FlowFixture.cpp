#include "Flow/FlowFixture.h"

#include "Data/Tables.h"
#include "Framework/TableLoader.h"
#include "Logic/Network.h"
#include "Support/Boot.h"

namespace paddock::test {

namespace {

class Probe : public Screen {
 protected:
  void Init_MsgCallback() override {
    std::string name = viewName().substr(std::string("Probe_").size());
    ProbeLog::Get().openings.push_back({"View_" + name, tableParams});
    index_ = ProbeLog::Get().openings.size() - 1;
    // Screens fire their one-shot callback (kept under the name they were asked by) at the
    // end of their start.
    auto& slots = GameValue::Get().table_delegate_bll;
    auto it = slots.find("View_" + name);
    if (it != slots.end()) {
      auto fn = std::move(it->second);
      slots.erase(it);
      if (fn) fn(host::Value());
    }
  }
  void OnDestroy() override {
    if (Client* c = Client::CurrentOrNull()) {
      auto& o = c->Get<ProbeLog>().openings;
      if (index_ < o.size()) o[index_].closed = true;
    }
  }

 private:
  size_t index_ = 0;
};

#define FLOW_PROBE(n) PADDOCK_REGISTER_SCREEN("Probe_" #n, Probe)
FLOW_PROBE(PVPGameResult);
FLOW_PROBE(MapChallengeResult);
FLOW_PROBE(QualifyingGameResult);
FLOW_PROBE(PauseShadow);
FLOW_PROBE(GameMain);
FLOW_PROBE(MainMenu);
FLOW_PROBE(PVPMatch);
FLOW_PROBE(MapChallenge);
FLOW_PROBE(PVESection);
FLOW_PROBE(PVPSearching);
FLOW_PROBE(PersonalInfo);
FLOW_PROBE(Garage);
FLOW_PROBE(Home);
FLOW_PROBE(SeasonLevelUp);
FLOW_PROBE(Login);
FLOW_PROBE(Preload);

}  // namespace

const ProbeLog::Opening* ProbeLog::Last(const std::string& view) const {
  for (auto it = openings.rbegin(); it != openings.rend(); ++it)
    if (it->view == view) return &*it;
  return nullptr;
}

int ProbeLog::Count(const std::string& view) const {
  int n = 0;
  for (const auto& o : openings) n += o.view == view;
  return n;
}

const std::vector<std::string>& FlowTest::ProbedViews() {
  static const std::vector<std::string> v{"PVPGameResult", "MapChallengeResult", "QualifyingGameResult",
                                          "PauseShadow",   "GameMain",           "MainMenu",
                                          "PVPMatch",      "MapChallenge",       "PVESection",
                                          "PVPSearching",  "PersonalInfo",       "Garage",
                                          "Home",          "SeasonLevelUp",      "Login",
                                          "Preload"};
  return v;
}

void FlowTest::SetUp() {
  RunStartUp(host);
  GameLib::State().DebugMode = true;
  // The registry again, with the probed screens' rows naming their probes.
  auto rows = std::make_shared<pb::game_view_data_ARRAY>();
  for (const auto& e : Tables::Get().ViewData) *rows->add_items() = *e.row;
  for (const std::string& name : ProbedViews()) {
    pb::game_view_data* row = nullptr;
    for (auto& r : *rows->mutable_items())
      if (r.bundlename() == "View_" + name) row = &r;
    if (!row) {
      row = rows->add_items();
      row->set_iscoin(-1);
      row->set_ischat(2);
    }
    row->set_bundlename("View_" + name);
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
      if (key == "View_" + name) row->set_bundlename("Probe_" + name);
    entries.push_back({Text(key), &rows->items(i)});
  }
  Tables::Get().ViewData = TextTable<pb::game_view_data>(owner, std::move(entries));
}

host::PlayerInfo& FlowTest::Me(int64_t id) {
  auto& g = global();
  if (!g.playerInfo) g.playerInfo = std::make_shared<host::PlayerInfo>();
  g.playerInfo->PlayerId = id;
  g.playerInfo->PlayerName = "Me";
  return *g.playerInfo;
}

void FlowTest::Action(host::HostActionType action, host::Value params) {
  race().Send(action, std::move(params));
}

int FlowTest::CountLog(const std::string& text) const {
  int n = 0;
  for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
  return n;
}

void FlowTest::RunOutLoading() {
  for (int i = 0; i < 400 && gv().table_data_loading.script_bll; ++i) host.RunFrames(1);
}

}  // namespace paddock::test
