// The drawing, item and role helpers: badges, heads, bundles by owner, marks, texts and times,
// and the season and map-challenge windows on rows the test builds.
#include "Data/Tables.h"
#include "Flow/FlowFixture.h"
#include "Framework/Draw.h"
#include "Framework/TableLoader.h"
#include "View/Season/SeasonBLL.h"
#include "host/Items.h"
#include "host/Time.h"
#include "sim/SimItems.h"
#include "sim/SimMemory.h"
#include "sim/SimModels.h"
#include "sim/SimScene.h"
#include "sim/SimViewManager.h"

namespace paddock::test {
namespace {

namespace GF = GameFunction;

// Every test drives the helpers against the simulated host and then reads the result off real
// components, so a wrong texture name or a leaked bundle shows in the object or in the reference
// count and not only in a return value.
class DrawTest : public FlowTest {
 protected:
  // The cast holds only while the host under test provides the sim's memory manager; the tests
  // need the sim type because they read RefCount from it.
  sim::SimMemory& memory() { return static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>()); }
  host::GameObjectPtr Obj(const std::string& name) {
    auto o = host::GameObject::Create(name);
    keep_.push_back(o);
    return o;
  }
  // Holds a handle to each object Obj makes, so the component references and raw pointers a test
  // passes on stay valid until the fixture ends.
  std::vector<host::GameObjectPtr> keep_;
};

// Checks the returned description and the drawn objects together, since the helper reports the
// badge as values and also builds it under the parent.
TEST_F(DrawTest, LevelBadges) {
  struct Row {
    int64_t level;
    const char* text;
    const char* frame;
    int stars;
    const char* sprite;
  };
  // Up to 1000 the text is (level - 1) % 100 + 1 and the stars are (level - 1) / 100, less 5 once
  // above 5, when the second star sprite takes over. So 226 gives 225 / 100 = 2 stars and text 26,
  // while 626 gives 6 - 5 = 1 star of the second sprite. The rows at 100, 600 and 1000 pin the
  // boundary: a full hundred still belongs to the lower step. 1001 leaves the formula and shows
  // Max.
  const std::vector<Row> rows{
      {1, "1", "Icon/g_touxiang_010_05", 0, ""},
      {100, "100", "Icon/g_touxiang_010_08", 0, ""},
      {101, "1", "Icon/g_touxiang_010_05", 1, "g_touxiang_010_17"},
      {226, "26", "Icon/g_touxiang_010_06", 2, "g_touxiang_010_17"},
      {600, "100", "Icon/g_touxiang_010_08", 5, "g_touxiang_010_17"},
      {626, "26", "Icon/g_touxiang_010_10", 1, "g_touxiang_010_18"},
      {1000, "100", "Icon/g_touxiang_010_12", 4, "g_touxiang_010_18"},
      {1001, "Max", "Icon/g_touxiang_010_16", 5, "g_touxiang_010_17"},
  };
  auto frame = Obj("frame");
  auto parent = Obj("card");
  auto& tex = frame->AddComponent<host::UITexture>();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    HeadBorder b = GF::SetHeadBroderTexture("DrawTest", r.level, &tex, false, parent.get(),
                                            host::Vector3{0, -65, 0}, 16);
    EXPECT_EQ(b.text, r.text);
    EXPECT_EQ(b.framePath, r.frame);
    EXPECT_EQ(b.stars, r.stars);
    EXPECT_EQ(b.starSprite, r.sprite);
    // The bundle path carries a folder and the texture does not: substr(5) cuts the five
    // characters of "Icon/".
    EXPECT_EQ(tex.mainTexture, std::string(r.frame).substr(5));
    ASSERT_NE(b.starsObject, nullptr);
    EXPECT_EQ(b.starsObject->localPosition, (host::Vector3{0, -65, 0}));
    // Only the group of that many stars shows, its stars with the sprite and the depth.
    auto* groups = b.starsObject->GetComponent<host::ObjectCollector>();
    // The group at index g holds g + 1 stars, so a level without stars must leave all five groups
    // hidden, also when the row before had shown one.
    for (int g = 0; g < 5; ++g) EXPECT_EQ(groups->At(g)->activeSelf(), g + 1 == r.stars) << g;
    if (r.stars > 0) {
      // Looks at the last star of the shown group, which is at index stars - 1; a helper that
      // styled only the first star would fail here for any row with more than one.
      auto* stars = groups->At(r.stars - 1)->GetComponent<host::ObjectCollector>();
      auto* sp = stars->At(r.stars - 1)->GetComponent<host::UISprite>();
      EXPECT_EQ(sp->spriteName, r.sprite);
      EXPECT_EQ(sp->depth, 16);
    }
  }
  // Eight rows were drawn on the same parent, so a second child would mean that a redraw adds a
  // stars object instead of finding the first.
  EXPECT_EQ(parent->children().size(), 1u) << "one stars object, reused";
}

