/*
 * Checks two announcement screens against the simulated client. The notice window cuts one
 * configured text at its blank lines and spreads the pieces over a left column, a title and a
 * list. The banner scrolls queued texts one after another and hides itself when none is left.
 * Three banner tests call DrawText by hand, one call per tick, so positions and tick counts come
 * out exact, while another lets the engine clock drive it. SetUp loads the banner and stores it in
 * GameValue before any text is sent. The last test covers the conversion of chat colour tags.
 */
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/GameFunction.h"
#include "Other/PublicChatData.h"
#include "PopupsFixture.h"
#include "View/Notice/NoticeBLL.h"
#include "View/NoticePublic/NoticePublicBLL.h"
#include "host/Tools.h"
#include "sim/SimPopups.h"

namespace paddock::test {
namespace {

class NoticeTest : public PopupsTest {
 protected:
  // Replaces the text in the simulated zone configuration. The tests call it before opening the
  // window, whose columns are already filled from that text when the opening call returns.
  void SetText(const std::string& text) {
    static_cast<sim::SimZoneConfig&>(host.Get<host::ZoneConfig>()).text = text;
  }
  sim::SimPopupTools& tools() { return static_cast<sim::SimPopupTools&>(host.Get<host::PopupTools>()); }
  NoticeBLL* notice() { return Screen<NoticeBLL>("View_Notice"); }
  // Gives each child as name=text in child order, so one comparison covers names, texts and order.
  std::vector<std::string> Children(host::GameObject* parent) {
    std::vector<std::string> out;
    for (auto& c : parent->children()) out.push_back(c->name() + "=" + c->GetOrCreate<host::UILabel>()->text);
    return out;
  }
};

TEST_F(NoticeTest, FiveContentsFillLeftColumnTitleAndList) {
  // Five pieces: the first goes left, the second is the title and the rest fill the list. The
  // single line break inside the fourth piece does not split it. Items are numbered by their place
  // in the whole text, so the list starts at item_3.
  SetText("左\n\n标题\n\n甲\n\n乙\n第二行\n\n丙");
  int calls = 0;
  GameFunction::NoticeWindow(nullptr, {}, [&] { ++calls; });
  ASSERT_NE(notice(), nullptr);
  const NoticeModel& m = *notice()->state();
  EXPECT_EQ(Children(m.Left_Table_obj), (std::vector<std::string>{"item_1=左"}));
  EXPECT_EQ(m.CenterTop_ObjLabel->text, "标题");
  EXPECT_EQ(Children(m.Table_obj), (std::vector<std::string>{"item_3=甲", "item_4=乙\n第二行", "item_5=丙"}));
  // The drag area is as high as the list's printed lines: 1 + 2 + 1 lines of 20.
  EXPECT_EQ(m.DragCollider->height, 80);
  EXPECT_EQ(m.Table->repositionCount, 1);
  // Labels are drawn in text order: the left column wraps, the title neither wraps nor fits its
  // height, and the three list entries fit their height without wrapping.
  std::vector<std::pair<bool, bool>> flags;
  for (auto& d : tools().drawn) flags.push_back({d.wrap, d.fitHeight});
  EXPECT_EQ(flags, (std::vector<std::pair<bool, bool>>{
                       {true, false}, {false, false}, {false, true}, {false, true}, {false, true}}));
  EXPECT_EQ(m.assistHalfArc_Notice->fillAmount, 0);
  EXPECT_TRUE(m.objHalfNotice->activeSelf());

  // The callback given to NoticeWindow runs once, on closing.
  EXPECT_TRUE(Click("View_Notice", NoticeBLL::close));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Open("View_Notice"));
}

TEST_F(NoticeTest, ShortAndEmptyAnnouncements) {
  struct Case {
    const char* text;
    size_t left, list;
  };
  // One piece fills the left column only; without a second and third piece the title stays empty
  // and the list has no children. An empty text creates no item at all, rather than one blank
  // item.
  for (Case c : {Case{"只有一段", 1, 0}, Case{"", 0, 0}}) {
    SCOPED_TRACE(c.text);
    SetText(c.text);
    GameLib::LoadView("View_Notice");  // no parameters: nothing to hand back
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->state()->Left_Table_obj->children().size(), c.left);
    EXPECT_EQ(notice()->state()->Table_obj->children().size(), c.list);
    EXPECT_EQ(notice()->state()->CenterTop_ObjLabel->text, "");
    EXPECT_TRUE(Click("View_Notice", NoticeBLL::close));
    EXPECT_FALSE(Open("View_Notice"));
  }
}

