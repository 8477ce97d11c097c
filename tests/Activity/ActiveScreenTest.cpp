// The activity screen: the opening refresh and the builds after each reply, the four layouts
// and the scroll thresholds, act rows, clicks on what is selected already, claims and the award
// display, jump codes, the banner picture and its late callbacks, and the close.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Activity/ActivityFixture.h"
#include "Common/Protocal.h"
#include "ConfigTables/goto_other_view.pb.h"
#include "ConfigTables/unlock_view.pb.h"
#include "Data/GameData.h"
#include "Data/Tables.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Support/LocalTime.h"
#include "View/Active/ActiveBLL.h"
#include "View/MainMenu/MainMenuParams.h"
#include "View/TipsItem/TipsItemBLL.h"
#include "host/Models.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/RedPoint.h"
#include "sim/SimActivity.h"
#include "sim/SimScene.h"
#include "sim/SimViewManager.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
using M = ActiveModel;
using Box = sim::ServerActivityBox;
using Act = sim::ServerActivityAct;

constexpr const char* kActive = "View_Active";

// The id also serves as the box's index and its name, so box 2 is "box2". A jump text is written
// as two parts with a comma, such as "18,01".
Box MakeBox(int64_t id, int64_t category, int64_t showType, std::vector<Act> acts, std::string jump = {}) {
  Box b{id, 0, 0, "box" + std::to_string(id), {}};
  b.category = category;
  b.index = id;
  b.showType = showType;
  b.acts = std::move(acts);
  b.jump = std::move(jump);
  return b;
}

// Each act has progress 0 of 1 and one reward, written as item and count. The acts are identical,
// so tests that use them look at how many rows appear.
std::vector<Act> Acts(size_t n, int64_t state = 0) {
  return std::vector<Act>(n, Act{state, 0, 1, "act", {{-1, 10}}});
}

// A copy of a text table with the row under `key` replaced (none: removed).
template <class Row>
void Refile(TextTable<Row>& table, const std::string& key, std::optional<Row> row,
            const std::string& (*keyOf)(const Row&)) {
  // The table gets shared hold of this vector together with the entries, because the entries point
  // into it.
  auto rows = std::make_shared<std::vector<Row>>();
  for (const auto& e : table)
    if (keyOf(*e.row) != key) rows->push_back(*e.row);
  if (row) rows->push_back(*row);
  std::vector<typename TextTable<Row>::Entry> entries;
  // Pointers are taken after the last push_back; a vector that grew later would move its rows and
  // leave the earlier pointers dangling.
  for (const Row& r : *rows) entries.push_back({keyOf(r), &r});
  table = TextTable<Row>(rows, std::move(entries));
}

// The helpers read the running screen through its model. screen() looks the screen up at each
// call, since tests close and reopen it, and m() dereferences the result, so it needs an open
// screen.
class ActiveScreenTest : public ActivityTest {
 protected:
  void SetUp() override {
    ActivityTest::SetUp();
    sim::UseActivePrefab(host);
    Progress(1, 2);
  }
  sim::RedPointServer& lists() { return server().State<sim::RedPointServer>(); }
  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  ActiveBLL* screen() { return GameLib::FindScreen<ActiveBLL>(kActive); }
  const M& m() { return *screen()->state(); }
  // Sets the story position that unlock levels are compared with: chapter 1, level 3 stands
  // against a needed level written as 13.
  static void Progress(int64_t chapter, int64_t level) {
    GameValue::Get().PVE_Data.iSectionCurr = chapter;
    GameValue::Get().PVE_Data.iLevelCurr = level;
  }

  // Opens the screen with these boxes on the server and lets every answer in.
  void Open(std::vector<Box> boxes, host::ViewParamsPtr params = nullptr) {
    lists().activities = std::move(boxes);
    // Without a request time the store does not count its catalogue as held, so the opening asks
    // for the full list and picks up the boxes just set.
    store().requestTime.reset();
    GameLib::LoadView(kActive, nullptr, false, std::move(params));
    host.Advance(1);
    ASSERT_TRUE(screen());
  }
  int Sent(int sub) { return server().Count(P::MAIN_Activity, sub); }