// References are counted per owner and path: a repeated load by one owner adds nothing, so a
// single release by that owner is enough to bring the count back to 0.
TEST_F(DrawTest, BundlesByOwner) {
  GF::LoadTextureAb("OwnerA", "Icon/a");
  GF::LoadTextureAb("OwnerA", "Icon/a");
  GF::LoadTextureAb("OwnerA", "Icon/b");
  GF::LoadTextureAb("LoadingBLL", "Icon/c");
  EXPECT_EQ(memory().RefCount("Icon/a"), 1) << "one reference per owner and path";
  EXPECT_EQ(GF::OwnedBundles("OwnerA").size(), 2u);
  // Naming an owner releases that owner's bundles alone. Icon/a falls from 1 to 0 although it was
  // asked for twice, because the second request took no reference.
  GF::DelTextureAb(std::string("OwnerA"));
  EXPECT_EQ(memory().RefCount("Icon/a"), 0);
  EXPECT_TRUE(GF::OwnedBundles("OwnerA").empty());
  // An owner with nothing loaded is not an error: the call leaves a log line and returns.
  GF::DelTextureAb(std::string("Nobody"));
  EXPECT_TRUE(host.LogContains("nothing loaded under Nobody"));
  // Releasing every owner leaves the loading screen's bundles to its own close.
  GF::LoadTextureAb("OwnerB", "Icon/d");
  // Without an owner the release covers everyone but LoadingBLL, which is why Icon/d drops to 0
  // while Icon/c, loaded near the top of the test, keeps its reference.
  GF::DelTextureAb();
  EXPECT_EQ(memory().RefCount("Icon/d"), 0);
  EXPECT_EQ(memory().RefCount("Icon/c"), 1);
  EXPECT_EQ(GF::OwnedBundles("LoadingBLL").size(), 1u);
  // Release-after takes and drops its reference at once.
  GF::LoadObjectFromAB("OwnerC", "Icon/e", GF::ObjectType::Texture, "", true, true);
  EXPECT_EQ(memory().RefCount("Icon/e"), 0);
  EXPECT_TRUE(GF::OwnedBundles("OwnerC").empty());
}

TEST_F(DrawTest, PackagingFaultsStopWithAnError) {
  // A fifth argument of false is refused with a ScriptError, while the same kind of call with true
  // loads normally in the bundle test.
  EXPECT_THROW(GF::LoadObjectFromAB("X", "Icon/a", GF::ObjectType::Texture, "", false), ScriptError);
  // The fault is set for this one path, so the load below fails on the asset and not on its
  // arguments.
  sim::ViewManager::Of(host).SetMissingAsset("Icon/missing");
  try {
    GF::LoadTextureAb("X", "Icon/missing");
    FAIL() << "a missing texture stops the load";
  } catch (const ScriptError& e) {
    // rfind with position 0 can match only at the very start, so this is a prefix test: the
    // message must begin with this text and may go on after the path.
    EXPECT_EQ(std::string(e.what()).rfind(
                  "GameFunction.LoadObjectFromAB <<<加载图片ab包>>> 错误 strAssetbundlePath:Icon/missing", 0),
              0u);
  }
}