class BannerTest : public PopupsTest {
 protected:
  // The banner starts inactive, so shown() turning true proves that a text brought it up. label()
  // reads through banner, so the screen has to be found before the spacing can be set.
  void SetUp() override {
    PopupsTest::SetUp();
    auto view = GameLib::LoadView("View_NoticePublic");
    GameValue::Get().TableStaticBLL.NoticePublic = view;
    view->gameObject()->SetActive(false);  // created hidden at start-up
    banner = Screen<NoticePublicBLL>("View_NoticePublic");
    ASSERT_NE(banner, nullptr);
    // 20-unit glyphs without spacing: a text of n characters prints 20n wide.
    label()->spacingX = 0;
  }
  host::UILabel* label() { return banner->state()->label; }
  bool shown() { return views().FindView("View_NoticePublic")->gameObject()->activeSelf(); }
  // Ticks until the text on show changes over; the x of each moving tick.
  std::vector<double> Run() {
    // Positions are collected only while the state is Moving. The extra call afterwards swaps in
    // the next text or goes idle, so on return the label already holds the next text, if there is
    // one.
    std::vector<double> xs;
    while (banner->state()->iState == NoticePublicModel::Moving) {
      banner->DrawText();
      xs.push_back(label()->gameObject->localPosition.x);
    }
    banner->DrawText();  // the change-over
    return xs;
  }

  NoticePublicBLL* banner = nullptr;
};

TEST_F(BannerTest, ATextOfWidth100MovesFor129TicksThenChangesOver) {
  // Each tick moves the text 6 units: 325 - 128 * 6 = -443, which gives 129 positions with both
  // ends counted. The change-over is the 130th call and is not in xs.
  GameFunction::ShowHideNoticePublic(true, "abcde");
  EXPECT_TRUE(shown());
  EXPECT_EQ(banner->state()->textWidth, 100);
  std::vector<double> xs = Run();
  ASSERT_EQ(xs.size(), 129u);
  EXPECT_EQ(xs.front(), 325);
  EXPECT_EQ(xs.back(), -443);
  EXPECT_EQ(banner->state()->iState, NoticePublicModel::Idle);
  EXPECT_EQ(label()->text, "");
  EXPECT_FALSE(banner->state()->isRun);
  EXPECT_FALSE(shown());
}

TEST_F(BannerTest, QueuedTextsScrollInOrderEachFromTheStart) {
  GameFunction::ShowHideNoticePublic(true, "one");
  GameFunction::ShowHideNoticePublic(true, "two");
  // One tick by hand puts "one" in motion before "three" is queued. Its starting x has to be taken
  // here.
  banner->DrawText();
  std::vector<double> starts{label()->gameObject->localPosition.x};
  GameFunction::ShowHideNoticePublic(true, "three");  // arrives while "one" moves
  std::vector<std::string> order;
  while (banner->state()->iState != NoticePublicModel::Idle) {
    order.push_back(label()->text);
    std::vector<double> xs = Run();
    // For "one" the front of xs is already its second tick, so only the later texts add their
    // start from here.
    if (order.size() > 1) starts.push_back(xs.front());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(starts, (std::vector<double>{325, 325, 325}));
  EXPECT_FALSE(shown());
}

TEST_F(BannerTest, DuringARaceNewTextsAreDroppedAndTheRunningQueueFinishes) {
  GameFunction::ShowHideNoticePublic(true, "before");
  GameFunction::ShowHideNoticePublic(true, "queued");
  GameData::Get().ViewCurrent = GameData::ViewType::Gaming;
  GameFunction::ShowHideNoticePublic(true, "in race");
  // The count stays at 2: the text on show keeps its place in the queue, and "in race" was not
  // added.
  EXPECT_EQ(banner->state()->tableNoticeText.size(), 2u);
  std::vector<std::string> order;
  while (banner->state()->iState != NoticePublicModel::Idle) {
    order.push_back(label()->text);
    Run();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"before", "queued"}));

  // With the queue empty, a new text during the race does not even start the banner.
  GameFunction::ShowHideNoticePublic(true, "still racing");
  EXPECT_EQ(banner->state()->iState, NoticePublicModel::Idle);
  EXPECT_FALSE(shown());
}

