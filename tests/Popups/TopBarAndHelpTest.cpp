/*
 * Checks two small screens: a top bar with gold and diamond balances, and a help window with a
 * title, a text and a callback. The bar's cases push account packets from the simulated server and
 * compare both the labels and the stored player record, since a reply has to change the two
 * together. The help cases open the window with or without parameters, close it by a click and
 * check the order of callback and closing. Both rely on the view being loaded before its state is
 * read.
 */
#include <optional>

#include "Common/Protocal.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "PopupsFixture.h"
#include "View/AnchorTop/AnchorTopBLL.h"
#include "View/DetailHelp/DetailHelpBLL.h"
#include "host/Race.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

class TopBarTest : public PopupsTest {
 protected:
  void SetUp() override {
    PopupsTest::SetUp();
    GameValue::Get().TableStaticBLL.AnchorTopBLL = GameLib::LoadView("View_AnchorTop");
    top = Screen<AnchorTopBLL>("View_AnchorTop");
    ASSERT_NE(top, nullptr);
    // Placeholder texts and the balances 11 and 22 make an untouched value recognisable, even
    // where a packet brings 0.
    top->state()->labelGold->text = "g";
    top->state()->labelDiamond->text = "d";
    player = std::make_shared<host::PlayerInfo>();
    player->Gold = 11;
    player->Diamond = 22;
    host.Get<host::GlobalData>().playerInfo = player;
  }
  // An empty optional leaves the field out of the packet, which is different from sending a zero.
  // The settling time lets the push reach the bar before the labels are read.
  void Push(int sub, std::optional<host::Value> gold, std::optional<host::Value> diamond) {
    auto p = host::NetPacket::New();
    if (gold) p->SetField("gold", *gold);
    if (diamond) p->SetField("diamond", *diamond);
    server().Push(P::MAIN_ACCOUNT, sub, p);
    Settle(0.2);
  }
  std::string Gold() { return top->state()->labelGold->text; }
  std::string Diamond() { return top->state()->labelDiamond->text; }

  AnchorTopBLL* top = nullptr;
  std::shared_ptr<host::PlayerInfo> player;
};