// The picture is chosen in steps: the item in the fifth piece of the avatar, if it is there and
// has a template, then the outfit. A given outfit string supplies its seventh piece as the icon;
// an empty one falls back to the default outfit of the index.
TEST_F(DrawTest, HeadIcons) {
  auto& items = host.Get<host::ItemTemplateConfig>();
  struct Row {
    const char* name;
    std::string avatar;
    std::string appear;
    // Both an absent index and 0 end up as 1, so the two cases have a row each.
    std::optional<int64_t> index;
    const char* texture;  // "" when nothing is drawn
  };
  const std::vector<Row> rows{
      {"head item of avatar field 4", "a;b;c;d;4001", "", 2, "head_4001_head"},
      {"avatar field empty: outfit icon", "a;b;c;d;", "", 2, "icon_male_2_head"},
      {"item without template: outfit icon", "a;b;c;d;777", "", 3, "icon_male_3_head"},
      {"short avatar: outfit icon", "a;b", "", std::nullopt, "icon_male_1_head"},
      {"index 0 means 1", "", "", 0, "icon_male_1_head"},
      {"given outfit", "", "p0*p1*p2*p3*p4*p5*icon_boots", 1, "icon_boots_head"},
      {"outfit of six parts draws nothing", "", "p0*p1*p2*p3*p4*p5", 1, ""},
      {"unreadable outfit draws nothing", "", "broken#text", 1, ""},
  };
  // Guards the first row: without a template for 4001 the helper would fall through to the outfit
  // icon and the row would fail for a reason that has nothing to do with the avatar.
  ASSERT_TRUE(items.m_Defines.count(4001));
  auto obj = Obj("head");
  auto& tex = obj->AddComponent<host::UITexture>();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Cleared for each row, so that the rows that draw nothing are compared with an empty name and
    // not with the icon left by the row before.
    tex.mainTexture.clear();
    HeadIconInfo info;
    info.PlayerId = 5;
    info.Avatar = r.avatar;
    info.appearString = r.appear;
    info.defaulttIndexClothes = r.index;
    GF::HeadIcon(info, &tex, "DrawTest", false);
    EXPECT_EQ(tex.mainTexture, r.texture);
  }
  // The default index is written back.
  HeadIconInfo info;
  // The info is changed by the call: it went in without an index and comes back holding 1, which
  // callers can then rely on.
  GF::HeadIcon(info, &tex);
  EXPECT_EQ(info.defaulttIndexClothes, 1);
}

TEST_F(DrawTest, Marks) {
  auto o = Obj("mark");
  auto& sprite = o->AddComponent<host::UISprite>();
  GF::SetSexSprite(host::SexMale, &sprite);
  // The space at the end is part of the sprite name; trimming it would make the comparison fail.
  EXPECT_EQ(sprite.spriteName, "laotian_004 ");
  // The same sex with a third argument of 2 picks another sprite, so that argument chooses the set
  // of pictures.
  GF::SetSexSprite(host::SexMale, &sprite, 2);
  EXPECT_EQ(sprite.spriteName, "laotian_005 ");
  // Only ranks 1 to 3 have a plate. A rank on either side, 0 or 4, must hide the object and leave
  // the name empty.
  const std::vector<std::pair<int64_t, const char*>> medals{
      {1, "UI5_rank_goldplate"}, {2, "UI5_rank_silverplate"}, {3, "UI5_rank_copperplate"}, {4, ""}, {0, ""}};
  for (auto [rank, name] : medals) {
    sprite.spriteName.clear();
    GF::SetMedalSprite(rank, &sprite);
    // The expected visibility is read from the name: a first character of 0 means an empty string,
    // hence a hidden object.
    EXPECT_EQ(o->activeSelf(), *name != 0) << rank;
    EXPECT_EQ(sprite.spriteName, name);
  }
  auto& tex = o->AddComponent<host::UITexture>();
  GF::SetRankTexture("DrawTest", 7, &tex);
  EXPECT_EQ(tex.mainTexture, "icon_rank_duanwei03");
  // Emptied first, because neither 0 nor 99 has a rank picture and such a call must leave the
  // texture as it finds it; the old picture would otherwise still be there.
  tex.mainTexture.clear();
  GF::SetRankTexture("DrawTest", 0, &tex);
  GF::SetRankTexture("DrawTest", 99, &tex);
  EXPECT_TRUE(tex.mainTexture.empty());
}