TEST_F(BannerTest, TheTickerRunsOnRealTimeAndStopsWhenIdleOrReleased) {
  host.setTimeScale(0);
  GameFunction::ShowHideNoticePublic(true, "ab");  // 40 wide: 119 moving ticks, then the change-over
  // This text is 60 units narrower than the 100 of the first test, which saves 10 steps of 6: 119
  // ticks instead of 129, plus the change-over. These 120 ticks are not finished after 5.9 seconds
  // and are by 9.9, although scaled time stands still.
  host.Advance(5.9);
  EXPECT_EQ(banner->state()->iState, NoticePublicModel::Moving);
  host.Advance(4.0);
  EXPECT_EQ(banner->state()->iState, NoticePublicModel::Idle);
  EXPECT_FALSE(shown());

  GameFunction::ShowHideNoticePublic(true, "late");
  int64_t key = banner->state()->keyTimeSecond.key();
  ASSERT_GT(key, 0);
  host.Advance(0.5);
  // The label object and the tools are held outside the banner, because label() cannot be used
  // once the view is released. The unchanged x then shows that no further tick moved the text.
  host::GameObjectPtr labelObject = label()->gameObject->self();
  double x = labelObject->localPosition.x;
  auto* tools = &host.Get<host::ScriptTools>();
  EXPECT_GT(tools->Counter_GetTakenTime(key), 0);
  GameLib::ReleaseView(views().FindView("View_NoticePublic"));
  host.Advance(1.0);
  EXPECT_EQ(tools->Counter_GetTakenTime(key), 0);  // the ticker went with the banner
  EXPECT_EQ(labelObject->localPosition.x, x);
}

TEST_F(BannerTest, SystemChatMessagesReachTheBannerWithTheirMarkup) {
  GameFunction::LoadOnceAfterLogin();  // registers the chat receiver
  // The text reaches the label with its colour tags turned into label markup and a coloured 系统
  // (system) prefix in front.
  auto p = host::NetPacket::New();
  p->SetField(FieldName::Chat_SystemMsg_msg, "<ColorStart:ff0000>冠军<ColorEnd:0>诞生");
  server().Push(Protocal::Main_Chat, Protocal::CHAT_SystemMsgBack, p);
  Settle(0.1);
  EXPECT_TRUE(shown());
  EXPECT_EQ(label()->text, "[fff831]系统[-]:[ff0000]冠军[-]诞生");
}

TEST(ChatMarkup, ServerColourTagsBecomeLabelMarkup) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A start tag becomes its colour in square brackets and the end tag becomes [-], pair by pair. A
  // start tag without an end tag stays as it is, which avoids leaving a colour open, and a lone >
  // is no tag.
  for (Case c : {Case{"<ColorStart:ff0000>a<ColorEnd:0>b", "[ff0000]a[-]b"},
                 Case{"x<ColorStart:00ff00>y<ColorEnd:0><ColorStart:0000ff>z<ColorEnd:0>",
                      "x[00ff00]y[-][0000ff]z[-]"},
                 Case{"<ColorStart:ff0000>no end tag", "<ColorStart:ff0000>no end tag"},
                 Case{"plain > text", "plain > text"}, Case{"", ""}}) {
    EXPECT_EQ(PublicChatData::ToLabelMarkup(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace paddock::test
