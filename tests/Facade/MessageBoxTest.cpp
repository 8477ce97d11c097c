/*
 * Drives the message box, the quit box and the toast through GameLib and checks both what the
 * prefab shows and what GameValue keeps. Record makes a default record, the test changes it, and
 * showing it gives it an id and a place in table_MessageBoxData. A newly shown record retires the
 * one before it, and closing the box removes its record. Animations and toast times run on the
 * simulated clock, so they move only when a test calls host.Advance.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Data/GameData.h"
#include "FacadeSupport.h"
#include "View/MessageBox/MessageBoxBLL.h"
#include "host/Ui.h"

namespace paddock::test {
namespace {

using Type = GameData::MessageBoxType;
using Idx = MessageBoxModel::Index;
// These numbers go to views.Click. They are separate from the Idx values, which are positions in
// listObject, so kClose and Idx::kClose must not be swapped.
constexpr int kClose = 1, kLeft = 2, kRight = 3, kMiddle = 4, kBlank = 5;

class MessageBoxTest : public FacadeTest {
 protected:
  MessageBoxDataPtr Record(Type type, const std::string& title = "t", const std::string& info = "i") {
    return GameLib::GetMessageBoxDefaultData(static_cast<int>(type), title, info);
  }
  host::ViewHandle Box(const char* name = "View_MessageBox") { return views.FindView(name); }
  // Obj and Label dereference the view they find, so the named box has to be open when they are
  // called.
  host::GameObject& Obj(size_t i, const char* name = "View_MessageBox") {
    return *Box(name)->listObject()[i];
  }
  host::UILabel& Label(size_t i, const char* name = "View_MessageBox") {
    return *Obj(i, name).GetComponent<host::UILabel>();
  }
  // Builds a callback that logs its name and parameter, and adds " open" if the message box is
  // still open at that moment. The note thus tells whether the box closed before or after the
  // callback ran.
  BoxCallback Note(std::string what) {
    return [this, what](const host::Value& v) {
      notes.push_back(what + "(" + v.toDebugString() + ")" +
                      (views.IsOpen("View_MessageBox") ? " open" : ""));
    };
  }
  std::vector<std::string> notes;
};

// Checks which buttons each type leaves visible. The quit box does not take Button_OK_EXC,
// although the message box does, and 42 is unknown to the message box. Both count as a wrong type,
// which logs a red line but still fills in the title and text.
TEST_F(MessageBoxTest, LayoutsShowTheirButtons) {
  struct Case {
    int type;
    const char* view;
    bool x, left, right, middle;
    bool wrongType;
  } cases[] = {
      {static_cast<int>(Type::Button_OK), "View_MessageBox", false, false, false, true, false},
      {1, "View_MessageBox", false, true, true, false, false},
      {static_cast<int>(Type::Button_OK_Close), "View_MessageBox", true, false, false, true, false},
      {static_cast<int>(Type::Button_YESNO_Close), "View_MessageBox", true, true, true, false, false},
      {static_cast<int>(Type::Button_OK_EXC), "View_MessageBox", false, false, false, true, false},
      {static_cast<int>(Type::Button_OK_EXC), "View_MessageBoxEsc", true, true, true, true, true},
      {42, "View_MessageBox", true, true, true, true, true},
  };
  for (auto& c : cases) {
    // Without this, a wrong-type line logged by an earlier case would still be found in a later
    // one.
    host.ClearLog();
    auto r = Record(Type::Button_OK, "标题", "正文");
    // The type is written as a plain int after the record is made, which lets the table hold
    // values without an enum name.
    r->type = c.type;
    std::string view = c.view;
    view == "View_MessageBox" ? GameLib::ShowMessageBox(r) : GameLib::ShowMessageBoxEsc(r);
    ASSERT_TRUE(Box(c.view)) << c.type;
    // The prefab starts with every button shown; a wrong type changes none.
    EXPECT_EQ(Obj(Idx::kClose, c.view).activeSelf(), c.x) << c.type << " " << view;
    EXPECT_EQ(Obj(Idx::kLeft, c.view).activeSelf(), c.left) << c.type << " " << view;
    EXPECT_EQ(Obj(Idx::kRight, c.view).activeSelf(), c.right) << c.type << " " << view;
    EXPECT_EQ(Obj(Idx::kMiddle, c.view).activeSelf(), c.middle) << c.type << " " << view;
    EXPECT_EQ(Label(Idx::kTitle, c.view).text, "标题");
    EXPECT_EQ(Label(Idx::kInfo, c.view).text, "正文");
    std::string line = view == "View_MessageBox" ? "MessageBoxBLL.LateInit() Wrong type!~"
                                                 : "MessageBoxEscBLL.LateInit() Wrong type!~";
    EXPECT_EQ(host.LogContains("<color=red>" + line), c.wrongType) << c.type << " " << view;
    // Button_OK_EXC has no close button, so the message box tells the player in its hint that a
    // tap on the blank area leaves it.
    if (c.type == static_cast<int>(Type::Button_OK_EXC) && !c.wrongType) {
      EXPECT_EQ(Label(Idx::kHint).text, "点击空白处退出当前界面");
    }
    // Closing the box makes the next case start from a new prefab. In a reused one, buttons hidden
    // by this case could be mistaken for the next case's result.
    views.ReleaseAllViewExclude({});
  }
}

// The first record gets id 1 and the second id 2, with 1 kept as its previous id. On the second
// show the first record's id becomes -1 and its table entry goes, while the view stays the same.
TEST_F(MessageBoxTest, SecondRecordRefillsTheOpenBoxAndRetiresTheFirst) {
  auto a = Record(Type::Button_OK, "一");
  auto b = Record(Type::Button_YESNO, "二");
  GameLib::ShowMessageBox(a);
  auto box = Box();
  GameLib::ShowMessageBox(b);
  EXPECT_EQ(Box(), box);  // one box, refilled in place
  // The entry animation played for the opening only; the refill does not play it again.
  EXPECT_EQ(box->listObject()[Idx::kAnimation]->GetComponent<host::ViewAnimation>()->playCount, 1);
  EXPECT_EQ(Label(Idx::kTitle).text, "二");
  EXPECT_EQ(a->iCurrentID, -1);
  EXPECT_EQ(b->iCurrentID, 2);
  EXPECT_EQ(b->iPervID, 1);
  auto& table = GameValue::Get().table_MessageBoxData;
  EXPECT_EQ(table.count(1), 0u);
  EXPECT_EQ(table.at(2), b);
  EXPECT_EQ(GameValue::Get().iMessageBox_LastSaveID, 2);
  // The refill also switches the layout, from the single middle button to left and right.
  EXPECT_TRUE(Obj(Idx::kLeft).activeSelf());
  EXPECT_FALSE(Obj(Idx::kMiddle).activeSelf());
}

// Ids go from 1 to 100 and then start at 1 again, so 102 shows end with 100, 1, 2. The previous id
// follows across the wrap: the record with the second id 1 remembers 100.
TEST_F(MessageBoxTest, IdsRunOneToHundredAndAgain) {
  std::vector<int> ids;
  std::vector<MessageBoxDataPtr> records;
  for (int i = 0; i < 102; ++i) {
    auto r = Record(Type::Button_OK);
    GameLib::ShowMessageBox(r);
    ids.push_back(r->iCurrentID);
    records.push_back(r);
  }
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[99], 100);
  EXPECT_EQ(ids[100], 1);
  EXPECT_EQ(ids[101], 2);
  // However many records are shown, one stays in the table, the newest.
  EXPECT_EQ(GameValue::Get().table_MessageBoxData.size(), 1u);
  // Across the wrap each newcomer still retires the record it displaced.
  EXPECT_EQ(records[99]->iCurrentID, -1);
  EXPECT_EQ(records[100]->iCurrentID, -1);
  EXPECT_EQ(records[100]->iPervID, 100);
  EXPECT_EQ(records[101]->iPervID, 1);
  EXPECT_EQ(GameValue::Get().table_MessageBoxData.at(2), records[101]);
  // The same record shown again moves to its new id and stays live.
  auto last = Box();
  // This copies the pointer instead of referring into the table, because the entry under id 2 goes
  // during the next call.
  auto again = GameValue::Get().table_MessageBoxData.begin()->second;
  GameLib::ShowMessageBox(again);
  // Here the previous and the new record are the same object, so retiring the old one must not
  // leave the new one at -1. It moves from id 2 to 3.
  EXPECT_EQ(again->iCurrentID, 3);
  EXPECT_EQ(GameValue::Get().table_MessageBoxData.size(), 1u);
  EXPECT_EQ(Box(), last);
}

// Each button passes its own parameter to its own callback, and a tap on the blank area counts as
// the X. The notes without " open" show that the box is already closed when the callback runs. The
// exception is a right click with isQuitAfterClick_right false, which keeps the box and its
// record.
TEST_F(MessageBoxTest, ClicksCloseAndCallBackWithTheirParameter) {
  struct Case {
    int button;
    std::optional<bool> quitAfterRight;  // unset counts as true
    bool stillOpen;
    std::string note;
  } cases[] = {
      {kLeft, true, false, "left(L)"},        {kRight, true, false, "right(R)"},
      {kRight, false, true, "right(R) open"}, {kRight, std::nullopt, false, "right(R)"},
      {kMiddle, true, false, "middle(M)"},    {kClose, true, false, "x(X)"},
      {kBlank, true, false, "x(X)"},
  };
  for (auto& c : cases) {
    notes.clear();
    auto r = Record(Type::Button_YESNO_Close);
    r->callback_Left = Note("left");
    r->callback_Right = Note("right");
    r->callback_X = Note("x");
    r->param_Left = "L";
    r->param_Right = "R";
    r->param_X = "X";
    r->isQuitAfterClick_right = c.quitAfterRight;
    // The yes/no layout hides the middle button, and a hidden control takes no click, so this case
    // changes to a type that shows it.
    if (c.button == kMiddle) {
      r->type = static_cast<int>(Type::Button_OK_Close);
      r->callback_Middle = Note("middle");
      r->param_Middle = "M";
    }
    GameLib::ShowMessageBox(r);
    ASSERT_TRUE(views.Click("View_MessageBox", c.button)) << c.button;
    EXPECT_EQ(views.IsOpen("View_MessageBox"), c.stillOpen) << c.button;
    EXPECT_EQ(notes, std::vector<std::string>{c.note}) << c.button;
    // The record stays in the table exactly as long as its box stays open.
    EXPECT_EQ(GameValue::Get().table_MessageBoxData.count(r->iCurrentID), c.stillOpen ? 1u : 0u);
    // Needed for the case that leaves its box open, so that the next one starts without it.
    views.ReleaseAllViewExclude({});
  }
}

// For the X and for a tap outside, callback_X decides whether they close the box at all, even when
// the layout shows the X. The middle button differs: it closes the box with or without a callback.
TEST_F(MessageBoxTest, WithoutAnXCallbackNeitherXNorATapOutsideCloses) {
  auto r = Record(Type::Button_OK_Close);
  GameLib::ShowMessageBox(r);
  EXPECT_FALSE(Obj(Idx::kHint).activeSelf());  // no X callback: no hint
  views.Click("View_MessageBox", kClose);
  views.Click("View_MessageBox", kBlank);
  EXPECT_TRUE(views.IsOpen("View_MessageBox"));
  views.Click("View_MessageBox", kMiddle);  // no callback: simply closes
  EXPECT_FALSE(views.IsOpen("View_MessageBox"));
}

TEST_F(MessageBoxTest, LabelsSpacingAndResourceRow) {
  auto a = Record(Type::Button_YESNO);
  // The length is counted in bytes, and each of these characters takes three in UTF-8, so two
  // characters make 6 and three make 9.
  a->labelText_Left = "确定";     // six bytes: keeps the view's spacing
  a->labelText_Right = "不同意";  // nine bytes: spacing 0
  GameLib::ShowMessageBox(a);
  EXPECT_EQ(Label(Idx::kLeftLabel).text, "确定");
  EXPECT_EQ(Label(Idx::kLeftLabel).spacingX, 1);
  EXPECT_EQ(Label(Idx::kRightLabel).spacingX, 0);
  EXPECT_FALSE(Obj(Idx::kResource).activeSelf());

  auto b = Record(Type::Button_YESNO);
  // The box is refilled in place, so a label left empty here shows what the first record wrote.
  b->labelText_Left = "";  // empty: the previous text stays
  b->sprite_Right = "btn_red";
  b->isResource = "true";
  b->iResourceNum = 5;
  b->iResourceLable = "钻石";
  b->iFontSize_Info = 28;
  b->LablePivot = "Left";
  GameValue::Get();
  // The icon is looked up by resource type: type 7 finds this item and takes its sprite name.
  GameData::Get().Data_Item[7] = {"icon_diamond"};
  b->iResourceType = 7;
  GameLib::ShowMessageBox(b);
  EXPECT_EQ(Label(Idx::kLeftLabel).text, "确定");
  EXPECT_EQ(Obj(Idx::kRightSprite).GetComponent<host::UISprite>()->spriteName, "btn_red");
  EXPECT_TRUE(Obj(Idx::kResource).activeSelf());
  // The amount gets an "x" in front, so 5 is shown as "x5".
  EXPECT_EQ(Label(Idx::kResourceNum).text, "x5");
  EXPECT_EQ(Label(Idx::kResourceLable).text, "钻石");
  EXPECT_EQ(Obj(Idx::kResourceIcon).GetComponent<host::UISprite>()->spriteName, "icon_diamond");
  EXPECT_EQ(Label(Idx::kInfo).fontSize, 28);
  EXPECT_EQ(Label(Idx::kInfo).pivot, host::Pivot::Left);
  // The table was laid out once for each of the two shows.
  EXPECT_EQ(Obj(Idx::kTable).GetComponent<host::UITable>()->repositionCount, 2);
}

// Both kinds of box draw on the same ids and the same table. Opening the quit box therefore
// retires the message box's record, and refilling the message box retires the quit box's record in
// turn. Retiring touches the record only: both views stay open and keep working.
TEST_F(MessageBoxTest, QuitBoxOverAMessageBoxRetiresItsRecordButLeavesItUsable) {
  auto a = Record(Type::Button_YESNO);
  a->callback_Left = Note("left");
  GameLib::ShowMessageBox(a);
  auto box = Box();

  auto q = Record(Type::Button_YESNO, "提示", "是否退出游戏？");
  q->callback_Left = Note("quit");
  q->callback_Right = [](const host::Value&) {};
  q->callback_X = q->callback_Right;
  GameLib::ShowMessageBoxEsc(q);
  EXPECT_TRUE(GameValue::Get().IsHaveEsc);
  EXPECT_EQ(a->iCurrentID, -1);
  // The quit record got id 2 and remembers 1, the id the message box's record had before it went
  // to -1.
  EXPECT_EQ(q->iPervID, 1);
  EXPECT_TRUE(views.IsOpen("View_MessageBox"));

  auto c = Record(Type::Button_OK, "三");
  GameLib::ShowMessageBox(c);  // refills the message box, the quit box stays
  EXPECT_EQ(Box(), box);
  EXPECT_EQ(Label(Idx::kTitle).text, "三");
  EXPECT_EQ(q->iCurrentID, -1);
  EXPECT_TRUE(views.IsOpen("View_MessageBoxEsc"));

  EXPECT_TRUE(views.Click("View_MessageBoxEsc", kBlank));  // a tap outside closes it like "cancel"
  EXPECT_FALSE(views.IsOpen("View_MessageBoxEsc"));
  // The flag follows the quit box itself, not its record, which was already retired when the box
  // closed.
  EXPECT_FALSE(GameValue::Get().IsHaveEsc);
  // Neither left callback ran: the tap outside did not count as agreeing to quit.
  EXPECT_TRUE(notes.empty());
  EXPECT_TRUE(views.IsOpen("View_MessageBox"));
}

// The callback shows a second record while the first box is still animating out. The end of that
// exit must not close the view or drop the new record, although both records use the same view.
TEST_F(MessageBoxTest, ARecordShownDuringTheExitAnimationIsNotLost) {
  auto next = Record(Type::Button_OK, "下一个");
  auto first = Record(Type::Button_YESNO, "第一个");
  first->isPlayQuitAnimation = true;
  first->callback_Left = [next](const host::Value&) { GameLib::ShowMessageBox(next); };
  GameLib::ShowMessageBox(first);
  host.Advance(1);  // entry animation done
  ASSERT_TRUE(views.Click("View_MessageBox", kLeft));
  host.Advance(2);  // the first box's exit has long ended
  ASSERT_TRUE(views.IsOpen("View_MessageBox"));
  EXPECT_EQ(Label(Idx::kTitle).text, "下一个");
  // A retired record would have -1 here.
  EXPECT_GT(next->iCurrentID, 0);
  EXPECT_EQ(GameValue::Get().table_MessageBoxData.at(next->iCurrentID), next);
  // This record keeps the default flag, so the click closes the box at once, without an exit
  // animation or a clock advance.
  EXPECT_TRUE(views.Click("View_MessageBox", kMiddle));
  EXPECT_FALSE(views.IsOpen("View_MessageBox"));
}

// During the exit the box is still open but takes no more input: a second click is refused and
// ReleaseMessageBox does nothing. The view and its record go together when the animation ends.
TEST_F(MessageBoxTest, ExitAnimationLocksTheBoxUntilItEnds) {
  auto r = Record(Type::Button_YESNO);
  // Unset is not the same as the default made by Record, which closes without an animation.
  r->isPlayQuitAnimation = std::nullopt;  // a record without the flag animates
  r->callback_Right = Note("right");
  GameLib::ShowMessageBox(r);
  host.Advance(1);
  auto& anim = *Obj(Idx::kAnimation).GetComponent<host::ViewAnimation>();
  EXPECT_EQ(anim.animationType, "MoveOut");
  views.Click("View_MessageBox", kRight);
  // The parentheses are empty because no param_Right was set.
  EXPECT_EQ(notes, std::vector<std::string>{"right() open"});  // it runs while the box animates out
  EXPECT_FALSE(views.Click("View_MessageBox", kLeft));         // controls are off while it closes
  GameLib::ReleaseMessageBox();                                // ignored during the exit
  EXPECT_TRUE(views.IsOpen("View_MessageBox"));
  EXPECT_EQ(anim.lastPlayedType, "MoveOut");
  host.Advance(1);
  EXPECT_FALSE(views.IsOpen("View_MessageBox"));
  EXPECT_TRUE(GameValue::Get().table_MessageBoxData.empty());
}

// Releasing from code skips the exit animation even when the record asks for one, so the box is
// gone without a clock advance.
TEST_F(MessageBoxTest, ReleaseMessageBoxClosesAnOpenBoxAtOnce) {
  GameLib::ReleaseMessageBox();  // none open: nothing
  auto r = Record(Type::Button_OK);
  r->isPlayQuitAnimation = true;
  GameLib::ShowMessageBox(r);
  GameLib::ReleaseMessageBox();
  EXPECT_FALSE(views.IsOpen("View_MessageBox"));
  EXPECT_TRUE(GameValue::Get().table_MessageBoxData.empty());
}

// One toast exists at a time: showing the second releases the first, and GameValue keeps the
// handle of the current one. The handle is cleared both when the time runs out and when the player
// taps.
TEST_F(MessageBoxTest, ToastShowsForItsTimeOneAtATime) {
  auto first = GameLib::ShowSMessageBox("一", 2);
  auto second = GameLib::ShowSMessageBox("二", 2, true);
  EXPECT_TRUE(first->released());
  EXPECT_EQ(GameValue::Get().script_bll_sMessageBox, second);
  auto& label = *second->listObject()[0]->GetComponent<host::UILabel>();
  EXPECT_EQ(label.text, "二");
  EXPECT_TRUE(second->listObject()[1]->activeSelf());  // the collider blocks taps under it
  // The toast is set to 2 seconds, so it is checked just before, at 1.9, and just after, at 2.1.
  host.Advance(1.9);
  EXPECT_TRUE(views.IsOpen("View_SMessageBox"));
  host.Advance(0.2);
  EXPECT_FALSE(views.IsOpen("View_SMessageBox"));
  EXPECT_EQ(GameValue::Get().script_bll_sMessageBox, nullptr);

  GameLib::ShowSMessageBox("三");
  // Without the third argument the collider stays off, yet the toast itself can still be tapped.
  EXPECT_FALSE(GameValue::Get().script_bll_sMessageBox->listObject()[1]->activeSelf());
  EXPECT_TRUE(views.Click("View_SMessageBox", 1));  // a tap closes it at once
  EXPECT_EQ(GameValue::Get().script_bll_sMessageBox, nullptr);
  GameLib::SMessageBox_Release();  // none: nothing
  // Runs the clock with no toast open, so that a delay of up to two seconds left by the tapped
  // toast would come due and has to do no harm.
  host.Advance(2);
}

}  // namespace
}  // namespace paddock::test
