// The friend screen's add-friend search: its refusals, the results with their add buttons, the
// applications sent from them and the row buttons' clean-up.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Other/PublicFriendData.h"
#include "Social/SocialFixture.h"
#include "View/Friend/AddSearchFriendBLL.h"
#include "View/Friend/FriendBLLLeast.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "sim/SimEngine.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using M = FriendModel;

class AddSearchTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    PublicFriendData::FriendSend();
    Seconds(1);
    ResetWaits();
    root_ = host::GameObject::Create("FriendScreen");
    root_->setAutoCreate(true);
    model_ = FriendBLL::Bind(*root_, nullptr);
    ASSERT_NE(model_, nullptr);
  }
  void TearDown() override {
    FriendBLL::Unbind();
    SocialTest::TearDown();
  }
  void Press(host::GameObject& obj) {
    FriendBLL::_OnClick_Event(*obj.GetOrCreate<host::ScriptFramework_Controller>());
    host.RunFrames(1);
  }
  void Search(const std::string& text) {
    model_->inputSearch->value = text;
    Press(*root_->GetOrCreate<host::ObjectCollector>()->At(M::kSearchButton));
    Seconds(1);
  }
  // The add button of the result row of that player.
  host::GameObject* AddButton(size_t row) {
    host::GameObject* r = model_->gridWindow->FindChild(PrefabName(row));
    if (!r) return nullptr;
    return r->GetOrCreate<host::ObjectCollector>()->At(6)->FindChild("button_2");
  }
  static std::string PrefabName(size_t row) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "prefab_%03zu", row);
    return digits;
  }
  std::string Caption(host::GameObject* button) {
    return button->GetOrCreate<host::ObjectCollector>()->At(1)->GetOrCreate<host::UILabel>()->text;
  }
  std::string Applies(size_t from) {
    const std::string key =
        std::to_string(P::MAIN_FRIEND) + "-" + std::to_string(P::FRIEND_RequestApplyAddFriend);
    const auto r = Requests(from);
    return std::to_string(std::count(r.begin(), r.end(), key));
  }
  host::GameObjectPtr root_;
  M* model_ = nullptr;
};

TEST_F(AddSearchTest, RefusedSearchesSendNothing) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "请正确输入昵称或者玩家ID"},
      {"疾风车手", "请输入他人的昵称或者ID"},
      {std::to_string(kMe), "请输入他人的昵称或者ID"}};
  for (const auto& [text, toast] : cases) {
    SCOPED_TRACE(text);
    const size_t log = LogSize();
    const size_t sent = Sent();
    Search(text);
    EXPECT_EQ(Toasts(log), std::vector<std::string>{toast});
    EXPECT_EQ(Sent(), sent);
    EXPECT_EQ(Waits(), 0);
  }
}

TEST_F(AddSearchTest, ASearchSendsTheTextAndDrawsTheResultsWithoutSelectingOne) {
  const size_t sent = Sent();
  model_->inputSearch->value = " 夜影";
  Press(*root_->GetOrCreate<host::ObjectCollector>()->At(M::kSearchButton));
  EXPECT_EQ(model_->leftPage, "add_search");
  EXPECT_EQ(Waits(), 1);
  const host::NetPacket* p = LastSent(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleBasicInfo);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetField(F::role_name_id).asString(), " 夜影") << "sent unchanged";
  Seconds(1);
  EXPECT_EQ(Sent(), sent + 1);
  EXPECT_EQ(Waits(), 0);
  EXPECT_EQ(model_->labelTitle->text, "搜索列表");
  EXPECT_EQ(model_->labelWindow->text, "搜索列表空");
  Search("夜影");
  EXPECT_EQ(model_->labelWindow->text, "");
  ASSERT_EQ(model_->tableAddSearch.count(880101), 1u);
  EXPECT_TRUE(model_->tableAddSearch.at(880101)->online);
  EXPECT_EQ(model_->firstRowSelections, 0) << "the first result is not selected";
  EXPECT_FALSE(model_->notDefaultClick);
  for (size_t item : {M::kRefuseAll, M::kRemoveAll, M::kTick})
    EXPECT_FALSE(root_->GetOrCreate<host::ObjectCollector>()->At(item)->activeSelf());
  host::GameObject* detail = model_->gridWindow->FindChild(PrefabName(1))
                                 ->GetOrCreate<host::ObjectCollector>()
                                 ->At(6)
                                 ->FindChild("button_1");
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(Caption(detail), "详情");
}

