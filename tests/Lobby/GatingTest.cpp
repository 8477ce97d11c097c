/*
 * Checks which lobby controls open at a given progress, and how locked ones look and answer.
 * Progress counts as chapter times ten plus level and is compared with the level in the control's
 * unlock row. The hub applies this as it opens, so a test sets the rows and the progress first and
 * then opens a hub. Plain buttons vanish when locked, while the shortcut and the friend button
 * stay and carry a message instead.
 */
#include <functional>

#include "Lobby/LobbyFixture.h"

namespace paddock::test {
namespace {

using B = MainMenuModel::Button;

class GatingTest : public LobbyTest {
 protected:
  // A fresh hub over the loaded lobby, gated by the table as it is now.
  void Reopen() {
    // The first call finds no hub to release, since entering the lobby does not open one here.
    if (auto hub = GameLib::FindView("View_MainMenu")) GameLib::ReleaseView(hub);
    OpenHub(0.5);
    ASSERT_TRUE(Hub());
  }
};

enum class Kind { Button, Shortcut, Friend };

// One row of the gate table, the player's progress and the expected outcome.
struct GateCase {
  const char* name;
  Kind kind;
  const char* code;
  std::optional<int32_t> needLevel;  // none: the code has no row
  int64_t chapter, level;
  bool open;
};

// Chapter 1, level 2 counts as 12, so a need of 12 opens and 13 does not. A need of 0 and a
// missing row both lock, even at 76: zero does not mean free for everyone.
TEST_F(GatingTest, EachControlKindFollowsTheUnlockRowAndTheProgress) {
  const GateCase cases[] = {
      {"button, needed level reached", Kind::Button, "3", 12, 1, 2, true},
      {"button, needed level passed", Kind::Button, "3", 11, 2, 1, true},
      {"button, needed level ahead", Kind::Button, "3", 13, 1, 2, false},
      {"button, row needs level 0", Kind::Button, "3", 0, 7, 6, false},
      {"button, no row", Kind::Button, "3", std::nullopt, 7, 6, false},
      {"shortcut, open", Kind::Shortcut, "4", 11, 1, 2, true},
      {"shortcut, ahead", Kind::Shortcut, "4", 21, 1, 2, false},
      {"shortcut, no row", Kind::Shortcut, "4", std::nullopt, 7, 6, false},
      {"friend, open", Kind::Friend, "10", 12, 1, 2, true},
      {"friend, ahead", Kind::Friend, "10", 41, 3, 6, false},
      {"friend, row needs level 0", Kind::Friend, "10", 0, 7, 6, false},
  };
  EnterLobby();
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUnlock(c.code, c.needLevel);
    Progress(c.chapter, c.level);
    Reopen();
    auto& m = M();
    // Without a row there is no description, so the locked text starts directly with its fixed
    // part.
    std::string des = c.needLevel ? std::string("功能") + c.code : std::string();
    switch (c.kind) {
      case Kind::Button:
        EXPECT_EQ(m.btnCheKu->activeSelf(), c.open);
        EXPECT_EQ(m.objArea["D_TX"]->Find("ButtonGarage")->activeSelf(), c.open);
        break;
      case Kind::Shortcut: {
        // Locking swaps the control's id for noOpen and puts the message in its string parameter,
        // where an open shortcut keeps its target area. The icon is dimmed to 180 of 255 in each
        // colour channel.
        auto* entry = Controller(m.btnZorvikSaiShi);
        auto* icon = m.btnZorvikSaiShi->GetComponent<host::UISprite>();
        EXPECT_TRUE(m.btnZorvikSaiShi->activeSelf());  // never hidden
        EXPECT_EQ(entry->paramInt, c.open ? B::shortcut : B::noOpen);
        EXPECT_EQ(entry->paramString, c.open ? std::string("B") : des + "暂未开启");
        double channel = c.open ? 1.0 : 180.0 / 255.0;
        EXPECT_EQ(icon->color, (host::Color{channel, channel, channel, 1}));
        break;
      }
      case Kind::Friend: {
        auto* button = Controller(m.btnFriend);
        EXPECT_TRUE(m.btnFriend->activeSelf());
        EXPECT_EQ(button->paramInt, c.open ? B::friend_ : B::noOpen);
        EXPECT_EQ(button->paramString, c.open ? std::string() : des + "功能需到达Trennal4-1后开启");
        break;
      }
    }
  }
}

// Every gated button of the table, with its inner-screen twin where it has one.
TEST_F(GatingTest, EveryGatedButtonFollowsItsCode) {
  struct Row {
    const char* code;
    // A function and not a pointer, because each reopened hub has a new model and objects of its
    // own.
    std::function<host::GameObject*(MainMenuModel&)> outer;
    const char* inner;  // "area_TX/child", or none
  };
  const Row rows[] = {
      {"1", [](MainMenuModel& m) { return m.btnTrennal; }, "A_TX/Button_JuQing"},
      {"2", [](MainMenuModel& m) { return m.btnTask; }, "A_TX/Button_Task"},
      {"3", [](MainMenuModel& m) { return m.btnCheKu; }, "D_TX/ButtonGarage"},
      {"4", [](MainMenuModel& m) { return m.btnMatch; }, "B_TX/ButtonMatch"},
      {"8", [](MainMenuModel& m) { return m.btnHome; }, "D_TX/ButtonHome"},
      {"9", [](MainMenuModel& m) { return m.btnShop; }, "C_TX/ButtonShop"},
      {"11", [](MainMenuModel& m) { return m.btnPaiHangBang; }, "A_TX/Button_PaiHangBang"},
      {"15", [](MainMenuModel& m) { return m.btnSeason; }, "B_TX/ButtonSeason"},
      {"16", [](MainMenuModel& m) { return m.btnChallenge; }, "B_TX/ButtonChallenge"},
      {"24", [](MainMenuModel& m) { return m.btnMavo; }, nullptr},
      {"29", [](MainMenuModel& m) { return m.boxCar; }, nullptr},
      {"30", [](MainMenuModel& m) { return m.btnSign; }, nullptr},
  };
  EnterLobby();
  Progress(3, 5);  // 35
  for (const Row& r : rows) {
    // The two needs sit on either side of the boundary at 35: an equal need opens, and one more
    // locks.
    for (int32_t need : {35, 36}) {
      SCOPED_TRACE(std::string(r.code) + " needs " + std::to_string(need));
      SetUnlock(r.code, need);
      Reopen();
      bool open = need <= 35;
      EXPECT_EQ(r.outer(M())->activeSelf(), open);
      if (r.inner) {
        std::string path = r.inner;
        // Splits the path into the area's key and the child's name: "A_TX/Button_Task" looks up
        // "A_TX" and finds "Button_Task" in it.
        auto slash = path.find('/');
        EXPECT_EQ(M().objArea[path.substr(0, slash)]->Find(path.substr(slash + 1))->activeSelf(), open);
      }
    }
  }
}

TEST_F(GatingTest, LockedEntriesAnswerWithTheirOwnText) {
  // Both rows are set before the hub opens, because it reads them at that moment.
  SetUnlock("4", 99);
  SetUnlock("10", 99);
  // Raised beforehand to show that a locked friend button also drops its pending red mark.
  GameValue::Get().enumHaveRed.Apply = true;
  EnterHub();
  M().birdActive = true;
  M().objShortcut->SetActive(true);
  ASSERT_TRUE(ClickObject(M().btnZorvikSaiShi));
  EXPECT_TRUE(Toasted("功能4暂未开启"));
  EXPECT_FALSE(M().inScreenMark);  // no jump
  ASSERT_TRUE(Click(B::phone));
  ASSERT_TRUE(ClickObject(M().btnFriend));
  EXPECT_TRUE(Toasted("功能10功能需到达Trennal4-1后开启"));
  EXPECT_FALSE(Open("View_Friend"));
  EXPECT_FALSE(M().objRed["friend"]->activeSelf());
  EXPECT_FALSE(GameValue::Get().enumHaveRed.Apply);
}

}  // namespace
}  // namespace paddock::test