TEST_F(DrawTest, ItemQualityAndLookup) {
  // The mapping does not follow the order of the enum: R1 gives 4, R3 gives 3, and R2 and R6 share
  // 5. A cast or an offset cannot replace the table.
  const std::vector<std::pair<host::CarLevelClass, int>> rows{
      {host::CarLevelClass::R0, 0}, {host::CarLevelClass::R1, 4}, {host::CarLevelClass::R2, 5},
      {host::CarLevelClass::R3, 3}, {host::CarLevelClass::R4, 2}, {host::CarLevelClass::R5, 1},
      {host::CarLevelClass::R6, 5}};
  for (auto [q, want] : rows) {
    host::TemplateItemInfo t;
    t.m_itemClass = q;
    EXPECT_EQ(GF::GetItemClass(t), want) << static_cast<int>(q);
  }
  EXPECT_TRUE(GF::GetItemInfoById(1).has_value());
  // An unknown id gives an empty optional and a log line, so callers have to test the result
  // before they use it.
  EXPECT_FALSE(GF::GetItemInfoById(424242).has_value());
  EXPECT_TRUE(host.LogContains("no item template 424242"));
}

TEST_F(DrawTest, BestCarLevel) {
  auto& cars = sim::SimCarConfig::Of(host);
  cars.Set({9001, "a", "B", "a"});
  cars.Set({9002, "b", "S", "b"});
  cars.Set({9003, "c", "C", "c"});
  // Has to run before Me() is called, since that creates the player record if none exists. Without
  // a player and with an empty car list the answer is the same lowest grade.
  EXPECT_EQ(GF::GetBestCarLevel(), "D") << "no player yet";
  auto& me = Me();
  EXPECT_EQ(GF::GetBestCarLevel(), "D") << "no cars";
  // The B car goes in before the C car, so a helper that simply took the last car would answer C
  // instead of B.
  for (int64_t id : {9001, 9003}) {
    auto c = std::make_shared<host::CarVO>();
    c->car_id = id;
    me.carList.push_back(c);
  }
  EXPECT_EQ(GF::GetBestCarLevel(), "B");
  auto c = std::make_shared<host::CarVO>();
  c->car_id = 9002;
  me.carList.push_back(c);
  // S ranks above B although it comes later in the alphabet, so the grades need their own order
  // and cannot be compared as letters.
  EXPECT_EQ(GF::GetBestCarLevel(), "S");
}

TEST_F(DrawTest, TimeTexts) {
  // Whole seconds as minutes and seconds: 61 is 1 * 60 + 1 and reads 01:01. A negative time counts
  // as 0.
  const std::vector<std::pair<int64_t, const char*>> clock{{0, "00:00"},  {9, "00:09"},   {59, "00:59"},
                                                           {61, "01:01"}, {600, "10:00"}, {-5, "00:00"}};
  for (auto [s, want] : clock) EXPECT_EQ(GF::GetTimeString(s), want) << s;
  // Milliseconds as minutes, seconds and hundredths, cut and not rounded: 83456 is 1 minute, 23
  // seconds and 456 ms, and the 456 shows as 45.
  const std::vector<std::pair<double, const char*>> race{
      {83456, "01:23:45"}, {60500, "01:00:50"}, {61000, "01:01:00"}, {0, "00:00:00"}, {-3, "00:00:00"}};
  for (auto [ms, want] : race) EXPECT_EQ(GF::GetStringTimeData(ms, true), want) << ms;
  // 2026-01-01 00:09:10 UTC, shown in the device's zone (the sim's is UTC+8).
  const int64_t t = 1767225600 + 9 * 60 + 10;
  EXPECT_EQ(GF::GetStringParseData(t), "2026-01-01 08:09:10");
  // One separator gives the date alone; the time appears only when a second separator is passed
  // too, as in the next check.
  EXPECT_EQ(GF::GetStringParseData(t, std::string("/")), "2026/01/01");
  EXPECT_EQ(GF::GetStringParseData(t, std::string("."), std::string("-")), "2026.01.01 08-09-10");
  // With false the number is read as a timestamp in seconds, not as milliseconds of a race, and
  // the text stops at the minutes.
  EXPECT_EQ(GF::GetStringTimeData(static_cast<double>(t), false), "2026-01-01 08:09");
  // A host without a zone service: UTC, and one line that says so.
  host.ProvideRaw(typeid(host::DeviceZone), nullptr);
  // Remembers the length of the log, so the count below covers only lines written after the zone
  // service was taken away.
  const size_t from = host.log().size();
  EXPECT_EQ(GF::GetStringParseData(t), "2026-01-01 00:09:10");
  EXPECT_EQ(GF::GetStringTimeData(static_cast<double>(t), false), "2026-01-01 00:09");
  EXPECT_EQ(GF::GetStringParseData(t, std::string(":")), "2026:01:01");
  int said = 0;
  for (size_t k = from; k < host.log().size(); ++k)
    said += host.log()[k].find("no device zone") != std::string::npos;
  // Three conversions ran without a zone, so a notice on each call would give 3 here.
  EXPECT_EQ(said, 1);
}

