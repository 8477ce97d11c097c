// The fault sweep: the paddock-sim session played once per (request occurrence x fault kind),
// for every request a clean run of the session sends, so requests that new session parts
// send are swept as they come.
//
// A pair's session is the clean one up to its fault, so a shard plays the clean session once
// and branches at each of its requests: the process forks there, and the child strikes the
// arriving request, plays on to the end of the session part it is in and is judged by the
// shared oracle (Support/Ending.h: where it may stop, 60 s of virtual time after the fault),
// with no script error on the way. The parent waits for each child and plays on clean.
//
// What runs: under the default preset every pair of the default road (account, new account);
// under the sanitizers a seeded sixteenth of its requests; on each other road a seeded sample of
// 96 pairs (24 under the sanitizers), among them the team invitation's (--team) from the invitation on.
// PADDOCK_SWEEP_ALL=1 sweeps every pair of every road under either preset,
// PADDOCK_SWEEP_SEED picks other samples, and PADDOCK_SWEEP_REPLAY=full plays each branch to
// the session's end instead of its part's. A failing pair is named as paddock-sim's --fault
// replays it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Session.h"
#include "Support/Ending.h"
#include "sim/Server/Fault.h"
#include "sim/Server/GameServer.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimTools.h"

namespace paddock::test {
namespace {

struct Road {
  const char* name;
  const char* road;
  const char* account;
  int shards;
  bool team = false;  // --team
};
// A shard plays the clean session twice (once to list the requests) and its share of the
// branches, well inside a minute on an idle machine, also under the sanitizers.
constexpr int kDefaultRoadShards = kSanitized ? 8 : 12;
constexpr int kOtherRoadShards = kSanitized ? 1 : 2;
constexpr Road kRoads[] = {
    {"AccountNew", "account", "new", kDefaultRoadShards},
    {"AccountExisting", "account", "existing", kOtherRoadShards},
    {"SdkNew", "sdk", "new", kOtherRoadShards},
    {"SdkExisting", "sdk", "existing", kOtherRoadShards},
    {"Team", "account", "new", kOtherRoadShards, true},
};
// The pairs of each other road swept, and the share of the default road's requests swept under
// the sanitizers (the default preset sweeps them all).
constexpr size_t kSampleSize = kSanitized ? 24 : 96;
constexpr int kSanitizedShare = 16;
// A branch that runs longer than this (real time) is killed and fails.
constexpr unsigned kBranchSeconds = 120;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

uint64_t SampleSeed() {
  const std::string text = Env("PADDOCK_SWEEP_SEED");
  return text.empty() ? 1 : std::strtoull(text.c_str(), nullptr, 10);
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

// Names the requests of a run as a fault names them: main-sub and which occurrence.
class RequestCounter {
 public:
  sim::Fault Next(const sim::ServerRequest& r) {
    sim::Fault f;
    f.main = r.main;
    f.sub = r.sub;
    f.occurrence = ++seen_[{r.main, r.sub}];
    return f;
  }

 private:
  std::map<std::pair<int, int>, int> seen_;
};

// A seeded sample of `count` pairs, in their order.
std::vector<sim::Fault> Sample(const std::vector<sim::Fault>& pairs, size_t count, std::mt19937_64& rng) {
  std::vector<size_t> order(pairs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  order.resize(std::min(order.size(), count));
  std::sort(order.begin(), order.end());
  std::vector<sim::Fault> sample;
  for (size_t i : order) sample.push_back(pairs[i]);
  return sample;
}

bool SameRequest(const sim::Fault& a, const sim::Fault& b) {
  return a.main == b.main && a.sub == b.sub && a.occurrence == b.occurrence;
}

std::string PairName(const sim::Fault& fault, const Road& road) {
  return sim::FaultText(fault) + " on the road " + road.road + ", " + road.account + " account" +
         (road.team ? ", --team" : "") + " (request " + std::to_string(fault.main) + "-" +
         std::to_string(fault.sub) + ", occurrence " + std::to_string(fault.occurrence) + ", kind " +
         std::string(sim::FaultKindName(fault.kind)) + ")";
}

// What one pair's run came to.
struct Verdict {
  bool struck = false;
  bool ok = false;
  int errors = 0;      // errors reported
  int64_t at = 0;      // when the fault struck, real seconds
  std::string where;   // the oracle's words, and what else went wrong
  std::string played;  // the transcript when the session's parts stopped
  std::string tail;    // the transcript's last lines, after the judging
  bool Failed() const { return !struck || !ok || errors > 0; }
};

Verdict Broken(std::string why) {
  Verdict v;
  v.where = std::move(why);
  return v;
}

// Where the player is: the top screen to go on from, a box, a wait, the link. (The bars and
// tickers that come and go on the clock are not counted.)
std::string Scene(sim::Host& host) {
  return Look(host).Describe();
}

// Runs on while the wait overlay or a loading screen is up (the watch trips on one that stays),
// or the link is down with no box yet (which comes within the overlay's time-out).
void LetWaitsEnd(sim::Host& host, const StuckWatch& watch) {
  sim::RunUntil(
      host,
      [&] {
        const Sight s = Look(host, false);
        return watch.tripped() || (!(s.overlay || s.loading) && (s.linkUp || s.netBox));
      },
      2 * kFaultSettleSeconds);
}

// After a session that completed nothing happens by itself: 60 s with no input change nothing
// the player sees but what the clock moves; "" when nothing changed.
std::string SettleAfterCompletion(sim::Host& host, const StuckWatch& watch) {
  // What the session's last step began ends first (on the channel SDK's road the SDK logs in
  // again after the logout).
  LetWaitsEnd(host, watch);
  const std::string before = Scene(host);
  host.Advance(kFaultSettleSeconds);
  const std::string after = Scene(host);
  return before == after
             ? ""
             : "what the player sees changed by itself after the session: " + before + " -> " + after;
}

// What a run may lose of the device's preferences: the keys the clean session deletes itself.
using Allowed = std::set<std::string>;

Verdict JudgeRun(simapp::SessionRun& run, std::ostringstream& text, const StuckWatch& watch, bool completed,
                 const std::set<std::string>& keysAtFault = {}, const Allowed& allowed = {}) {
  Verdict v;
  v.played = text.str();
  v.struck = run.faultAt().has_value();
  if (!v.struck) {
    v.where = "the fault never struck (the run is not the clean run's)";
    return v;
  }
  v.at = static_cast<int64_t>(*run.faultAt());
  // A session stopped between its parts may stand in a wait a part had just begun: let what is
  // waiting end (the watch still trips on a wait that stays).
  if (run.session.stopped) LetWaitsEnd(run.host, watch);
  Ending end = Judge(run.host, watch, completed, run.faultAt());
  v.ok = end.ok;
  v.where = end.where;
  if (v.ok && completed) {
    const std::string changed = SettleAfterCompletion(run.host, watch);
    if (!changed.empty()) {
      v.ok = false;
      v.where += "; " + changed;
    }
  }
  const std::string lost = LostPrefs(run.host, keysAtFault, allowed);
  if (!lost.empty()) {
    v.ok = false;
    v.where += "; saved preferences lost:" + lost;
  }
  v.errors = std::max(ScriptErrors(run.host), run.client.errorCount());
  v.tail = Tail(text.str(), 12);
  return v;
}

std::string Failure(const Verdict& v, const std::string& name) {
  if (!v.struck) return name + ": " + v.where;
  return name + ", struck at " + std::to_string(v.at) + " s: " + v.where +
         (v.errors ? ", " + std::to_string(v.errors) + " errors reported" : std::string()) + "\n" + v.tail;
}

// --- a verdict through the pipe from a branch ---
void PutText(std::string& out, const std::string& s) {
  out += std::to_string(s.size()) + ':' + s;
}
bool GetText(const std::string& in, size_t& at, std::string& s) {
  size_t colon = in.find(':', at);
  if (colon == std::string::npos) return false;
  const size_t n = std::strtoull(in.c_str() + at, nullptr, 10);
  if (colon + 1 + n > in.size()) return false;
  s = in.substr(colon + 1, n);
  at = colon + 1 + n;
  return true;
}
std::string Encode(const Verdict& v) {
  std::string out;
  for (const std::string& s : {std::to_string(v.struck), std::to_string(v.ok), std::to_string(v.errors),
                               std::to_string(v.at), v.where, v.played, v.tail})
    PutText(out, s);
  return out;
}
bool Decode(const std::string& in, Verdict& v) {
  std::string f[7];
  size_t at = 0;
  for (std::string& s : f)
    if (!GetText(in, at, s)) return false;
  v.struck = f[0] == "1";
  v.ok = f[1] == "1";
  v.errors = std::atoi(f[2].c_str());
  v.at = std::atoll(f[3].c_str());
  v.where = f[4];
  v.played = f[5];
  v.tail = f[6];
  return true;
}
void WriteAll(int fd, const std::string& bytes) {
  for (size_t at = 0; at < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}
std::string ReadAll(int fd) {
  std::string bytes;
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return bytes;
    bytes.append(buf, static_cast<size_t>(n));
  }
}

// Every request a clean run of the road sends, as the first fault of each kind would name it;
// the keys it deletes go to `allowed`.
std::vector<sim::Fault> Requests(const Road& road, Allowed* allowed = nullptr) {
  std::ostringstream text;
  simapp::SessionRun run(OptionsOf(road), text);
  StuckWatch watch(run.host);
  const bool completed = run.Play();
  Ending end = Judge(run.host, watch, completed, std::nullopt);
  EXPECT_TRUE(completed && end.ok) << "the clean run of " << road.name << " did not complete: " << end.where
                                   << "\n"
                                   << Tail(text.str(), 20);
  std::vector<sim::Fault> requests;
  RequestCounter counter;
  for (const sim::ServerRequest& r : run.host.Get<sim::GameServer>().received())
    requests.push_back(counter.Next(r));
  const std::string changed = SettleAfterCompletion(run.host, watch);
  EXPECT_EQ(changed, "") << "the clean run of " << road.name;
  EXPECT_EQ(run.client.errorCount(), 0) << "the clean run of " << road.name;
  if (allowed) {
    const std::string deleted = "PlayerPrefs_DeleteKey ";
    for (const std::string& call : sim::ScriptTools(run.host).calls())
      if (call.rfind(deleted, 0) == 0) allowed->insert(call.substr(deleted.size()));
  }
  return requests;
}

// The pairs of the road, in the clean run's order: every request x kind, or a seeded sample
// (of requests on the default road under the sanitizers, of pairs on the other roads). The team
// road plays its road's session up to the team invitation: the requests before it are swept
// there, so its sample is drawn from the invitation on.
std::vector<sim::Fault> Pairs(const Road& road, bool defaultRoad, Allowed* allowed = nullptr) {
  std::vector<sim::Fault> requests = Requests(road, allowed);
  if (road.team) {
    Road plain = road;
    plain.team = false;
    const std::vector<sim::Fault> shared = Requests(plain);
    requests.erase(
        requests.begin(),
        std::mismatch(requests.begin(), requests.end(), shared.begin(), shared.end(), SameRequest).first);
  }
  const bool all = Env("PADDOCK_SWEEP_ALL") == "1";
  std::mt19937_64 rng(SampleSeed());
  if (defaultRoad && kSanitized && !all) {
    std::vector<sim::Fault> share;
    for (const sim::Fault& r : requests)
      if (rng() % kSanitizedShare == 0) share.push_back(r);
    requests = std::move(share);
  }
  std::vector<sim::Fault> pairs;
  for (const sim::Fault& request : requests) {
    for (sim::FaultKind kind : sim::AllFaultKinds()) {
      sim::Fault f = request;
      f.kind = kind;
      pairs.push_back(f);
    }
  }
  if (defaultRoad || all) return pairs;
  return Sample(pairs, kSampleSize, rng);
}

struct Branched {
  sim::Fault fault;
  Verdict verdict;
};

// Plays the clean session of the road once and branches at each request that `pairs` names
// (in the clean run's order), one child per pair; the children play to the end of their
// part (`toTheEnd`: of the session) and report their verdicts.
std::vector<Branched> Branch(const Road& road, const std::vector<sim::Fault>& pairs, bool toTheEnd,
                             const Allowed& allowed) {
  std::vector<Branched> results;
  std::ostringstream text;
  simapp::SessionRun run(OptionsOf(road), text);
  StuckWatch watch(run.host);
  auto& server = run.host.Get<sim::GameServer>();
  RequestCounter counter;
  size_t next = 0;
  bool inBranch = false;
  int reportTo = -1;
  std::set<std::string> keysAtFault;
  server.OnArrival([&](const sim::ServerRequest& r) {
    if (inBranch) return;
    const sim::Fault request = counter.Next(r);
    for (; next < pairs.size() && SameRequest(pairs[next], request); ++next) {
      int fds[2];
      if (pipe(fds) != 0) {
        results.push_back({pairs[next], Broken(std::string("no pipe: ") + std::strerror(errno))});
        continue;
      }
      std::cout.flush();
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        reportTo = fds[1];
        inBranch = true;
        alarm(kBranchSeconds);
        // The rule is scripted as the request arrives, so it strikes this very one.
        sim::Fault strike = pairs[next];
        strike.occurrence = 1;
        run.InjectFault(strike);
        keysAtFault = PrefKeys(run.host);
        if (!toTheEnd) run.session.stopAfter = r.at + kFaultSettleSeconds;
        return;
      }
      close(fds[1]);
      Branched b{pairs[next], {}};
      const std::string bytes = pid > 0 ? ReadAll(fds[0]) : std::string();
      close(fds[0]);
      int status = 0;
      if (pid < 0) {
        b.verdict.where = std::string("no fork: ") + std::strerror(errno);
      } else if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
                 !Decode(bytes, b.verdict)) {
        b.verdict = {};
        b.verdict.where = WIFSIGNALED(status)
                              ? "the branch died of signal " + std::to_string(WTERMSIG(status))
                              : "the branch ended without a verdict";
      }
      results.push_back(std::move(b));
    }
  });
  const bool completed = run.Play();
  if (inBranch) {
    WriteAll(reportTo, Encode(JudgeRun(run, text, watch, completed, keysAtFault, allowed)));
    close(reportTo);
    _exit(0);
  }
  server.OnArrival(nullptr);
  EXPECT_TRUE(completed) << "the clean run of " << road.name << " did not complete\n" << Tail(text.str(), 20);
  for (; next < pairs.size(); ++next)
    results.push_back({pairs[next], Broken("the clean run sent no such request")});
  return results;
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
  Allowed allowed;
  const std::vector<sim::Fault> pairs = Pairs(road, GetParam().road == 0, &allowed);
  ASSERT_FALSE(pairs.empty());
  // The pairs are dealt one by one, so every shard's branches spread over the whole session.
  std::vector<sim::Fault> mine;
  for (size_t i = static_cast<size_t>(GetParam().index); i < pairs.size();
       i += static_cast<size_t>(road.shards))
    mine.push_back(pairs[i]);
  int failed = 0;
  for (const Branched& b : Branch(road, mine, Env("PADDOCK_SWEEP_REPLAY") == "full", allowed)) {
    if (!b.verdict.Failed()) continue;
    ++failed;
    ADD_FAILURE() << Failure(b.verdict, PairName(b.fault, road));
  }
  std::cout << "fault sweep " << road.name << " shard " << GetParam().index + 1 << "/" << road.shards << ": "
            << mine.size() << " pairs, " << failed << " failed\n";
}

INSTANTIATE_TEST_SUITE_P(Roads, FaultSweep, ::testing::ValuesIn(AllShards()),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                           return std::string(kRoads[info.param.road].name) + "_" +
                                  std::to_string(info.param.index + 1);
                         });

// The branch is the pair's session as a fresh replay plays it: a small seeded sample of the
// default road played both ways, the fresh one whole from the start (as paddock-sim --fault
// does), gives the same verdict, and its transcript runs through the branch's to the end of
// the fault's part.
TEST(FaultSweepReplay, TheBranchToItsPartsEndFindsWhatTheWholeReplayFinds) {
  const Road& road = kRoads[0];
  Allowed allowed;
  const std::vector<sim::Fault> pairs = Pairs(road, true, &allowed);
  std::mt19937_64 rng(SampleSeed() + 7);
  const std::vector<sim::Fault> sample = Sample(pairs, kSanitized ? 4 : 12, rng);

  for (const Branched& b : Branch(road, sample, false, allowed)) {
    simapp::Options options = OptionsOf(road);
    options.fault = b.fault;
    std::ostringstream text;
    simapp::SessionRun run(options, text);
    StuckWatch watch(run.host);
    std::set<std::string> keysAtFault;
    run.host.Get<sim::GameServer>().OnArrival(
        [&, counter = RequestCounter()](const sim::ServerRequest& r) mutable {
          if (SameRequest(counter.Next(r), b.fault)) keysAtFault = PrefKeys(run.host);
        });
    const bool completed = run.Play();
    const Verdict whole = JudgeRun(run, text, watch, completed, keysAtFault, allowed);
    const std::string name = PairName(b.fault, road);
    EXPECT_EQ(b.verdict.Failed(), whole.Failed()) << name << "\nthe branch: " << Failure(b.verdict, name)
                                                  << "\nthe whole replay: " << Failure(whole, name);
    EXPECT_TRUE(b.verdict.struck) << name;
    EXPECT_EQ(whole.played.substr(0, b.verdict.played.size()), b.verdict.played)
        << name << ": the branch played another session than the fresh replay";
  }
}

}  // namespace
}  // namespace paddock::test
