// Start-up table decode: the whole pass (decode and key all 26 tables) against bare
// libprotobuf parsing of the same bytes, on generated tables of a realistic size (thousands
// of rows each, tens of thousands of texts). Prints the ratio of the two (target: within
// 1.5x) and the memory the decoded tables hold. The ratio comes from BM_DecodeToParseRatio,
// which runs the two halves in alternating order within each iteration, so a drift of the
// machine's speed during the run weighs on both alike; it is printed with repetitions and
// under --benchmark_report_aggregates_only too (the median then).
//
//   bench_tables [--benchmark_min_time=1] [--benchmark_repetitions=5 --benchmark_report_aggregates_only]
#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/TableLoader.h"
#include "Support/FailingReporter.h"

namespace {

namespace gp = google::protobuf;
using paddock::Tables;
namespace TableLoader = paddock::TableLoader;

// One generated table. entry is the name the table loader asks for, message the protobuf name
// without its "pb." prefix and "_ARRAY" suffix; the two can differ, as season_rank_PDK is read
// with season_rank. key1 and key2 are compared with the protobuf field names, so a misspelt key
// would get ordinary filler values that repeat.
struct Spec {
  const char* entry;
  const char* message;
  const char* key1;
  const char* key2;  // empty: single key
  int rows;
};
// 110,000 rows in all. Each message has to be linked into the generated descriptor pool, because
// Generate and Halves use the descriptor they look up straight away.
const Spec kSpecs[] = {
    {"story_info", "story_info", "strStoryId", "iStoryIndex", 6000},
    {"story_effect_info", "story_effect_info", "strCode", "", 2000},
    {"story_npc_info", "story_npc_info", "strCode", "", 2000},
    {"text_info", "text_info", "strCode", "", 30000},
    {"car_info", "car_info", "iCode", "iType", 2000},
    {"color_info", "color_info", "iCode", "", 2000},
    {"item_guaparts", "item_guaparts", "item_Gua_ID", "", 5000},
    {"item_attparts", "item_attparts", "item_attparts_ID", "", 2000},
    {"item_buparts", "item_buparts", "item_Bu_ID", "", 3000},
    {"item_lingparts", "item_lingparts", "item_Ling_ID", "", 2000},
    {"item_peiparts", "item_peiparts", "item_Pei_ID", "", 5000},
    {"item_peiparts_hc", "item_peiparts_hc", "item_PeiHC_ID", "", 5000},
    {"item_buparts_sj", "item_buparts_sj", "item_BuSJ_ID", "item_BuSJ_Level", 18000},
    {"item_animations", "item_animations", "item_Ani_ID", "", 2000},
    {"show_before_map", "show_before_map", "iMapId", "iModel", 2000},
    {"role_uvani_info", "role_uvani_info", "iCode", "", 2000},
    {"role_uvani_mouth_info", "role_uvani_mouth_info", "iCode", "", 2000},
    {"season_rank_PDK", "season_rank", "id", "", 2000},
    {"season_award_PDK", "season_award", "id", "", 2000},
    {"season_time_PDK", "season_time", "id", "", 2000},
    {"season_buyexp_PDK", "season_buyexp", "id", "", 2000},
    {"season_hintinfo_PDK", "season_hintinfo_pdk", "id", "", 2000},
    {"game_view_data", "game_view_data", "bundleName", "", 2000},
    {"goto_other_view", "goto_other_view", "viewId", "", 2000},
    {"unlock_view", "unlock_view", "sCode", "", 2000},
    {"map_challenge", "map_challenge", "index", "", 2000},
};

// Texts of realistic length: Chinese and ASCII mixed, 6 to 40 bytes.
std::string TextFor(int row, int field) {
  // Row and field alone decide the text, so every run decodes the same bytes. Row 3, field 0 takes
  // words[3], appends 3 * 31 + 0 = 93 and, as 3 divides by 3, a second part: "gua_front_93|1003".
  static const char* words[] = {"赛车", "Race/CarParts/", "氮气加速", "gua_front_",
                                "剧情", "View_",          "2026/01/0"};
  std::string s = words[(row + field) % 7];
  s.append(std::to_string(row * 31 + field));
  if ((row + field) % 3 == 0) {
    s.push_back('|');
    s.append(std::to_string(row + 1000));
  }
  return s;
}

// Fills each table through reflection, so a new table needs only a line in kSpecs and a new field
// of a handled type is filled without a change here.
std::map<std::string, std::string, std::less<>> Generate() {
  std::map<std::string, std::string, std::less<>> out;
  const auto* pool = gp::DescriptorPool::generated_pool();
  for (const Spec& s : kSpecs) {
    const gp::Descriptor* d = pool->FindMessageTypeByName(std::string("pb.") + s.message + "_ARRAY");
    // The factory owns the prototype; New() makes a separate message that the caller owns, hence
    // the unique_ptr.
    std::unique_ptr<gp::Message> w(gp::MessageFactory::generated_factory()->GetPrototype(d)->New());
    const gp::FieldDescriptor* items = d->FindFieldByName("items");
    bool twoKeys = *s.key2 != 0;
    for (int i = 0; i < s.rows; ++i) {
      gp::Message* row = w->GetReflection()->AddMessage(w.get(), items);
      const gp::Reflection* r = row->GetReflection();
      const gp::Descriptor* rd = row->GetDescriptor();
      for (int f = 0; f < rd->field_count(); ++f) {
        const gp::FieldDescriptor* fd = rd->field(f);
        bool k1 = fd->name() == s.key1, k2 = twoKeys && fd->name() == s.key2;
        // Keys must not repeat within a table. A single key counts 1, 2, 3 and so on; with two
        // keys, six rows in turn share the first and differ in the second. Row 13 gets 13 / 6 + 1
        // = 3 and 13 % 6 = 1, the pair (3, 1).
        int keyValue = k1 ? (twoKeys ? i / 6 + 1 : i + 1) : (i % 6);
        switch (fd->cpp_type()) {
          case gp::FieldDescriptor::CPPTYPE_INT32:
            // Values outside the keys stay below 5000 and may repeat.
            r->SetInt32(row, fd, (k1 || k2) ? keyValue : (i * 7 + f) % 5000);
            break;
          case gp::FieldDescriptor::CPPTYPE_STRING:
            r->SetString(row, fd,
                         (k1 || k2) ? std::string("Key_").append(std::to_string(keyValue)) : TextFor(i, f));
            break;
          case gp::FieldDescriptor::CPPTYPE_FLOAT:
            r->SetFloat(row, fd, static_cast<float>(i % 100) * 0.5f);
            break;
          case gp::FieldDescriptor::CPPTYPE_BOOL:
            r->SetBool(row, fd, i % 2 == 0);
            break;
          // Fields of other types stay unset and add nothing to the bytes.
          default:
            break;
        }
      }
    }
    // Stored under the entry name, which is what Reader() is asked for, not under the message
    // name.
    out[s.entry] = w->SerializeAsString();
  }
  return out;
}

// Generated on the first call and then kept unchanged until the process ends. The views from
// Reader() and the pointers in Halves point into this map and rely on that.
const std::map<std::string, std::string, std::less<>>& Bytes() {
  static const auto bytes = Generate();
  return bytes;
}

// Hands out views of the stored bytes without copying them. The map's std::less<> lets it search
// by string_view without building a string; an unknown entry gives nullopt.
TableLoader::EntryReader Reader() {
  return [](std::string_view entry) -> std::optional<std::string_view> {
    auto it = Bytes().find(entry);
    if (it == Bytes().end()) return std::nullopt;
    return std::string_view(it->second);
  };
}

// The two halves, each over every table once.
struct Halves {
  // Neither pointer is owned: the prototype belongs to the message factory, the string to Bytes().
  std::vector<std::pair<const gp::Message*, const std::string*>> work;
  TableLoader::EntryReader read = Reader();
  size_t bytes = 0;