TEST_F(TopBarTest, BalancesFollowOnlyTheThreeAccountReplies) {
  struct Case {
    const char* what;
    int sub;
    std::optional<host::Value> gold, diamond;
    const char* labelGold;
    const char* labelDiamond;
    int64_t storedGold, storedDiamond;
  };
  // A gold of 0 is a real balance and must replace both label and record. The text "1200" is shown
  // as it came but stored as the number 1200. The last case carries both fields under another sub
  // id and must change nothing.
  const Case cases[] = {
      {"role login", P::ACCOUNT_RoleActorLoginOk, host::Value(0), host::Value(250), "0", "250", 0, 250},
      {"diamond only", P::ACCOUNT_GetRoleDiamondOK, std::nullopt, host::Value(300), "g", "300", 11, 300},
      {"basic info", P::ACCOUNT_SendBasicInfo, host::Value(7), host::Value(8), "7", "8", 7, 8},
      {"numeric text", P::ACCOUNT_SendBasicInfo, host::Value("1200"), std::nullopt, "1200", "d", 1200, 22},
      {"other sub", P::ACCOUNT_GetRoleBasicInfo, host::Value(999), host::Value(999), "g", "d", 11, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bar and the record are shared by all cases, so each one starts again from the same
    // values.
    top->state()->labelGold->text = "g";
    top->state()->labelDiamond->text = "d";
    player->Gold = 11;
    player->Diamond = 22;
    Push(c.sub, c.gold, c.diamond);
    EXPECT_EQ(Gold(), c.labelGold);
    EXPECT_EQ(Diamond(), c.labelDiamond);
    EXPECT_EQ(player->Gold, c.storedGold);
    EXPECT_EQ(player->Diamond, c.storedDiamond);
  }
}

TEST_F(TopBarTest, WithoutAPlayerRecordOnlyTheLabelsChangeAndHidingKeepsThem) {
  host.Get<host::GlobalData>().playerInfo = nullptr;
  Push(P::ACCOUNT_SendBasicInfo, host::Value(5), host::Value(6));
  EXPECT_EQ(Gold(), "5");
  // Hiding and showing must leave the last pushed balances in place, even with no record to read
  // them from again.
  GameFunction::ShowHideAnchorTop(false);
  GameFunction::ShowHideAnchorTop(true);
  EXPECT_EQ(Gold(), "5");
  EXPECT_EQ(Diamond(), "6");
}

TEST_F(TopBarTest, ButtonsDoNothingButTheClick) {
  // Creates the click targets, each with paramInt set to one of the ids clicked below.
  auto* root = views().FindView("View_AnchorTop")->gameObject().get();
  for (int id : {1, 2, 3, 4}) {
    root->AddChild("button_" + std::to_string(id))
        ->AddComponent<host::ScriptFramework_Controller>()
        .paramInt = id;
  }
  auto openBefore = views().OpenViewNames();
  for (int id : {1, 2, 3, 4}) EXPECT_TRUE(Click("View_AnchorTop", id));
  EXPECT_EQ(views().OpenViewNames(), openBefore);
  EXPECT_EQ(Gold(), "g");
}

TEST_F(TopBarTest, ReleasedBarTakesNoMoreReplies) {
  // The label is fetched before the release because it is read afterwards, and keep stays in scope
  // until that read.
  auto* label = top->state()->labelDiamond;
  auto keep = views().FindView("View_AnchorTop");
  GameLib::ReleaseView(keep);
  Push(P::ACCOUNT_GetRoleDiamondOK, std::nullopt, host::Value(5));
  EXPECT_EQ(label->text, "d");
  EXPECT_EQ(player->Diamond, 22);
}

class HelpTest : public PopupsTest {
 protected:
  DetailHelpBLL* help() { return Screen<DetailHelpBLL>("View_DetailHelp"); }
};

TEST_F(HelpTest, ShowsTheTextsAndHandsBackOnceBeforeClosing) {
  int calls = 0;
  bool openAtCall = false;
  // The callback notes whether the window is still open when it runs; a count alone could not show
  // that it comes before the closing.
  GameFunction::HelpWindow(nullptr, "赛季详情", "赛季规则", [&] {
    ++calls;
    openAtCall = Open("View_DetailHelp");
  });
  ASSERT_NE(help(), nullptr);
  EXPECT_EQ(help()->state()->TitleLabel->text, "赛季详情");
  EXPECT_EQ(help()->state()->HintinfoLabel->text, "赛季规则");
  EXPECT_TRUE(Click("View_DetailHelp", DetailHelpBLL::close));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(openAtCall);
  EXPECT_FALSE(Open("View_DetailHelp"));
}

TEST_F(HelpTest, OpensWithoutCallbackOrParametersAndCloses) {
  GameFunction::HelpWindow(nullptr, "t", "h");
  EXPECT_TRUE(Click("View_DetailHelp", DetailHelpBLL::close));
  EXPECT_FALSE(Open("View_DetailHelp"));
  // A bare load passes no parameters, so the title must come out empty instead of carrying over
  // "t" from the previous opening.
  GameLib::LoadView("View_DetailHelp");
  ASSERT_NE(help(), nullptr);
  EXPECT_EQ(help()->state()->TitleLabel->text, "");
  EXPECT_TRUE(Click("View_DetailHelp", DetailHelpBLL::close));
  EXPECT_FALSE(Open("View_DetailHelp"));
}

TEST_F(HelpTest, OnlyATextTallerThan350Scrolls) {
  struct Case {
    size_t chars;
    bool scrolls;
  };
  // 20-unit glyphs 1 apart wrapping in a 100-wide label, 20 units a line: 81 characters
  // print 1700 wide, 17 lines, 340 high; 82 characters take an 18th line.
  for (Case c : {Case{4, false}, Case{81, false}, Case{82, true}, Case{400, true}}) {
    SCOPED_TRACE(c.chars);
    GameFunction::HelpWindow(nullptr, "t", std::string(c.chars, 'a'));
    ASSERT_NE(help(), nullptr);
    // The limit of 350 falls between 17 lines at 340 and 18 lines at 360, so 81 and 82 characters
    // pin it from both sides.
    EXPECT_EQ(help()->state()->HintinfoDrag->enabled, c.scrolls);
    Click("View_DetailHelp", DetailHelpBLL::close);
  }
}

}  // namespace
}  // namespace paddock::test
