// The packed bundle file: a broken file says which file and why, and a flipped byte inside a
// table shows as that table's corrupt entry, never as a table that decodes to other rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Framework/TableLoader.h"
#include "Session.h"
#include "Support/SimFixture.h"
#include "sim/SimBundles.h"

namespace paddock::test {
namespace {

std::string SamplePackBytes() {
  std::ifstream in(sim::Bundles::SamplePackPath(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The sample pack as entries, and the packed form with one byte flipped inside each chosen
// entry's bytes (where that entry's bytes end is where a pack of it and the entries before
// it ends, less the checksum).
struct Flipper {
  std::vector<sim::PackedAsset> assets;
  std::string packed;

  Flipper() {
    sim::PackRead read = sim::ReadPack(SamplePackBytes());
    EXPECT_TRUE(read.ok()) << read.Describe();
    assets = std::move(read.assets);
    packed = sim::WritePack(assets);
  }
  std::string Name(size_t i) const { return assets[i].bundle + "/" + assets[i].asset; }
  std::string Flipped(const std::vector<size_t>& entries) const {
    std::string out = packed;
    for (size_t i : entries) {
      std::vector<sim::PackedAsset> upTo(assets.begin(), assets.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      size_t end = sim::WritePack(upTo).size() - 4;
      size_t at = end - 1 - assets[i].bytes.size() / 2;
      out[at] = static_cast<char>(out[at] ^ 0x10);
    }
    return out;
  }
};

TEST(PackFile, BrokenFormsReadNothingAndSayWhy) {
  const std::string good = sim::WritePack({{"B", "a", "abc"}, {"B", "b", ""}});
  sim::PackRead read = sim::ReadPack(good);
  ASSERT_TRUE(read.ok()) << read.Describe();
  ASSERT_EQ(read.assets.size(), 2u);
  EXPECT_EQ(read.assets[0].bytes, "abc");
  EXPECT_EQ(read.assets[1].asset, "b");

  struct Case {
    std::string bytes;
    const char* error;
  };
  std::string old = good;
  old[7] = '2';  // the format before entries carried checksums
  std::string moreAssets = good;
  moreAssets[8] = 3;
  std::string fewerAssets = good;
  fewerAssets[8] = 1;
  const Case cases[] = {
      {"", "bad magic"},
      {"PDKBN", "bad magic"},
      {old, "bad magic"},
      {good.substr(0, 10), "truncated header"},
      {good.substr(0, good.size() - 1), "truncated asset"},  // the last checksum cut short
      {good.substr(0, 20), "truncated asset"},
      {moreAssets, "truncated asset"},
      {fewerAssets, "trailing bytes after the last asset"},
      {good + "x", "trailing bytes after the last asset"},
  };
  for (const Case& c : cases) {
    sim::PackRead r = sim::ReadPack(c.bytes);
    EXPECT_EQ(r.error, c.error) << c.bytes.size() << " bytes";
    EXPECT_TRUE(r.assets.empty() && r.corrupt.empty()) << c.error;
  }
}

TEST(PackFile, OneFlippedBytePerTableIsThatTablesCorruptEntry) {
  Flipper f;
  std::vector<size_t> tables;
  for (size_t i = 0; i < f.assets.size(); ++i) {
    if (f.assets[i].bundle == "Data_Xml") tables.push_back(i);
  }
  ASSERT_EQ(tables.size(), 26u);

  // One table at a time: it alone is named, every other entry reads.
  for (size_t i : tables) {
    sim::PackRead r = sim::ReadPack(f.Flipped({i}));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.CorruptNames(), std::vector<std::string>{f.Name(i)});
    EXPECT_EQ(r.assets.size(), f.assets.size() - 1) << f.Name(i);
    EXPECT_EQ(r.Describe(), "corrupt entry " + f.Name(i) + " (checksum mismatch)");
  }

  // All of them in one pack: each table named in order; the part layouts still read.
  sim::PackRead all = sim::ReadPack(f.Flipped(tables));
  const std::vector<std::string> names = all.CorruptNames();
  ASSERT_EQ(names.size(), 26u);
  for (size_t k = 0; k < tables.size(); ++k) EXPECT_EQ(names[k], f.Name(tables[k]));
  EXPECT_EQ(all.assets.size(), f.assets.size() - 26);
}

TEST(PackFile, RandomBitFlipsAnywhereNeverPassUnseen) {
  Flipper f;
  std::mt19937_64 rng(16);
  std::uniform_int_distribution<size_t> at(0, f.packed.size() - 1);
  std::uniform_int_distribution<int> bit(0, 7);
  for (int n = 0; n < 300; ++n) {
    std::string bytes = f.packed;
    size_t pos = at(rng);
    bytes[pos] = static_cast<char>(bytes[pos] ^ (1 << bit(rng)));
    EXPECT_FALSE(sim::ReadPack(bytes).ok()) << "flip at " << pos;
  }
}

class PackStore : public SimTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = TempPath("paddock_pack_" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    written_.push_back(path);
    return path;
  }
  ~PackStore() override {
    for (const auto& p : written_) std::remove(p.c_str());
  }
  sim::Bundles& store = host.Get<sim::Bundles>();

 private:
  std::vector<std::string> written_;
};

TEST_F(PackStore, AFileThatCannotBeReadNamesItselfAndChangesNothing) {
  ASSERT_TRUE(store.problems().empty());  // the sample pack read cleanly
  const size_t assets = store.AssetNames("Data_Xml").size();
  struct Case {
    std::string path;
    std::string says;
  };
  const Case cases[] = {
      {TempPath("paddock_pack_none"), "no such file"},
      {Write("empty", ""), "bad magic"},
      {Write("text", "# entry: text_info\n"), "bad magic"},
      {Write("cut", SamplePackBytes().substr(0, 200)), "truncated asset"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(store.LoadPackFile(c.path, &error));
    EXPECT_EQ(error, c.path + ": " + c.says);
    EXPECT_EQ(store.problems().back(), error);
    EXPECT_TRUE(host.LogContains("[bundles] " + error)) << error;
  }
  EXPECT_EQ(store.AssetNames("Data_Xml").size(), assets);
  ASSERT_NE(store.Find("Data_Xml", "season_award_PDK"), nullptr);
}

TEST_F(PackStore, ACorruptTableIsLeftOutNamedAndReportedByTheLoader) {
  Flipper f;
  size_t award = 0;
  while (f.assets[award].asset != "season_award_PDK") ++award;
  std::string path = Write("award", f.Flipped({award}));
  store.Clear();
  std::string error;
  EXPECT_FALSE(store.LoadPackFile(path, &error));
  EXPECT_EQ(error, path + ": corrupt entry Data_Xml/season_award_PDK (checksum mismatch)");
  EXPECT_EQ(store.Find("Data_Xml", "season_award_PDK"), nullptr);
  EXPECT_NE(store.Find("Data_Xml", "season_rank_PDK"), nullptr);

  // The start-up pass names that table and no other.
  auto report = TableLoader::LoadAll();
  EXPECT_EQ(report.problems(), 1);
  EXPECT_EQ(client.errorCount(), 1);
  EXPECT_TRUE(
      host.LogContains("[tables] Data_season_award: entry \"season_award_PDK\" is damaged in the data "
                       "bundle (checksum mismatch); the table stays empty"));
  EXPECT_TRUE(Tables::Get().Data_season_award.empty());
  EXPECT_FALSE(Tables::Get().Data_season_rank.empty());
}

// A whole session on a pack with a damaged table and a damaged part layout: each is named with
// its reason among the run's error lines and counted, so paddock-sim's exit rule (no error and
// the session played through) fails the run.
TEST(DamagedRun, EachDamagedEntryIsNamedWithItsReasonAndCounted) {
  Flipper f;
  size_t table = 0, layout = 0;
  while (f.assets[table].asset != "season_award_PDK") ++table;
  while (f.assets[layout].bundle != "PartsData_Xml") ++layout;
  std::ostringstream out;
  simapp::SessionRun run(simapp::Options{}, out);
  EXPECT_FALSE(run.host.Get<sim::Bundles>().LoadPackBytes(f.Flipped({table, layout})));
  const bool finished = run.Play();
  const std::string transcript = out.str();
  EXPECT_NE(
      transcript.find("ERROR [tables] Data_season_award: entry \"season_award_PDK\" is damaged in the data "
                      "bundle (checksum mismatch)"),
      std::string::npos);
  EXPECT_NE(transcript.find("ERROR [bundles] PartsData_Xml: part layout " + f.assets[layout].asset +
                            " is damaged (checksum mismatch)"),
            std::string::npos);
  EXPECT_GE(run.client.errorCount(), 2);
  EXPECT_FALSE(run.client.errorCount() == 0 && finished) << "paddock-sim exits non-zero";
}

}  // namespace
}  // namespace paddock::test
