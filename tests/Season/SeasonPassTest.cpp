// The season pass on the stand-in server's season: what the information reply draws, the
// track's scroll, locks and claimed marks, the boxes, slot selection and try-on, the claims,
// the free ticket, experience purchases, and the ways out.
#include <algorithm>
#include <cctype>
#include <ostream>

#include "Common/Protocal.h"
#include "Data/Tables.h"
#include "Framework/Draw.h"
#include "Framework/TableLoader.h"
#include "Other/ManagerSoundBLL.h"
#include "Season/SeasonFixture.h"
#include "View/SeasonLevelUp/SeasonLevelUpBLL.h"
#include "View/TipsItem/TipsItemBLL.h"
#include "host/Items.h"
#include "sim/SimAnalytics.h"
#include "sim/SimModels.h"
#include "sim/SimUi.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
using B = SeasonBLL;
using Id = SeasonModel::Id;

// Locked, Claimed and Highlighted read whether a cell's widget is shown, not a flag in the model,
// so the tests check what the player sees. They go through Cell, so the information reply must
// have drawn the track first.
class SeasonPassTest : public SeasonTest {
 protected:
  std::vector<std::string> Events() {
    // The cast is unchecked: it relies on the host's DataAmbush being a SimAnalytics.
    return static_cast<sim::SimAnalytics&>(host.Get<host::DataAmbush>()).events();
  }
  int EventCount(const std::string& e) {
    // Events returns by value; the local copy makes begin and end belong to the same vector.
    auto ev = Events();
    return static_cast<int>(std::count(ev.begin(), ev.end(), e));
  }
  bool Locked(int64_t level, int kind) { return Shown(Cell(level).slots[static_cast<size_t>(kind)].lock); }
  bool Claimed(int64_t level, int kind) { return Shown(Cell(level).slots[static_cast<size_t>(kind)].got); }
  bool Highlighted(int64_t level) { return Shown(Cell(level).choose); }
  // Replaces the award rows of season 1 (levels 1 to n) with these rewards.
  void Awards(const std::vector<std::pair<int32_t, int32_t>>& rewards) {
    // Ids run from 1 in list order, so a pair's position is its level: {{2, 3}, {0, 3}} gives
    // level 1 common reward 2 and ticket reward 3, and level 2 no common reward.
    auto rows = std::make_shared<pb::season_award_ARRAY>();
    int32_t id = 1;
    for (auto [common, ticket] : rewards) {
      auto* r = rows->add_items();
      r->set_id(id++);
      r->set_icommonaward(common);
      r->set_ispecialistaward(ticket);
    }
    Tables::Get().Data_season_award = TableLoader::SetAssetBundleDataKey<int32_t>(
        std::shared_ptr<const pb::season_award_ARRAY>(rows), "id");
    // The season rows are copied into a new array because the loaded ones are shared. Only the
    // first row of the copy changes: its last award id becomes the number of rewards, so four
    // pairs give a track of four cells. Call Awards before OpenPass, as the cells are built when
    // the information reply comes in.
    auto times = std::make_shared<pb::season_time_ARRAY>();
    for (const auto& e : Tables::Get().Data_season_time) *times->add_items() = *e.row;
    times->mutable_items(0)->set_ioverawardid(static_cast<int32_t>(rewards.size()));
    Tables::Get().Data_season_time = TableLoader::SetAssetBundleDataKey<int32_t>(
        std::shared_ptr<const pb::season_time_ARRAY>(times), "id");
  }
};

