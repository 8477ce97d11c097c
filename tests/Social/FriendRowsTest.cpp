// Player rows: friend and recent rows with their three buttons, the reconciliation of a list
// with the rows under a parent, the padded names, the refresh cool-down per screen key, and the
// match lobby that uses them.
#include <optional>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Framework/Screen.h"
#include "Other/FriendTimeToRefresh.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Social/SocialFixture.h"
#include "View/Chat/ChatBLL.h"
#include "View/PVPMatch/PVPMatchBLL.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "host/Ui.h"
#include "sim/SimEngine.h"
#include "sim/SimSocial.h"
#include "sim/SimTools.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace FD = PublicFriendData;
namespace FR = FriendTimeToRefresh;

// The level is fixed at 23, which the row test expects as text in each row.
host::FriendVOPtr Friend(int64_t id, const std::string& name, host::InviteDefine status) {
  auto f = host::FriendVO::New();
  f->id = id;
  f->name = name;
  f->level = 23;
  f->status = status;
  return f;
}

// Draws friend rows from bare prefabs under a root of its own, with no friend screen involved. The
// lists come from the shared friend state, so a test fills that state first and then calls Draw.
class FriendRowsTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    owner = GameLib::LoadView("View_DetailHelp");
    root = host::GameObject::Create("rows");
    root->setAutoCreate(true);
    row = root->AddChild("rowPrefab")->self();
    button = root->AddChild("buttonPrefab")->self();
    // The prefabs start as plain objects. Dressing gives them the parts that the rows and buttons
    // are later read by through Part.
    sim::DressFriendRow(*row);
    sim::DressFriendButton(*button);
    friends = root->AddChild("friends")->self();
    recent = root->AddChild("recent")->self();
    model = std::make_unique<Model>(root, owner.get(), host::ObjectList{}, nullptr);
  }
  // Replaces the friend list, with ids from 100 upwards and each friend online. Nothing changes on
  // screen until Draw is called.
  void Friends(int n) {
    auto& st = FD::State();
    st.TableIndexFriend.clear();
    for (int i = 0; i < n; ++i)
      st.TableIndexFriend.push_back(
          Friend(100 + i, "友" + std::to_string(i), host::InviteDefine::STATUS_ON_LINE));
  }
  // Rows and buttons of friends carry the number 45, recent rows 46. Without a recent parent the
  // recent list isn't drawn. The two labels belong to the fixture, so their texts last from one
  // draw to the next.
  FD::FriendRows Draw(host::GameObject* recentParent = nullptr) {
    return FD::DrawFriends(row.get(), button.get(), friends.get(), recentParent, *model, {45, 46},
                           &emptyFriends, &emptyRecent);
  }
  // Parts are found by index. In a row, 1 is named after the player's id, 2 is the name, 3 the
  // level, 5 the status, 6 holds the buttons and 7 drags along with the row; in a button, 2 is the
  // sprite.
  static host::GameObject* Part(host::GameObject& o, size_t i) {
    return o.GetComponent<host::ObjectCollector>()->At(i);
  }
  static std::string Text(host::GameObject* o) {
    auto* l = o ? o->GetComponent<host::UILabel>() : nullptr;
    return l ? l->text : "<none>";
  }
  // A missing drag component and a disabled one both count as not dragging.
  static bool Drags(host::GameObject* o) {
    auto* d = o ? o->GetComponent<host::UIDragScrollView>() : nullptr;
    return d && d->enabled;
  }

  // Declared before the model, which was built with this view's pointer. Members are destroyed in
  // reverse order, so the model goes first.
  host::ViewHandle owner;
  host::GameObjectPtr root, row, button, friends, recent;
  std::unique_ptr<Model> model;
  host::UILabel emptyFriends, emptyRecent;
};

// ---------------------------------------------------------------------------------------------
// Rows

