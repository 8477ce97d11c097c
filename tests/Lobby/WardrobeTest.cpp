// The wardrobe over the home room, in both variants: the start tab, the lists by tab and
// dress sub type with their expired items, taps that put on and take off, the detail panel
// and its Use, the use replies, the equip replies, the sex change and its refusal, the action
// preview, the driver's 3D view and height, and the way back to the room. A male own player;
// the stand-in server holds the bag (sim/Server/Rewards.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Lobby/LobbyFixture.h"
#include "Tools/SLoadingTools.h"
#include "View/BackPack/BackPackBLL.h"
#include "View/Home/HomeBLL.h"
#include "host/Engine.h"
#include "sim/Server/Login.h"
#include "sim/Server/Rewards.h"
#include "sim/SimAnalytics.h"
#include "sim/SimHome.h"
#include "sim/SimSceneLoader.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using B = BackPackBLL::Button;
using WM = LBackPackModel;

// OpenWardrobe compares its argument with this name to choose the home button: equal presses
// type_Main_BackPack, anything else presses type_Main_BackPack2.
constexpr const char* kHomeView = "View_BackPack_Home";
constexpr const char* kPropView = "View_BackPack_Prop";

// The helpers W, S and Press go by view_, so they speak of the variant OpenWardrobe opened last.
// S() dereferences the screen it finds, so it may be used only while that screen is open.
class WardrobeTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // The sex is set twice, here in the client's player record and below in the login server's
    // state, so that both sides agree before EnterHub runs.
    auto& me = *host.Get<host::GlobalData>().playerInfo;
    me.Sex = host::SexMale;
    me.PlayerClothes = host::GlobalDefines::DefaultMalePicPathArray();
    me.Glamour = 30;  // the worn top's
    server().State<sim::LoginServer>().sex = host::SexMale;
  }
  sim::RewardServer& St() { return server().State<sim::RewardServer>(); }
  // Walks the real way in: hub, home room, then the room's wardrobe button. A failed ASSERT here
  // leaves only this helper, so the calling test goes on. view_ changes at once, which is why a
  // test closes one variant before it opens the other.
  void OpenWardrobe(const char* view = kHomeView) {
    view_ = view;
    // Taken before the walk starts, so Event() also sees what is logged on the way in but nothing
    // from an earlier opening in the same test.
    eventsFrom_ = Events().size();
    // The prefab and the scene are made known before Click_Home, which needs them to bring up the
    // room.
    sim::UseHomePrefab(host, 0.5);
    sim::SimSceneLoader::Of(host).DefineScene("Map_PDK_Home", sim::HomeScene(host, {0.5}));
    EnterHub();
    Hub()->Click_Home();
    host.Advance(2);
    ASSERT_TRUE(views().Click("View_Home", std::string(view) == kHomeView ? HomeModel::type_Main_BackPack
                                                                          : HomeModel::type_Main_BackPack2));
    host.Advance(0.5);
    ASSERT_TRUE(W());
  }
  BackPackBLL* W() { return GameLib::FindScreen<BackPackBLL>(view_); }
  const WM& S() { return *W()->state(); }
  // Looks first among the tabs and sub type buttons, since several of these can share one id and
  // differ only in paramString: type_Main_DressType with "4" or "1", for example. An empty param
  // matches the first control with the id. Other buttons go through the screen by id alone.
  bool Press(int id, const std::string& param = "") {
    for (host::GameObject* o : Controls())
      if (auto* c = o->GetComponent<host::ScriptFramework_Controller>();
          c && c->paramInt == id && (param.empty() || c->paramString == param))
        return views().ClickObject(*o);
    return views().Click(view_, id);
  }
  std::vector<host::GameObject*> Controls() {
    std::vector<host::GameObject*> out(S().tabs.begin(), S().tabs.end());
    out.insert(out.end(), S().subTypes.begin(), S().subTypes.end());
    return out;
  }
  // Returns false for an index past the end. RowOf gives rows.size() for a template that is not
  // listed, so TapRow(RowOf(x)) fails its assertion instead of reading outside the rows.
  bool TapRow(size_t i) { return i < S().rows.size() && views().ClickObject(*S().rows[i].row); }
  std::vector<int64_t> Listed() {
    std::vector<int64_t> out;
    for (const auto& r : S().rows) out.push_back(r.item.BagItem_itemTemplateId);
    return out;
  }
  // With several rows of one template, the first one wins.
  size_t RowOf(int64_t templateId) {
    for (size_t i = 0; i < S().rows.size(); ++i)
      if (S().rows[i].item.BagItem_itemTemplateId == templateId) return i;
    return S().rows.size();
  }
  const sim::ServerRequest* Last(int main, int sub) { return server().Last(main, sub); }
  // -2 means that no such request was sent, while -1 is the fallback handed to asInt, so a failed
  // comparison shows which of the two happened.
  int64_t Field(const sim::ServerRequest* r, std::string_view f) {
    return r ? r->packet->GetField(f).asInt(-1) : -2;
  }
  host::GameObject& Stand() { return *S().objStand.get(); }
  // Looked up afresh at each call and not kept, because a redress or a sex change can replace the
  // driver. Null when there is no animation root or it carries no Animation.
  host::Animation* Anim() {
    host::GameObject* root = S().AnimationRoot();
    return root ? root->GetComponent<host::Animation>() : nullptr;
  }
  // The static_cast checks nothing at run time: the test host has to register a SimAnalytics as
  // its DataAmbush service.
  const std::vector<std::string>& Events() {
    return static_cast<sim::SimAnalytics&>(host.Get<host::DataAmbush>()).events();
  }
  // Sent since the wardrobe last opened.
  bool Event(const std::string& e) {
    // Relies on the log only growing. Were it emptied after OpenWardrobe, begin() plus eventsFrom_
    // would point past the end.
    return std::find(Events().begin() + static_cast<std::ptrdiff_t>(eventsFrom_), Events().end(), e) !=
           Events().end();
  }
  // The driver model carries the preview clips of the sample actions.
  void GiveActionClips() {
    // The clips go onto the driver standing there now, so this has to run after the wardrobe is
    // open and before the tap that starts the preview.
    ASSERT_TRUE(Anim());
    for (const char* clip : {"Hall_Wave", "Race_Enter_Cool"}) Anim()->AddClip(clip, 2.0);
  }
  const char* view_ = kHomeView;
  size_t eventsFrom_ = 0;
};

