/*
 * Checks PublicBaseLowHigh, which builds a low and a high layer under a screen and switches their
 * parts by type. The low type picks the back, its band and its picture, the view type affects the
 * band's position and the lines, and the high type picks one of three arcs. Make covers the
 * choices made while building, and SetBaseHighType changes the arc of a finished backdrop.
 * Pictures are registered under one shared owner key, so what is found there depends on the last
 * low type applied.
 */
#include <optional>

#include "Framework/Draw.h"
#include "Other/PublicBaseLowHigh.h"
#include "PopupsFixture.h"

namespace paddock::test {
namespace {

using Type = GameValue::BackFullType;

class BackdropTest : public PopupsTest {
 protected:
  // The fixture owns the screen and Make passes only a raw pointer, so the screen outlives each
  // backdrop built in a test body.
  void SetUp() override {
    PopupsTest::SetUp();
    screen = host::GameObject::Create("View_Screen");
    screen->setAutoCreate(true);
  }
  // An absent type is passed on as such, since the tests check what absence does. Without a
  // picture, a drawn back falls back to bg_loading_1.
  std::unique_ptr<PublicBaseLowHigh> Make(std::optional<Type> low, std::optional<Type> high,
                                          std::optional<Type> view = std::nullopt,
                                          std::optional<std::string> picture = std::nullopt) {
    return PublicBaseLowHigh::New(screen.get(), low, high, view, std::move(picture));
  }
  // Which arcs show: half, mirrored half, long.
  static std::string Arcs(const PublicBaseLowHigh& b) {
    // One letter per visible arc and a dash per hidden one: the long arc alone gives --L. A second
    // letter would reveal an arc that was not switched off.
    std::string s;
    s += b.objHalf->activeSelf() ? 'H' : '-';
    s += b.objMirrorHalf->activeSelf() ? 'M' : '-';
    s += b.objLong->activeSelf() ? 'L' : '-';
    return s;
  }

  host::GameObjectPtr screen;
};

TEST_F(BackdropTest, LayersAreBuiltUnderTheScreenAndNoLowTypeHidesBoth) {
  // An absent low type and None have the same effect: both layers stay inactive although LongArc
  // is asked for. Had the arc been applied, its fill would be 0, not 1.
  for (std::optional<Type> low : {std::optional<Type>(), std::optional<Type>(Type::None)}) {
    auto b = Make(low, Type::LongArc);
    EXPECT_EQ(b->objLow->parent(), screen.get());
    EXPECT_EQ(b->objLow->localPosition, (host::Vector3{-500, 0, 0}));
    EXPECT_EQ(b->objHigh->localPosition, (host::Vector3{500, 0, 0}));
    EXPECT_FALSE(b->objLow->activeSelf());
    EXPECT_FALSE(b->objHigh->activeSelf());
    EXPECT_EQ(b->assistLong->fillAmount, 1);  // the high type was not looked at
  }
}

TEST_F(BackdropTest, LowTypesChooseBackBandAndPicture) {
  struct Case {
    Type low;
    std::optional<std::string> picture;
    bool tiled, oblique, mirror, back;
    const char* texture;
  };
  // ShowLow gives the same result as BackOblique. BackCross has to stay last: it draws nothing and
  // releases the pictures, and the check after the loop reads what the last row leaves. A drawn
  // type after it would register a picture again.
  const Case cases[] = {
      {Type::BackTiled, std::nullopt, true, false, false, true, "bg_loading_1"},
      {Type::BackTiled, "bg_loading_2", true, false, false, true, "bg_loading_2"},
      {Type::BackOblique, "back_ground_1", true, true, false, true, "back_ground_1"},
      {Type::ShowLow, std::nullopt, true, true, false, true, "bg_loading_1"},
      {Type::BackMirrorOblique, std::nullopt, true, false, true, true, "bg_loading_1"},
      {Type::BackCross, std::nullopt, false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.low)));
    auto b = Make(c.low, Type::HideHigh, std::nullopt, c.picture);
    EXPECT_TRUE(b->objLow->activeSelf());
    EXPECT_FALSE(b->objHigh->activeSelf());
    EXPECT_EQ(b->objBackTiled->activeSelf(), c.tiled);
    EXPECT_EQ(b->backOblique->activeSelf(), c.oblique);
    EXPECT_EQ(b->backMirrorOblique->activeSelf(), c.mirror);
    EXPECT_EQ(b->objBack->activeSelf(), c.back);
    EXPECT_EQ(b->textureBack->mainTexture, c.texture);
  }
  // A low type outside the drawn ones releases the pictures of the shared owner key.
  EXPECT_TRUE(GameFunction::OwnedBundles(PublicBaseLowHigh::kResKey).empty());
}