TEST_F(FriendRowsTest, OneRowPerFriendWithItsThreeButtons) {
  auto& st = FD::State();
  st.TableIndexFriend = {Friend(101, "夜影", host::InviteDefine::STATUS_ON_LINE),
                         Friend(102, "飞驰", host::InviteDefine::STATUS_OFF_LINE),
                         Friend(103, "疾风", host::InviteDefine::STATUS_ON_GAME),
                         Friend(104, "无名", host::InviteDefine{7})};
  // The helper wants a status, so one is given and then taken away, which leaves a friend record
  // with no status at all.
  st.TableIndexFriend[3]->status.reset();
  // A text left over from an earlier empty list; drawing rows has to clear it.
  emptyFriends.text = "old";
  FD::FriendRows rows = Draw();
  ASSERT_EQ(friends->children().size(), 4u);
  EXPECT_EQ(emptyFriends.text, "");
  EXPECT_TRUE(rows.recent.empty()) << "no recent parent: that list is left alone";
  const char* statuses[] = {"[4AE7AF]在线[-]", "[949898]离线[-]", "[FF0000]游戏中[-]", "<none>"};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    host::GameObject& r = *friends->children()[i];
    const host::FriendVO& f = *st.TableIndexFriend[i];
    const std::string id = std::to_string(f.id);
    EXPECT_EQ(r.name(), "Good_" + std::to_string(i + 1));
    // The returned map leads from the id as text to the very row object in the list, not to a
    // copy.
    EXPECT_EQ(rows.friends.at(id).get(), &r);
    EXPECT_EQ(Part(r, 1)->name(), id);
    EXPECT_EQ(Text(Part(r, 2)), f.name);
    EXPECT_EQ(Text(Part(r, 3)), "23");
    EXPECT_EQ(Text(Part(r, 5)), statuses[i]);
    // Each row lies 114 below the one before, so the fourth is at minus 342.
    EXPECT_EQ(r.localPosition, (host::Vector3{0, -114.0 * static_cast<double>(i), 0}));
    auto* control = r.GetComponent<host::ScriptFramework_Controller>();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->paramInt, 45);
    EXPECT_EQ(control->paramString, id);
    EXPECT_EQ(control->table_data["name"].asString(), f.name);
    EXPECT_FALSE(Drags(&r)) << "four rows fit";
    host::GameObject* buttons = Part(r, 6);
    ASSERT_EQ(buttons->children().size(), 3u);
    EXPECT_EQ(buttons->GetComponent<host::UIGrid>()->cellWidth, 78);
    const char* keys[] = {"detail", "team", "chat"};
    const char* sprites[] = {"liaotian_020", "liaotian_022", "liaotian_021"};
    for (size_t j = 0; j < 3; ++j) {
      host::GameObject& b = *buttons->children()[j];
      EXPECT_EQ(b.name(), "button_" + std::to_string(j + 1));
      auto* c = b.GetComponent<host::ScriptFramework_Controller>();
      ASSERT_TRUE(c);
      // A button carries the same number as its row. The string tells them apart: a row has the
      // player's id there, a button its key, with the player found through info.
      EXPECT_EQ(c->paramInt, 45);
      EXPECT_EQ(c->paramString, keys[j]);
      EXPECT_EQ(c->table_data["paramKey"].asString(), keys[j]);
      EXPECT_EQ(c->table_data["info"]["id"].asInt(), f.id);
      EXPECT_EQ(Part(b, 2)->GetComponent<host::UISprite>()->spriteName, sprites[j]);
    }
  }
  EXPECT_EQ(FD::FriendButtonInfo.text_team, std::string("组队"));
}

TEST_F(FriendRowsTest, FiveRowsDragTheListFourDoNot) {
  // Both counts are drawn under one parent. If the second draw kept the first one's rows there
  // would be nine children instead of five.
  for (int n : {4, 5}) {
    SCOPED_TRACE(n);
    Friends(n);
    Draw();
    ASSERT_EQ(friends->children().size(), static_cast<size_t>(n)) << "the earlier rows went";
    host::GameObject& r = *friends->children().back();
    EXPECT_EQ(Drags(&r), n > 4);
    EXPECT_EQ(Drags(Part(r, 7)), n > 4);
    // The drag setting has to reach the buttons as well as the row and its part 7; the last button
    // of the last row is checked for them.
    EXPECT_EQ(Drags(Part(r, 6)->children()[2].get()), n > 4);
  }
}

