// The start-up pass and the keying rules: last row wins, rows without their key field, text
// keys never found by number, double keys, missing and corrupt entries.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Framework/TableLoader.h"
#include "Support/SimFixture.h"
#include "Tables/Wire.h"
#include "sim/SimBundles.h"
#include "sim/SimMemory.h"

namespace paddock::test {
namespace {

using TableLoader::Decode;
using TableLoader::SetAssetBundleDataKey;
using TableLoader::SetAssetBundleDataKey_DoubleKey;

// Keys keep their field's type: these lookups must not compile.
template <class T, class K>
concept Findable = requires(const T& t, K k) {
  // Asks just whether the call compiles for these types; nothing is run. A negated use below thus
  // turns a lookup with the wrong key type into a condition checked at build time.
  t.Find(k);
};
static_assert(Findable<TextTable<pb::unlock_view>, const char*>);
static_assert(!Findable<TextTable<pb::unlock_view>, int>);
static_assert(!Findable<TextTable<pb::unlock_view>, long>);
static_assert(!Findable<TextTable<pb::unlock_view>, double>);
// Needs its own check because nullptr converts to const char*, which is accepted.
static_assert(!Findable<TextTable<pb::unlock_view>, std::nullptr_t>);
static_assert(Findable<IntTable<pb::color_info>, int>);
static_assert(!Findable<IntTable<pb::color_info>, const char*>);
static_assert(!Findable<IntTable<pb::color_info>, std::string>);
// A double converts to int silently, so a plain int parameter would accept it and cut 1.9 down to
// 1.
static_assert(!Findable<IntTable<pb::color_info>, double>);
// With one argument, a double-keyed table is searched by its first key, so the type of that key
// decides what is accepted.
static_assert(!Findable<DoubleKeyedTable<int32_t, int32_t, pb::car_info>, const char*>);
static_assert(!Findable<DoubleKeyedTable<Text, int32_t, pb::story_info>, int>);
// The two-argument form, for tables that take both keys at once.
template <class T, class A, class B>
concept Findable2 = requires(const T& t, A a, B b) {
  t.Find(a, b);
};
// The first key is text and the second an int. The next assertion changes the first argument
// alone, so a refusal can come from nowhere else.
static_assert(Findable2<DoubleKeyedTable<Text, int32_t, pb::story_info>, const char*, int>);
static_assert(!Findable2<DoubleKeyedTable<Text, int32_t, pb::story_info>, int, int>);
static_assert(Findable2<DoubleKeyedTable<int32_t, int32_t, pb::car_info>, int, int>);
static_assert(!Findable2<DoubleKeyedTable<int32_t, int32_t, pb::car_info>, const char*, int>);

// Field 1 is the text key and field 2 the level, which serves as a marker telling rows with equal
// keys apart.
Wire Unlock(std::string_view code, int level) {
  return Wire().Bytes(1, code).Int32(2, level);
}

// Four rows give three keys. "10" occurs twice and keeps level 52 from the later row, and the row
// without a code is filed under empty text instead of being dropped.
TEST(TableKeying, SingleKeyLastRowWinsAndMissingKeyGoesUnderZeroValue) {
  Wire w;
  w.Row(Unlock("10", 41)).Row(Unlock("3", 12)).Row(Unlock("10", 52)).Row(Wire().Int32(2, 7));
  auto rows = Decode<pb::unlock_view_ARRAY>(w.str());
  ASSERT_TRUE(rows);
  TableLoader::KeyingIssues issues;
  auto t = SetAssetBundleDataKey<Text>(rows, "sCode", &issues);
  EXPECT_EQ(t.size(), 3u);
  ASSERT_TRUE(t.Find("10"));
  EXPECT_EQ(t.Find("10")->ineedlevel(), 52);
  ASSERT_TRUE(t.Find(""));
  EXPECT_EQ(t.Find("")->ineedlevel(), 7);
  // 7 is the level of the keyless row, not a code, so asking for it finds nothing.
  EXPECT_EQ(t.Find("7"), nullptr);
  EXPECT_EQ(issues.rowsWithoutKey, 1u);
  // Rows are not copied: the table points into the decoded list.
  EXPECT_EQ(t.Find("3"), &rows->items(1));
  // Walking visits key order.
  std::vector<std::string> keys;
  for (const auto& e : t) keys.emplace_back(e.key);
  // Order is that of text, not of numbers: "10" comes before "3" because '1' sorts before '3'.
  EXPECT_EQ(keys, (std::vector<std::string>{"", "10", "3"}));
}

TEST(TableKeying, IntKeysAndRange) {
  Wire w;
  w.Row(Wire().Int32(1, 1001).Bytes(2, "a")).Row(Wire().Int32(1, -5).Bytes(2, "b")).Row(Wire().Bytes(2, "c"));
  // The decoded list is a temporary here, so the table itself must keep it alive; otherwise the
  // row pointers used below would dangle. The issues argument is optional and left out.
  auto t = SetAssetBundleDataKey<int32_t>(Decode<pb::color_info_ARRAY>(w.str()), "iCode");
  ASSERT_TRUE(t.Find(1001));
  EXPECT_EQ(t.Find(1001)->svalue(), "a");
  // A wider integer is accepted as a key as long as its value fits the key type.
  EXPECT_EQ(t.Find(int64_t{-5})->svalue(), "b");
  // The third row has no code and so lies under 0, the integer counterpart of the empty text.
  EXPECT_EQ(t.Find(0)->svalue(), "c");
  // Cut to 32 bits this value would be 1001 and find row "a", so the range has to be checked
  // before the key is narrowed.
  EXPECT_EQ(t.Find(int64_t{1001} + (int64_t{1} << 32)), nullptr);  // not int32: no wrap-around
  EXPECT_EQ(t.Find(1002), nullptr);
}

// Rows are grouped by code, then by type. The pair (1001, 0) occurs twice, and "d" takes the place
// of "a".
TEST(TableKeying, DoubleKeyGroupsByFirstKeyAndLaterPairWins) {
  auto car = [](int code, int type, std::string_view res) {
    return Wire().Int32(1, code).Int32(2, type).Bytes(3, res);
  };
  Wire w;
  w.Row(car(1001, 0, "a")).Row(car(1002, 0, "b")).Row(car(1001, 1, "c")).Row(car(1001, 0, "d"));
  TableLoader::KeyingIssues issues;
  auto t = SetAssetBundleDataKey_DoubleKey<int32_t, int32_t>(Decode<pb::car_info_ARRAY>(w.str()), "iCode",
                                                             "iType", &issues);
  // size() counts first keys, here 1001 and 1002, while rowCount() counts the rows kept: four were
  // read and one was replaced, which leaves 3.
  EXPECT_EQ(t.size(), 2u);
  EXPECT_EQ(t.rowCount(), 3u);
  ASSERT_TRUE(t.Find(1001));
  EXPECT_EQ(t.Find(1001)->size(), 2u);
  EXPECT_EQ(t.Find(1001, 0)->sresoucename(), "d");
  EXPECT_EQ(t.Find(1001, 1)->sresoucename(), "c");
  EXPECT_EQ(t.Find(1002, 0)->sresoucename(), "b");
  // A known first key with an unknown second one gives null, just like an unknown first key, so a
  // caller needs one check for both.
  EXPECT_EQ(t.Find(1002, 1), nullptr);
  EXPECT_EQ(t.Find(1003), nullptr);
  EXPECT_EQ(t.Find(1003, 0), nullptr);
  EXPECT_EQ(issues.rowsWithoutKey, 0u);
}

// The rows themselves are good, so the empty result comes from the key name alone. A field that
// exists but has another type than the key is refused like an unknown one, and badKeyField tells
// this apart from a list without rows.
TEST(TableKeying, KeyNameThatIsNoKeyFieldGivesEmptyTable) {
  auto rows = Decode<pb::unlock_view_ARRAY>(Wire().Row(Unlock("1", 11)).str());
  // The same decoded list is keyed twice, so keying must leave it unchanged.
  for (std::string_view name : {"nope", "iNeedLevel" /* an int32 field, not text */}) {
    TableLoader::KeyingIssues issues;
    EXPECT_TRUE(SetAssetBundleDataKey<Text>(rows, name, &issues).empty()) << name;
    EXPECT_TRUE(issues.badKeyField) << name;
  }
}

// Base for tests of the whole pass. They change entries of the bundle first, run the pass, then
// compare the report, the client's error count, the log and the tables.
class TablePass : public SimTest {
 protected:
  sim::Bundles& bundles() { return host.Get<sim::Bundles>(); }
  // Fetches the tables on each call instead of keeping a reference from before the pass.
  Tables& tables() { return Tables::Get(); }
};

TEST_F(TablePass, SampleBundleLoadsCleanlyAndIsForceReleased) {
  auto report = TableLoader::LoadAll();
  // One report entry per table, in load order. The indexes checked below count from 0 and tie the
  // test to that order, so inserting a table ahead of them shifts both.
  ASSERT_EQ(report.tables.size(), 26u);
  for (const auto& t : report.tables) EXPECT_EQ(t.problem, "") << t.table;
  EXPECT_EQ(client.errorCount(), 0);
  EXPECT_EQ(report.tables[22].table, "ViewData");
  EXPECT_EQ(report.tables[17].entry, "season_rank_PDK");
  // Bound by reference to the simulated manager's own call log. The forced release belongs to the
  // pass because the tables hold decoded rows and have no more use for the bundle.
  auto& calls = static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>()).calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ReleaseRes Data_Xml force"), calls.end());