TEST_F(BackdropTest, ViewTypesMoveTheBandAndSwitchTheLines) {
  struct Case {
    std::optional<Type> view;
    double bandX;
    std::optional<bool> lines;  // none: as the prefab has it
  };
  for (Case c : {Case{Type::ViewPersonal, 204, std::nullopt}, Case{Type::ViewLines, 0, true},
                 Case{std::nullopt, 0, false}}) {
    SCOPED_TRACE(c.view ? std::string(Name(*c.view)) : "none");
    auto b = Make(Type::BackOblique, Type::HideHigh, c.view);
    EXPECT_EQ(b->backOblique->localPosition.x, c.bandX);
    // ViewPersonal only shifts the band and leaves the lines alone, so the fallback true is the
    // state they start with.
    EXPECT_EQ(b->objLines->activeSelf(), c.lines.value_or(true));
  }
}

TEST_F(BackdropTest, HighTypesShowOneArcFromAnEmptyFillAndRestartItsClip) {
  // HideLow hides the low layer but still lets the high type be applied, unlike None.
  auto b = Make(Type::HideLow, Type::LongArc);
  EXPECT_FALSE(b->objLow->activeSelf());
  EXPECT_TRUE(b->objHigh->activeSelf());
  EXPECT_EQ(Arcs(*b), "--L");
  EXPECT_EQ(b->assistLong->fillAmount, 0);

  // The clips are added after building, so played() lists just the restarts made by the rows
  // below.
  AddClip(*b->animHalf->gameObject, PublicBaseLowHigh::kClipHalf, 0.5);
  AddClip(*b->animMirrorHalf->gameObject, PublicBaseLowHigh::kClipMirrorHalf, 0.5);
  struct Case {
    std::optional<Type> high;
    const char* arcs;
    bool highShown;
  };
  // The rows run in order on one backdrop, each building on the one before. HideHigh and the low
  // type BackTiled change nothing, so the mirrored half stays. An absent type hides the root but
  // keeps the arc, and the last row switches the arc under the hidden root.
  const Case cases[] = {
      {Type::HalfArc, "H--", true},  {Type::HalfMirrorArc, "-M-", true},
      {Type::HideHigh, "-M-", true}, {Type::BackTiled, "-M-", true},
      {std::nullopt, "-M-", false},  {Type::HalfArc, "H--", false},  // the root stays as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.high ? std::string(Name(*c.high)) : "none");
    // Set to full before each call, so the 0 read after the loop has to come from the last row.
    b->assistHalf->fillAmount = 1;
    b->SetBaseHighType(c.high);
    EXPECT_EQ(Arcs(*b), c.arcs);
    EXPECT_EQ(b->objHigh->activeSelf(), c.highShown);
  }
  EXPECT_EQ(b->assistHalf->fillAmount, 0);
  // HalfArc stands in the first and the last row, hence two starts, and the mirrored half in one
  // row only.
  EXPECT_EQ(b->animHalf->played(),
            (std::vector<std::string>{PublicBaseLowHigh::kClipHalf, PublicBaseLowHigh::kClipHalf}));
  EXPECT_EQ(b->animMirrorHalf->played(), (std::vector<std::string>{PublicBaseLowHigh::kClipMirrorHalf}));
  b->ShowActived_High();
  EXPECT_TRUE(b->objHigh->activeSelf());
}

TEST_F(BackdropTest, CameraDepthsFillsAndClose) {
  auto b = Make(Type::BackTiled, Type::LongArc);
  b->objCameraLow->depth = 5;
  // The first argument is for the high camera, the second for the low one, and an absent one keeps
  // its depth: 5 survives this call and 42 the next.
  b->SetCameraDepth(42);
  EXPECT_EQ(b->objCameraHigh->depth, 42);
  EXPECT_EQ(b->objCameraLow->depth, 5);
  b->SetCameraDepth(std::nullopt, 7);
  EXPECT_EQ(b->objCameraHigh->depth, 42);
  EXPECT_EQ(b->objCameraLow->depth, 7);

  b->textureHalf->fillAmount = 0.5;
  b->assistMirrorHalf->fillAmount = 0.5;
  b->ResetFillAmount();
  EXPECT_EQ(b->textureHalf->fillAmount, 0);
  EXPECT_EQ(b->assistMirrorHalf->fillAmount, 0);

  b->HideActived();
  EXPECT_FALSE(b->objLow->activeSelf());
  b->ShowActived_Low();
  EXPECT_TRUE(b->objLow->activeSelf());

  // Close clears the backdrop's own pointers, so a copy is needed to look at the layer afterwards.
  host::GameObjectPtr low = b->objLow;
  b->Close();
  EXPECT_EQ(b->objLow, nullptr);
  EXPECT_EQ(b->assistLong, nullptr);
  EXPECT_EQ(low->parent(), screen.get());  // the layers go with the screen, not with Close
  EXPECT_FALSE(GameFunction::OwnedBundles(PublicBaseLowHigh::kResKey).empty());  // pictures stay registered
}

}  // namespace
}  // namespace paddock::test