TEST_F(SeasonPassTest, TheInformationReplyDrawsHeaderTrackAndButtons) {
  // Each claim is a pair of level and kind, 0 for common and 1 for ticket. The player is at level
  // 3, so the common slot of level 3 is the one left to claim.
  season().seasonClaimed = {{1, 0}, {2, 0}};
  int fired = 0;
  GameLib::LoadView(kPass, nullptr, false, nullptr, [&](const host::Value&) { ++fired; });
  EXPECT_EQ(fired, 1) << "the opener's slot fires at the end of the start";
  // Checked before any simulated time passes, so the award count does not wait for the reply.
  EXPECT_EQ(M().AwardListCount, 100);
  Settle();
  EXPECT_EQ(Sent(P::SEASON_INFORMATION_REQUEST), 1);
  const SeasonModel& m = M();
  EXPECT_EQ(m.SeasonTime_Label->text, "第一季");
  EXPECT_EQ(m.Season_Time->text, "2025.12.01--2026.02.28");
  EXPECT_EQ(m.DaojiShi_label->text, "(赛季还剩59天）");
  EXPECT_EQ(m.Exp_label->text, "40/140");
  EXPECT_DOUBLE_EQ(m.ExpBar->barSize, 40.0 / 140.0);
  EXPECT_EQ(m.Rank_Label->text, "3");
  EXPECT_TRUE(Shown(m.PuTongRank_Texture));
  EXPECT_FALSE(Shown(m.ZhuanJiaRank_Texture));
  EXPECT_EQ(m.SeasonHintinfo_label->text, m.SeasonHintString);
  EXPECT_EQ(m.SeasonHintString.rfind("第一赛季", 0), 0u);
  EXPECT_EQ(m.Season_Label->text, "免费领取赛季门票");
  EXPECT_EQ(m.buyButton->paramInt, Id::BuyTicket);
  EXPECT_TRUE(Shown(m.GetAwardAll_Button)) << "level 3 with two claimed";
  EXPECT_EQ(m.IconBG_Texture->mainTexture, "level_5");
  EXPECT_EQ(m.SeasonGreenBg->mainTexture, "UI5_season_greenbg");

  ASSERT_EQ(m.cells.size(), 50u);
  EXPECT_EQ(Cell(7).object->name(), "7");
  EXPECT_EQ(Cell(7).level->text, "7级");
  EXPECT_EQ(Cell(7).bg1->mainTexture, "level_4");  // row 7: 7 mod 4 + 1
  EXPECT_EQ(Cell(5).slots[SeasonModel::kTicket].icon->mainTexture, "icon_PDK_female_ubody_2021");
  EXPECT_EQ(Cell(5).slots[SeasonModel::kTicket].count->text, "1");
  EXPECT_EQ(Cell(5).slots[SeasonModel::kTicket].controller->paramInt, Id::ClickAwardItem);
  EXPECT_EQ(Cell(5).slots[SeasonModel::kTicket].controller->paramString, "2021");
  // Common slots are open up to the player's level 3, and level 4 is the first locked one.
  for (int64_t level : {1, 3}) EXPECT_FALSE(Locked(level, 0)) << level;
  EXPECT_TRUE(Locked(4, 0));
  EXPECT_TRUE(Locked(1, 1)) << "ticket slots wait for the ticket, also at levels reached";
  EXPECT_TRUE(Claimed(1, 0));
  EXPECT_TRUE(Claimed(2, 0));
  EXPECT_FALSE(Claimed(3, 0));
  // The level's common slot is selected as if clicked: item 2 is described.
  EXPECT_TRUE(Highlighted(3));
  // iRank is the selected level, which the claim request later carries.
  EXPECT_EQ(m.iRank, 3);
  EXPECT_EQ(m.index, 0);
  EXPECT_EQ(m.ClickAwardItem, 2);
  EXPECT_EQ(m.Name_Label->text, "Gold");
  EXPECT_TRUE(Shown(m.ItemInfo));
  EXPECT_FALSE(Shown(m.screenOnDrag));
  EXPECT_TRUE(Shown(m.GetAward_Button));
  // No click sound, even for a control that asks for one.
  M().GetAward_Button->GetComponent<host::ScriptFramework_Controller>()->isPlaySound = true;
  ManagerSoundBLL::State().recordCalls = true;
  ManagerSoundBLL::State().calls.clear();
  ASSERT_TRUE(Click(Id::SeasonComeIn));
  EXPECT_TRUE(ManagerSoundBLL::State().calls.empty());
}

TEST_F(SeasonPassTest, TheTrackScrollsSoTheLevelStandsThird) {
  // Cells are 86 wide. From level 3 the offset is (level - 3) * 86, so 50 gives 47 * 86 = 4042 and
  // 94 gives 7826. Levels 1 and 2 have no offset at all, which differs from level 3's offset of 0,
  // and levels 95 and 100 share the fixed end value 8084.
  const std::vector<std::pair<int64_t, std::optional<double>>> offsets{
      {1, std::nullopt}, {2, std::nullopt}, {3, 0.0},     {50, 47 * 86.0},
      {94, 91 * 86.0},   {95, 8084.0},      {100, 8084.0}};
  for (auto [level, offset] : offsets) EXPECT_EQ(B::TrackOffset(level), offset) << level;

  for (int64_t level : {2, 50}) {
    SCOPED_TRACE(level);
    season().seasonLevel = level;
    OpenPass();
    host::GameObject* panel = M().ClipPanel_Award;
    auto* clip = panel->GetComponent<host::UIPanel>();
    // With no offset the pass leaves the panel alone. The UIPanel component is missing at level 2
    // and present at level 50, so a null here shows that nothing was scrolled.
    if (level == 2) {
      EXPECT_EQ(clip, nullptr) << "not moved";
    } else {
      ASSERT_TRUE(clip);
      // The panel moves left and its clip offset moves right by the same 4042, so the visible
      // window stays where it is while the cells slide under it.
      EXPECT_EQ(panel->localPosition.x, -47 * 86.0);
      EXPECT_EQ(clip->clipOffset.x, 47 * 86.0);
    }
    // Released so that the next level is read by a newly opened pass.
    GameLib::ReleaseView(GameLib::FindView(kPass));
  }
}

TEST_F(SeasonPassTest, ClaimedMarksComeFromTheReplyAndOddEntriesAreSkipped) {
  season().seasonTicket = true;
  season().seasonLevel = 6;
  // {60, 0} and {0, 0} name levels outside the 50 cells, {3, 2} and {2, -1} kinds that no slot
  // has. None of them may mark a neighbouring slot. Level 6 with the ticket offers 12 slots, so
  // seven listed claims still leave the claim-all button shown.
  season().seasonClaimed = {{1, 0}, {1, 1}, {4, 1}, {60, 0}, {0, 0}, {3, 2}, {2, -1}};
  OpenPass();
  EXPECT_TRUE(Claimed(1, 0));
  EXPECT_TRUE(Claimed(1, 1));
  EXPECT_TRUE(Claimed(4, 1));
  EXPECT_FALSE(Claimed(4, 0));
  EXPECT_FALSE(Claimed(3, 0));
  EXPECT_FALSE(Claimed(3, 1));
  EXPECT_FALSE(Claimed(2, 0));
  EXPECT_FALSE(Locked(6, 1)) << "with the ticket the ticket slots open up to the level";
  EXPECT_TRUE(Locked(7, 1));
  EXPECT_TRUE(Shown(M().ZhuanJiaRank_Texture));
  EXPECT_EQ(M().Season_Label->text, "购买等级");
  EXPECT_EQ(M().buyButton->paramInt, Id::BuyExp);
  // Seven entries claimed: the rule counts them all, though three name no slot.
  EXPECT_TRUE(Shown(M().GetAwardAll_Button));
}

