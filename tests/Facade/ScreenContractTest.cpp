/*
 * Pins down what the simulated view manager promises a screen: the order of closing and opening,
 * which clicks arrive, when the script object goes and what happens to calls that come late. The
 * tests open screens by handing a row straight to the view manager, so no registry table is
 * filled, and most results are read from the journal the screens write.
 */
#include <gtest/gtest.h>

#include "FacadeSupport.h"
#include "Other/ManagerSoundBLL.h"
#include "host/Ui.h"

namespace paddock::test {
namespace {

PADDOCK_REGISTER_SCREEN("View_ContractA", JournalScreen);
PADDOCK_REGISTER_SCREEN("View_ContractB", JournalScreen);

using Lines = std::vector<std::string>;

class ScreenContractTest : public SimTest {
 protected:
  sim::ViewManager& views = sim::ViewManager::Of(host);
  // A bundle name is enough to open a screen. The row is local, so each opening starts from
  // default settings.
  host::ViewHandle Open(const std::string& name, host::ScriptFramework_BLL* caller = nullptr,
                        bool close = false) {
    host::ViewRow row;
    row.bundleName = name;
    return views.LoadViewByData(row, caller, close, nullptr);
  }
};

// The handle outlives its screen: after the close it can still be asked, and answers that it was
// released.
TEST_F(ScreenContractTest, CallerClosedBeforeTheNewcomerStarts) {
  auto a = Open("View_ContractA");
  auto b = Open("View_ContractB", a.get(), true);
  EXPECT_EQ(Journal::Of(), (Lines{"View_ContractA init", "View_ContractA destroy", "View_ContractB init"}));
  EXPECT_TRUE(a->released());
  EXPECT_EQ(views.OpenViewNames(), (Lines{"View_ContractB"}));
  EXPECT_TRUE(host.LogContains("[view] close View_ContractA"));
}

// Of the six clicks two get through, and the journal has exactly those two. A missing control, a
// hidden one, controls switched off and a closed screen each give false and write nothing.
TEST_F(ScreenContractTest, ClicksReachTheScreenWhileItIsOpenAndShown) {
  auto a = Open("View_ContractA");
  EXPECT_TRUE(views.Click("View_ContractA", 2));
  EXPECT_FALSE(views.Click("View_ContractA", 7));  // no such control
  a->listObject()[1]->SetActive(false);
  EXPECT_FALSE(views.Click("View_ContractA", 2));  // hidden
  a->OpenCloseController(false);
  EXPECT_FALSE(views.Click("View_ContractA", 1));  // controls off
  a->OpenCloseController(true);
  EXPECT_TRUE(views.Click("View_ContractA", 1));  // closes itself from inside the click
  EXPECT_FALSE(views.IsOpen("View_ContractA"));
  EXPECT_FALSE(views.Click("View_ContractA", 1));
  EXPECT_EQ(Journal::Of(), (Lines{"View_ContractA init", "View_ContractA click 2", "View_ContractA click 1",
                                  "View_ContractA destroy"}));
}

TEST_F(ScreenContractTest, ClickPlaysTheControlsOwnSoundOrTheDefault) {
  auto a = Open("View_ContractA");
  auto& c = *a->listObject()[1]->GetComponent<host::ScriptFramework_Controller>();
  // Recording is switched on before the first click, since the checks read the recorded calls.
  ManagerSoundBLL::State().recordCalls = true;
  auto& calls = ManagerSoundBLL::State().calls;
  struct Case {
    bool play, different;
    std::string want;
  } cases[] = {
      {true, false, "SoundEffect_Play Sound_2D_ButtonClick Sound_Shared"},
      {true, true, "SoundEffect_Play Sound_Horn Pool_Car"},
      {false, true, ""},
  };
  // isPlaySound is checked ahead of isDifferentSound: with play off, the control's own sound is
  // not played either.
  for (auto& k : cases) {
    calls.clear();
    c.isPlaySound = k.play;
    c.isDifferentSound = k.different;
    c.strDifferentSoundName = "Sound_Horn";
    c.strDifferentSoundPool = "Pool_Car";
    EXPECT_TRUE(views.Click("View_ContractA", 2));
    EXPECT_EQ(calls, k.want.empty() ? Lines{} : Lines{k.want});
  }
  EXPECT_EQ(Journal::Of().back(), "View_ContractA click 2");  // dispatched after the sound
}

// Three releases, a late click and a direct _Destroy leave one destroy line and no click line.
TEST_F(ScreenContractTest, ReleasedTwiceAndClickedAfterDestroyIsHarmless) {
  auto a = Open("View_ContractA");
  // This raw pointer is good until host.Drain, because closing the screen does not delete the
  // script object at once. After that, a->script() gives null and the pointer must not be used.
  auto* script = a->script();
  ASSERT_NE(script, nullptr);
  auto& control = *a->listObject()[1]->GetComponent<host::ScriptFramework_Controller>();
  GameLib::ReleaseView(a);
  GameLib::ReleaseView(a);
  views.ReleaseView(a.get());
  script->_OnClick_Controller(control);  // a late click straight at the script
  script->_Destroy();
  host.Drain();  // the script object goes now
  EXPECT_EQ(a->script(), nullptr);
  EXPECT_FALSE(views.ClickObject(*a->listObject()[1]));
  EXPECT_EQ(Journal::Of(), (Lines{"View_ContractA init", "View_ContractA destroy"}));
}

// Bind ties a callback to this opening of the screen. The first delay, at 0.5, runs while the
// screen is open; the second, at 2.0, comes due after the release, with the clock at 3.0 by the
// end.
TEST_F(ScreenContractTest, BoundCallbacksDieWithTheOpening) {
  auto a = Open("View_ContractA");
  auto* screen = dynamic_cast<Screen*>(a->script());
  ASSERT_NE(screen, nullptr);
  int ran = 0;
  GameLib::CallDelay(screen->Bind([&] { ++ran; }), 0.5);
  GameLib::CallDelay(screen->Bind([&] { ++ran; }), 2.0);
  host.Advance(1.0);
  EXPECT_EQ(ran, 1);
  GameLib::ReleaseView(a);
  host.Advance(2.0);  // the second call was made, and dropped
  EXPECT_EQ(ran, 1);
  // The dropped call is not left waiting in the queue either.
  EXPECT_EQ(views.pendingDelayCount(), 0u);
}

// The screens were opened in the order A, B, Untracked, so the two that are not listed close as
// Untracked, then B.
TEST_F(ScreenContractTest, ReleaseAllKeepsTheListedScreensAndGoesNewestFirst) {
  Open("View_ContractA");
  Open("View_ContractB");
  Open("View_Untracked");  // no script registered: opens as a bare prefab
  views.ReleaseAllViewExclude({"View_ContractA"});
  EXPECT_EQ(views.OpenViewNames(), (Lines{"View_ContractA"}));
  EXPECT_EQ(views.closedHistory(), (Lines{"View_Untracked", "View_ContractB"}));
}

// No test code creates "Panel/Title", yet Find returns an object for it. The second Find gives the
// same object, since the text set through the first is still there.
TEST_F(ScreenContractTest, PrefabObjectsAlwaysAnswer) {
  auto a = Open("View_ContractA");
  auto* label = a->gameObject()->Find("Panel/Title")->GetOrCreate<host::UILabel>();
  ASSERT_NE(label, nullptr);
  label->text = "标题";
  EXPECT_EQ(a->gameObject()->Find("Panel/Title")->GetComponent<host::UILabel>()->text, "标题");
  EXPECT_EQ(a->listObject().size(), 64u);
}

}  // namespace
}  // namespace paddock::test