TEST_F(WardrobeTest, TheVariantsStartOnTheirTabsAfterTheirDelays) {
  struct Case {
    const char* view;
    int tab;
    bool analytics;
    bool detailOpen;
  };
  for (const Case& c :
       {Case{kHomeView, WM::kDress, true, false}, Case{kPropView, WM::kProps, false, false}}) {
    SCOPED_TRACE(c.view);
    OpenWardrobe(c.view);
    EXPECT_EQ(S().Index_Main, c.tab);
    // The second pass must not find the first pass's event. It doesn't, because OpenWardrobe moves
    // eventsFrom_ forward before the props variant opens.
    EXPECT_EQ(Event("EnterHome_Cloakroom"), c.analytics);
    // Neither variant opens the detail panel at the start, not even the one that begins on the
    // props tab.
    EXPECT_EQ(ShownInScene(S().detailPanel), c.detailOpen);
    EXPECT_EQ(S().scrollView->name(), "Panel_ScrollViewGoods");
    EXPECT_EQ(S().glamourLabel->text, "30");
    // The first child of the button holds the switch picture; the male one is on because SetUp
    // made the player male.
    EXPECT_EQ(S().btnMale->children()[0]->GetComponent<host::UISprite>()->spriteName, "UI5_set_swich_on");
    ASSERT_TRUE(Press(B::type_Main_Close));
    host.Advance(1);
    EXPECT_FALSE(Open(c.view));
    EXPECT_TRUE(Open("View_Home"));
  }
}