TEST_F(SeasonPassTest, ALevelPastTheTrackStopsTheScansAtItsLastCell) {
  season().seasonLevel = 60;  // the sample season has 50 levels
  season().seasonClaimed = {};
  OpenPass();
  ASSERT_EQ(M().cells.size(), 50u);
  EXPECT_FALSE(Locked(50, 0));
  EXPECT_EQ(M().iRank, 0) << "no cell to select";
  EXPECT_EQ(M().last_Collector, nullptr);
  ASSERT_TRUE(Click(Id::GetAwardAll_Button));
  Settle();
  auto* tips = GameLib::FindScreen<TipsItemBLL>("View_TipsItem");
  ASSERT_TRUE(tips);
  // Without the ticket only the common slots are listed, one for each of the 50 cells, although
  // the level says 60.
  EXPECT_EQ(tips->state()->params->items.asList()->size(), 50u);
  Settle(30);
  ASSERT_TRUE(views().Click("View_TipsItem", TipsItemBLL::close));
  // The marks are read after the popup has closed, because closing it is what sets them. The
  // ticket slot of the same level stays unmarked.
  EXPECT_TRUE(Claimed(50, 0));
  EXPECT_FALSE(Claimed(50, 1));
}

TEST_F(SeasonPassTest, BoxesAndTheLevelCheckLeadBackToTheHub) {
  struct Case {
    const char* what;
    int64_t season, level;
    bool border;
    const char* box;  // "" when none shows
    const char* countdown;
  };
  // A level above 100 goes back to the hub at once, without a box. The other cases keep the pass
  // open behind a message box and draw no cells.
  const std::vector<Case> cases{
      {"a level above 100", 1, 101, false, "", ""},
      {"a season without a row", 7, 3, false, "数据异常，请返回主界面！", ""},
      {"the border crossed before", 1, 3, true, "数据异常，请返回主界面！", ""},
      {"a season not begun", 2, 3, false, "本赛季结束,请退出当前界面", "（距离开赛还有59天）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // GameValue is one shared object, so each case writes the flag, false included; otherwise a
    // true would carry over to the next case.
    gv().SeasonData.isOverBorder = c.border;
    season().curSeason = c.season;
    season().seasonLevel = c.level;
    // LogContains searches the whole log, so a box from an earlier case would upset both the check
    // that one appeared and the check that none did.
    host.ClearLog();
    OpenPass();
    if (*c.box) {
      ASSERT_TRUE(Open(kPass));
      EXPECT_TRUE(host.LogContains(std::string("[view] box 提示: ") + c.box));
      EXPECT_TRUE(M().cells.empty());
      if (*c.countdown) {
        EXPECT_EQ(M().DaojiShi_label->text, c.countdown);
      }
      // The middle button and the blank area around the box both return to the hub.
      for (int button : {4, 5}) {
        // The first button has already closed the pass, so the second round opens it again to get
        // a new box.
        if (!Open(kPass)) OpenPass();
        ASSERT_TRUE(views().Click("View_MessageBox", button));
        Settle();
        EXPECT_FALSE(Open(kPass));
        EXPECT_TRUE(Probed("View_MainMenu"));
      }
    } else {
      EXPECT_FALSE(Open(kPass));
      EXPECT_TRUE(Probed("View_MainMenu"));
      EXPECT_FALSE(host.LogContains("[view] box"));
    }
    // A hub left open would make Probed true in the next case before the pass had done anything.
    CloseProbe("View_MainMenu");
    GameLib::ReleaseView(GameLib::FindView("View_MessageBox"));
  }
}

TEST_F(SeasonPassTest, ClothesAreTriedOnAndTakenOffADriverOfTheirSex) {
  season().seasonTicket = true;
  season().seasonLevel = 10;
  OpenPass();
  auto& figures = sim::SimFigures::Of(host);
  // Level 5's ticket slot holds women's clothes, the player's sex.
  ASSERT_TRUE(ClickSlot(5, 1));
  EXPECT_TRUE(Shown(M().screenOnDrag));
  EXPECT_TRUE(Shown(M().Arrow));
  EXPECT_FALSE(Shown(M().ItemInfo));
  EXPECT_TRUE(Shown(Cell(5).slots[SeasonModel::kTicket].tryOn));
  // Entry 1 of the outfit array is the upper body. The tried piece goes into the pass's own array,
  // while the player's PlayerClothes keeps piece 1001, which is how a second click can bring it
  // back.
  EXPECT_EQ(M().DefaultFemalePicPath[1], "PDK_female_ubody_2021");
  Settle();
  ASSERT_FALSE(figures.builds().empty());
  EXPECT_NE(figures.builds().back().outfit.find("PDK_female_ubody_2021"), std::string::npos);
  ASSERT_EQ(M().roleParent->children().size(), 1u);
  // The baseline for the two checks below: the same sex must leave the build count unchanged, a
  // change of sex must add exactly one.
  size_t built = figures.builds().size();
  // Again: taken off, the worn piece comes back and the same driver is dressed in place.
  ASSERT_TRUE(ClickSlot(5, 1));
  EXPECT_FALSE(Shown(Cell(5).slots[SeasonModel::kTicket].tryOn));
  EXPECT_EQ(M().DefaultFemalePicPath[1], "PDK_female_ubody_1001");
  Settle();
  EXPECT_EQ(figures.builds().size(), built) << "no rebuild for the same sex";
  // Men's clothes on a female driver: rebuilt as a man from the host's default outfit.
  ASSERT_TRUE(ClickSlot(10, 1));
  // Only the upper body is the reward; the lower body 1001 shows that the rest comes from the
  // default male outfit, not from the female one.
  EXPECT_EQ(M().DefaultMalePicPath[1], "PDK_male_ubody_2022");
  EXPECT_EQ(M().DefaultMalePicPath[2], "PDK_male_lbody_1001");
  Settle();
  ASSERT_EQ(figures.builds().size(), built + 1);
  EXPECT_NE(figures.builds().back().outfit.find("PDK_male_ubody_2022"), std::string::npos);
  EXPECT_EQ(me->PlayerClothes[1], "PDK_female_ubody_1001") << "trying on changes nothing worn";

  // The driver turns only while the drag is mostly sideways.
  auto& gestures = static_cast<sim::FingerGestures&>(host.Get<host::FingerGestures>());
  // The second vector is the movement. (10, 2) is mostly sideways and turns the driver by -10, the
  // opposite of its x; (3, 8) is mostly vertical, so the angle stays at -10.
  EXPECT_TRUE(gestures.HalfDrag({{}, {10, 2, 0}}));
  EXPECT_DOUBLE_EQ(M().roleParent->localEulerAngles.y, -10);
  EXPECT_TRUE(gestures.HalfDrag({{}, {3, 8, 0}}));
  EXPECT_DOUBLE_EQ(M().roleParent->localEulerAngles.y, -10);

  // Any other reward hides the drag and drops the driver.
  ASSERT_TRUE(ClickSlot(2, 0));
  EXPECT_FALSE(Shown(M().screenOnDrag));
  EXPECT_TRUE(M().roleParent->children().empty());
  EXPECT_EQ(M().Name_Label->text, "Diamond");
  EXPECT_TRUE(Shown(M().AwardItemInfo));
  // A claimed or locked slot has no claim button.
  ASSERT_TRUE(ClickSlot(1, 0));
  EXPECT_FALSE(Shown(M().GetAward_Button));
  // Level 11 is one past the player's level 10. A locked slot can still be selected, so the
  // highlight moves to it while the claim button stays away.
  ASSERT_TRUE(ClickSlot(11, 0));
  EXPECT_FALSE(Shown(M().GetAward_Button));
  EXPECT_TRUE(Highlighted(11));
  EXPECT_FALSE(Highlighted(1));
}

TEST_F(SeasonPassTest, ClaimingOneRewardByEveryReplyCode) {
  season().seasonLevel = 10;
  season().seasonClaimed = sim::server::FirstClaims(0);
  OpenPass();
  // A prop: its mark, then the tips popup whose close rescans.
  ASSERT_TRUE(ClickSlot(3, 0));
  ASSERT_TRUE(Click(Id::GetAward_Button));
  Settle();
  // The claim takes its level from the selection, so a slot has to be clicked before the claim
  // button.
  EXPECT_EQ(server().Last(104, P::SEASON_GETAWARD_REQUEST)->packet->GetField("iRank").asInt(), 3);
  EXPECT_TRUE(Claimed(3, 0));
  EXPECT_FALSE(Shown(M().GetAward_Button));
  ASSERT_TRUE(Open("View_TipsItem"));
  Settle(3);
  ASSERT_TRUE(views().Click("View_TipsItem", TipsItemBLL::close));
  EXPECT_TRUE(Shown(M().GetAwardAll_Button)) << "levels 1 to 10 still wait";
  // A car: the car-obtained effect, and no tips popup.
  ASSERT_TRUE(ClickSlot(10, 0));
  ASSERT_TRUE(Click(Id::GetAward_Button));
  Settle();
  EXPECT_TRUE(Open("View_PublicEffect"));
  EXPECT_FALSE(Open("View_TipsItem"));
  EXPECT_TRUE(Claimed(10, 0));
  GameLib::ReleaseView(GameLib::FindView("View_PublicEffect"));
  // Refused: a toast and no mark.
  for (int64_t ret : {1, 2, -7}) {
    SCOPED_TRACE(ret);
    seasonServer().awardRet = ret;
    host.ClearLog();
    ASSERT_TRUE(ClickSlot(4, 0));
    ASSERT_TRUE(Click(Id::GetAward_Button));
    Settle();
    EXPECT_TRUE(Toasted("领取奖励失败！"));
    EXPECT_FALSE(Claimed(4, 0));
  }
}

TEST_F(SeasonPassTest, ClaimingAllListsTheUnclaimedRewardsAndMarksThemAfterThePopup) {
  // Level 2 has no common reward and level 3 no ticket reward. Level 4 lies beyond the player's
  // level 3 and proves that the claim stops there.
  Awards({{2, 3}, {0, 3}, {3, 0}, {2, 3}});
  season().seasonTicket = true;
  season().seasonLevel = 3;
  season().seasonClaimed = {{1, 0}};
  OpenPass();
  ASSERT_EQ(M().cells.size(), 4u);
  EXPECT_EQ(Cell(2).slots[SeasonModel::kCommon].count->text, "") << "a reward of 0 leaves the slot empty";
  ASSERT_TRUE(Click(Id::GetAwardAll_Button));
  Settle();
  auto* tips = GameLib::FindScreen<TipsItemBLL>("View_TipsItem");
  ASSERT_TRUE(tips);
  // Level 1 ticket, level 2 ticket, level 3 common; the empty slots stay out.
  std::vector<int64_t> ids;
  for (const auto& e : *tips->state()->params->items.asList()) ids.push_back(e["id"].asInt());
  EXPECT_EQ(ids, (std::vector<int64_t>{3, 3, 3}));
  // The reply hides both claim buttons at once, but the slots get their marks only when the popup
  // closes.
  EXPECT_FALSE(Shown(M().GetAwardAll_Button));
  EXPECT_FALSE(Shown(M().GetAward_Button));
  EXPECT_FALSE(Claimed(2, 0));
  Settle(3);
  ASSERT_TRUE(views().Click("View_TipsItem", TipsItemBLL::close));
  // The marks cover both slots of levels 1 to 3, the empty ones included: the common slot of level
  // 2 was not in the popup's list and is marked all the same.
  for (int64_t level = 1; level <= 3; ++level) {
    EXPECT_TRUE(Claimed(level, 0)) << level;
    EXPECT_TRUE(Claimed(level, 1)) << level;
  }
  EXPECT_FALSE(Claimed(4, 0));

  seasonServer().allAwardRet = 3;
  // With no claims listed, the reopened pass shows the claim-all button again, which the click
  // needs.
  season().seasonClaimed = {};
  host.ClearLog();
  GameLib::ReleaseView(GameLib::FindView(kPass));
  OpenPass();
  ASSERT_TRUE(Click(Id::GetAwardAll_Button));
  Settle();
  EXPECT_TRUE(Toasted("领取全部奖励失败！"));
  EXPECT_FALSE(Open("View_TipsItem"));
}

TEST_F(SeasonPassTest, TheFreeTicketUnlocksOnlyWhenTheReplyGrantsIt) {
  // The refusal has to run first. The analytics events add up over both rounds, so the confirm
  // event is counted 1 and then 2, and the success event 0 and then 1.
  for (bool granted : {false, true}) {
    SCOPED_TRACE(granted);
    seasonServer().ticketFlag = granted;
    // Three claims fill the three common slots of level 3, so the claim-all button is hidden. With
    // the ticket the same levels offer six slots, and the button comes back.
    season().seasonClaimed = {{1, 0}, {2, 0}, {3, 0}};
    host.ClearLog();
    OpenPass();
    EXPECT_FALSE(Shown(M().GetAwardAll_Button)) << "every common reward up to level 3 claimed";
    ASSERT_TRUE(Click(Id::BuyTicket));
    EXPECT_TRUE(Shown(M().SeasonBuyPanel));
    EXPECT_EQ(M().SeasonBuy_label->text, "点击确定,免费领取！");
    // The ticket and the experience share one confirm panel. The opening button stores its id as
    // text in the confirm button, and that text tells which purchase is being confirmed.
    EXPECT_EQ(M().SeasonBuy_Button->paramString, std::to_string(Id::BuyTicket));
    ASSERT_TRUE(Click(Id::DetermineToBuy));
    // Read before Settle: the event belongs to the confirm click, not to the reply. The success
    // event below waits for a granting reply.
    EXPECT_EQ(EventCount("PaySeason_PDKTicket"), granted ? 2 : 1);
    Settle();
    EXPECT_EQ(M().bHaveZhuanjiaTicket, granted);
    EXPECT_EQ(M().Season_Label->text, granted ? "购买等级" : "免费领取赛季门票");
    EXPECT_EQ(M().buyButton->paramInt, granted ? Id::BuyExp : Id::BuyTicket);
    EXPECT_EQ(Locked(3, 1), !granted);
    EXPECT_TRUE(Locked(4, 1));
    EXPECT_EQ(Shown(M().SeasonBuyPanel), !granted);
    EXPECT_EQ(EventCount("PaySeason_PDKTicketSuccess"), granted ? 1 : 0);
    EXPECT_EQ(Toasted("领取赛季门票失败！"), !granted);
    EXPECT_EQ(Shown(M().ZhuanJiaRank_Texture), granted);
    EXPECT_EQ(Shown(M().GetAwardAll_Button), granted) << "the ticket's slots wait now";
    GameLib::ReleaseView(GameLib::FindView(kPass));
  }
}

TEST_F(SeasonPassTest, ExperienceIsBoughtRowByRowAndEveryReplyCodeIsShown) {
  season().seasonTicket = true;
  OpenPass();
  ASSERT_TRUE(Click(Id::BuyExp));
  EXPECT_EQ(M().SeasonBuy_label->text, "您要花费20钻石,可以获得100经验值！购买，请按确定！");
  EXPECT_EQ(M().SeasonBuy_Button->paramString, std::to_string(Id::BuyExp));
  // Two confirms before the reply send one purchase.
  ASSERT_TRUE(Click(Id::DetermineToBuy));
  ASSERT_TRUE(Click(Id::DetermineToBuy));
  EXPECT_EQ(EventCount("PaySeason_PDKExp"), 1);
  Settle();
  EXPECT_EQ(Sent(P::SEASON_BUYSEASON_Exp), 1);
  // The number of purchases made so far; the next one is priced by the row after it, here row 2
  // with its 40 diamonds.
  EXPECT_EQ(M().Buyexp_tableNum, 1);
  // The player had 40, and 40 + 100 meets the 140 that level 3 needs exactly.
  EXPECT_EQ(M().Exp_label->text, "0/160") << "140 crossed: level 4 with nothing over";
  EXPECT_EQ(M().Rank_Label->text, "4");
  EXPECT_FALSE(Locked(4, 0));
  EXPECT_FALSE(Shown(M().SeasonBuyPanel));
  EXPECT_EQ(EventCount("PaySeason_PDKExpSuccess"), 1);
  // The notice came first: the popup shows and the pass hides until it closes.
  EXPECT_TRUE(Open(kPopup));
  EXPECT_FALSE(Shown(Pass()->state()->gameObject.get()));
  // Closing the popup clears the level-up flag, shows the pass again and moves the selection from
  // level 3 to the new level 4.
  ASSERT_TRUE(views().Click(kPopup, SeasonLevelUpBLL::close));
  EXPECT_TRUE(Shown(Pass()->state()->gameObject.get()));
  EXPECT_FALSE(gv().isLevelUp.SeasonLevelUp);
  EXPECT_TRUE(Highlighted(4));
  EXPECT_FALSE(Highlighted(3));

  // The next row prices the next purchase.
  ASSERT_TRUE(Click(Id::BuyExp));
  EXPECT_EQ(M().SeasonBuy_label->text, "您要花费40钻石,可以获得100经验值！购买，请按确定！");
  // 9 has no meaning of its own in this list and gets the general error text.
  const std::vector<std::pair<int64_t, const char*>> refusals{
      {1, "钻石不足，去充值吧！"}, {2, "购买次数已经到达上限"},    {3, "必须在本赛季中才能购买"},
      {4, "赛季信息一致才能购买"}, {5, "您已经满级,无需购买经验"}, {9, "购买异常!"}};
  for (auto [ret, text] : refusals) {
    SCOPED_TRACE(ret);
    seasonServer().expRet = ret;
    host.ClearLog();
    // The panel stays open after a refusal, so each round confirms again without pressing the buy
    // button. The unchanged purchase number keeps the same row and price.
    ASSERT_TRUE(Click(Id::DetermineToBuy));
    Settle();
    EXPECT_TRUE(Toasted(text));
    EXPECT_EQ(M().Buyexp_tableNum, 1);
    EXPECT_TRUE(Shown(M().SeasonBuyPanel)) << "a refusal leaves the screen as it was";
  }
  // One accepted purchase and six refused ones. A pending mark left behind by a refusal would have
  // swallowed the confirms after it.
  EXPECT_EQ(Sent(P::SEASON_BUYSEASON_Exp), 7) << "every refusal cleared the pending mark";
}

TEST_F(SeasonPassTest, TheLimitRefusesTheNextPurchaseOnly) {
  season().seasonTicket = true;
  // Four purchases are done, so the fifth row sets the price of 100 diamonds.
  season().seasonBuyExp = 4;
  OpenPass();
  ASSERT_TRUE(Click(Id::BuyExp));
  EXPECT_EQ(M().SeasonBuy_label->text, "您要花费100钻石,可以获得100经验值！购买，请按确定！");
  // Meanwhile the server counted one more purchase than the table offers: still applied.
  season().seasonBuyExp = 5;
  // The server needs an experience amount for a sixth purchase.
  seasonServer().expPerPurchase.push_back(100);
  ASSERT_TRUE(Click(Id::DetermineToBuy));
  Settle();
  // 6 and not 4 + 1 = 5: the number is taken from the reply rather than counted up by the screen.
  EXPECT_EQ(M().Buyexp_tableNum, 6);
  EXPECT_EQ(M().Rank_Label->text, "4");
  // The pass is hidden while the popup is open, and Click presses only shown controls.
  ASSERT_TRUE(views().Click(kPopup, SeasonLevelUpBLL::close));
  host.ClearLog();
  ASSERT_TRUE(Click(Id::BuyExp));
  EXPECT_TRUE(Toasted(B::kLimitText));
  EXPECT_FALSE(Shown(M().SeasonBuyPanel));
  ASSERT_TRUE(Click(Id::CloseSeasonBuyPanel));
  EXPECT_EQ(Sent(P::SEASON_BUYSEASON_Exp), 1);
}

TEST_F(SeasonPassTest, ANoticeAfterThePurchaseShowsAtTheNextOpening) {
  season().seasonTicket = true;
  // The level-up notice now arrives after the purchase reply. The pass has then already drawn
  // level 4 and opens no popup; the flag and the level wait in GameValue until the next opening
  // reads them.
  seasonServer().noticeBeforeReply = false;
  OpenPass();
  ASSERT_TRUE(Click(Id::BuyExp));
  ASSERT_TRUE(Click(Id::DetermineToBuy));
  Settle();
  EXPECT_EQ(M().Rank_Label->text, "4");
  EXPECT_FALSE(Open(kPopup));
  EXPECT_TRUE(gv().isLevelUp.SeasonLevelUp);
  EXPECT_EQ(gv().isLevelUp.CurSeasonLevel, 4);
  ASSERT_TRUE(Click(Id::Close));
  OpenPass();
  EXPECT_TRUE(Open(kPopup));
  EXPECT_FALSE(Shown(Pass()->state()->gameObject.get()));
}

TEST_F(SeasonPassTest, AMissingPurchaseRowIsAConfigurationError) {
  auto rows = std::make_shared<pb::season_buyexp_ARRAY>();
  // Row 2 is left out. With one purchase made, the next one looks for exactly that row, so the
  // panel stays closed and one error is logged instead of another row's price being used.
  for (int id : {1, 3}) {
    auto* r = rows->add_items();
    r->set_id(id);
    r->set_ibuyexp(50);
    r->set_ilosediamond(10);
  }
  Tables::Get().Data_season_buyexp =
      TableLoader::SetAssetBundleDataKey<int32_t>(std::shared_ptr<const pb::season_buyexp_ARRAY>(rows), "id");
  season().seasonTicket = true;
  season().seasonBuyExp = 1;
  OpenPass();
  ASSERT_TRUE(Click(Id::BuyExp));
  EXPECT_FALSE(Shown(M().SeasonBuyPanel));
  EXPECT_EQ(client.errorCount(), 1);
  EXPECT_TRUE(host.LogContains("season_buyexp: no row for purchase 2"));
}

TEST_F(SeasonPassTest, RewardsWithoutTemplatesAndLevelsWithoutRequirementsNeverStopTheScreen) {
  // Reward 777 has no item template. Its slot is drawn with an empty count and icon, and the
  // levels around it are drawn as usual.
  Awards({{2, 3}, {777, 3}, {2, 3}});
  auto ranks = std::make_shared<pb::season_rank_ARRAY>();
  auto* zero = ranks->add_items();
  // Level 1 has a row with a need of 0, and levels 2 and 3 have no row. Both cases must avoid a
  // division by zero, and the bar shows full.
  zero->set_id(1);
  zero->set_ineedexptonext(0);
  Tables::Get().Data_season_rank =
      TableLoader::SetAssetBundleDataKey<int32_t>(std::shared_ptr<const pb::season_rank_ARRAY>(ranks), "id");
  for (int64_t level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    season().seasonLevel = level;
    season().seasonClaimed = {};
    OpenPass();
    ASSERT_EQ(M().cells.size(), 3u);
    EXPECT_DOUBLE_EQ(M().ExpBar->barSize, 1.0) << "a need of 0, or no row: a full bar";
    EXPECT_EQ(Cell(2).slots[SeasonModel::kCommon].count->text, "");
    EXPECT_EQ(Cell(2).slots[SeasonModel::kCommon].icon->mainTexture, "");
    if (level == 3) {
      EXPECT_EQ(M().Exp_label->text, "0/0") << "the top level reads its own need";
    }
    GameLib::ReleaseView(GameLib::FindView(kPass));
  }
  // The reward without a template is claimed into the tips popup's unknown entry.
  season().seasonLevel = 2;
  OpenPass();
  // The loop left the claim list empty, so the common slot of level 2 is still open to a claim.
  ASSERT_TRUE(ClickSlot(2, 0));
  EXPECT_EQ(M().Name_Label->text, "");
  ASSERT_TRUE(Click(Id::GetAward_Button));
  Settle();
  ASSERT_TRUE(Open("View_TipsItem"));
  EXPECT_TRUE(Claimed(2, 0));
}

TEST_F(SeasonPassTest, SmallButtonsAndTheWaysOut) {
  OpenPass();
  host.ClearLog();
  ASSERT_TRUE(Click(Id::SeasonComeIn));
  EXPECT_TRUE(Toasted("正在施工敬请期待！"));
  ASSERT_TRUE(Click(Id::Help));
  EXPECT_TRUE(Open("View_DetailHelp"));
  GameLib::ReleaseView(GameLib::FindView("View_DetailHelp"));
  ASSERT_TRUE(Click(Id::CloseSeasonHintInfo));
  EXPECT_FALSE(Shown(M().SeasonHintinfo));
  // A child is added by hand so that closing the ticket panel has something to clear.
  M().TicketGrid->AddChild("entry");
  ASSERT_TRUE(Click(Id::Close_SeasonTicket));
  EXPECT_FALSE(Shown(M().SeasonTicketPanel));
  EXPECT_TRUE(M().TicketGrid->children().empty());

  // The tasks: the pass goes, the hub does not come.
  ASSERT_TRUE(Click(Id::JumpTask));
  Settle();
  EXPECT_FALSE(Open(kPass));
  EXPECT_TRUE(Probed("View_Task"));
  EXPECT_FALSE(Probed("View_MainMenu"));
  // Probed looks only at the latest opening that is still open; the count also rules out a hub
  // that opened and closed in between.
  EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu"), 0);

  // Back: the hub in its place, the season's and the tips popup's pictures released.
  OpenPass();
  ASSERT_TRUE(Click(Id::Close));
  EXPECT_FALSE(Open(kPass));
  EXPECT_TRUE(Probed("View_MainMenu"));
  EXPECT_TRUE(GameFunction::OwnedBundles("SeasonIconLeft").empty());
  EXPECT_TRUE(GameFunction::OwnedBundles("TipsItemBLL").empty());
}

// One request whose reply gets lost: sub selects the request on the server, button is the control
// that sends it, and rule is the way the reply fails.
struct LostReply {
  const char* what;
  int sub;
  int button;  // 0: the request of the opening
  sim::ServerRule rule;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LostReply. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const LostReply& c, std::ostream* os) {
  *os << c.what;
}
class SeasonLostReplyTest : public SeasonPassTest, public ::testing::WithParamInterface<LostReply> {};

// The requests go out without the wait overlay: a reply that never comes (the server hung
// up, or kept silent) still reaches the network-error box, 15 s after the request.
TEST_P(SeasonLostReplyTest, RaisesTheNetworkErrorBoxWithoutAnOverlay) {
  const char* kNetBox = "[view] box 提示: 网络连接异常，请重新登录";
  const LostReply& c = GetParam();
  // The buy button sells the ticket to a player without one and experience to a player with one,
  // so only the experience case starts with the ticket.
  season().seasonTicket = c.sub == P::SEASON_BUYSEASON_Exp;
  // The rule must be in place before the opening, because the information request goes out while
  // the pass opens.
  server().Script(104, c.sub, c.rule);
  OpenPass();
  // Counted after the opening, so the later comparison sees only overlays added from here on.
  const int overlays = CountLog("[view] open View_Sloading");
  // Purchases need the confirm click as well, while claims are sent by their own button. With
  // button 0 nothing is pressed, since the opening has sent the request.
  if (c.button == Id::BuyTicket || c.button == Id::BuyExp) {
    ASSERT_TRUE(Click(c.button));
    ASSERT_TRUE(Click(Id::DetermineToBuy));
  } else if (c.button) {
    ASSERT_TRUE(Click(c.button));
  }
  // The two checks lie on either side of the 15 s time-out. A request sent by a button is 14 s and
  // then 15.5 s old; the one from the opening is 0.5 s older because of OpenPass, so 14.5 s and 16
  // s.
  Settle(14);
  EXPECT_FALSE(host.LogContains(kNetBox)) << "not before the time-out";
  Settle(1.5);
  EXPECT_TRUE(host.LogContains(kNetBox));
  EXPECT_EQ(CountLog("[view] open View_Sloading"), overlays) << "no wait overlay";
  ASSERT_TRUE(views().Click("View_MessageBox", 4));
  Settle(5);
  EXPECT_FALSE(Open(kPass)) << "logged out";
}

// A disconnect ends the link, a drop leaves it up but silent, and cutAfter lets only the start of
// the reply through. The single claim needs no slot click, because the information reply has
// already selected the common slot of the player's level.
INSTANTIATE_TEST_SUITE_P(
    Requests, SeasonLostReplyTest,
    ::testing::Values(
        LostReply{"information hung up", P::SEASON_INFORMATION_REQUEST, 0, {.disconnect = true}},
        LostReply{"claim cut short",
                  P::SEASON_GETAWARD_REQUEST,
                  Id::GetAward_Button,
                  {.disconnect = true, .cutAfter = 6}},
        LostReply{
            "claim all hung up", P::SEASON_GETALLAWARD_REQUEST, Id::GetAwardAll_Button, {.disconnect = true}},
        LostReply{"ticket unanswered", P::SEASON_BUYSEASON_TICKET, Id::BuyTicket, {.drop = true}},
        LostReply{"experience hung up", P::SEASON_BUYSEASON_Exp, Id::BuyExp, {.disconnect = true}}),
    [](const ::testing::TestParamInfo<LostReply>& info) {
      // GoogleTest accepts no spaces in a test name, so only letters and digits are kept: "claim
      // cut short" becomes "claimcutshort". The texts must still differ after that, as names
      // within a suite have to be unique.
      std::string name;
      for (const char* ch = info.param.what; *ch; ++ch)
        if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
      return name;
    });

TEST_F(SeasonPassTest, RepliesInTimeRaiseNoBox) {
  season().seasonTicket = true;
  OpenPass();
  ASSERT_TRUE(Click(Id::GetAward_Button));
  // Pressed while the first claim is still unanswered, so two requests wait at the same time.
  ASSERT_TRUE(Click(Id::GetAwardAll_Button));
  Settle(1);
  ASSERT_TRUE(Click(Id::BuyExp));
  ASSERT_TRUE(Click(Id::DetermineToBuy));
  // 40 s is well past the 15 s time-out, so a timer that outlived its reply would have raised the
  // box by now.
  Settle(40);
  EXPECT_FALSE(host.LogContains("网络连接异常"));
  EXPECT_TRUE(Open(kPass));
}

TEST_F(SeasonPassTest, NothingActsBeforeTheFirstInformationReply) {
  // The reply is dropped, and OpenPass waits only 0.5 s, so the clicks below come long before the
  // network-error box could interfere.
  server().Script(104, P::SEASON_INFORMATION_REQUEST, {.drop = true});
  OpenPass();
  for (int id : {Id::GetAward_Button, Id::BuyTicket, Id::GetAwardAll_Button}) {
    // Click reaches only shown controls, so the claim buttons are forced visible; this tests the
    // handlers themselves and not just the hidden buttons. The result of Click is ignored, since
    // what counts is that no request is sent and no panel opens.
    M().GetAward_Button->SetActive(true);
    M().GetAwardAll_Button->SetActive(true);
    Click(id);
  }
  EXPECT_FALSE(Shown(M().SeasonBuyPanel));
  EXPECT_EQ(Sent(P::SEASON_GETAWARD_REQUEST) + Sent(P::SEASON_GETALLAWARD_REQUEST), 0);
  // Leaving must work without a reply, or the player would be stuck on an empty pass.
  ASSERT_TRUE(Click(Id::Close));
  EXPECT_TRUE(Probed("View_MainMenu"));
}

}  // namespace
}  // namespace paddock::test