  // Descriptor and prototype lookups happen here, before the timed loops, so that BareParse
  // measures little besides parsing.
  Halves() {
    const auto* pool = gp::DescriptorPool::generated_pool();
    for (const Spec& s : kSpecs) {
      const gp::Descriptor* d = pool->FindMessageTypeByName(std::string("pb.") + s.message + "_ARRAY");
      work.push_back({gp::MessageFactory::generated_factory()->GetPrototype(d), &Bytes().at(s.entry)});
      bytes += Bytes().at(s.entry).size();
    }
  }
  // A new message per table and pass, so allocating and freeing it counts here just as building
  // and freeing Tables counts in DecodeAndKey.
  void BareParse() const {
    for (auto& [proto, data] : work) {
      std::unique_ptr<gp::Message> m(proto->New());
      bool ok = m->ParseFromString(*data);
      benchmark::DoNotOptimize(ok);
    }
  }
  // Starts from empty Tables each time and frees them before returning, so both are part of the
  // measured time. False means that the loader's report listed at least one problem.
  bool DecodeAndKey() const {
    auto tables = std::make_unique<Tables>();
    auto report = TableLoader::DecodeAll(*tables, read);
    benchmark::DoNotOptimize(tables.get());
    return report.problems() == 0;
  }
};

void BM_BareParse(benchmark::State& state) {
  Halves h;
  for (auto _ : state) h.BareParse();
  // h.bytes is the wire size of one pass over all tables, the same for both halves, so their
  // throughputs compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(h.bytes * state.iterations()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_DecodeAndKey(benchmark::State& state) {
  Halves h;
  for (auto _ : state) {
    if (!h.DecodeAndKey()) state.SkipWithError("generated tables did not load cleanly");
  }
  state.SetBytesProcessed(static_cast<int64_t>(h.bytes * state.iterations()));
}
BENCHMARK(BM_DecodeAndKey)->Unit(benchmark::kMillisecond);

// Both halves in every iteration, in alternating order; the ratio of their summed times.
void BM_DecodeToParseRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Halves h;
  // Summed over the iterations of one run; the benchmark's own time covers both halves together
  // and can't tell them apart.
  Clock::duration bare{}, ours{};
  bool ok = true;
  auto bareHalf = [&] {
    auto t0 = Clock::now();
    h.BareParse();
    bare += Clock::now() - t0;
  };
  auto ourHalf = [&] {
    auto t0 = Clock::now();
    // The call stands before "&& ok" on purpose: the other way round, one failure would skip every
    // later decode and make this half look fast.
    ok = h.DecodeAndKey() && ok;
    ours += Clock::now() - t0;
  };
  bool bareFirst = true;
  for (auto _ : state) {
    if (bareFirst) {
      bareHalf();
      ourHalf();
    } else {
      ourHalf();
      bareHalf();
    }
    // Odd iterations run the bare parse first, even ones the decode, so neither half keeps the
    // advantage of running second on warm caches.
    bareFirst = !bareFirst;
  }
  if (!ok) state.SkipWithError("generated tables did not load cleanly");
  using Ms = std::chrono::duration<double, std::milli>;
  // kAvgIterations divides the sum by the iteration count: 400 ms over 8 iterations shows as 50.
  state.counters["bare_ms"] = benchmark::Counter(Ms(bare).count(), benchmark::Counter::kAvgIterations);
  state.counters["ours_ms"] = benchmark::Counter(Ms(ours).count(), benchmark::Counter::kAvgIterations);
  // A ratio of sums needs no division by iterations, as the count cancels out. Zero stands for a
  // bare half that took no measurable time.
  state.counters["ratio"] = bare.count() > 0 ? Ms(ours).count() / Ms(bare).count() : 0;
}
BENCHMARK(BM_DecodeToParseRatio)->Unit(benchmark::kMillisecond);