TEST_F(AddSearchTest, AddButtonsByWhoThePlayerIs) {
  // A friend reads "already a friend" and adds nothing; a stranger is applied to once, shows
  // "added" whatever the server answered, and does again in a later search.
  social().applyResult = 1;
  Search("夜影");
  host::GameObject* add = AddButton(1);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(Caption(add), "已是好友");
  size_t sent = Sent();
  Press(*add);
  EXPECT_EQ(Applies(sent), "0");

  Search("赛道新人");
  add = AddButton(1);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(Caption(add), "添加");
  sent = Sent();
  Press(*add);
  EXPECT_EQ(Waits(), 1);
  const host::NetPacket* p = LastSent(P::MAIN_FRIEND, P::FRIEND_RequestApplyAddFriend);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetField(F::applyId).asInt(), 880401);
  EXPECT_EQ(p->GetField(F::playerId).asInt(), kMe);
  EXPECT_FALSE(p->HasField(F::zoneId));
  Seconds(1);
  EXPECT_EQ(Caption(add), "已添加");
  EXPECT_EQ(PublicFriendData::State().TableApplyOtherData.count(880401), 1u);
  Press(*add);
  EXPECT_EQ(Applies(sent), "1") << "a second press sends nothing";

  Search("880401");
  ASSERT_NE(AddButton(1), nullptr);
  EXPECT_EQ(Caption(AddButton(1)), "已添加");
}

TEST_F(AddSearchTest, DetailHidesTheFriendScreenUntilTheCardReturns) {
  sim::SimEngine::Of(host).ActivateScene("Map_PDK_DaTing");  // the friend screen's scene
  Search("赛道新人");
  host::GameObject* detail = model_->gridWindow->FindChild(PrefabName(1))
                                 ->GetOrCreate<host::ObjectCollector>()
                                 ->At(6)
                                 ->FindChild("button_1");
  ASSERT_NE(detail, nullptr);
  Press(*detail);
  EXPECT_FALSE(root_->activeSelf());
  EXPECT_TRUE(Open("View_PersonalInfo"));
  ASSERT_TRUE(views().Click("View_PersonalInfo", PersonalInfoBLL::Button::close));
  host.RunFrames(2);
  EXPECT_TRUE(root_->activeSelf());
  EXPECT_FALSE(Open("View_PersonalInfo"));
}

TEST_F(AddSearchTest, ClosingTheWindowTakesTheRowsButtonsAndALaterSearchBuildsThemAgain) {
  Search("赛道新人");
  host::GameObjectPtr buttons =
      model_->gridWindow->FindChild(PrefabName(1))->GetOrCreate<host::ObjectCollector>()->At(6)->self();
  ASSERT_EQ(buttons->children().size(), 2u);
  host::ScriptFramework_Controller close;
  close.paramInt = M::close_window;
  FriendBLL::_OnClick_Event(close);
  EXPECT_TRUE(buttons->children().empty());
  EXPECT_FALSE(model_->window->activeSelf());
  Search("飞驰");
  EXPECT_TRUE(model_->window->activeSelf());
  host::GameObject* add = AddButton(1);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(Caption(add), "已是好友");
  EXPECT_EQ(CountLog("该按钮不存在"), 0);
}

TEST_F(AddSearchTest, AShortOrMissingListInTheAnswerLosesNothingElse) {
  auto reply = Packet(P::MAIN_ACCOUNT, P::ACCOUNT_SendOtherRoleBasicInfo);
  reply->SetFieldInt(F::playerCount, 3);
  reply->SetField(F::playerId, host::Value(host::ValueList{host::Value(1), host::Value(2)}));
  reply->SetField(F::playerName, host::Value(host::ValueList{host::Value("甲")}));
  SLoadingTools::Show();
  Arrive(reply);
  EXPECT_EQ(model_->tableAddSearch.size(), 2u);
  EXPECT_EQ(model_->tableAddSearch.at(1)->name, "甲");
  EXPECT_EQ(model_->tableAddSearch.at(2)->name, "");
  EXPECT_FALSE(model_->tableAddSearch.at(2)->online);
  EXPECT_EQ(Waits(), 0);
}

}  // namespace
}  // namespace paddock::test