TEST_F(WardrobeTest, TheDressVariantLeavesExpiredClothesOutAndThePropsVariantListsThem) {
  OpenWardrobe(kHomeView);
  // Male clothes: 2022 top (worn), 2032 bottom, 2042 shoes (run out), 2052 hair.
  EXPECT_EQ(Listed(), (std::vector<int64_t>{2022, 2032, 2052}));
  // Nothing is left to list under sub type 4 in this variant, so the empty hint has to take the
  // place of the rows.
  ASSERT_TRUE(Press(B::type_Main_DressType, "4"));
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(ShownInScene(S().emptyHint));
  ASSERT_TRUE(Press(B::type_Main_DressType, "1"));
  // Sub type 1 holds both the top and the bottom, so the filter is not one sub type to one kind of
  // garment.
  EXPECT_EQ(Listed(), (std::vector<int64_t>{2022, 2032}));
  // The label reads "permanent", for an item without an end date.
  EXPECT_EQ(Entry(S().rows[0].row.get(), WM::kLabel)->GetComponent<host::UILabel>()->text, "永久");
  EXPECT_TRUE(ShownInScene(Entry(S().rows[0].row.get(), WM::kWorn)));
  ASSERT_TRUE(Press(B::type_Main_Close));
  host.Advance(1);
  OpenWardrobe(kPropView);
  ASSERT_TRUE(Press(B::type_Main_Dress));
  EXPECT_EQ(Listed(), (std::vector<int64_t>{2022, 2032, 2042, 2052}));
  // By the order just checked, row 2 is 2042, the pair that has run out; its label says "expired".
  EXPECT_EQ(Entry(S().rows[2].row.get(), WM::kLabel)->GetComponent<host::UILabel>()->text, "已过期");
}

TEST_F(WardrobeTest, TheListScrollsFromSevenRows) {
  // Both sides of the threshold: six rows leave the scroll view disabled, seven enable it.
  for (auto [rows, scrolls] : {std::pair{6, false}, std::pair{7, true}}) {
    SCOPED_TRACE(rows);
    // The bag is refilled before the wardrobe opens, so the list is built from these items alone.
    St().bag.clear();
    // The copies share template 2052 and differ only in the number 20 + i. The row count asserted
    // below shows that equal templates are not merged into one row.
    for (int i = 0; i < rows; ++i)
      St().bag.push_back({2052, 1, 2, 2, 5, 20 + i, false, 0, 0, "PDK_male_hair_2052", false, 25, {}});
    OpenWardrobe(kHomeView);
    ASSERT_EQ(S().rows.size(), static_cast<size_t>(rows));
    EXPECT_EQ(S().scrollView->GetComponent<host::UIScrollView>()->enabled, scrolls);
    EXPECT_FALSE(ShownInScene(S().emptyHint));
    ASSERT_TRUE(Press(B::type_Main_Close));
    host.Advance(1);
  }
}