  // Filled once: a second pass does nothing.
  EXPECT_TRUE(TableLoader::LoadAll().tables.empty());
}

TEST_F(TablePass, SampleHoldsTheNamedScreensTextsAndUnlocks) {
  // This test starts the pass through LoadAssetBundleData() and expects it to fill the same Tables
  // that LoadAll() fills.
  TableLoader::LoadAssetBundleData();
  for (const char* name : {"View_About",
                           "View_Active",
                           "View_AnchorTop",
                           "View_BackPack_Home",
                           "View_BackPack_Prop",
                           "View_BaseLowTexture",
                           "View_Chat",
                           "View_ChatMini",
                           "View_DataMemory",
                           "View_DetailHelp",
                           "View_Friend",
                           "View_GameBefore",
                           "View_GameMain",
                           "View_Garage",
                           "View_GuideTalkInfo",
                           "View_Home",
                           "View_LevelUp",
                           "View_Loading",
                           "View_Login",
                           "View_MailBox",
                           "View_MainMenu",
                           "View_MapChallenge",
                           "View_MapChallengeResult",
                           "View_MessageBox",
                           "View_MessageBoxEsc",
                           "View_NewGuide",
                           "View_Notice",
                           "View_NoticePublic",
                           "View_PVECondition",
                           "View_PVEGameResult",
                           "View_PVESection",
                           "View_PVPGameResult",
                           "View_PVPMatch",
                           "View_PVPSearching",
                           "View_PauseShadow",
                           "View_PersonalInfo",
                           "View_Preload",
                           "View_Prestory",
                           "View_PublicBuy",
                           "View_PublicEffect",
                           "View_QualifyingGameResult",
                           "View_QualifyingMatch",
                           "View_Ranking",
                           "View_SMessageBox",
                           "View_Searching",
                           "View_Season",
                           "View_SeasonCourse",
                           "View_SeasonLevelUp",
                           "View_SelectSex",
                           "View_ShoppingMall",
                           "View_SignIn",
                           "View_Sloading",
                           "View_Story",
                           "View_Task",
                           "View_TeamUI",
                           "View_TipsItem",
                           "View_TipsTeam"}) {
    // The view name is both the key and the bundle name, which is compared next; the ASSERT keeps
    // a missing row from being dereferenced.
    const pb::game_view_data* row = tables().ViewData.Find(name);
    ASSERT_TRUE(row) << name;
    EXPECT_EQ(row->bundlename(), name);
  }
  // Follows references across tables: each link must name an existing view, and its code must be
  // an unlock entry unless it is "0", which is accepted without a lookup.
  for (const auto& link : tables().Data_goto_view) {
    EXPECT_TRUE(tables().ViewData.Find(link.row->viewname())) << link.row->viewname();
    EXPECT_TRUE(link.row->scode() == "0" || tables().Data_unlock_view.Find(link.row->scode())) << link.key;
  }
  ASSERT_TRUE(tables().Data_goto_view.Find("18"));
  // Tips must run from 1 to 18 without a hole, with no leading zeros in the key, as to_string()
  // writes none.
  for (int i = 1; i <= 18; ++i)
    EXPECT_TRUE(tables().Data_text_info.Find("Tips_Loading_" + std::to_string(i))) << i;
  for (const char* code :
       {"Text_NETWORK_ERROR", "Text_Remind", "Text_Confirm", "Text_Cancel", "Text_SearchingMsg",
        "Text_Quality", "Text_Mode", "Text_Forward", "Text_SlowDown", "Text_RestartByNewResVersion"}) {
    EXPECT_TRUE(tables().Data_text_info.Find(code)) << code;
  }
  EXPECT_EQ(tables().Data_text_info.Find("Text_Confirm")->strzh_cn(), "确定");
  for (int i = 1; i <= 30; ++i) {
    // 7 and 18 are exempt: the test asks neither that they exist nor that they are absent.
    if (i == 7 || i == 18) continue;
    EXPECT_TRUE(tables().Data_unlock_view.Find(std::to_string(i))) << i;
  }
}

struct BadEntry {
  const char* entry;
  const char* table;
  // An optional is needed because zero bytes are a valid entry with no rows, which differs from an
  // entry that is not there.
  std::optional<std::string> bytes;  // nothing: the entry is missing
  // The end of the expected log line, which says whether the entry was absent or could not be
  // decoded.
  const char* says;
};

TEST_F(TablePass, MissingOrCorruptEntryLeavesThatTableEmptyAndNamesIt) {
  const BadEntry cases[] = {
      {"text_info", "Data_text_info", std::nullopt, "is missing"},
      {"game_view_data", "ViewData", std::string("\x0a\x05\x0a\x03", 4), "does not decode"},  // truncated row
      {"unlock_view", "Data_unlock_view", std::string("\xff\xff\xff\xff", 4), "does not decode"},
      {"car_info", "Data_car_info", std::string("\x0b", 1), "does not decode"},  // group start, never ended
  };
  for (const BadEntry& c : cases) {
    // Each case gets its own host and client, so the error count starts at 0 and the pass, which
    // fills tables once, runs afresh. The client is built on the host, so the host must be
    // declared first; it is then also destroyed last.
    sim::Host h;
    Client cl(h);
    auto& store = h.Get<sim::Bundles>();
    if (c.bytes) {
      store.Put("Data_Xml", c.entry, *c.bytes);
    } else {
      store.Remove("Data_Xml", c.entry);
    }
    TableLoader::LoadAll();
    // Exactly one error: the damaged entry is reported once and the remaining tables load without
    // complaint.
    EXPECT_EQ(cl.errorCount(), 1) << c.entry;
    // The line names both table and entry, as they can differ: entry "game_view_data" fills table
    // ViewData.
    EXPECT_TRUE(h.LogContains(std::string("[tables] ") + c.table + ": entry \"" + c.entry + "\" " + c.says))
        << c.entry;
    Tables& t = Tables::Get();
    // Each of these four tables must be empty exactly when its own entry is the damaged one, so a
    // failure that spreads to another table is caught as well.
    EXPECT_EQ(t.Data_text_info.empty(), std::string(c.entry) == "text_info");
    EXPECT_EQ(t.ViewData.empty(), std::string(c.entry) == "game_view_data");
    EXPECT_EQ(t.Data_unlock_view.empty(), std::string(c.entry) == "unlock_view");
    EXPECT_EQ(t.Data_car_info.empty(), std::string(c.entry) == "car_info");
    // A control table whose entry is intact in all the cases.
    EXPECT_FALSE(t.Data_color_info.empty());
  }
}

// Zero bytes decode as a protobuf message without rows, so this is no error, unlike a missing
// entry. Lookups in the empty table answer null.
TEST_F(TablePass, EmptyEntryIsAnEmptyTableWithoutComplaint) {
  bundles().Put("Data_Xml", "unlock_view", "");
  TableLoader::LoadAll();
  EXPECT_EQ(client.errorCount(), 0);
  EXPECT_TRUE(tables().Data_unlock_view.empty());
  EXPECT_EQ(tables().Data_unlock_view.Find("1"), nullptr);
}

// The second row has a text but no code. It costs one error for the table, with the number of such
// rows in the message, and stays reachable under "", while the good row beside it loads as usual.
TEST_F(TablePass, RowWithoutKeyFieldIsReportedAndFiledUnderEmptyText) {
  bundles().Put(
      "Data_Xml", "text_info",
      Wire().Row(Wire().Bytes(1, "Text_Confirm").Bytes(2, "好")).Row(Wire().Bytes(2, "无码")).str());
  TableLoader::LoadAll();
  EXPECT_EQ(client.errorCount(), 1);
  EXPECT_TRUE(host.LogContains("[tables] Data_text_info: 1 row(s) without key field strCode"));
  ASSERT_TRUE(tables().Data_text_info.Find(""));
  EXPECT_EQ(tables().Data_text_info.Find("")->strzh_cn(), "无码");
  EXPECT_EQ(tables().Data_text_info.Find("Text_Confirm")->strzh_cn(), "好");
}

// Losing the bundle is reported table by table: 26 problems in the report and as many errors at
// the client, not a single one for the bundle. Lookups still answer null, so callers need no
// special case for a failed pass.
TEST_F(TablePass, MissingDataBundleLeavesEveryTableEmptyWithoutCrash) {
  bundles().RemoveBundle("Data_Xml");
  auto report = TableLoader::LoadAll();
  EXPECT_EQ(report.problems(), 26);
  EXPECT_EQ(client.errorCount(), 26);
  EXPECT_TRUE(tables().ViewData.empty());
  EXPECT_EQ(tables().Data_car_info.Find(1001, 0), nullptr);
}

}  // namespace
}  // namespace paddock::test
