// The friend screen's add-friend search: its refusals, the results with their add buttons, the
// applications sent from them and the row buttons' clean-up.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Other/PublicFriendData.h"
#include "Social/FriendFixture.h"
#include "View/Friend/AddSearchFriendBLL.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "sim/SimEngine.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;

// Each test starts with the friend screen opened and the wait count reset, so a later Waits()
// counts just what the test's own steps put up.
class AddSearchTest : public FriendScreenTest {
 protected:
  void SetUp() override {
    FriendScreenTest::SetUp();
    OpenFriend();
    ResetWaits();
    model_ = &m();
  }
  // The text goes straight into the input's value and the click follows. The results are read
  // right after this call, whereas a test that needs the moment before the answer clicks with a
  // short time such as 0.04 instead.
  void Search(const std::string& text) {
    model_->inputSearch->value = text;
    Click(M::search);
  }
  // The add button of the result row.
  host::GameObject* AddButton(size_t row) { return RowButton(Row(model_->gridWindow, row), 2); }
  // Counts the friend applications among the requests sent since the mark `from`, by comparing
  // each "main-sub" key. The count comes back as text, so it is compared with "0" or "1".
  std::string Applies(size_t from) {
    const std::string key =
        std::to_string(P::MAIN_FRIEND) + "-" + std::to_string(P::FRIEND_RequestApplyAddFriend);
    const auto r = Requests(from);
    return std::to_string(std::count(r.begin(), r.end(), key));
  }
  M* model_ = nullptr;
};

TEST_F(AddSearchTest, RefusedSearchesSendNothing) {
  // Empty text gets its own toast. The player's own name and own id, typed as digits, share the
  // other one.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "请正确输入昵称或者玩家ID"},
      {"疾风车手", "请输入他人的昵称或者ID"},
      {std::to_string(kMe), "请输入他人的昵称或者ID"}};
  for (const auto& [text, toast] : cases) {
    SCOPED_TRACE(text);
    // Both marks are taken again for each case, so a toast or packet of the case before is not
    // counted.
    const size_t log = LogSize();
    const size_t sent = Sent();
    Search(text);
    EXPECT_EQ(Toasts(log), std::vector<std::string>{toast});
    EXPECT_EQ(Sent(), sent);
    // No answer follows a refused search, so a wait put up here would have nothing to take it
    // down.
    EXPECT_EQ(Waits(), 0);
  }
}

TEST_F(AddSearchTest, ASearchSendsTheTextAndDrawsTheResultsWithoutSelectingOne) {
  const size_t sent = Sent();
  model_->inputSearch->value = " 夜影";
  // After 0.04 seconds the answer is not in yet, which leaves the wait and the page name visible.
  // The second that runs below brings the answer.
  ASSERT_TRUE(Click(M::search, 0.04));
  EXPECT_EQ(model_->leftPage, "add_search");
  EXPECT_EQ(Waits(), 1);
  const host::NetPacket* p = LastSent(P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleBasicInfo);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetField(F::role_name_id).asString(), " 夜影") << "sent unchanged";
  Seconds(1);
  EXPECT_EQ(Sent(), sent + 1);
  EXPECT_EQ(Waits(), 0);
  EXPECT_EQ(model_->labelTitle->text, "搜索列表");
  // With its leading space the text matches nobody. The empty-list text appears, and the next
  // search, without the space, finds the player and must clear it.
  EXPECT_EQ(model_->labelWindow->text, "搜索列表空");
  Search("夜影");
  EXPECT_EQ(model_->labelWindow->text, "");
  ASSERT_EQ(model_->tableAddSearch.count(880101), 1u);
  EXPECT_TRUE(model_->tableAddSearch.at(880101)->online);
  // The mark dates from before the first search, so neither search may have asked for a role.
  EXPECT_EQ(RoleAsks(sent), 0) << "the first result is not selected";
  EXPECT_FALSE(model_->notDefaultClick);
  for (host::GameObject* hidden : {model_->objButtonRefuse, model_->objButtonRemove, model_->objButtonGou})
    EXPECT_FALSE(hidden->activeSelf());
  host::GameObject* detail = RowButton(Row(model_->gridWindow, 1), 1);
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
  Press(add, 0.04);
  EXPECT_EQ(Applies(sent), "0");

  Search("赛道新人");
  add = AddButton(1);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(Caption(add), "添加");
  // This mark is kept through both presses below, so the final count of 1 covers them together.
  sent = Sent();
  Press(add, 0.04);
  EXPECT_EQ(Waits(), 1);
  const host::NetPacket* p = LastSent(P::MAIN_FRIEND, P::FRIEND_RequestApplyAddFriend);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetField(F::applyId).asInt(), 880401);
  EXPECT_EQ(p->GetField(F::playerId).asInt(), kMe);
  EXPECT_FALSE(p->HasField(F::zoneId));
  Seconds(1);
  // The caption changes on the same button object, without a new search.
  EXPECT_EQ(Caption(add), "已添加");
  EXPECT_EQ(PublicFriendData::State().TableApplyOtherData.count(880401), 1u);
  Press(add, 0.04);
  EXPECT_EQ(Applies(sent), "1") << "a second press sends nothing";

  // Searching by id finds the same player, and the newly drawn row has to know of the application
  // sent before.
  Search("880401");
  ASSERT_NE(AddButton(1), nullptr);
  EXPECT_EQ(Caption(AddButton(1)), "已添加");
}

