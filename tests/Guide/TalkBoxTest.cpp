/*
 * Opens the guide's dialogue box on rows written straight into the talk table and checks its
 * drawing, typing, voices and closing. The layout picks one of two role panels, with or without a
 * picture, and the parts are then read by their position in that panel's collector. A speed above
 * zero types the text and holds the close button back until the end or a skip. Closing runs the
 * callback, which the fixture counts.
 */
#include "Guide/GuideFixture.h"
#include "Other/ManagerSoundBLL.h"
#include "host/Ui.h"

namespace paddock::test {
namespace {

class TalkBoxTest : public GuideTest {
 protected:
  GuideTalkInfoBLL* Box() { return GameLib::FindScreen<GuideTalkInfoBLL>("View_GuideTalkInfo"); }
  // Needs an open box, because Box() gives null once the view is closed.
  const GuideTalkInfoModel& B() { return Box()->state(); }
  host::GameObject* Part(host::GameObject* panel, size_t i) {
    return panel->GetOrCreate<host::ObjectCollector>()->At(i);
  }
  host::UILabel* Label(host::GameObject* panel, size_t i) {
    return Part(panel, i)->GetOrCreate<host::UILabel>();
  }
  size_t Voices() { return ManagerSoundBLL::State().table_VoiceEffect_main.size(); }
  void Row(int64_t index, GuideTalkRow row) {
    GuideTalkData::Get().Data_guidetalk_info[index] = std::move(row);
  }
  int closed = 0;
  void OpenBox(int64_t index, int64_t display) {
    GameLib::Show_GuideTalkInfo(index, display, [this] { ++closed; });
  }
};

TEST_F(TalkBoxTest, LayoutsDisplayTypesSpeedsAndVoices) {
  struct Case {
    int64_t layout, display, speed, voiceType;
    bool secondPanel, picture;
  };
  // Odd layouts use the first panel and even ones the second; layouts 1 and 2 have the picture.
  // Part 2 is the label beside a picture, part 6 the one without.
  for (Case c : {Case{1, 1, 0, 0, false, true}, Case{2, 1, 10, 1, true, true}, Case{3, 2, 0, 2, false, false},
                 Case{4, 0, 10, 2, true, false}}) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " display " << c.display << " speed "
                                    << c.speed << " voice " << c.voiceType);
    closed = 0;
    Row(1, GuideTalkRow{c.layout, "npc_girl", "欢迎来到车库", c.speed, c.voiceType, "Guide_Voice_01",
                        "Sound_Guide"});
    OpenBox(1, c.display);
    ASSERT_TRUE(Box());
    host::GameObject* panel = c.secondPanel ? B().Role2 : B().Role1;
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Part(panel, 3)->activeSelf(), c.display == 1);
    EXPECT_TRUE(Part(panel, c.picture ? 7 : 5)->activeSelf());
    if (c.picture) {
      EXPECT_EQ(Part(panel, 0)->GetOrCreate<host::UISprite>()->spriteName, "npc_girl");
    }
    host::UILabel* label = Label(panel, c.picture ? 2 : 6);
    EXPECT_EQ(Voices(), c.voiceType > 0 ? 1u : 0u);
    const bool typed = c.speed > 0;
    EXPECT_EQ(label->text.empty(), typed) << label->text;
    EXPECT_EQ(B().obj_Btn_Close->activeSelf(), !typed);
    EXPECT_EQ(B().obj_Btn_Collider->activeSelf(), typed);
    EXPECT_EQ(Part(panel, 4)->activeSelf(), !typed);
    host.Advance(0.15);
    if (typed) {
      ASSERT_TRUE(Click("View_GuideTalkInfo", GuideTalkInfoBLL::Skip));
      EXPECT_EQ(label->text, "欢迎来到车库");
      EXPECT_TRUE(B().obj_Btn_Close->activeSelf());
      EXPECT_FALSE(B().obj_Btn_Collider->activeSelf());
      EXPECT_TRUE(Part(panel, 4)->activeSelf());
    }
    ASSERT_TRUE(Click("View_GuideTalkInfo", GuideTalkInfoBLL::Close));
    EXPECT_FALSE(Box());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Voices(), c.voiceType == 1 ? 1u : 0u) << "only type 2 stops the voices";
    // Voice type 1 plays on after the close, so without this the third case would count two voices
    // instead of one.
    ManagerSoundBLL::VoiceEffect_RemoveAll();
  }
}

TEST_F(TalkBoxTest, TapsAreTakenFromATenthOfASecond) {
  // Speed 0 raises the close button at once, so the refusal at 0.05 s can come only from the time
  // guard.
  Row(1, GuideTalkRow{1, "", "好", 0, 0, "", ""});
  OpenBox(1, 0);
  host.Advance(0.05);
  EXPECT_FALSE(Click("View_GuideTalkInfo", GuideTalkInfoBLL::Close));
  EXPECT_TRUE(Box());
  host.Advance(0.06);
  EXPECT_TRUE(Click("View_GuideTalkInfo", GuideTalkInfoBLL::Close));
  EXPECT_EQ(closed, 1);
}

TEST_F(TalkBoxTest, BadIndexClosesWithoutCallbackAMissingRowStaysEmptyAndCallsBack) {
  OpenBox(0, 1);
  EXPECT_FALSE(Box());
  EXPECT_FALSE(GameValue::Get().bll_talk);
  // Leaves time for a late callback before checking that index 0 made none.
  host.Advance(0.2);
  EXPECT_EQ(closed, 0);
  OpenBox(42, 1);
  ASSERT_TRUE(Box());
  EXPECT_TRUE(GameValue::Get().bll_talk);
  host.Advance(0.15);
  EXPECT_TRUE(Click("View_GuideTalkInfo", GuideTalkInfoBLL::Close));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(GameValue::Get().bll_talk);
}

TEST_F(TalkBoxTest, TheTextIsReadThroughTheTextTableAndTypedToItsEnd) {
  GameData::Get().Data_Text[77].strInfo = "欢迎来到车库";
  // The row's text is the number 77, which is looked up in the text table. With nobody skipping,
  // the typing has to reach its end by itself.
  Row(2, GuideTalkRow{3, "", "77", 20, 0, "", ""});
  OpenBox(2, 0);
  host::UILabel* label = Label(B().Role1, 6);
  host.Advance(5);
  EXPECT_EQ(label->text, "欢迎来到车库");
  EXPECT_TRUE(B().obj_Btn_Close->activeSelf()) << "the typewriter's end raises the close button";
}

}  // namespace
}  // namespace paddock::test