TEST_F(FriendRowsTest, EmptyListsShowTheirTexts) {
  // Two rows are drawn first, so that the empty list has something to remove.
  Friends(2);
  Draw();
  FD::State().TableIndexFriend.clear();
  FD::State().TableIndexRecent.clear();
  Draw(recent.get());
  EXPECT_TRUE(friends->children().empty());
  EXPECT_EQ(emptyFriends.text, "好友列表空");
  EXPECT_EQ(emptyRecent.text, "最近匹配列表空");
  FD::State().TableIndexRecent = {Friend(3107, "电脑车手", host::InviteDefine::STATUS_ON_LINE)};
  FD::FriendRows rows = Draw(recent.get());
  ASSERT_EQ(recent->children().size(), 1u);
  EXPECT_EQ(recent->children()[0]->name(), "Recent_1");
  EXPECT_EQ(recent->children()[0]->GetComponent<host::ScriptFramework_Controller>()->paramInt, 46);
  EXPECT_EQ(rows.recent.count("3107"), 1u);
  EXPECT_EQ(emptyRecent.text, "");
}

TEST_F(FriendRowsTest, ReconcilingAListWithTheRowsUnderItsParent) {
  struct Case {
    // No value means there is no list, which differs from a list of length 0. Both give no result
    // and hide the rows that exist.
    std::optional<size_t> data;
    size_t rows;
    std::optional<FD::enumState> state;  // none: nothing to show
    size_t loop;
  };
  using S = FD::enumState;
  // The loop count is the larger of the two sizes. Five entries on two rows need five steps to
  // make the missing three; three entries on five rows also need five, so that the last two rows
  // are reached and hidden.
  const Case cases[] = {
      {std::nullopt, 3, std::nullopt, 0},  {0, 0, std::nullopt, 0},
      {4, 4, S::DataEqualToPrefab, 4},     {3, 0, S::PrefabFirst, 3},
      {5, 2, S::DataGreaterThanPrefab, 5}, {0, 2, std::nullopt, 0},
      {3, 5, S::PrefabGreaterThanData, 5},
  };
  for (const Case& c : cases) {
    // The 99 is just a label for a missing list in the trace text; the call below still gets the
    // empty optional.
    SCOPED_TRACE(std::to_string(c.data.value_or(99)) + " on " + std::to_string(c.rows));
    auto parent = host::GameObject::Create("grid");
    for (size_t i = 0; i < c.rows; ++i) parent->AddChild("prefab_00" + std::to_string(i + 1));
    auto r = FD::JudgeFriendData(c.data, parent.get());
    ASSERT_EQ(r.has_value(), c.state.has_value());
    if (!r) {
      for (const auto& child : parent->children()) EXPECT_FALSE(child->activeSelf()) << "all rows hidden";
      // There is no result to compare in this case, and reading it would be invalid.
      continue;
    }
    EXPECT_EQ(r->state, *c.state) << FD::StateName(r->state);
    EXPECT_EQ(r->dataCount, *c.data);
    EXPECT_EQ(r->rowCount, c.rows);
    EXPECT_EQ(r->loopCount, c.loop);
  }
}

TEST_F(FriendRowsTest, RowsAreReusedByTheirPaddedNames) {
  auto parent = host::GameObject::Create("grid");
  parent->setAutoCreate(true);
  auto prefab = host::GameObject::Create("prefab");
  // The parent starts empty, so the first pass has to create each of the five rows.
  for (size_t i = 1; i <= 5; ++i) {
    auto [made, created] =
        FD::JudgePrivateFriendHead(i, 5, FD::enumState::PrefabFirst, parent.get(), prefab.get());
    ASSERT_TRUE(made && created);
  }
  EXPECT_EQ(parent->children()[4]->name(), "prefab_005");
  auto r = FD::JudgeFriendData(std::optional<size_t>(3), parent.get());
  ASSERT_TRUE(r);
  for (size_t i = 1; i <= r->loopCount; ++i) {
    // The same names are asked for again, so nothing is created. Steps 1 to 3 give back their
    // rows; steps 4 and 5 lie past the three entries, so their rows are hidden and null is
    // returned.
    auto [got, created] = FD::JudgePrivateFriendHead(i, 3, r->state, parent.get(), prefab.get());
    EXPECT_FALSE(created);
    EXPECT_EQ(got != nullptr, i <= 3) << i;
  }
  EXPECT_TRUE(parent->children()[2]->activeSelf());
  EXPECT_FALSE(parent->children()[3]->activeSelf());
  EXPECT_FALSE(parent->children()[4]->activeSelf());
  for (auto [index, name] : {std::pair<size_t, const char*>{7, "prefab_007"},
                             {42, "prefab_042"},
                             {100, "prefab_100"},
                             {101, "prefab_101"},
                             {128, "prefab_128"}}) {
    // A data count of 200 keeps each tested index within the list, so a row is made and its name
    // can be read. Numbers are padded to three digits, as in 7 to "prefab_007".
    auto [made, created] =
        FD::JudgePrivateFriendHead(index, 200, FD::enumState::PrefabFirst, parent.get(), prefab.get());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), name);
  }
  for (auto [n, name] : {std::pair<int64_t, const char*>{1, "prefab_00001"},
                         {7, "prefab_00007"},
                         {12345, "prefab_12345"},
                         {123456, "prefab_123456"}}) {
    // This name maker pads to five digits, not three, and doesn't cut longer numbers: 123456 keeps
    // its six.
    EXPECT_EQ(FD::GetPrefabName(n), name);
  }
}