TEST_F(AddSearchTest, DetailHidesTheFriendScreenUntilTheCardReturns) {
  sim::SimEngine::Of(host).ActivateScene("Map_PDK_DaTing");  // the friend screen's scene
  Search("赛道新人");
  host::GameObject* detail = RowButton(Row(model_->gridWindow, 1), 1);
  ASSERT_NE(detail, nullptr);
  Press(detail, 0);
  EXPECT_FALSE(model_->gameObject->activeSelf());
  EXPECT_TRUE(Open("View_PersonalInfo"));
  ASSERT_TRUE(views().Click("View_PersonalInfo", PersonalInfoBLL::Button::close));
  host.RunFrames(2);
  EXPECT_TRUE(model_->gameObject->activeSelf());
  EXPECT_FALSE(Open("View_PersonalInfo"));
}

TEST_F(AddSearchTest, ClosingTheWindowTakesTheRowsButtonsAndALaterSearchBuildsThemAgain) {
  Search("赛道新人");
  // Taken before the close, so the same container can be examined afterwards without looking the
  // row up again.
  host::GameObjectPtr buttons = RowPart(Row(model_->gridWindow, 1), M::kRowButtons)->self();
  ASSERT_EQ(buttons->children().size(), 2u);
  ASSERT_TRUE(Click(M::button_apply_close));
  EXPECT_TRUE(buttons->children().empty());
  EXPECT_FALSE(model_->objWindow->activeSelf());
  Search("飞驰");
  EXPECT_TRUE(model_->objWindow->activeSelf());
  host::GameObject* add = AddButton(1);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(Caption(add), "已是好友");
  // A rebuild that still reached for the removed buttons would log this message.
  EXPECT_EQ(CountLog("该按钮不存在"), 0);
}

TEST_F(AddSearchTest, AShortOrMissingListInTheAnswerLosesNothingElse) {
  auto reply = Packet(P::MAIN_ACCOUNT, P::ACCOUNT_SendOtherRoleBasicInfo);
  // The answer claims three players but carries two ids and one name. The ids decide the rows: two
  // entries result, and id 2 gets an empty name and counts as offline.
  reply->SetFieldInt(F::playerCount, 3);
  reply->SetField(F::playerId, host::Value(host::ValueList{host::Value(1), host::Value(2)}));
  reply->SetField(F::playerName, host::Value(host::ValueList{host::Value("甲")}));
  model_->leftPage = "add_search";  // as the search sets it
  // The packet is handed in without a search, so the wait is put up by hand. It must be gone at
  // the end even though the lists are short.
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