// Keeps the interleaved run's ratio: its median when repetitions are aggregated, else the
// last repetition's.
class RatioReporter : public benchmain::FailingReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Failed runs are left out, so a decode that reported problems never supplies the ratio.
      if (r.error_occurred || r.run_name.function_name != "BM_DecodeToParseRatio") continue;
      auto it = r.counters.find("ratio");
      if (it == r.counters.end()) continue;
      // Mean and deviation arrive under the same function name as the median, so the aggregate's
      // name has to be checked too. With repetitions of 1.4, 1.6 and 1.5, each replaces the one
      // before until the median, 1.5, takes over; fromMedian then keeps single runs from
      // overwriting it.
      bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (median || (r.run_type == Run::RT_Iteration && !fromMedian)) {
        ratio = it->second.value;
        fromMedian = median;
      }
    }
    // The base class still has to see every run, for the printed results and for ExitCode.
    FailingReporter::ReportRuns(runs);
  }
  // Negative until a ratio arrives, for instance when a filter leaves that benchmark out; main
  // then prints no ratio line.
  double ratio = -1;
  bool fromMedian = false;
};

void PrintMemory() {
  size_t wire = 0, rows = 0;
  for (const Spec& s : kSpecs) rows += static_cast<size_t>(s.rows);
  for (const auto& [_, b] : Bytes()) wire += b.size();
  // Taken after the loop above has called Bytes(), so the generated bytes exist already and don't
  // count as table memory. The tables must stay alive until the second reading.
  size_t before = mallinfo2().uordblks;
  auto tables = std::make_unique<Tables>();
  TableLoader::DecodeAll(*tables, Reader());
  size_t after = mallinfo2().uordblks;
  rusage usage{};
  // The peak is that of the whole process so far, earlier benchmarks included, not of this decode
  // alone.
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "tables: %zu rows, %.1f MiB on the wire; decoded tables hold %.1f MiB (%.2fx the wire); peak RSS %.1f "
      "MiB\n",
      rows, wire / 1048576.0, (after - before) / 1048576.0, double(after - before) / double(wire),
      usage.ru_maxrss / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Generates the tables up front, so that no benchmark pays for it.
  Bytes();
  RatioReporter reporter;
  const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  // The target only decides the word printed; the exit code below is not given the ratio.
  if (reporter.ratio >= 0) {
    std::printf("decode-and-key / bare parse = %.2fx%s (target: within 1.50x) %s\n", reporter.ratio,
                reporter.fromMedian ? ", median" : "", reporter.ratio <= 1.5 ? "ok" : "OVER");
  }
  PrintMemory();
  benchmark::Shutdown();
  return reporter.ExitCode(ran);
}