  // Tabs are named by category and rows by their place in the list, both starting at 1.
  host::GameObject* Tab(size_t c) { return m().Top_Grid->FindChild(std::to_string(c)); }
  host::GameObject* Row(size_t i) { return m().Left_Grid->FindChild(std::to_string(i)); }
  // The part that marks a selection differs by item: the tests pass 2 for a tab and 4 for a row.
  static bool Selected(host::GameObject* item, size_t selectedPart) {
    return Shown(M::Part(item, selectedPart));
  }
  // The shown act rows of the centre, in order.
  std::vector<host::GameObject*> ActRows() {
    std::vector<host::GameObject*> out;
    // The time line and the description block share the table with the act rows, so they are left
    // out by name; hidden children do not count either.
    for (auto& c : m().Center_Table->children())
      if (Shown(c.get()) && c->name() != "Time" && c->name() != "Conent") out.push_back(c.get());
    return out;
  }
  bool ClickControl(int id, const std::string& param) {
    for (auto* c : m().gameObject->GetComponentsInChildren<host::ScriptFramework_Controller>())
      if (c->paramInt == id && c->paramString == param && c->gameObject->activeInHierarchy())
        return views().ClickObject(*c->gameObject) && (host.RunFrames(2), true);
    return false;
  }
  // Closes whatever a case may have opened, so that the next case's IsOpen checks are not answered
  // by a leftover screen.
  void CloseAll() {
    for (const char* name : {kActive, "View_PublicEffect", "View_TipsItem", "View_About", "View_Friend",
                             "View_Ranking", "View_SMessageBox"})
      if (host::ViewHandle v = GameLib::FindView(name)) GameLib::ReleaseView(v);
    host.RunFrames(2);
  }
  // No picture put on a banner's holder.
  static bool Blank(const host::GameObject& holder) {
    // A holder that never got a texture component and one with an empty texture name both count as
    // blank.
    auto* texture = holder.GetComponent<host::UITexture>();
    return !texture || texture->mainTexture.empty();
  }
  bool Toasted(const std::string& text) const { return host.LogContains("[view] toast " + text); }
};

