/*
 * Drives the tips popup through GameFunction::TipsItemWindow and simulated clicks, then reads the
 * popup's state objects to see what it showed. OpenTips passes a callback that raises handedBack,
 * which separates a close that went through from a refused click or a plain release. Drop timing
 * depends on DressDrops: it runs after opening and before host.Advance moves the clock, because
 * the items are already waiting to drop by then. The cases cover reward lists, description kinds,
 * an unknown kind and a release in mid-drop.
 */
#include "Framework/GameFunction.h"
#include "PopupsFixture.h"
#include "View/TipsItem/TipsItemBLL.h"
#include "host/Items.h"

namespace paddock::test {
namespace {

// A null des leaves the field out of the entry instead of storing an empty text.
host::Value Reward(int64_t id, int64_t count, const char* des = nullptr) {
  host::Value r;
  r.set("id", id);
  r.set("count", count);
  if (des) r.set("des", des);
  return r;
}

// Each entry is item 2 and the counts rise from 1, so Rewards(3) holds counts 1, 2 and 3.
host::Value Rewards(int n) {
  host::ValueList list;
  for (int i = 0; i < n; ++i) list.push_back(Reward(2, i + 1));
  return host::Value(list);
}

class TipsItemTest : public PopupsTest {
 protected:
  // Looked up on each call, so a test that closes and reopens the view does not keep a pointer to
  // the earlier screen.
  TipsItemBLL* tips() { return Screen<TipsItemBLL>("View_TipsItem"); }
  const TipsItemModel& m() { return *tips()->state(); }
  void OpenTips(host::Value items, const char* kind = "Rewards") {
    GameFunction::TipsItemWindow(
        nullptr, std::move(items), [this] { ++handedBack; }, host::Value(kind));
    ASSERT_NE(tips(), nullptr);
  }
  // The reward items' part k (0 icon, 1 name, 2 count, 3 quality frame).
  host::GameObject* Part(int item, size_t k) {
    // Items are numbered from 1 here but stored from 0: item 1 reads tableItems[0]. The part index
    // k already starts at 0.
    return m().tableItems[static_cast<size_t>(item - 1)].object->GetOrCreate<host::ObjectCollector>()->At(k);
  }
  std::string Text(int item, size_t k) { return Part(item, k)->GetOrCreate<host::UILabel>()->text; }
  std::string Picture(int item, size_t k) {
    return Part(item, k)->GetOrCreate<host::UITexture>()->mainTexture;
  }
  bool Shown(int item) { return m().tableItems[static_cast<size_t>(item - 1)].object->activeSelf(); }
  // Gives every reward item a drop clip of 0.4 s firing its out event at 0.3 s.
  void DressDrops() {
    for (auto& item : m().tableItems)
      AddClip(*item.object, TipsItemBLL::kDropClip, 0.4, {{0.3, TipsItemBLL::kOutEvent, ""}});
  }