// ---------------------------------------------------------------------------------------------
// The refresh cool-down

class CoolDownTest : public SocialTest {
 protected:
  // Binding gets a plain pointer to this object, so the test holds the returned handle for as long
  // as the key uses the label.
  host::GameObjectPtr Label(const char* name) {
    auto o = host::GameObject::Create(name);
    o->AddComponent<host::UILabel>();
    return o;
  }
  static std::string Text(const host::GameObjectPtr& o) { return o->GetComponent<host::UILabel>()->text; }
  // Counted at the server, so a press that was refused on the client doesn't show up here.
  int FriendAsks() { return server().Count(P::MAIN_FRIEND, P::FRIEND_RequestFriendGroupMember); }
  // The number of running counters in the simulated script tools, used to see that a finished
  // countdown leaves none behind.
  size_t Timers() { return static_cast<sim::SimScriptTools&>(host.Get<host::ScriptTools>()).counterCount(); }
};

TEST_F(CoolDownTest, ARefreshHoldsTheButtonForFiveRealSeconds) {
  auto label = Label("refresh");
  FR::InitData(label.get(), "FriendBLL");
  EXPECT_EQ(Text(label), "刷新好友");
  int redrawn = 0;
  FR::RefreshList([&] { ++redrawn; });
  // This callback adds 100 and the first adds 1, so the total tells which of them ran. The final 1
  // shows that the refused press's callback was dropped, not queued.
  FR::RefreshList([&] { redrawn += 100; });
  EXPECT_EQ(Text(label), "刷新好友(5)");
  EXPECT_GE(CountLog("倒计时中 不能刷新"), 1) << "the second press only logs";
  // Stopping scaled time would freeze a countdown that used it. The label still has to step once a
  // second.
  host.Get<host::TimeService>().setTimeScale(0);  // real time goes on
  std::vector<std::string> seen;
  for (int s = 0; s < 5; ++s) {
    Seconds(1);
    seen.push_back(Text(label));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"刷新好友(4)", "刷新好友(3)", "刷新好友(2)", "刷新好友(1)",
                                            "刷新好友"}));
  EXPECT_EQ(FriendAsks(), 1);
  EXPECT_EQ(redrawn, 1) << "the list's arrival ran the first press's callback once";
  // The fifth tick made the key ready again, so this press is sent and its own callback brings the
  // total to 2.
  FR::RefreshList([&] { ++redrawn; });
  Seconds(1);
  EXPECT_EQ(FriendAsks(), 2) << "ready again after the count";
  EXPECT_EQ(redrawn, 2);
}

TEST_F(CoolDownTest, CloseStopsTheCountKeepsTheLabelAndRefusesUntilBound) {
  auto label = Label("refresh");
  FR::InitData(label.get(), "PVPMatchBLL");
  FR::RefreshList([] {});
  // Ticks at 1 and 2 seconds take the count from 5 to 3; the extra tenth keeps the check clear of
  // the tick itself.
  Seconds(2.1);
  EXPECT_EQ(Text(label), "刷新好友(3)");
  FR::Close("PVPMatchBLL");
  // Long enough for the remaining three ticks, so an unchanged label shows that the timer has
  // stopped.
  Seconds(5);
  EXPECT_EQ(Text(label), "刷新好友(3)");
  FR::RefreshList([] {});
  Seconds(1);
  EXPECT_EQ(FriendAsks(), 1) << "refused while closed";
  // Binding the key again makes it ready at once and writes the label without a number, although
  // the closed countdown never reached its end.
  FR::InitData(label.get(), "PVPMatchBLL");
  EXPECT_EQ(Text(label), "刷新好友");
  FR::RefreshList([] {});
  Seconds(1);
  EXPECT_EQ(FriendAsks(), 2);
}