TEST_F(ActiveScreenTest, OpeningRefreshesAndDrawsAfterEveryReply) {
  struct Case {
    const char* what;
    bool timeHeld;
    int lists, states, builds;
  };
  // The order matters: the first case loads the catalogue, and the second relies on the request
  // time which that run left in the store.
  const Case cases[] = {
      {"a new catalogue in three packets: drawn after each", false, 1, 0, 3},
      {"the catalogue held: only the states, drawn once", true, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lists().activities = {MakeBox(1, 1, 1, Acts(1)), MakeBox(2, 2, 1, Acts(1)), MakeBox(3, 1, 1, Acts(1))};
    // Three boxes in three parts give three replies, hence the three builds expected of the first
    // case.
    lists().activityParts = 3;
    if (!c.timeHeld) store().requestTime.reset();
    // The server counts over the whole test, so each case compares with the counts taken just
    // before its opening.
    const int listsBefore = Sent(P::ACTIVITY_RequestList), statesBefore = Sent(P::ACTIVITY_RequestStatusInfo);
    GameLib::LoadView(kActive);
    ASSERT_TRUE(screen());
    // No time has passed since LoadView, so no answer can have come in yet.
    EXPECT_EQ(screen()->builds(), 0) << "nothing drawn before a reply";
    EXPECT_EQ(store().activityDataIndex, 0);
    host.Advance(1);
    EXPECT_EQ(Sent(P::ACTIVITY_RequestList) - listsBefore, c.lists);
    EXPECT_EQ(Sent(P::ACTIVITY_RequestStatusInfo) - statesBefore, c.states);
    EXPECT_EQ(screen()->builds(), c.builds);
    EXPECT_EQ(m().index_top, 1);
    EXPECT_EQ(m().index_left, 1);
    // The three boxes use two categories, which gives two tabs.
    EXPECT_EQ(m().Top_Grid->children().size(), 2u);
    EXPECT_EQ(m().Left_Grid->children().size(), 2u) << "category 1 has boxes 1 and 3";
    EXPECT_TRUE(Selected(Tab(1), 2) && Selected(Row(1), 4));
    EXPECT_FALSE(Shown(m().Warnning_Label));
  }
}

TEST_F(ActiveScreenTest, FirstPacketWithoutTheSelectedCategorysBoxesDrawsAnEmptyCentre) {
  lists().activityParts = 2;
  // The box of category 2 comes first, so the first of the two packets holds nothing for category
  // 1, the one selected on opening.
  Open({MakeBox(1, 2, 1, Acts(1)), MakeBox(2, 1, 1, Acts(2))});
  EXPECT_EQ(screen()->builds(), 2);
  EXPECT_EQ(ActRows().size(), 2u) << "the last packet brought category 1 its box";

  // Drawn after the first packet only.
  auto packets = sim::server::ActivityParts(lists());
  // Setting the index back to 0 starts the packet sequence anew; handing over packets[0] alone
  // then freezes the screen in the state between the two replies.
  store().activityDataIndex = 0;
  screen()->Receive_Data([&] {
    auto p = packets[0];
    // This packet goes straight to the screen and not through the server, so its main and sub
    // codes are set by hand.
    p->protocolMain = P::MAIN_Activity;
    p->protocolSub = P::ACTIVITY_ResponseListOk;
    return p;
  }());
  EXPECT_TRUE(m().Left_Grid->children().empty());
  EXPECT_TRUE(ActRows().empty());
  EXPECT_EQ(m().Top_Grid->children().size(), 2u);

  // No category at all: the warning label and nothing drawn.
  lists().activityCategories.clear();
  Open({});
  EXPECT_TRUE(Shown(m().Warnning_Label));
  EXPECT_TRUE(m().Top_Grid->children().empty());
}

// Each case fills one category with equal boxes, so the box count is the length of the left list
// and the act count that of the centre.
TEST_F(ActiveScreenTest, LayoutsAndScrollThresholds) {
  struct Case {
    const char* what;
    int64_t showType;
    std::string jump;
    size_t boxes, acts;
    bool leftScrolls, centreScrolls;
    double clipHeight, tableY;
    bool jumpButton, banner;
  };
  // Six boxes leave the left list fixed and seven make it scroll. In the centre, three acts scroll
  // under show types 1 and 4 but not under type 2, which draws a single row.
  const Case cases[] = {
      {"free scroll without a jump: full height", 1, "", 6, 2, false, false, 406, 181, false, false},
      {"free scroll with a jump: short, button", 1, "18,01", 7, 3, true, true, 330, 144, true, false},
      {"fixed bottom keeps its first act", 2, "", 1, 3, false, false, 330, 144, false, false},
      {"rank", 4, "", 1, 3, false, true, 330, 144, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Box> boxes;
    for (size_t i = 0; i < c.boxes; ++i)
      boxes.push_back(MakeBox(static_cast<int64_t>(i + 1), 1, c.showType, Acts(c.acts), c.jump));
    Open(boxes);
    auto* left = m().LeftClipPanel->GetComponent<host::UIScrollView>();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->enabled, c.leftScrolls);
    // A list that does not scroll must also sit at its resting offset, or it could be stuck half
    // scrolled.
    if (!c.leftScrolls) {
      EXPECT_EQ(m().LeftClipPanel->GetComponent<host::UIPanel>()->clipOffset, (host::Vector2{-101, 0}));
    }
    EXPECT_EQ(m().CenterScrollView->enabled, c.centreScrolls);
    EXPECT_EQ(m().CenterClipPanel->GetComponent<host::UIPanel>()->baseClipRegion[3], c.clipHeight);
    EXPECT_EQ(m().Center_Table->localPosition.y, c.tableY);
    EXPECT_EQ(Shown(m().JumpButtton), c.jumpButton);
    if (c.jumpButton) {
      // The button carries the jump text without its comma: "18,01" becomes "1801".
      EXPECT_EQ(m().JumpButtonController->paramString, "1801");
    }
    EXPECT_EQ(Shown(m().JumpTemplate), c.banner);
    // Under show type 2 three acts were sent and one row is expected.
    EXPECT_EQ(ActRows().size(), c.showType == 2 ? 1 : c.acts);
  }
}

TEST_F(ActiveScreenTest, ActRowsShowCappedProgressStatesAndRewardCells) {
  // An act starts with state, progress and target. The first has 12 of 10 and must read "10/10";
  // its last reward id has no item template, to show what a cell does without one.
  Box box = MakeBox(1, 1, 1,
                    {Act{0, 12, 10, "over", {{4001, 1}, {-1, 2}, {-2, 3}, {999999, 4}}},
                     Act{3, 1, 1, "claim"}, Act{2, 1, 1, "taken"}, Act{1, 1, 1, "waiting"}});
  box.desc = "first\n\nsecond";
  box.beginTime = 1767225600;
  box.endTime = 1767830400;
  Open({box});
  std::vector<host::GameObject*> rows = ActRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(M::PartAs<host::UILabel>(rows[0], 0)->text, "10/10");
  EXPECT_EQ(M::PartAs<host::UILabel>(rows[0], 3)->text, "over");
  std::vector<std::string> frames, icons, names;
  for (auto& cell : M::Part(rows[0], 2)->children()) {
    frames.push_back(M::PartAs<host::UITexture>(cell.get(), 3)->mainTexture);
    icons.push_back(M::PartAs<host::UITexture>(cell.get(), 0)->mainTexture);
    names.push_back(M::PartAs<host::UILabel>(cell.get(), 2)->text);
  }
  // The cell without a template still gets a frame, while its icon and name stay empty.
  EXPECT_EQ(frames, (std::vector<std::string>{"level_2", "level_3", "level_1", "level_2"}));
  EXPECT_EQ(icons[0], "head_4001");
  EXPECT_EQ(icons[3], "") << "an item without a template has no icon";
  EXPECT_EQ(names[3], "");
  // Marks by state: claim button 0, claimed 1, waiting 3.
  const std::vector<std::vector<bool>> marks{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    host::GameObject* holder = M::Part(rows[k], 1);
    EXPECT_EQ((std::vector<bool>{Shown(M::Child(holder, 0)), Shown(M::Child(holder, 1)),
                                 Shown(M::Child(holder, 3))}),
              marks[k]);
  }
  // An act's id is the box id followed by the act's place counted from 0, so the second act of box
  // 1 is "11".
  EXPECT_EQ(M::Child(M::Part(rows[1], 1), 0)->GetComponent<host::ScriptFramework_Controller>()->paramString,
            "11");
  host::GameObject* time = m().Center_Table->FindChild("Time");
  ASSERT_TRUE(time);
  // The expected text comes from the game's own formatter, which keeps this check independent of
  // the device's zone; the next test compares with fixed texts.
  EXPECT_EQ(M::PartAs<host::UILabel>(time, 0)->text, GameFunction::GetStringTimeData(1767225600, false) +
                                                         "--" +
                                                         GameFunction::GetStringTimeData(1767830400, false));
  host::GameObject* block = m().Center_Table->FindChild("Conent");
  ASSERT_TRUE(block);
  // The height is compared with the lines really created, 20 for each, so the test holds the
  // proportion without fixing how the empty line in the description is treated.
  EXPECT_EQ(block->GetComponent<host::UIWidget>()->height,
            20 * static_cast<int>(M::Part(block, 1)->children().size()));
  EXPECT_EQ(block->GetComponent<host::UIWidget>()->width, 588);
}

// The time line shows the server's UTC times in the device's local time.
TEST_F(ActiveScreenTest, TheTimeLineInTheDevicesZone) {
  struct Case {
    Zone zone;
    int64_t begin, end;
    const char* text;
  };
  // 2024-03-01 02:00 to 2024-03-08 02:00 UTC; then the minute around the western change.
  constexpr int64_t week = 1709258400, weekEnd = 1709863200;
  // The last three cases are one minute apart in UTC. In West5 the label jumps from 01:59 to
  // 03:00, while the other two zones simply pass the full hour.
  const Case cases[] = {
      {Zone::East8, week, weekEnd, "2024-03-01 10:00--2024-03-08 10:00"},
      {Zone::Utc, week, weekEnd, "2024-03-01 02:00--2024-03-08 02:00"},
      {Zone::West5, week, weekEnd, "2024-02-29 21:00--2024-03-07 21:00"},
      {Zone::East8, kWestDaylightFrom - 60, kWestDaylightFrom, "2024-03-10 14:59--2024-03-10 15:00"},
      {Zone::Utc, kWestDaylightFrom - 60, kWestDaylightFrom, "2024-03-10 06:59--2024-03-10 07:00"},
      {Zone::West5, kWestDaylightFrom - 60, kWestDaylightFrom, "2024-03-10 01:59--2024-03-10 03:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ZoneName(c.zone)) + " " + c.text);
    // The zone is set before the opening because the time line is composed while the screen draws.
    SetZone(host, c.zone);
    Box box = MakeBox(1, 1, 1, Acts(1));
    box.beginTime = c.begin;
    box.endTime = c.end;
    Open({box});
    host::GameObject* time = m().Center_Table->FindChild("Time");
    ASSERT_TRUE(time);
    EXPECT_EQ(M::PartAs<host::UILabel>(time, 0)->text, c.text);
    CloseAll();
  }
}

TEST_F(ActiveScreenTest, ClicksOnWhatIsSelectedDoNothingOthersRedrawTheirPart) {
  std::vector<Box> boxes{MakeBox(1, 1, 1, Acts(1)), MakeBox(2, 1, 1, Acts(3)), MakeBox(3, 2, 1, Acts(2))};
  // Row 2 needs both values for this check: a red point to show, and the flag that marks the box
  // as not yet looked at.
  boxes[1].connorFlag = 1;  // a red-point box the player has not looked at
  boxes[1].redPoint = 1;
  Open(boxes);
  const int builds = screen()->builds();
  EXPECT_TRUE(Shown(M::Part(Row(2), 2))) << "red point of the unseen box";
  // Asserting that the clicks landed matters here: without it, a click that missed would also
  // leave the build count unchanged.
  ASSERT_TRUE(ClickControl(M::Click_TopCatalogue, "1"));
  ASSERT_TRUE(ClickControl(M::Click_LeftActiveButton, "1"));
  EXPECT_EQ(screen()->builds(), builds);
  EXPECT_EQ(ActRows().size(), 1u);

  ASSERT_TRUE(ClickControl(M::Click_LeftActiveButton, "2"));
  // builds() counts full draws, so the new centre is proved by its row count, which goes from 1 to
  // 3.
  EXPECT_EQ(screen()->builds(), builds) << "a box click rebuilds only the centre";
  EXPECT_EQ(ActRows().size(), 3u);
  EXPECT_TRUE(Selected(Row(2), 4));
  EXPECT_FALSE(Selected(Row(1), 4));
  EXPECT_FALSE(Shown(M::Part(Row(2), 2))) << "looked at, the red point goes";
  EXPECT_EQ(m().index_left, 2);

  ASSERT_TRUE(ClickControl(M::Click_TopCatalogue, "2"));
  EXPECT_EQ(screen()->builds(), builds + 1);
  EXPECT_EQ(m().index_top, 2);
  // The left selection was 2 and returns to 1 with the new tab, whose single box has two acts.
  EXPECT_EQ(m().index_left, 1);
  EXPECT_EQ(ActRows().size(), 2u);
}

TEST_F(ActiveScreenTest, ClaimShowsTheCarEffectOrTheRewardPopupThenRedraws) {
  struct Case {
    const char* what;
    Act act;
    bool effect, popup;
  };
  // The first two cases differ in one reward, and item 1002 is what turns the popup into the car
  // effect. The last case sets the act's trailing type field to 1.
  const Case cases[] = {
      {"a car among the rewards", Act{3, 1, 1, "car", {{-1, 5}, {1002, 1}}}, true, false},
      {"no car", Act{3, 1, 1, "gold", {{-1, 5}, {4001, 1}}}, false, true},
      {"an act of type 1 shows nothing", Act{3, 1, 1, "quiet", {{-1, 5}}, 1}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The claimed act is second in the second box, so its id is "21", and a redraw that fell back
    // to the first box would show up in the checks below.
    Open({MakeBox(1, 1, 1, Acts(1)), MakeBox(2, 1, 1, {Act{0, 0, 1, "first"}, c.act})});
    ASSERT_TRUE(ClickControl(M::Click_LeftActiveButton, "2"));
    const int builds = screen()->builds();
    ASSERT_TRUE(ClickControl(M::Click_GetAward, "21"));
    host.Advance(0.5);
    // The store takes over the claimed state with the server's answer, whatever the screen is
    // showing at that moment.
    EXPECT_EQ(store().activityActDic.at(21)->awardState, host::AwardState::HadGet);
    EXPECT_EQ(views().IsOpen("View_PublicEffect"), c.effect);
    EXPECT_EQ(views().IsOpen("View_TipsItem"), c.popup);
    if (c.popup) {
      auto* tips = GameLib::FindScreen<TipsItemBLL>("View_TipsItem");
      host.Advance(3);
      ASSERT_TRUE(tips);
      views().Click("View_TipsItem", TipsItemBLL::close);
      host.RunFrames(2);
    }
    if (c.effect) {
      views().Click("View_PublicEffect", 1);
      host.Advance(3);
    }
    // Counted after the display has been closed: one full draw where an effect or a popup was
    // shown, none for the quiet act.
    EXPECT_EQ(screen()->builds(), builds + (c.effect || c.popup ? 1 : 0));
    EXPECT_EQ(m().index_left, 2) << "the redraw after a claim keeps the selection";
    // The quiet act is claimed in the store, yet its row still shows the button because nothing
    // was redrawn.
    EXPECT_EQ(Shown(M::Child(M::Part(ActRows()[1], 1), 0)), !c.effect && !c.popup)
        << "the claim button stays until a redraw";
    CloseAll();
  }
}

TEST_F(ActiveScreenTest, JumpCodesOpenTheirScreenOrToastTheLock) {
  struct Case {
    const char* what;
    std::string jump;
    int64_t level;                     // story progress, chapter 1
    std::optional<int32_t> needLevel;  // of unlock row "10" (the friend screen's)
    const char* opened;                // the screen the jump opens, or none
    const char* toast;
  };
  // Needed levels are written as chapter and level in one number. Progress 1-3 meets 13, while 1-2
  // falls short of 25, whose stage text is "2-5". Level 22 has no stage text, so that toast names
  // no stage.
  const Case cases[] = {
      {"unlocked", "19,01", 3, 13, "View_Friend", nullptr},
      {"locked, a stage text", "19,01", 2, 25, nullptr, "好友功能暂未开启，需要通过Trennal2-5才能解锁!"},
      {"locked, no stage text", "19,01", 2, 22, nullptr, "好友功能暂未开启，需要通过Trennal才能解锁!"},
      {"no unlock row counts as locked", "19,01", 5, std::nullopt, nullptr,
       "功能暂未开启，需要通过Trennal才能解锁!"},
      {"a leading zero names its own row", "05,01", 2, 13, "View_Ranking", nullptr},
      {"no such row", "07,01", 2, 13, nullptr, nullptr},
      {"a row of no screen", "06,01", 2, 13, nullptr, nullptr},
      {"not four digits", "19,1", 2, 13, nullptr, nullptr},
      {"not digits", "1x,01", 2, 13, nullptr, nullptr},
  };
  // The plus turns each lambda into a plain function pointer; Refile could not deduce its row type
  // from a lambda object.
  auto goto_key = +[](const pb::goto_other_view& r) -> const std::string& { return r.viewid(); };
  auto unlock_key = +[](const pb::unlock_view& r) -> const std::string& { return r.scode(); };
  pb::goto_other_view leading, nowhere;
  // Keys are texts, so "05" has to be looked up with its zero and not as the number 5.
  leading.set_viewid("05");
  leading.set_viewname("View_Ranking");
  leading.set_scode("0");
  nowhere.set_viewid("06");
  // The row exists but names no screen that can be opened, which separates this case from "07",
  // where the row itself is absent.
  nowhere.set_viewname("View_Nowhere");
  nowhere.set_scode("0");
  Refile(Tables::Get().Data_goto_view, "05", std::optional(leading), goto_key);
  Refile(Tables::Get().Data_goto_view, "06", std::optional(nowhere), goto_key);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<pb::unlock_view> row;
    if (c.needLevel) {
      row.emplace();
      row->set_scode("10");
      row->set_ineedlevel(*c.needLevel);
      row->set_sdes("好友");
    }
    // An empty row removes the entry, which is how the case without an unlock row is made.
    Refile(Tables::Get().Data_unlock_view, "10", row, unlock_key);
    Progress(1, c.level);
    // Toasts are found by searching the log, so those of the case before have to go first.
    host.ClearLog();
    GameLib::LoadView("View_About");
    auto params = std::make_shared<HubPopupParams>();
    // The caller's view travels in the parameters; a successful jump closes it together with the
    // activity screen, and a refused one leaves both open.
    params->CurView = GameLib::FindView("View_About");
    int called = 0;
    params->CallBackRed = [&] { ++called; };
    Open({MakeBox(1, 1, 1, Acts(1), c.jump)}, params);
    // Raised beforehand so the test can tell a jump, which leaves the flag alone, from the close
    // button, which clears it.
    GameValue::Get().enumHaveRed.Active = true;
    // The lambda builds the button's parameter as the screen does, by dropping the comma: "19,01"
    // gives "1901", and "19,1" gives "191", one digit short.
    ASSERT_TRUE(ClickControl(M::Jump_ViewButton, [&] {
      std::string code = c.jump;
      std::erase(code, ',');
      return code;
    }()));
    host.RunFrames(2);
    // Where no target opens, the player must still be on the activity screen.
    EXPECT_EQ(views().IsOpen(kActive), c.opened == nullptr);
    EXPECT_EQ(views().IsOpen("View_About"), c.opened == nullptr) << "the caller goes with the jump";
    if (c.opened) {
      EXPECT_TRUE(views().IsOpen(c.opened));
    }
    // Checked both ways, so a case without an expected toast fails if one appears.
    EXPECT_EQ(c.toast != nullptr, host.LogContains("[view] toast "));
    if (c.toast) {
      EXPECT_TRUE(Toasted(c.toast));
    }
    EXPECT_EQ(called, 0) << "a jump never calls the hub back";
    EXPECT_TRUE(GameValue::Get().enumHaveRed.Active);
    CloseAll();
  }
}

TEST_F(ActiveScreenTest, StageTextsOfUnlockLevels) {
  // The text is not a plain split of the digits: 21 and 25 give "2-1" and "2-5", but 22 gives an
  // empty text, as 0 does.
  const std::pair<int64_t, const char*> cases[] = {{14, "1-4"}, {15, "1-5"}, {21, "2-1"}, {25, "2-5"},
                                                   {33, "3-3"}, {35, "3-5"}, {41, "4-1"}, {43, "4-3"},
                                                   {55, "5-5"}, {22, ""},    {0, ""}};
  for (auto [level, text] : cases) EXPECT_EQ(ActiveBLL::ChangeJumpTipDes(level), text) << level;
}

// The image host is a fake that records what was asked and cancelled and can be told to fail,
// stall or ignore a cancel; the stages below use these in turn.
TEST_F(ActiveScreenTest, BannerPictureCachedPerOpeningAndLateCallbacksTouchNothing) {
  auto& http = sim::HttpUtil::Of(host);
  Box shop = MakeBox(1, 1, 3, {}, "14,01");
  shop.showBg = "banner_shop";
  shop.jumpType = static_cast<int64_t>(host::JumpTypeEnum::TypeGlobalBuy);
  Box plain = MakeBox(2, 1, 3, {});
  Box free = MakeBox(3, 1, 1, Acts(1));
  lists().activityParts = 1;
  Open({shop, plain, free});
  // Three boxes are listed, but just the selected one has its picture fetched.
  EXPECT_EQ(http.asked, std::vector<std::string>{"banner_shop"});
  ASSERT_TRUE(m().texVC);
  EXPECT_EQ(m().texVC->OwnTexture()->mainTexture, "banner_shop");
  EXPECT_TRUE(Shown(m().JumpTemplate));
  EXPECT_EQ(m().label_Jump->text, ActiveBLL::kBuyText);
  EXPECT_FALSE(Shown(m().JumpButtton));

  // A box without a jump text hides the banner but still asks for the default picture, which fails.
  http.images["huodongguanggao"] = {.fails = true};
  ASSERT_TRUE(ClickControl(M::Click_LeftActiveButton, "2"));
  EXPECT_FALSE(Shown(m().JumpTemplate));
  // The failure is reported some frames after the request, so the log is read after a short wait.
  host.RunFrames(3);
  EXPECT_TRUE(host.LogContains(ActiveBLL::kBannerFailed));
  EXPECT_EQ(m().texVC->OwnTexture()->mainTexture, "banner_shop") << "a failed picture changes nothing";

  // Back to the first box: from this opening's cache.
  ASSERT_TRUE(ClickControl(M::Click_LeftActiveButton, "1"));
  // The two requests are the shop's picture and the default one; coming back to the first box adds
  // no third.
  EXPECT_EQ(http.asked.size(), 2u);

  // A download still running when the screen goes: cancelled, its callback never lands.
  http.images["banner_late"] = {.never = true};
  shop.showBg = "banner_late";
  // Open takes a copy of the box, so the changed picture name reaches the server through this
  // call.
  Open({shop});
  // A shared pointer keeps the holder alive after the release, so the test can still look at it
  // when the screen is gone.
  host::GameObjectPtr holder = m().texVC->gameObject->self();
  // The counter runs over the whole test, so the check is for exactly one more cancel.
  const int cancelled = http.cancelled;
  GameLib::ReleaseView(GameLib::FindView(kActive));
  host.RunFrames(2);
  EXPECT_EQ(http.cancelled, cancelled + 1);
  EXPECT_TRUE(Blank(*holder));

  // A host that calls back all the same: the callback comes after the close and touches nothing.
  http.honoursCancel = false;
  http.images["banner_late"] = {.frames = 1000};
  Open({shop});
  holder = m().texVC->gameObject->self();
  GameLib::ReleaseView(GameLib::FindView(kActive));
  host.RunFrames(1002);
  EXPECT_TRUE(Blank(*holder));
}

TEST_F(ActiveScreenTest, CloseClearsTheFlagAndCallsTheHubBackOnce) {
  // The second pass opens the screen with null parameters, as when no hub is waiting, and the
  // close must still do its other work.
  for (bool withCallBack : {true, false}) {
    SCOPED_TRACE(withCallBack);
    int called = 0;
    host::ViewParamsPtr params;
    if (withCallBack) {
      auto hub = std::make_shared<HubPopupParams>();
      hub->CallBackRed = [&] { ++called; };
      params = hub;
    }
    // The chat is hidden and the flag raised first, so the checks after the close prove a change
    // and not a starting value.
    GameFunction::ShowHideMiniChat(false);
    GameValue::Get().enumHaveRed.Active = true;
    Open({MakeBox(1, 1, 1, Acts(1))}, params);
    ASSERT_TRUE(views().Click(kActive, M::Close));
    host.RunFrames(2);
    EXPECT_FALSE(views().IsOpen(kActive));
    EXPECT_FALSE(GameValue::Get().enumHaveRed.Active);
    EXPECT_EQ(called, withCallBack ? 1 : 0);
    EXPECT_TRUE(GameFunction::IsMiniChatShow());
  }
}

TEST_F(ActiveScreenTest, ALostAnswerEndsInTheNetworkErrorBox) {
  // The server drops the claim request without an answer, so the client's own time-out is the one
  // thing that can end the wait.
  server().Script(P::MAIN_Activity, P::ACTIVITY_RequestAward, {.drop = true});
  Open({MakeBox(1, 1, 1, {Act{3, 1, 1, "claim", {{-1, 1}}}})});
  // Box 1 with its first act gives the id "10".
  ASSERT_TRUE(ClickControl(M::Click_GetAward, "10"));
  // Twenty seconds outlast the 15 second time-out of the wait overlay.
  host.Advance(20);
  EXPECT_TRUE(host.LogContains("网络连接异常"));
}

}  // namespace
}  // namespace paddock::test