  // Adds up over all openings within one test.
  int handedBack = 0;
};

TEST_F(TipsItemTest, EightRewardsOrMoreScrollWithTheGridPinnedLeft) {
  struct Case {
    int n;
    bool scroll;
    double x;
  };
  // The two cases sit on either side of the limit: 7 rewards stay centred at x 0, 8 switch
  // scrolling on and move the grid to -533.
  for (Case c : {Case{7, false, 0}, Case{8, true, -533}}) {
    SCOPED_TRACE(c.n);
    OpenTips(Rewards(c.n));
    EXPECT_EQ(m().tableLength, c.n);
    EXPECT_EQ(m().scrollView->enabled, c.scroll);
    EXPECT_EQ(m().objGrid->localPosition, (host::Vector3{c.x, 0, 0}));
    EXPECT_EQ(m().grid->pivot, c.scroll ? host::Pivot::Left : host::Pivot::Center);
    EXPECT_EQ(m().grid->cellWidth, 166);
    EXPECT_EQ(m().grid->maxPerLine, 0);
    // The drop has not run yet, so a close click would be refused; releasing directly lets the
    // next case start with a new view.
    GameLib::ReleaseView(views().FindView("View_TipsItem"));
  }
}

TEST_F(TipsItemTest, ItemsDropOneAfterAnotherAndClosingWaitsForTheLast) {
  host::ValueList list{Reward(777, 5), Reward(2, 0, "7天"), Reward(1, 3)};
  OpenTips(host::Value(list));
  DressDrops();
  EXPECT_EQ(Text(1, 1), "ERROR");  // no template: still takes its turn
  // The entry asked for 5, but without a template its count reads x0.
  EXPECT_EQ(Text(1, 2), "x0");
  EXPECT_EQ(Text(2, 1), "Gold");
  EXPECT_EQ(Text(2, 2), "7天");  // count 0 shows the entry's text
  EXPECT_EQ(Text(3, 2), "x3");
  EXPECT_EQ(Picture(3, 0), "item_ticket");
  EXPECT_EQ(Picture(3, 3), "level_4");
  EXPECT_FALSE(Shown(1));

  EXPECT_TRUE(Click("View_TipsItem", TipsItemBLL::close));
  EXPECT_TRUE(Open("View_TipsItem"));  // refused during the drop
  // Item 1 is out by 0.1 s. Its out event comes 0.3 s into the clip and starts item 2, which is
  // therefore visible at 0.4 s while item 3 still waits.
  host.Advance(0.1);
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  host.Advance(0.3);
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(Shown(3));
  EXPECT_TRUE(m().doNotClick);
  // At 1.0 s in total the third clip, started near 0.6 s, has run out and the click lock is
  // lifted.
  host.Advance(0.6);
  EXPECT_TRUE(Shown(3));
  EXPECT_FALSE(m().doNotClick);
  EXPECT_EQ(handedBack, 0);
  EXPECT_TRUE(Click("View_TipsItem", TipsItemBLL::close));
  EXPECT_FALSE(Open("View_TipsItem"));
  EXPECT_EQ(handedBack, 1);
}

TEST_F(TipsItemTest, RewardsWithoutDropClipsOrWithoutEntriesStillEndTheDrop) {
  OpenTips(Rewards(3));  // the items' prefab has no drop clip
  host.RunFrames(5);
  EXPECT_FALSE(m().doNotClick);
  EXPECT_TRUE(Shown(3));
  Click("View_TipsItem", TipsItemBLL::close);
  EXPECT_EQ(handedBack, 1);

  GameLib::LoadView("View_TipsItem");  // no parameters: an empty reward list
  // The lock is on right after loading even with nothing to drop, and needs a frame or two to
  // lift.
  EXPECT_TRUE(m().doNotClick);
  host.RunFrames(2);
  EXPECT_FALSE(m().doNotClick);
  EXPECT_TRUE(Click("View_TipsItem", TipsItemBLL::close));
  EXPECT_FALSE(Open("View_TipsItem"));
}

TEST_F(TipsItemTest, DescriptionKinds) {
  auto& items = host.Get<host::ItemTemplateConfig>().m_Defines;
  // The last value, box_pic, differs from the box_daily_1 expected below, so the first case can
  // tell which source supplied the icon.
  items[9001] = {9001, "每日宝箱", "活跃度奖励", "box_pic"};
  host::Value withCount3, withCount0, noTemplate;
  withCount3.set("itemId", 4001);
  withCount3.set("count", 3);
  withCount0.set("itemId", 4001);
  withCount0.set("count", 0);
  noTemplate.set("itemId", 777);
  noTemplate.set("count", 3);
  struct Case {
    const char* kind;
    host::Value items;
    const char* name;
    const char* icon;
    const char* count;
    bool backing;
  };
  const Case cases[] = {
      {"Describe", host::Value(9001), "每日宝箱", "box_daily_1", "keep", true},  // icon from the box table
      {"ActiveAward", host::Value(4002), "Helmet", "head_4002", "keep", true},
      {"ItemDescribe", withCount3, "Cap", "head_4001", "x3", true},
      {"ItemDescribe", withCount0, "Cap", "head_4001", "", false},
      {"ItemDescribe", noTemplate, "keep", "keep", "keep", true},
      {"Describe", host::Value(4001), "Cap", "keep", "keep", true},  // no box row: icon unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.items.toDebugString());
    OpenTips(c.items, c.kind);
    EXPECT_FALSE(m().objRewardPanel->activeSelf());
    EXPECT_TRUE(m().objDescribePanel->activeSelf());
    // "keep" stands for a label the popup leaves untouched, which in a newly opened view means an
    // empty text.
    EXPECT_EQ(m().labelName->text, std::string(c.name) == "keep" ? "" : c.name);
    EXPECT_EQ(m().textureIcon->mainTexture, std::string(c.icon) == "keep" ? "" : c.icon);
    EXPECT_EQ(m().labelCount->text, std::string(c.count) == "keep" ? "" : c.count);
    EXPECT_EQ(m().objCountBack->activeSelf(), c.backing);
    EXPECT_TRUE(Click("View_TipsItem", TipsItemBLL::close));  // closes at once
    EXPECT_FALSE(Open("View_TipsItem"));
  }
  EXPECT_EQ(handedBack, 6);
}

TEST_F(TipsItemTest, AnUnknownKindShowsTheEmptyRewardPanelAndClosesAtOnce) {
  OpenTips(host::Value(4001), "Mystery");
  EXPECT_TRUE(m().objRewardPanel->activeSelf());
  EXPECT_FALSE(m().objDescribePanel->activeSelf());
  EXPECT_TRUE(host.LogContains("没有的枚举类型，查一下再试"));
  EXPECT_TRUE(Click("View_TipsItem", TipsItemBLL::close));
  EXPECT_EQ(handedBack, 1);
}

TEST_F(TipsItemTest, ReleasedDuringTheDropNothingFiresLater) {
  OpenTips(Rewards(3));
  DressDrops();
  // Stops inside the first clip, before its out event at 0.3 s; the 2.0 s that follow would
  // outlast the whole drop.
  host.Advance(0.1);
  GameLib::ReleaseView(views().FindView("View_TipsItem"));
  host.Advance(2.0);
  EXPECT_FALSE(Open("View_TipsItem"));
  EXPECT_EQ(handedBack, 0);
}

}  // namespace
}  // namespace paddock::test