// A countdown runs on the key that started it: binding another key meanwhile neither orphans
// its timer nor makes the other key count twice as fast.
TEST_F(CoolDownTest, ACountdownStaysWithItsKey) {
  // Other counters may already run on the started client, so the end of the test compares with
  // this number and not with zero.
  const size_t timersBefore = Timers();
  auto friendLabel = Label("friend"), chatLabel = Label("chat");
  FR::InitData(friendLabel.get(), "FriendBLL");
  FR::RefreshList([] {});  // ticks at 1, 2, 3, 4, 5 s
  Seconds(2.3);
  EXPECT_EQ(Text(friendLabel), "刷新好友(3)");
  // The friend count stands at 3 here. Binding the chat key makes it the current one and must
  // leave the other key's timer and label alone.
  FR::InitData(chatLabel.get(), "ChatBLL");
  EXPECT_EQ(FR::State().currentKey, "ChatBLL");
  EXPECT_EQ(Text(chatLabel), "刷新好友");
  FR::RefreshList([] {});  // ticks at 3.3, 4.3, 5.3, 6.3, 7.3 s
  host.RunFrames(1);
  EXPECT_EQ(FriendAsks(), 2) << "the new key is ready";
  // By then the friend key has ticked at 1, 2 and 3 seconds and shows 2, while the chat key has
  // ticked once, at 3.3, and shows 4.
  Seconds(1.4);  // 3.8 s
  EXPECT_EQ(Text(friendLabel), "刷新好友(2)") << "the first countdown goes on on its own label";
  EXPECT_EQ(Text(chatLabel), "刷新好友(4)") << "one second, one step";
  // The friend key's fifth tick, at 5 seconds, ends its count. The chat key has ticked at 3.3 and
  // 4.3 and shows 3.
  Seconds(1.4);  // 5.2 s
  EXPECT_EQ(Text(friendLabel), "刷新好友");
  EXPECT_EQ(Text(chatLabel), "刷新好友(3)");
  Seconds(2.5);  // 7.7 s
  EXPECT_EQ(Text(chatLabel), "刷新好友");
  EXPECT_EQ(Timers(), timersBefore) << "no timer outlives its countdown";
  FR::RefreshList([] {});
  host.RunFrames(1);
  EXPECT_EQ(FriendAsks(), 3) << "only the current key refreshes";
  // The friend key became ready through its own last tick, although it was no longer the current
  // key by then.
  EXPECT_TRUE(FR::State().states.at("FriendBLL").canClick);
}

TEST_F(CoolDownTest, BindingWithoutALabelChangesNothing) {
  auto label = Label("refresh");
  FR::InitData(label.get(), "FriendBLL");
  FR::RefreshList([] {});
  // After the press the label shows a count of 5. A null label keeps the current key and adds no
  // state for the new one, but the current label is written again without its number.
  FR::InitData(nullptr, "ChatBLL");
  EXPECT_EQ(FR::State().currentKey, "FriendBLL");
  EXPECT_FALSE(FR::State().states.count("ChatBLL"));
  EXPECT_EQ(Text(label), "刷新好友") << "the current key's label is written again";
  EXPECT_GE(CountLog("no refresh label for ChatBLL"), 1);
}

TEST_F(CoolDownTest, ShowingTheChatBindsItsRefreshLabel) {
  GameFunction::ShowHideChat(true);
  EXPECT_EQ(FR::State().currentKey, "ChatBLL");
  const host::ObjectList& list = ChatBLL::CurrentModel()->listObject;
  // The label is found by position, object 5 of the chat model and part 27 of its collector, so
  // moving either one in the view breaks this lookup.
  host::GameObject* label = list[5]->GetComponent<host::ObjectCollector>()->At(27);
  EXPECT_EQ(label->GetComponent<host::UILabel>()->text, "刷新好友");
  // Hides the chat again, so the test doesn't leave it open behind it.
  GameFunction::ShowHideChat(false);
}

// ---------------------------------------------------------------------------------------------
// The match lobby's rows