// A worn item is taken off by its types, an unworn one is put on by its place in the bag. Clothes
// travel with inventory type 2 and actions with 15: unworn 2032 sends place 2, worn 2022 sends
// main type 2 and sub type 2, and action 6002 sends place 11.
TEST_F(WardrobeTest, TapsPutOnOrTakeOffByKindAndWornWithTheirFields) {
  OpenWardrobe(kHomeView);
  struct Case {
    int tab;
    int64_t templateId;
    int sub;
    std::vector<std::pair<std::string_view, int64_t>> fields;
  };
  const Case cases[] = {
      {B::type_Main_Dress, 2032, P::INVENTORY_EquipItem, {{F::inventoryType, 2}, {F::place, 2}}},
      {B::type_Main_Dress,
       2022,
       P::INVENTORY_DeEquipItemByType,
       {{F::inventoryType, 2}, {F::inventoryItemMainType, 2}, {F::inventoryItemSubType, 2}}},
      {B::type_Main_Part,
       6001,
       P::INVENTORY_DeEquipItemByType,
       {{F::inventoryType, 15}, {F::inventoryItemMainType, 15}, {F::inventoryItemSubType, 1}}},
      {B::type_Main_Part, 6002, P::INVENTORY_EquipItem, {{F::inventoryType, 15}, {F::place, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateId);
    Press(c.tab);
    host.Advance(0.5);
    // Two of the cases send EquipItem, so the test counts from the number before the tap. Exactly
    // one more also rules out a doubled request.
    const int before = server().Count(P::MAIN_INVENTROY, c.sub);
    ASSERT_TRUE(TapRow(RowOf(c.templateId)));
    host.Advance(0.5);
    EXPECT_EQ(server().Count(P::MAIN_INVENTROY, c.sub), before + 1);
    // Last gives the newest request of this kind, which after the count check is the one this tap
    // sent.
    for (auto [f, v] : c.fields) EXPECT_EQ(Field(Last(P::MAIN_INVENTROY, c.sub), f), v) << f;
    EXPECT_FALSE(SLoadingTools::IsOpen()) << "no wait overlay";
  }
}

TEST_F(WardrobeTest, AnEquipReplyRedressesTheDriverAndKeepsTheRowsInOrder) {
  OpenWardrobe(kHomeView);
  // Copied before the tap, because the reply refreshes the list; an item that has just been put on
  // must not jump to another position.
  const std::vector<int64_t> before = Listed();
  ASSERT_TRUE(TapRow(RowOf(2052)));
  host.Advance(0.5);
  EXPECT_EQ(Listed(), before);
  // RowOf is asked again after the reply, so the check does not depend on the old row objects
  // still being there.
  EXPECT_TRUE(ShownInScene(Entry(S().rows[RowOf(2052)].row.get(), WM::kWorn)));
  EXPECT_TRUE(ShownInScene(Entry(S().rows[RowOf(2052)].row.get(), WM::kSelected)));
  auto& clothes = host.Get<host::GlobalData>().playerInfo->PlayerClothes;
  EXPECT_NE(std::find(clothes.begin(), clothes.end(), "PDK_male_hair_2052"), clothes.end());
  // The 30 from SetUp plus 25 for the hair.
  EXPECT_EQ(S().glamourLabel->text, "55");
  EXPECT_TRUE(Event("Home_CloakroomChangeClothes"));
}

// Follows one prop through its whole path: detail panel, Use request, reply with toast and item
// panel, and the tab opened again once that panel is closed.
TEST_F(WardrobeTest, PropsShowTheirDetailsAndUseRepliesToastAndReopenTheTab) {
  OpenWardrobe(kHomeView);
  ASSERT_TRUE(Press(B::type_Main_Props));
  EXPECT_FALSE(ShownInScene(S().btnEnter3D));
  EXPECT_FALSE(ShownInScene(S().roleStage)) << "the driver is not shown with the props";
  EXPECT_TRUE(ShownInScene(S().detailPanel)) << "the dress variant opens the first prop";
  // The line reads "quantity: 3"; the row count of 2 further down is this number less the one
  // used.
  EXPECT_EQ(Entry(S().detailPanel, WM::kDetailLine)->GetComponent<host::UILabel>()->text, "数量:3");
  ASSERT_TRUE(ShownInScene(S().btnUse));
  ASSERT_TRUE(views().ClickObject(*S().btnUse));
  host.Advance(0.5);
  // The request names the prop by its place in the bag, 7, and not by its template.
  EXPECT_EQ(Field(Last(P::MAIN_INVENTROY, P::INVENTORY_UseItem), F::place), 7);
  EXPECT_TRUE(Toasted("使用礼包成功"));
  ASSERT_TRUE(Open("View_TipsItem"));
  // The item panel is given three seconds before the click that closes it; the tab is opened again
  // after that.
  host.Advance(3);
  ASSERT_TRUE(views().Click("View_TipsItem", 1));
  host.Advance(0.5);
  EXPECT_EQ(S().Index_Main, WM::kProps);
  EXPECT_EQ(S().rows[0].item.BagItem_count, 2) << "the props list is made afresh";
  // A prop that opens into nothing.
  ASSERT_TRUE(TapRow(RowOf(1)));
  EXPECT_FALSE(ShownInScene(S().btnUse));
}

// The replies are pushed without a request before them, so the handlers are tested apart from the
// Use button. Code 0 brings the success toast and 5 the error toast, both with the client's own
// text; the server's rtMsg must not even reach the log.
TEST_F(WardrobeTest, UseRepliesByCode) {
  OpenWardrobe(kPropView);
  for (auto [code, text] : {std::pair{0, "使用礼包成功"}, std::pair{5, "使用礼包错误"}}) {
    auto p = host::NetPacket::New();
    p->SetFieldInt("rtCode", code);
    p->SetField("rtMsg", "server text");
    server().Push(P::MAIN_INVENTROY, P::INVENTORY_ResponseUseItem, p, 0);
    host.Advance(0.3);
    EXPECT_TRUE(Toasted(text));
  }
  EXPECT_FALSE(host.LogContains("server text"));
  // Unequal resolve lists give what both reach.
  auto r = host::NetPacket::New();
  // Three templates against two counts: 2 pairs with 5 and 3 with 6, while 1 has no count and
  // drops out. The panel must still open for the two pairs.
  r->SetField(F::vTemplateId, host::NetPacket::IntList({2, 3, 1}));
  r->SetField(F::vCount, host::NetPacket::IntList({5, 6}));
  server().Push(P::MAIN_INVENTROY, P::INVENTORY_ResponseResolve, r, 0);
  host.Advance(0.3);
  EXPECT_TRUE(Open("View_TipsItem"));
}

TEST_F(WardrobeTest, TheOwnSexSendsNothingAndAChangeRebuildsTheDriver) {
  OpenWardrobe(kHomeView);
  // The player is male already, so the press has to end without a request and without a wait
  // overlay that no reply would close.
  ASSERT_TRUE(Press(B::type_Main_Male));
  host.RunFrames(2);
  EXPECT_EQ(server().Count(P::MAIN_ACCOUNT, P::ACCOUNT_ChangeSex), 0);
  EXPECT_FALSE(SLoadingTools::IsOpen());
  ASSERT_TRUE(Press(B::type_Main_Female));
  // Checked before time moves on: the overlay is up while the request is still unanswered.
  EXPECT_TRUE(SLoadingTools::IsOpen());
  host.Advance(1);
  EXPECT_EQ(Field(Last(P::MAIN_ACCOUNT, P::ACCOUNT_ChangeSex), "sex"), 2);
  EXPECT_EQ(host.Get<host::GlobalData>().playerInfo->Sex, host::SexFemale);
  // The list follows the new sex: the male clothes are gone and the female ones are shown.
  EXPECT_EQ(Listed(), (std::vector<int64_t>{2021, 2031}));
  EXPECT_EQ(S().btnFemale->children()[0]->GetComponent<host::UISprite>()->spriteName, "UI5_set_swich_on");
  // The rebuilt driver has to stand at this angle.
  EXPECT_DOUBLE_EQ(Stand().localEulerAngles.y, 85);
  EXPECT_FALSE(SLoadingTools::IsOpen());
  EXPECT_TRUE(Event("ChangeSex"));
  // Asserted first, since front() on an empty list is undefined behaviour.
  ASSERT_FALSE(Stand().children().empty());
  EXPECT_NE(Stand().children().front()->name().find("female"), std::string::npos)
      << Stand().children().front()->name();
}

TEST_F(WardrobeTest, ARefusedSexChangeKeepsSexAndDriverAndEndsItsWait) {
  OpenWardrobe(kHomeView);
  // Set after the wardrobe is open and before the press, so it is the sex change that meets the
  // error.
  St().changeSexError = 402;
  // A raw pointer, kept to compare identity: the same object must still be there afterwards, not
  // an equal one built anew.
  host::GameObject* driver = Stand().children().front().get();
  ASSERT_TRUE(Press(B::type_Main_Female));
  host.Advance(1);
  EXPECT_TRUE(Toasted("性别修改失败"));
  EXPECT_FALSE(SLoadingTools::IsOpen());
  EXPECT_FALSE(W()->sexPending());
  EXPECT_EQ(host.Get<host::GlobalData>().playerInfo->Sex, host::SexMale);
  EXPECT_EQ(Stand().children().front().get(), driver);
  // An error callback left registered would also catch later errors that have nothing to do with
  // the sex change.
  EXPECT_FALSE(LoginDal::HasCallback(P::MAIN_ERROR));
  // Long enough for a wait that was never ended to run out and raise the network-error box.
  host.Advance(20);
  EXPECT_FALSE(GameValue::Get().table_tempValue.isShowMsgBox_NetError) << "no time-out afterwards";
  EXPECT_TRUE(W());
}

TEST_F(WardrobeTest, TheActionPreviewPlaysOnceAndReturnsToIdleByItself) {
  OpenWardrobe(kHomeView);
  ASSERT_TRUE(Press(B::type_Main_Part));
  host.Advance(0.5);
  // Before the tap, because the preview can only play a clip the driver has.
  GiveActionClips();
  ASSERT_TRUE(TapRow(RowOf(6002)));
  host.Advance(0.3);
  ASSERT_TRUE(Anim());
  const std::string clip = Anim()->current();
  ASSERT_FALSE(clip.empty());
  EXPECT_NE(clip, BackPackBLL::kStandby);
  EXPECT_FALSE(ShownInScene(S().btnEnter3D));
  // Another delayed call made meanwhile still runs.
  bool other = false;
  // Runs beside the preview's own delayed return. If the preview stopped every pending call and
  // not just its own, this flag would stay false.
  GameLib::CallDelay([&other] { other = true; }, 0.5);
  W()->PlayAnimationByTemplateId(S().TemplateInfo);  // the same clip: not restarted
  // Counted after the repeated play, so the single cross-fade expected below can only be the
  // return to standby.
  const size_t fades = Anim()->crossFaded().size();
  host.Advance(5);
  EXPECT_TRUE(other);
  EXPECT_EQ(Anim()->crossFaded().size(), fades + 1);
  EXPECT_EQ(Anim()->current(), BackPackBLL::kStandby);
  EXPECT_TRUE(ShownInScene(S().btnEnter3D));
}

TEST_F(WardrobeTest, TheLeaveOfThe3DViewIgnoresHeightAndASecondLeave) {
  OpenWardrobe(kHomeView);
  ASSERT_TRUE(Press(B::type_Main_Enter3D));
  EXPECT_TRUE(ShownInScene(S().obj_UI2DBack.get()));
  EXPECT_FALSE(ShownInScene(S().obj_UI2D));
  ASSERT_TRUE(ClickObject(S().btnClose3D.get()));
  // The second click lands while the first leave is still running and must not start another one.
  ASSERT_TRUE(ClickObject(S().btnClose3D.get()));
  // Read during the leave: the height button may not move the driver then, or the stand could miss
  // its home position at the end.
  const double y = Stand().localPosition.y;
  ASSERT_TRUE(ClickObject(S().btnLongTapUp.get()));
  EXPECT_DOUBLE_EQ(Stand().localPosition.y, y);
  host.Advance(3);
  EXPECT_FALSE(S().isClose3Ding);
  EXPECT_TRUE(ShownInScene(S().obj_UI2D));
  EXPECT_FALSE(ShownInScene(S().obj_UI2DBack.get()));
  EXPECT_EQ(Stand().localPosition, HomeModel::kStandHome);
}

// The leave and the preview both rely on delayed calls, and here they overlap. Neither may cancel
// the other's.
TEST_F(WardrobeTest, APreviewDuringThe3DLeaveLetsTheLeaveFinish) {
  OpenWardrobe(kHomeView);
  ASSERT_TRUE(Press(B::type_Main_Part));
  host.Advance(0.5);
  GiveActionClips();
  ASSERT_TRUE(Press(B::type_Main_Enter3D));
  ASSERT_TRUE(ClickObject(S().btnClose3D.get()));
  ASSERT_TRUE(S().isClose3Ding);
  ASSERT_TRUE(TapRow(RowOf(6002)));  // its equip reply previews the action within the leave
  host.Advance(0.2);
  // Asserted again after the equip reply, to prove that the preview really began within the leave;
  // otherwise the checks below would show nothing.
  ASSERT_TRUE(S().isClose3Ding);
  host.Advance(3);
  EXPECT_FALSE(S().isClose3Ding) << "the leave's own delayed call still ran";
  EXPECT_TRUE(ShownInScene(S().obj_UI2D));
  EXPECT_EQ(Stand().localPosition, HomeModel::kStandHome);
  EXPECT_EQ(Anim()->current(), BackPackBLL::kStandby) << "and so did the preview's return";
}

TEST_F(WardrobeTest, HeightStopsAtItsLimits) {
  OpenWardrobe(kHomeView);
  // The second pass starts from the upper limit the first one reached, so its 200 taps have to
  // cover the whole range down to the lowest point.
  for (auto [control, limit] : {std::pair{&S().btnLongTapUp, HomeModel::kHighest},
                                std::pair{&S().btnLongTapDown, HomeModel::kLowest}}) {
    for (int i = 0; i < 200; ++i) {
      ClickObject(control->get());
      host.RunFrames(1);
    }
    // The tolerance is there because the height moves in steps and need not meet the limit
    // exactly.
    EXPECT_NEAR(Stand().localPosition.y, limit, 0.02);
  }
}

TEST_F(WardrobeTest, TheFittingTabAndButton22AreNotOpenYet) {
  OpenWardrobe(kHomeView);
  // Both buttons answer with the toast "this function is not open yet".
  for (int id : {B::type_Main_Fitting, B::type_Main_Win}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(Press(id));
    EXPECT_TRUE(Toasted("该功能暂未开启"));
  }
}

}  // namespace
}  // namespace paddock::test
