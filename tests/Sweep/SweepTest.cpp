// The fault sweep: the paddock-sim session played once per (request occurrence x fault kind),
// for every request a clean run of the session sends, so requests that new session parts
// send are swept as they come. Every pair on the default road (account, new account); a
// seeded sample of 96 pairs on each other road, among them the team invitation's (--team) from
// the invitation on (PADDOCK_SWEEP_ALL=1 sweeps them whole, PADDOCK_SWEEP_SEED picks another
// sample). Each run must end where the shared oracle (Support/Ending.h) lets a session stop,
// within 60 s of virtual time after the fault, with no script error on the way. The pairs are
// dealt to shards so ctest runs them in parallel; a failing pair is named as paddock-sim's
// --fault replays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Session.h"
#include "Support/Ending.h"
#include "sim/Server/Fault.h"
#include "sim/Server/GameServer.h"

namespace paddock::test {
namespace {

struct Road {
  const char* name;
  const char* road;
  const char* account;
  int shards;
  bool team = false;  // --team
};
// A shard plays about a dozen pairs, well inside the test time-out under ASan; as the session
// sends more requests, the default road wants more shards, the others keep their sample.
constexpr Road kRoads[] = {
    {"AccountNew", "account", "new", 40}, {"AccountExisting", "account", "existing", 8},
    {"SdkNew", "sdk", "new", 8},          {"SdkExisting", "sdk", "existing", 8},
    {"Team", "account", "new", 8, true},
};
// The pairs of each other road swept by default.
constexpr size_t kSampleSize = 96;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

simapp::Options OptionsOf(const Road& road) {
  simapp::Options o;
  o.road = road.road;
  o.account = road.account;
  o.team = road.team;
  return o;
}

int ScriptErrors(const sim::Host& host) {
  int n = 0;
  for (const std::string& line : host.log())
    if (line.rfind("[script error]", 0) == 0) ++n;
  return n;
}

std::string Tail(const std::string& text, int lines) {
  size_t at = text.size();
  for (int i = 0; i <= lines && at != std::string::npos && at > 0; ++i) at = text.rfind('\n', at - 1);
  return at == std::string::npos ? text : text.substr(at + 1);
}

// Every request a clean run of the road sends, as the first fault of each kind would name it.
std::vector<sim::Fault> Requests(const Road& road) {
  std::ostringstream text;
  simapp::SessionRun run(OptionsOf(road), text);
  StuckWatch watch(run.host);
  const bool completed = run.Play();
  Ending end = Judge(run.host, watch, completed, std::nullopt);
  EXPECT_TRUE(completed && end.ok) << "the clean run of " << road.name << " did not complete: " << end.where
                                   << "\n"
                                   << Tail(text.str(), 20);
  std::vector<sim::Fault> requests;
  std::map<std::pair<int, int>, int> seen;
  for (const sim::ServerRequest& r : run.host.Get<sim::GameServer>().received()) {
    sim::Fault f;
    f.main = r.main;
    f.sub = r.sub;
    f.occurrence = ++seen[{r.main, r.sub}];
    requests.push_back(f);
  }
  return requests;
}

// The pairs of the road: every request x kind, or on the other roads a seeded sample. The team
// road plays its road's session up to the team invitation: the requests before it are swept
// there, so its sample is drawn from the invitation on.
std::vector<sim::Fault> Pairs(const Road& road, bool whole) {
  std::vector<sim::Fault> requests = Requests(road);
  if (road.team) {
    Road plain = road;
    plain.team = false;
    const std::vector<sim::Fault> shared = Requests(plain);
    auto same = [](const sim::Fault& a, const sim::Fault& b) {
      return a.main == b.main && a.sub == b.sub && a.occurrence == b.occurrence;
    };
    requests.erase(requests.begin(),
                   std::mismatch(requests.begin(), requests.end(), shared.begin(), shared.end(), same).first);
  }
  std::vector<sim::Fault> pairs;
  for (const sim::Fault& request : requests) {
    for (sim::FaultKind kind : sim::AllFaultKinds()) {
      sim::Fault f = request;
      f.kind = kind;
      pairs.push_back(f);
    }
  }
  if (whole || Env("PADDOCK_SWEEP_ALL") == "1") return pairs;
  std::string seedText = Env("PADDOCK_SWEEP_SEED");
  std::mt19937_64 rng(seedText.empty() ? 1 : std::strtoull(seedText.c_str(), nullptr, 10));
  std::shuffle(pairs.begin(), pairs.end(), rng);
  pairs.resize(std::min(pairs.size(), kSampleSize));
  return pairs;
}

struct Shard {
  int road;
  int index;
};
void PrintTo(const Shard& shard, std::ostream* os) {
  *os << kRoads[shard.road].name << " shard " << shard.index + 1 << " of " << kRoads[shard.road].shards;
}

std::vector<Shard> AllShards() {
  std::vector<Shard> shards;
  for (int r = 0; r < static_cast<int>(std::size(kRoads)); ++r)
    for (int i = 0; i < kRoads[r].shards; ++i) shards.push_back({r, i});
  return shards;
}

class FaultSweep : public ::testing::TestWithParam<Shard> {};

TEST_P(FaultSweep, EveryPairEndsWhereThePlayerCanGoOn) {
  const Road& road = kRoads[GetParam().road];
  const std::vector<sim::Fault> pairs = Pairs(road, GetParam().road == 0);
  ASSERT_FALSE(pairs.empty());
  int played = 0, failed = 0;
  for (size_t i = static_cast<size_t>(GetParam().index); i < pairs.size();
       i += static_cast<size_t>(road.shards)) {
    const sim::Fault& fault = pairs[i];
    simapp::Options options = OptionsOf(road);
    options.fault = fault;
    std::ostringstream text;
    simapp::SessionRun run(options, text);
    StuckWatch watch(run.host);
    const bool completed = run.Play();
    ++played;
    const std::string name = sim::FaultText(fault) + " on the road " + road.road + ", " + road.account +
                             " account" + (road.team ? ", --team" : "") + " (request " +
                             std::to_string(fault.main) + "-" + std::to_string(fault.sub) + ", occurrence " +
                             std::to_string(fault.occurrence) + ", kind " +
                             std::string(sim::FaultKindName(fault.kind)) + ")";
    if (!run.faultAt()) {
      ++failed;
      ADD_FAILURE() << name << ": the fault never struck (the run is not the clean run's)";
      continue;
    }
    Ending end = Judge(run.host, watch, completed, run.faultAt());
    const int errors = ScriptErrors(run.host);
    if (!end.ok || errors > 0) {
      ++failed;
      ADD_FAILURE() << name << ", struck at " << static_cast<int64_t>(*run.faultAt()) << " s: " << end.where
                    << (errors ? ", " + std::to_string(errors) + " script errors" : std::string()) << "\n"
                    << Tail(text.str(), 12);
    }
  }
  std::cout << "fault sweep " << road.name << " shard " << GetParam().index + 1 << "/" << road.shards << ": "
            << played << " pairs, " << failed << " failed\n";
}

INSTANTIATE_TEST_SUITE_P(Roads, FaultSweep, ::testing::ValuesIn(AllShards()),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                           return std::string(kRoads[info.param.road].name) + "_" +
                                  std::to_string(info.param.index + 1);
                         });

}  // namespace
}  // namespace paddock::test