// A result of true means the name is refused. Empty text, a space, the characters *, | and #, and
// a listed word are refused without a label; the width is judged only when a label is passed.
TEST_F(DrawTest, NameCheck) {
  auto o = Obj("label");
  auto& label = o->AddComponent<host::UILabel>();
  // Sets the room for the two label rows. Taking a full-width character as 20 wide, the
  // three-character name needs 60 of the 200 and passes, while the twelve-character one needs 240
  // and is refused.
  label.fontSize = 20;
  label.width = 200;
  struct Row {
    const char* text;
    bool refused;
    bool withLabel;
  };
  const std::vector<Row> rows{
      {"车手", false, false},   {"", true, false},       {"two words", true, false},
      {"a*b", true, false},     {"a|b", true, false},    {"a#b", true, false},
      {"badword", true, false}, {"短名字", false, true}, {"一二三四五六七八九十十一", true, true}};
  for (const Row& r : rows)
    EXPECT_EQ(GF::JudgeIllegal(r.text, r.withLabel ? &label : nullptr), r.refused) << r.text;
  EXPECT_TRUE(GF::IsFaceText("face_01_002"));
  EXPECT_FALSE(GF::IsFaceText("face"));
  // The face code has to stand at the start of the text; one further in does not count.
  EXPECT_FALSE(GF::IsFaceText("hello face_01"));
}

// Both window rules (the game flow's and the season pass's, which also writes the days text)
// on one table: a season of January (id 3), an unreadable one (4), a gap (5), a row past it
// (6), and ids beyond the table or not known yet.
TEST_F(DrawTest, SeasonWindow) {
  auto rows = std::make_shared<pb::season_time_ARRAY>();
  auto add = [&](int id, const char* start, const char* end) {
    auto* r = rows->add_items();
    r->set_id(id);
    r->set_sstarttime(start);
    r->set_sovertime(end);
  };
  add(3, "2026/01/01 00:00:10", "2026/01/31 23:59:59");  // the sim's clock starts at 2026-01-01 00:00:00
  add(4, "soon", "later");
  add(6, "2025/01/01 00:00:00", "2025/12/31 00:00:00");
  // The rows go in under their id and not their position, so id 5 is a real gap between 4 and 6
  // and not the third row.
  Tables::Get().Data_season_time =
      TableLoader::SetAssetBundleDataKey<int32_t>(std::shared_ptr<const pb::season_time_ARRAY>(rows), "id");
  // The end is 30 whole days plus 86399 seconds after January 1, which is 23:59:59 on January 31;
  // the start is ten seconds after midnight, as in the row for id 3.
  const int64_t base = 1767225600, start = base + 10, end = base + 30 * 86400 + 86399;
  struct Row {
    const char* what;
    int64_t id;
    int64_t now;
    bool running;
    const char* countdown;  // "" when none is written
    bool overBorder;
  };
  // Both ends are exclusive: neither the start second nor the end second counts as running. Days
  // are rounded up, so ten seconds before the start reads 1 day, 5 days and 1 second reads 6, and
  // exactly 5 days reads 5. An id of -1 stays silent, while a gap or an id past the table raises
  // the border flag.
  const std::vector<Row> table{
      {"ten seconds before the start", 3, base, false, "（距离开赛还有1天）", false},
      {"the start second itself", 3, start, false, "（距离开赛还有0天）", false},
      {"one second in", 3, start + 1, true, "(赛季还剩31天）", false},
      {"five days and a second left", 3, end - 5 * 86400 - 1, true, "(赛季还剩6天）", false},
      {"five days left", 3, end - 5 * 86400, true, "(赛季还剩5天）", false},
      {"the end second itself", 3, end, false, "（赛季结束0天）", false},
      {"two days and a bit after", 3, end + 2 * 86400 + 5, false, "（赛季结束3天）", false},
      {"a season that ended last year", 6, base, false, "（赛季结束1天）", false},
      {"an unreadable window", 4, base, false, "", false},
      {"no season known yet", -1, base, false, "", false},
      {"a gap in the table", 5, base, false, "", true},
      {"beyond the table", 9, base, false, "", true},
  };
  GameLib::LoadView("View_Season");
  // The second rule is a method of the season screen and writes to its label, so the screen has to
  // be loaded before the loop.
  auto* pass = GameLib::FindScreen<SeasonBLL>("View_Season");
  ASSERT_TRUE(pass);
  for (const Row& r : table) {
    SCOPED_TRACE(r.what);
    // The rules set this flag and do not clear it, so without the reset one row over the border
    // would spoil the rows after it.
    gv().SeasonData.isOverBorder = false;
    host.SetLocalNow(r.now);
    // Emptied for each row, since the border message of an earlier row would otherwise satisfy the
    // log check.
    host.ClearLog();
    EXPECT_EQ(GF::CheckIsInSeasonTime(r.id), r.running);
    EXPECT_EQ(gv().SeasonData.isOverBorder, r.overBorder);
    EXPECT_EQ(host.LogContains("当前赛季ID超出配表边界！请于服务器联系"), r.overBorder);
    // Reset between the two rules, so the second has to raise the flag by itself and cannot pass
    // on the first one's work.
    gv().SeasonData.isOverBorder = false;
    // A marker the rule would never write: if it is still there afterwards, no countdown was
    // written, which an empty label could not show.
    pass->state()->DaojiShi_label->text = "untouched";
    EXPECT_EQ(pass->CheckIsInSeasonTime(r.id, true), r.running);
    EXPECT_EQ(pass->state()->DaojiShi_label->text, *r.countdown ? r.countdown : "untouched");
    EXPECT_EQ(gv().SeasonData.isOverBorder, r.overBorder);
    // Without the flag the rule only answers.
    pass->state()->DaojiShi_label->text = "untouched";
    pass->CheckIsInSeasonTime(r.id, false);
    EXPECT_EQ(pass->state()->DaojiShi_label->text, "untouched");
  }
  // The unreadable window is a configuration error, reported once however often it is asked.
  EXPECT_EQ(client.errorCount(), 1);
  // Once crossed, the border stays crossed for the run.
  GF::CheckIsInSeasonTime(9);
  GF::CheckIsInSeasonTime(3);
  EXPECT_TRUE(gv().SeasonData.isOverBorder);
}