TEST_F(SocialTest, MatchLobbyRowsInviteChatAndRefresh) {
  // The row prefabs have to be in place before the lobby loads, because it draws its rows from
  // them.
  sim::UseFriendRowPrefabs(host);
  // The friend and shield lists are asked for first and given a second to arrive, so the lobby
  // finds a filled friend list when it opens.
  PublicFriendData::FriendSend();
  PublicFriendData::ShieldListSend();
  Seconds(1);
  sim::SimEngine::Of(host).ActivateScene("Map_PDK_DaTing");  // the match lobby's scene
  GameLib::LoadView("View_PVPMatch");
  host.RunFrames(1);
  auto* lobby = GameLib::FindScreen<PVPMatchBLL>("View_PVPMatch");
  ASSERT_TRUE(lobby);
  const PVPMatchModel& m = *lobby->state();
  // Stops the test on a wrong count, since rows 0 to 2 are taken by index further down.
  ASSERT_EQ(m.rootFriends->children().size(), social().friends.size());
  EXPECT_EQ(m.tableObjFriend.size(), social().friends.size());
  // Looks the button up anew on each use, because a refresh draws the rows again and an earlier
  // pointer could be stale. Button 0 is detail, 1 team and 2 chat.
  auto buttonOf = [&](size_t row, size_t j) {
    host::GameObject& r = *m.rootFriends->children()[row];
    return r.GetComponent<host::ObjectCollector>()->At(6)->children()[j].get();
  };
  size_t sent = Sent(), line = LogSize();
  ASSERT_TRUE(views().ClickObject(*buttonOf(0, 1)));  // team, online
  ASSERT_TRUE(views().ClickObject(*buttonOf(2, 1)));  // team, racing
  Seconds(0.5);
  // Two team buttons were clicked but one invitation went out: the friend in a race gets a toast
  // instead of a request.
  EXPECT_EQ(Requests(sent), std::vector<std::string>{"21-88"});
  EXPECT_EQ(
      LastSent(P::MAIN_PLAYER, P::PLAYER_InviteTeam)->GetField(FieldName::targetIds).asList()->at(0).asInt(),
      social().friends[0].playerId);
  const std::vector<std::string> toasts = Toasts(line);
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "比赛中 不能组队"), toasts.end());
  sent = Sent();
  views().Click("View_PVPMatch", PVPMatchModel::friend_match);
  views().Click("View_PVPMatch", PVPMatchModel::button_refresh);
  // The second press falls into the cool-down started by the first, so it adds no request.
  views().Click("View_PVPMatch", PVPMatchModel::button_refresh);
  Seconds(1);
  EXPECT_EQ(Requests(sent), std::vector<std::string>{"27-1"}) << "one refresh in five seconds";
  EXPECT_EQ(m.rootFriends->children().size(), social().friends.size()) << "redrawn, not doubled";
  // Detail: the lobby gives way to the player card and comes back when the player goes back
  // from it.
  auto shown = [&] { return GameLib::FindView("View_PVPMatch")->gameObject()->activeSelf(); };
  // The lobby is hidden for the card and not closed, so the same view can be shown again when the
  // card closes.
  ASSERT_TRUE(views().ClickObject(*buttonOf(0, 0)));
  host.RunFrames(1);
  EXPECT_FALSE(shown());
  auto* card = GameLib::FindScreen<PersonalInfoBLL>("View_PersonalInfo");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->view().player_id, social().friends[0].playerId);
  views().Click("View_PersonalInfo", PersonalInfoBLL::Button::close);
  host.RunFrames(1);
  EXPECT_TRUE(shown());
  EXPECT_FALSE(GameLib::FindView("View_PersonalInfo"));
  EXPECT_FALSE(GameLib::FindView("View_Loading")) << "no way back through the lobby scene";
  sent = Sent();
  ASSERT_TRUE(views().ClickObject(*buttonOf(1, 2)));  // chat: the lobby hides for the chat
  Seconds(0.5);
  // The same permission request that the private chat sends elsewhere. The partner is already
  // selected, whatever the server answers.
  EXPECT_EQ(Requests(sent), std::vector<std::string>{"40-2"});
  EXPECT_EQ(PublicChatData::State().TableOtherId.id, social().friends[1].playerId);
  EXPECT_TRUE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::PrivateChat));
}

}  // namespace
}  // namespace paddock::test
