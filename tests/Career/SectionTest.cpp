// The chapter screen: opening (tab, scroll, back button, marker, guide), the level cards, a
// chapter tab, taps on a level (team, lock, unlock story, player level, story-only levels,
// race levels), the level-details reply and the way back to the hub.
#include "Career/CareerFixture.h"
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Support/Social.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "Tools/StoryManager.h"
#include "View/NewGuid/NewGuidBLL.h"
#include "View/PVECondition/PVEConditionBLL.h"
#include "View/PVESection/PVESectionBLL.h"
#include "host/Popups.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;

// Fills the chapter records by hand, opens the real chapter screen over them and taps its objects.
// The records and the progress must be in place before OpenSection, because the tab, the marker
// and the guide are worked out as the screen opens.
class SectionTest : public CareerTest {
 protected:
  PVESectionBLL* Screen() { return GameLib::FindScreen<PVESectionBLL>("View_PVESection"); }
  const PVESectionModel& M() { return *Screen()->state(); }
  void OpenSection() {
    GameLib::LoadView("View_PVESection");
    Frames(1);
  }
  // The asserts leave only this helper, not the test that called it, so a failed tap is reported
  // and the test runs on. Levels count from one, slots from zero.
  void Tap(int64_t level) {
    ASSERT_TRUE(Screen());
    host::GameObject* card = M().slots[static_cast<size_t>(level - 1)].root;
    ASSERT_TRUE(card && views().ClickObject(*card)) << "level " << level;
    Frames(1);
  }
  // `chapters` chapters of six levels; levels before (chapter, level) won, that one next.
  void WonUpTo(int64_t chapters, int64_t chapter, int64_t level) {
    std::vector<std::vector<host::ThroughCardInfo>> all(static_cast<size_t>(chapters));
    for (int64_t c = 1; c <= chapters; ++c)
      for (int64_t l = 1; l <= 6; ++l) {
        // WonUpTo(2, 1, 3) gives 1-1 and 1-2 three stars, leaves 1-3 open with none, and locks 1-4
        // to 2-6.
        const bool won = c < chapter || (c == chapter && l < level);
        const bool next = c == chapter && l == level;
        all[static_cast<size_t>(c - 1)].push_back(Card(c, l, won ? 3 : 0, won || next));
      }
    Chapters(all);
  }
};