TEST_F(DrawTest, MapChallengeWindow) {
  // An empty table comes first: the helper must answer with a count of 0 and a log line instead of
  // failing.
  Tables::Get().Data_map_challenge = {};
  EXPECT_EQ(GF::JudgeInLimitMapChallenge().count, 0);
  EXPECT_TRUE(host.LogContains("no map challenge table"));
  auto rows = std::make_shared<pb::map_challenge_ARRAY>();
  auto add = [&](int index, int map, const char* start, const char* end, int priority) {
    auto* r = rows->add_items();
    r->set_index(index);
    r->set_mapid(map);
    r->set_starttime(start);
    r->set_endtime(end);
    r->set_priorityshow(priority);
  };
  // The sim's clock stands at the start of 2026, so the windows of rows 1, 3 and 4 contain it and
  // the one of row 2 opens two months later.
  add(1, 101, "2025/12/01 00:00:00", "2026/02/01 00:00:00", 2);
  add(2, 102, "2026/03/01 00:00:00", "2026/04/01 00:00:00", 1);
  add(3, 103, "2025/12/31 00:00:00", "2026/01/02 00:00:00", 5);
  add(4, 999, "2025/12/31 00:00:00", "2026/01/02 00:00:00", 7);  // no such map
  Tables::Get().Data_map_challenge = TableLoader::SetAssetBundleDataKey<int32_t>(
      std::shared_ptr<const pb::map_challenge_ARRAY>(rows), "index");
  MapChallengeWindow w = GF::JudgeInLimitMapChallenge();
  EXPECT_EQ(w.count, 3);
  // The keys are map ids as text, not numbers; 102 is absent because its window is not open yet.
  EXPECT_EQ(w.openByMapId.count("101"), 1u);
  EXPECT_EQ(w.openByMapId.count("102"), 0u);
  // Here the key is the priority, so 5 leads to map 103. Priority 7 is missing although its window
  // is open, because map 999 does not exist.
  EXPECT_EQ(w.mapsByPriority.at(5).mapId, 103);
  EXPECT_EQ(w.mapsByPriority.count(7), 0u);
  EXPECT_FALSE(w.startTime.empty());
}