TEST_F(SectionTest, OpeningByChapterNextLevelAndProgress) {
  struct Row {
    const char* name;
    int64_t chapters, chapter, level;  // the next level to play
    int64_t section, levelCurr;        // progress (iSectionCurr, iLevelCurr)
    const char* tab;                   // the marked tick
    double shift;                      // scroll of the chapter list
    bool back;                         // back button shown
    int marker;                        // slot with the marker, 0 none
    bool guide;                        // guide 2000 shown
  };
  // The list scrolls 100 for each chapter after the fourth: chapter 5 gives 100, chapter 7 gives
  // 300. There are at most seven tabs, so progress in chapter 8 opens 7, where no marker shows
  // because the next level, 8-1, is not among its cards. The back button stays hidden as long as
  // 1-1 is next.
  const Row rows[] = {
      {"next 1-1 at progress 0", 2, 1, 1, 0, 0, "Gou_1", 0, false, 1, true},
      {"next 1-1 after the prologue", 2, 1, 1, 1, 1, "Gou_1", 0, false, 1, false},
      {"next 1-3", 2, 1, 3, 1, 3, "Gou_1", 0, true, 3, false},
      {"chapter 5 scrolls one row", 6, 5, 2, 5, 2, "Gou_5", 100, true, 2, false},
      {"chapter 8 reported opens 7", 8, 8, 1, 8, 1, "Gou_7", 300, true, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    WonUpTo(r.chapters, r.chapter, r.level);
    gv().PVE_Data.iSectionCurr = r.section;
    gv().PVE_Data.iLevelCurr = r.levelCurr;
    // The guide leaves its code at 4 in the first row. Without the reset the later rows would
    // start with a guide that looks already begun.
    gv().table_tempValue.iNewGuideCode = 0;
    OpenSection();
    ASSERT_TRUE(Screen());
    EXPECT_EQ(M().tabs->markedName, r.tab);
    EXPECT_EQ(M().tabObjects.size(), std::min<size_t>(static_cast<size_t>(r.chapters), 7));
    EXPECT_EQ(M().chapterPanel->localPosition.y, r.shift);
    // The clip window moves against the panel by the same amount, so the visible area stays in
    // place while the tabs slide under it.
    EXPECT_EQ(M().chapterPanel->GetOrCreate<host::UIPanel>()->clipOffset.y, -r.shift);
    EXPECT_EQ(M().buttonClose->activeSelf(), r.back);
    for (int k = 1; k <= 6; ++k)
      EXPECT_EQ(M().slots[static_cast<size_t>(k - 1)].marker->activeSelf(), k == r.marker) << k;
    EXPECT_EQ(Open("View_NewGuide"), r.guide);
    if (r.guide) {
      ASSERT_TRUE(NewGuidBLL::Current());
      const auto& guide = NewGuidBLL::Current()->state();
      // One step points at the first level card, the other ends the guide.
      ASSERT_EQ(guide.steps.size(), 2u);
      ASSERT_EQ(guide.steps[0].table_moveObjectGroup.size(), 1u);
      EXPECT_EQ(guide.steps[0].table_moveObjectGroup[0].objMove.get(), M().slots[0].root);
      EXPECT_EQ(guide.steps[1].itype, GameData::GuideType::QuitGuid);
      EXPECT_EQ(gv().table_tempValue.iNewGuideCode, 4);
    }
  }
}

TEST_F(SectionTest, NoChapterRecordsDrawNothingAndStartNoGuide) {
  record().StyleInfo.clear();
  gv().PVE_Data.iSectionCurr = 0;
  gv().PVE_Data.iLevelCurr = 0;
  OpenSection();
  ASSERT_TRUE(Screen());
  EXPECT_EQ(CountLog("PVESectionBLL.Init_Data ===>ThroughDefines.StyleInfo = nil 卡片信息错误"), 1);
  EXPECT_TRUE(M().drawnLevels.empty());
  for (const auto& slot : M().slots) EXPECT_EQ(slot.title->text, "");
  // Progress is zero as in the guide row above, but with no records there is no next level 1-1 to
  // hold the player here. The way back has to stay open.
  EXPECT_TRUE(M().buttonClose->activeSelf());
  EXPECT_FALSE(Open("View_NewGuide"));
  EXPECT_EQ(gv().table_tempValue.iNewGuideCode, 0);
  // A tap finds no records either.
  host::ScriptFramework_Controller tap;
  tap.paramInt = PVESectionBLL::Id::card;
  tap.paramString = "1";
  Screen()->_OnClick_Event(tap);
  // This shorter text matches the line from opening as well as the one from the tap, hence two.
  EXPECT_EQ(CountLog("ThroughDefines.StyleInfo = nil"), 2);
  EXPECT_EQ(Sent(P::MAIN_PVE, P::PVE_RequestLevelInfo), 0);
}

TEST_F(SectionTest, LevelCardsShowStarsLocksBadgesAndOnlyTheirChapter) {
  using Mode = host::ThroughRaceMode;
  // It sits in the fifth place of chapter 1 but names chapter 2, so a slot filled by position
  // alone would show the wrong level.
  auto foreign = Card(2, 5, 3, true);  // a record that belongs to another chapter
  std::vector<host::ThroughCardInfo> ch1{Card(1, 1, 0, true),
                                         Card(1, 2, 2, true),
                                         Card(1, 3, 3, false, static_cast<int64_t>(Mode::GAS_ITEM)),
                                         Card(1, 4, 0, true, static_cast<int64_t>(Mode::REWARD)),
                                         foreign,
                                         Card(1, 6, 0, true, static_cast<int64_t>(Mode::TIME_LIMIT)),
                                         Card(1, 7, 0, true)};
  Chapters({ch1});
  OpenSection();
  ASSERT_TRUE(Screen());
  const auto& s = M().slots;
  // Writes the star sprites as text, "*" for a lit one, so two of three stars read "**-".
  auto stars = [](const PVESectionModel::Slot& slot) {
    std::string out;
    for (auto* star : slot.stars) out += star->spriteName == "juqing_003" ? "*" : "-";
    return out;
  };
  // 1-1 is played as a story: never stars.
  EXPECT_FALSE(s[0].starGroup->activeSelf());
  EXPECT_EQ(s[0].title->text, "1-1");
  EXPECT_EQ(s[0].name->text, "关卡1-1");
  EXPECT_EQ(s[1].icon->mainTexture, "pve_level_1_2");
  EXPECT_TRUE(s[1].starGroup->activeSelf());
  EXPECT_EQ(stars(s[1]), "**-");
  // Locked: greyed, no stars, whatever it won.
  EXPECT_FALSE(s[2].starGroup->activeSelf());
  // The record holds three stars, so this shows that the lock wins over the stars.
  EXPECT_EQ(stars(s[2]), "---");
  EXPECT_LT(s[2].icon->color.r, 1);
  EXPECT_EQ(s[2].mode->spriteName, "mihuoxiangzi");
  EXPECT_EQ(s[2].mode->width, 82);
  // A reward level carries its badge without a picture; 1-4 is a story level too.
  EXPECT_TRUE(s[3].mode->gameObject->activeSelf());
  EXPECT_EQ(s[3].mode->spriteName, "_none");
  EXPECT_FALSE(s[3].starGroup->activeSelf());
  // Another chapter's record: the slot shows, undrawn and not tappable.
  EXPECT_TRUE(s[4].root->activeSelf());
  EXPECT_EQ(s[4].title->text, "");
  // A time-limit level is a special mode too, yet it has no badge, so the mode object must be
  // switched off.
  EXPECT_FALSE(s[5].mode->gameObject->activeSelf());
  // Level 5 is missing because its record is foreign, and level 7 because there are only six
  // slots.
  EXPECT_EQ(M().drawnLevels, (std::vector<int64_t>{1, 2, 3, 4, 6}));
  EXPECT_EQ(PVESectionBLL::ModeSprite(static_cast<int64_t>(Mode::CONTROL_REVERT)), "fanxiangmogui");
  // A mode the table does not know falls back to the empty sprite and does not fail.
  EXPECT_EQ(PVESectionBLL::ModeSprite(99), "_none");
}

TEST_F(SectionTest, ChapterTabsRedrawTheirChapterAndRefuseUnknownOnes) {
  // The next level is 2-2, so the screen opens on chapter 2 and the tap on the first tab is a real
  // change.
  WonUpTo(2, 2, 2);
  OpenSection();
  ASSERT_TRUE(Screen());
  EXPECT_EQ(M().currentChapter, 2);
  ASSERT_TRUE(views().ClickObject(*M().tabObjects[0]));
  EXPECT_EQ(M().currentChapter, 1);
  EXPECT_EQ(M().tabs->markedName, "Gou_1");
  EXPECT_EQ(M().slots[0].title->text, "1-1");
  // The marked tab loses its back object while the others keep theirs, so the two always have to
  // switch together.
  EXPECT_FALSE(M().tabs->listBackObject[0]->activeSelf());
  EXPECT_TRUE(M().tabs->listBackObject[1]->activeSelf());
  // The next level is worked out once per opening: the marker stays on 2-2's place only in 2.
  for (const auto& slot : M().slots) EXPECT_FALSE(slot.marker->activeSelf());
  // There is no ninth tab to click, so the event is made by hand. The unknown chapter is logged
  // and the drawn one stays.
  host::ScriptFramework_Controller tab;
  tab.paramInt = PVESectionBLL::Id::section;
  tab.paramString = "9";
  Screen()->_OnClick_Event(tab);
  EXPECT_EQ(CountLog("PVESectionBLL.Click_Sections <<<章节数据错误>>> id: 9"), 1);
  EXPECT_EQ(M().currentChapter, 1);
}

TEST_F(SectionTest, LevelTaps) {
  struct Row {
    const char* name;
    int64_t chapter, level;  // the tapped level (its chapter is opened first)
    bool team;
    int64_t playerLevel;
    bool unlockStory;  // the unlock story 1001 is bound
    bool storyBound;   // a story is bound to opening the level
    const char* toast;
    bool request;  // 29-7 sent
    const char* event;
  };
  // The rows also pin the order of the checks. The team is looked at first, so that row gives its
  // own toast, no event and no unlock story, though 1-3 is locked and the story is bound. The
  // player level comes before the event as well: 2-1 refused at level 8 reports nothing, while the
  // locked 1-3 does.
  const Row rows[] = {
      {"in a team, before any lock check", 1, 3, true, 12, true, false, "组队中 只能匹配竞技模式", false, ""},
      {"locked after a won level, unlock story", 1, 3, false, 12, true, false, "", false, "ClickPVE1_3"},
      {"locked after a won level, no story", 1, 3, false, 12, false, false, "1-3 该关卡尚未开启", false,
       "ClickPVE1_3"},
      {"player level too low", 2, 1, false, 8, false, false, "2-1 该关卡尚未开启 (10级开启)", false, ""},
      {"open race level", 1, 2, false, 12, false, false, "", true, "ClickPVE1_2"},
      {"story-only level without its story", 1, 1, false, 12, false, false, "已完成该剧情", false,
       "ClickPVE1_1"},
      {"level 1-4 has an event of its own", 1, 4, false, 12, false, false, "已完成该剧情", false,
       "ClickPVE1_4"},
      {"level 1-5 reports nothing", 1, 5, false, 12, false, false, "", true, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    host.ClearLog();
    // 1-1, 1-2 and 1-4, 1-5 open; 1-2 won with one star; 1-3 locked; 2-1 open in a chapter of level 10.
    std::vector<host::ThroughCardInfo> ch1{Card(1, 1, 0, true), Card(1, 2, 1, true), Card(1, 3, 0, false),
                                           Card(1, 4, 0, true), Card(1, 5, 0, true), Card(1, 6, 0, false)};
    std::vector<host::ThroughCardInfo> ch2{Card(2, 1, 0, true)};
    Chapters({ch1, ch2});
    // Chapter 2 asks for level 10, so a player at 8 is refused even though the card of 2-1 itself
    // is open.
    record().StyleInfo[1].playerLevelToUnlock = 10;
    Me().Level = r.playerLevel;
    // Set in both cases, so the team of the first row does not carry over into the next ones.
    r.team ? SetTeam(host, kMe, {kMe, 990001}) : SetTeam(host, 0, {});
    trigger().Clear();
    if (r.unlockStory) trigger().Bind("IsTriggerUnlockSystem_Pdk", {"1001"}, {std::vector<int64_t>{22}});
    // Both counts are taken before the screen opens, because events and sent messages add up over
    // the rows.
    const size_t events = Events().size();
    const int requests = Sent(P::MAIN_PVE, P::PVE_RequestLevelInfo);
    OpenSection();
    // The screen may open on another chapter, and Tap only reaches the cards of the one that is
    // drawn.
    if (r.chapter != 1) {
      ASSERT_TRUE(views().ClickObject(*M().tabObjects[static_cast<size_t>(r.chapter - 1)]));
    }
    Tap(r.level);
    // The toast is checked right after the tap; the request gets two more frames to go out.
    EXPECT_EQ(LastToast(), r.toast);
    Frames(2);
    EXPECT_EQ(Sent(P::MAIN_PVE, P::PVE_RequestLevelInfo) - requests, r.request ? 1 : 0);
    if (r.request) {
      EXPECT_EQ(LastSent(P::MAIN_PVE, P::PVE_RequestLevelInfo)->GetField(F::LevelID).asInt(), r.level);
      // The details are asked for without the wait overlay, and the reply then opens the pre-race
      // screen by itself.
      EXPECT_FALSE(SLoadingTools::IsOpen());
      EXPECT_TRUE(RunUntil([&] { return Open("View_PVECondition"); }, 5));
    }
    const bool evented = Events().size() > events;
    // The text is never null, so its first character tells whether an event is expected.
    EXPECT_EQ(evented, *r.event != 0);
    if (evented) {
      EXPECT_EQ(Events().back(), r.event);
    }
    // The team row has the story bound too, but the tap was refused before the lock was looked at,
    // so nothing plays there.
    if (r.unlockStory && !r.team) {
      // The unlock story plays and leaves guide 1001, which lifts the back button.
      EXPECT_FALSE(Open("View_NewGuide")) << "the guide waits for the story";
      ASSERT_TRUE(ReadStory());
      EXPECT_EQ(StoryEnds().back(), 22);
      EXPECT_TRUE(Open("View_NewGuide"));
      ASSERT_TRUE(NewGuidBLL::Current());
      ASSERT_FALSE(NewGuidBLL::Current()->state().steps.empty());
      EXPECT_EQ(NewGuidBLL::Current()->state().steps[0].table_moveObjectGroup[0].objMove.get(),
                M().buttonClose);
    }
  }
  SetTeam(host, 0, {});
}

TEST_F(SectionTest, StoryOnlyLevelPlaysItsStoryThenReportsItselfPlayed) {
  Chapters({{Card(1, 1, 3, true), Card(1, 2, 3, true), Card(1, 3, 3, true), Card(1, 4, 0, true)}});
  trigger().Clear();
  // Bound to chapter 1, level 4, which turns the tap from the "already completed" toast into the
  // story itself.
  trigger().Bind("IsTriggerOpenPve", {"1", "4"}, {std::vector<int64_t>{2}});
  OpenSection();
  Tap(4);
  // The story starts (the screen goes); the level counts as played once it ended.
  EXPECT_FALSE(Open("View_PVESection"));
  // Nothing may be reported yet, or a player who quits during the story would have the level
  // counted as played.
  EXPECT_TRUE(sender().scoreReports.empty());
  ASSERT_TRUE(ReadStory());
  // The flag has to be up before the score reply arrives, since it keeps that reply from opening
  // the result screen.
  EXPECT_TRUE(gv().table_tempValue.isNeedSkipMsg29_4);
  ASSERT_EQ(sender().scoreReports.size(), 1u);
  // The report names chapter 1 and level 4, as a raced level would.
  EXPECT_EQ(sender().scoreReports[0], (std::vector<int64_t>{12000, 1, 4, 3, 0}));
  // The score reply then only refreshes the chapters.
  Frames(10);
  EXPECT_FALSE(Open("View_PVEGameResult"));
  // The reply takes the flag down again. Left up, it would swallow the result of the next real
  // race.
  EXPECT_FALSE(gv().table_tempValue.isNeedSkipMsg29_4);
  EXPECT_GE(sender().sends.size(), 1u);
}

TEST_F(SectionTest, LevelDetailsGoIntoTheLevelAndOnToThePreRace) {
  Progress(1);
  std::vector<int64_t> hooked;
  // Records what the hook is called with; it should get the chapter and the level of the reply,
  // here 1 and 2.
  host.Get<host::ThroughAction>().onReceiveCheckpointInfo = [&](const std::vector<int64_t>& v) {
    hooked = v;
  };
  // The second reward has no item template: it and the ones after it are dropped.
  career().levelItems = {{2, 50, 7}, {424242, 1, 0}, {-1, 120, 0}};
  career().condStar = "a|b|c";
  OpenSection();
  Tap(2);
  ASSERT_TRUE(RunUntil([&] { return Open("View_PVECondition"); }, 5));
  EXPECT_FALSE(Open("View_PVESection"));
  const host::ThroughCardInfo& card = record().StyleInfo[0].CardInfo[1];
  // From here on the values of the reply must have landed in the record itself, not only in the
  // screen that showed them.
  EXPECT_EQ(card.cardMapLap, career().mapLap);
  EXPECT_EQ(card.stamina, career().stamina);
  EXPECT_EQ(card.judgeStarCondition, "a|b|c");
  EXPECT_EQ(card.maxRaceCount, career().maxTimes);
  // Three rewards came and one is left: the list stops at the first unknown id, so the gold-like
  // entry after it is lost as well. The one that is kept, {2, 50, 7}, reads as id, count and valid
  // date.
  ASSERT_EQ(card.rewardItems.size(), 1u);
  EXPECT_EQ(card.rewardItems[0].count, 50);
  EXPECT_EQ(card.rewardItems[0].validDate, 7);
  EXPECT_EQ(CountLog("PVESectionBLL.Parse_CardInfo ==>ItemTemplateInfo 表找不到  id: 424242"), 1);
  EXPECT_EQ(hooked, (std::vector<int64_t>{1, 2}));
  const auto* pre = GameLib::FindScreen<PVEConditionBLL>("View_PVECondition");
  // Checks each pointer before the next is followed, so a missing screen or missing params fail
  // the test and do not crash it.
  ASSERT_TRUE(pre && pre->state()->params && pre->state()->params->data);
  // The pre-race screen gets the level with the details already filled in, so the reply has to be
  // parsed before that screen is opened.
  EXPECT_EQ(pre->state()->params->info.judgeStarCondition, "a|b|c");
  EXPECT_EQ(pre->state()->params->data->sectionID, 1);
  EXPECT_EQ(pre->state()->params->data->checkpointID, 2);
  EXPECT_EQ(pre->state()->params->data->cardCurr.name, "关卡1-2");
}

TEST_F(SectionTest, ADetailsReplyForALevelTheListsLackIsDropped) {
  Progress(1);
  // The chapter screen has to be open, as it is the one that parses the reply.
  OpenSection();
  auto reply = host::NetPacket::New();
  reply->SetFieldInt(F::SectionID, 3);
  reply->SetFieldInt(F::LevelID, 9);
  Arrive(P::MAIN_PVE, P::PVE_ResponseLevelInfo, reply);
  auto past = host::NetPacket::New();
  past->SetFieldInt(F::SectionID, 1);
  // The chapter exists this time but has six levels, so 7 is one past its end. The first reply
  // fails on 3-9, and both have to end in the same log line.
  past->SetFieldInt(F::LevelID, 7);
  Arrive(P::MAIN_PVE, P::PVE_ResponseLevelInfo, past);
  Frames(1);
  EXPECT_TRUE(Open("View_PVESection"));
  EXPECT_FALSE(Open("View_PVECondition"));
  EXPECT_EQ(CountLog("PVESectionBLL.Parse_CardInfo <<<章节或者卡片信息错误>>>"), 2);
}

TEST_F(SectionTest, ADetailsReplyAfterTheScreenClosedOpensNothing) {
  Progress(1);
  OpenSection();
  Tap(2);
  // Closes the screen between the request and its reply, which is the gap this test is about.
  views().ReleaseAllViewExclude({});
  // Enough frames for the reply to arrive, so that nothing opening means it was ignored and not
  // merely late.
  Frames(15);
  EXPECT_EQ(Sent(P::MAIN_PVE, P::PVE_RequestLevelInfo), 1);
  EXPECT_FALSE(Open("View_PVECondition"));
  // The reply must not reach the record either, since the screen that would have parsed it is
  // gone.
  EXPECT_TRUE(record().StyleInfo[0].CardInfo[1].judgeStarCondition.empty());
}

TEST_F(SectionTest, BackToTheHubInTheLobbyOrThroughItsScene) {
  Progress(1);
  // In the lobby scene the hub opens at once.
  bool inLobby = false;
  GameFunction::EnterScene_DaTing([&](const host::Value&) { inLobby = true; });
  // The scene loads over several frames, so the test has to wait until the lobby is really the
  // current one.
  ASSERT_TRUE(RunUntil([&] { return inLobby; }, 10));
  OpenSection();
  views().Click("View_PVESection", PVESectionBLL::Id::close);
  EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu"), 1);
  EXPECT_FALSE(Open("View_PVESection"));
  EXPECT_FALSE(SLoadingTools::IsOpen());
  // Elsewhere the loading screen shows and the lobby loads first.
  views().ReleaseAllViewExclude({});
  bool elsewhere = false;
  // Leaves the lobby for a race map, so that going back has a scene to load.
  SceneLoader::Load("Map_Race_101", true, [&](const host::Value&) { elsewhere = true; });
  ASSERT_TRUE(RunUntil([&] { return elsewhere; }, 10));
  OpenSection();
  views().Click("View_PVESection", PVESectionBLL::Id::close);
  EXPECT_TRUE(Open("View_Loading"));
  // Still the one from the first half: the hub may not open until the lobby scene is in.
  EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu"), 1);
  // The count goes from 1 to 2 once the lobby is loaded, and the loading is over with it.
  ASSERT_TRUE(RunUntil([&] { return ProbeLog::Get().Count("View_MainMenu") == 2; }, 10));
  EXPECT_FALSE(Open("View_PVESection"));
  EXPECT_FALSE(SLoadingTools::IsOpen());
}

}  // namespace
}  // namespace paddock::test