TEST_F(DrawTest, StateEnumsConvertEveryInteger) {
  // Integers without a name, such as 9 and -1, must convert as well and keep their value; the name
  // then falls back to the number in brackets. Nothing is clamped or thrown.
  const std::vector<std::pair<int64_t, std::string>> rows{
      {1, "PVP"}, {7, "TeachGuide"}, {0, "None"}, {9, "RaceMode(9)"}, {-1, "RaceMode(-1)"}};
  for (const auto& [value, name] : rows)
    EXPECT_EQ(host::RaceModeName(GF::GetStateEnum<host::RaceMode>(value)), name) << value;
}

TEST_F(DrawTest, PerformanceBars) {
  auto parent = Obj("bars");
  parent->setAutoCreate(true);
  auto prefab = Obj("bar");
  prefab->setAutoCreate(true);
  host::CarVO car;
  // Chosen to show the scale and its limit: a level of 5 fills half the bar, so 10 is full, and 20
  // has to stop at 1.0 instead of reaching 2.0.
  car.maxSpeedLevel = 5;
  car.driftLevel = 20;
  GF::DrawPreformance(*parent, prefab.get(), car, true);
  ASSERT_EQ(parent->children().size(), 6u);
  auto* grid = parent->GetComponent<host::UIGrid>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->maxPerLine, 6);
  EXPECT_EQ(grid->cellHeight, 36);
  host::GameObject* maxSpeed = parent->FindChild("performance_2");
  ASSERT_NE(maxSpeed, nullptr);
  // Each bar keeps its parts by position: the caption is at index 0 and the filled sprite at index
  // 2.
  auto* list = maxSpeed->GetComponent<host::ObjectCollector>();
  EXPECT_EQ(list->At(0)->GetComponent<host::UILabel>()->text, "极限速度");
  EXPECT_DOUBLE_EQ(list->At(2)->GetComponent<host::UISprite>()->fillAmount, 0.5);
  EXPECT_DOUBLE_EQ(parent->FindChild("performance_6")
                       ->GetComponent<host::ObjectCollector>()
                       ->At(2)
                       ->GetComponent<host::UISprite>()
                       ->fillAmount,
                   1.0);
  // Redrawing finds the bars instead of making new ones.
  car.maxSpeedLevel = 1;
  // The null prefab works because the six bars already exist. The list taken before the redraw
  // then shows 0.1, which proves that the same bar was updated.
  GF::DrawPreformance(*parent, nullptr, car, false);
  EXPECT_EQ(parent->children().size(), 6u);
  EXPECT_DOUBLE_EQ(list->At(2)->GetComponent<host::UISprite>()->fillAmount, 0.1);
}

TEST_F(DrawTest, SoftClipStopsTheSpringAndSetsOnlyWhatIsGiven) {
  auto panel = host::GameObject::Create("Panel");
  auto& ui = panel->AddComponent<host::UIPanel>();
  auto& spring = panel->AddComponent<host::SpringPanel>();
  // A spring left running would go on moving the panel after the new position is set, so the
  // helper has to switch it off.
  spring.enabled = true;
  ui.clipOffset = {5, 6};
  GF::RefreshSoftClip(panel.get(), host::Vector3{1, 2, 0});
  EXPECT_FALSE(spring.enabled);
  EXPECT_EQ(panel->localPosition, (host::Vector3{1, 2, 0}));
  EXPECT_EQ(ui.clipOffset, (host::Vector2{5, 6}));  // not given: left as it was
  // The reverse case: no position is given, so the panel must stay at 1, 2 while the offset and
  // the clip region change.
  GF::RefreshSoftClip(panel.get(), std::nullopt, host::Vector2{0, -40},
                      std::array<double, 4>{0, 0, 300, 200});
  EXPECT_EQ(panel->localPosition, (host::Vector3{1, 2, 0}));
  EXPECT_EQ(ui.clipOffset, (host::Vector2{0, -40}));
  EXPECT_EQ(ui.baseClipRegion[2], 300);
  GF::RefreshSoftClip(nullptr, host::Vector3{});  // a missing panel is ignored
}

}  // namespace
}  // namespace paddock::test
