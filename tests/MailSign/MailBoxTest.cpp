// The mailbox: the rows of the hub's kept inbox (reversed, send time, days left, markers),
// the scroll threshold and the empty hint, opening a mail (attachments, read marks), takes of
// one mail and of all, deletes of one and of all. A male own player; the stand-in server
// answers the takes and deletes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Support/Boot.h"
#include "Support/LocalTime.h"
#include "Support/Probes.h"
#include "Support/SimFixture.h"
#include "View/MailBox/MailBoxBLL.h"
#include "View/MailBox/MailRecords.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Rewards.h"
#include "sim/SimMail.h"
#include "sim/SimViewManager.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using M = MailBoxModel;
using B = MailBoxBLL::Button;

// Takes the place of the hub, so that leaving the mailbox can be observed without building the
// real main menu.
class MailProbe : public ProbeScreen {};
PADDOCK_REGISTER_SCREEN("MailProbe_MainMenu", MailProbe);

constexpr const char* kMail = "View_MailBox";
constexpr int64_t kNow = sim::RewardServer::kNow;
constexpr int64_t kDay = sim::RewardServer::kDay;

class MailBoxTest : public SimTest {
 protected:
  void SetUp() override {
    RunStartUp(host);
    // Takes, deletes and read marks travel over this link, so it has to stand before a mailbox is
    // opened.
    ConnectGateway(host, "10.0.2.1", 9200);
    ProbeRegistry("MailProbe", {"MainMenu"});
  }
  // Gives the same mails to the server and to the hub's kept inbox, both before the screen loads:
  // the rows come from the kept copy, while takes and deletes are answered from the server's.
  void Open(const std::vector<sim::ServerMail>& mails) {
    server().State<sim::RewardServer>().mails = mails;
    GameValue::Get().enumDataRed.Mail = sim::server::InboxPacket(mails);
    GameLib::LoadView(kMail);
    host.RunFrames(2);
  }
  MailBoxBLL* Box() { return GameLib::FindScreen<MailBoxBLL>(kMail); }
  const M& S() { return *Box()->state(); }
  // Finds a row by mail id and not by position, since the screen shows the list reversed.
  host::GameObject* Row(int64_t id) { return Box()->RowOf(id); }
  std::string Text(host::GameObject* obj, size_t k) { return EntryAs<host::UILabel>(obj, k)->text; }
  // False when the mail has no row, so an assertion on it covers both the row and the click.
  bool OpenMail(int64_t id) { return Row(id) && views().ClickObject(*Row(id)); }
  bool Press(int id) { return views().Click(kMail, id); }
  int Sent(int sub) { return server().Count(P::MAIN_MAIL, sub); }
  // The ids in the order of the model's list, which is the reverse of what OnScreen returns.
  std::vector<int64_t> Listed() {
    std::vector<int64_t> out;
    for (const auto& m : S().tableMails) out.push_back(m.mailID);
    return out;
  }
  // Grid children in screen order.
  std::vector<std::string> OnScreen() {
    std::vector<std::string> out;
    // Inactive children are passed over, so a row that is merely hidden counts as gone.
    for (const auto& c : S().Grid->children())
      if (c->activeSelf()) out.push_back(c->name());
    return out;
  }
  bool Toasted(const std::string& text) { return host.LogContains("[view] toast " + text); }
  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
};

// By default an unread mail without attachments, sent an hour before kNow.
sim::ServerMail Mail(int64_t id, std::string annex = {}, int64_t age = 3600, bool read = false) {
  return {id, "title " + std::to_string(id), "text " + std::to_string(id), std::move(annex), kNow - age, read,
          0};
}

TEST(MailDaysTest, WholeLocalCalendarDaysAcrossMonthsAndDaylightSaving) {
  sim::Host host;
  sim::SimDeviceZone zone(host);
  struct Case {
    const char* what;
    int64_t sent, viewed;
    int64_t offset;
    bool dst;
    int left;
  };
  // 2026-01-30 12:00 and 2026-02-02 12:00 UTC.
  constexpr int64_t jan30 = 1769774400, feb2 = jan30 + 3 * kDay;
  // The result is 7 less the local calendar days passed, held between 1 and 7. Noon on 30 January
  // to noon on 2 February is 3 days and leaves 4; ten days would give -3 and shows 1; a mail from
  // the future stays at 7. Hours do not matter: two minutes across midnight cost a whole day and
  // leave 6.
  const Case cases[] = {
      {"earlier the same day", kNow + 3600, kNow + 7200, 8 * 3600, false, 7},
      {"seven days before: 0 shows as 1", kNow - 7 * kDay, kNow, 8 * 3600, false, 1},
      {"ten days before", kNow - 10 * kDay, kNow, 8 * 3600, false, 1},
      {"across a month end", jan30, feb2, 0, false, 4},
      {"one minute before local midnight", kNow - 60, kNow + 60, 8 * 3600, false, 6},
      {"sent in daylight saving: already the next local day", jan30 + 11 * 3600 + 1800, jan30 + kDay + 3600,
       0, true, 7},
      {"the same without daylight saving", jan30 + 11 * 3600 + 1800, jan30 + kDay + 3600, 0, false, 6},
      {"sent in the future", kNow + kDay, kNow, 8 * 3600, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zone.standardOffset = c.offset;
    // Each case starts without daylight saving, so that the range of an earlier one does not shift
    // its dates.
    zone.daylightSaving.clear();
    // Daylight saving on 2026-01-30 from 10:00 UTC to the end of the day: 23:30 UTC reads
    // as 00:30 the next day.
    if (c.dst) zone.daylightSaving.push_back({jan30 - 2 * 3600, jan30 + 12 * 3600});
    EXPECT_EQ(MailRecords::DaysLeft(c.sent, c.viewed, &zone), c.left);
  }
}

// A send time is the server's UTC time shown once in the device's local time.
TEST_F(MailBoxTest, SendTimesInTheDevicesZone) {
  struct Case {
    Zone zone;
    int64_t sent;
    const char* text;
  };
  // The pairs lie one minute on either side of a change to daylight saving at 07:00 UTC. Only the
  // western zone jumps, from 01:59 to 03:00; the other two simply go on to the next minute.
  const Case cases[] = {
      {Zone::East8, kWestDaylightFrom - 60, "2024-03-10 14:59"},
      {Zone::East8, kWestDaylightFrom, "2024-03-10 15:00"},
      {Zone::Utc, kWestDaylightFrom - 60, "2024-03-10 06:59"},
      {Zone::Utc, kWestDaylightFrom, "2024-03-10 07:00"},
      {Zone::West5, kWestDaylightFrom - 60, "2024-03-10 01:59"},
      {Zone::West5, kWestDaylightFrom, "2024-03-10 03:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ZoneName(c.zone)) + " " + c.text);
    // Set before the mailbox opens, so that the rows are built with this zone.
    SetZone(host, c.zone);
    sim::ServerMail mail = Mail(1);
    mail.sendTime = c.sent;
    Open({mail});
    ASSERT_TRUE(Row(1));
    EXPECT_EQ(Text(Row(1), M::kTime), c.text);
    // Releases the mailbox so that the next case builds its rows anew.
    GameLib::ReleaseAllViewExclude();
  }
}

TEST_F(MailBoxTest, AttachmentEntriesAreIdAndCountWithEmptyAndMalformedPiecesDropped) {
  // Only "2:5.7" and "3:20" survive. The others fail in turn for being empty, for an id or a count
  // that is not a number, for a missing count and for a third part.
  const std::vector<MailRecords::Annex> got = MailRecords::SplitAnnex("2:5.7;;x:3;3:abc;4;1:2:3;3:20");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].id, 2);
  // The count is kept as text as well as a number, so "5.7" can be shown just as the server wrote
  // it.
  EXPECT_EQ(got[0].countText, "5.7");
  EXPECT_EQ(got[1].id, 3);
  EXPECT_DOUBLE_EQ(got[1].count, 20);
}

TEST(MailTakeAllTest, ItemsFollowTheirMailsAndUnequalListsAreReadAsFarAsAllReach) {
  // The lists are parallel: entry i of each describes one item, and fromMails names the mail it
  // came from. The shortest list has three entries, so the fourth item, 7 with count 40, is left
  // out.
  auto p = host::NetPacket::New();
  p->SetField("mailIds", host::NetPacket::IntList({3, 1}));
  p->SetField("templateIds", host::NetPacket::IntList({2, 3, 1, 7}));
  p->SetField("counts", host::NetPacket::IntList({10, 20, 30, 40}));
  p->SetField("timeLefts", host::NetPacket::IntList({0, 0, 0, 0}));
  p->SetField("fromMails", host::NetPacket::IntList({1, 3, 1}));  // one short
  const MailRecords::TakeAll t = MailRecords::MatchTakeAll(PacketReader(p));
  EXPECT_EQ(t.mailIds, (std::vector<int64_t>{3, 1}));
  ASSERT_EQ(t.rewards.size(), 3u);
  // The rewards follow the order of mailIds. Mail 3 comes first with item 3, then mail 1 with
  // items 2 and 1 in the order they arrived, which puts the count of 30 last.
  EXPECT_EQ(t.rewards[0]["id"].asInt(), 3);
  EXPECT_EQ(t.rewards[1]["id"].asInt(), 2);
  EXPECT_EQ(t.rewards[2]["count"].asInt(), 30);
}

TEST_F(MailBoxTest, RowsShowTheListReversedWithTimeDaysAndMarkers) {
  Open({Mail(1, "2:5", 3 * kDay), Mail(2, "", 8 * kDay, true), Mail(3, "", 60)});
  EXPECT_EQ(OnScreen(), (std::vector<std::string>{"3", "2", "1"}));
  host::GameObject* first = Row(1);
  EXPECT_EQ(Text(first, M::kTitle), "title 1");
  EXPECT_EQ(Text(first, M::kTime), "2025-12-29 00:00");  // the sim's zone is +8
  EXPECT_EQ(Text(first, M::kDaysText), "剩余    天");
  // Three days old, so 7 - 3 leaves 4; the row of mail 2 is eight days old and shows the minimum
  // of 1.
  EXPECT_EQ(Text(first, M::kDays), "4");
  EXPECT_EQ(Text(Row(2), M::kDays), "1");
  // The marker stands for attachments still to be taken: mail 1 has one, mail 2 has none.
  EXPECT_TRUE(Shown(Entry(first, M::kMarker)));
  EXPECT_FALSE(Shown(Entry(Row(2), M::kMarker)));
  // The background tells the unread row, 008, from the read one, 009.
  EXPECT_EQ(EntryAs<host::UISprite>(first, M::kBack)->spriteName, "youxiang_008");
  EXPECT_EQ(EntryAs<host::UISprite>(Row(2), M::kBack)->spriteName, "youxiang_009");
  EXPECT_EQ(Sent(P::MAIL_GetInboxMail), 0) << "the mailbox never asks for the inbox";
}

TEST_F(MailBoxTest, ScrollingFromSixMailsAndTheEmptyHint) {
  // Five and six lie on either side of the scroll threshold; zero is the case for the hint.
  for (size_t n : {0u, 5u, 6u}) {
    SCOPED_TRACE(n);
    std::vector<sim::ServerMail> mails;
    for (size_t i = 1; i <= n; ++i) mails.push_back(Mail(static_cast<int64_t>(i)));
    Open(mails);
    EXPECT_EQ(S().ClipPanel_UIScrollView->enabled, n >= 6);
    // Visibility and text are tested together, because the same hint object is also shown with
    // mails present when none is open.
    EXPECT_EQ(Shown(S().TiShi_transform) && S().TiShi_label->text == "暂无邮件", n == 0);
    EXPECT_EQ(Shown(S().Box_get->parent()), n != 0);
    EXPECT_EQ(Shown(S().Box_del->parent()), n != 0);
    // The screen must be gone before the next count is tried, or its rows and hint could carry
    // over.
    GameLib::ReleaseView(GameLib::FindView(kMail));
    host.RunFrames(2);
  }
}

TEST_F(MailBoxTest, OpeningShowsAttachmentsAndMarksReadEachTimeButNotOnASecondClick) {
  Open({Mail(1, "2:5.7;3:20"), Mail(2, "", 60, true)});
  ASSERT_TRUE(OpenMail(1));
  EXPECT_EQ(S().message_label->text, "text 1");
  EXPECT_FALSE(Shown(S().TiShi_transform));
  // One button serves for taking and deleting. It has two labels, of which only the one that
  // applies carries text: take while the mail has attachments, delete when it has none.
  EXPECT_EQ(S().get_label->text, "领取");
  EXPECT_EQ(S().del_label->text, "");
  ASSERT_EQ(S().FujianGrid->children().size(), 2u);
  EXPECT_EQ(S().FujianGrid->children()[0]->name(), "1");
  // The entry shows whole numbers, 5 for 5.7, while the summary line below keeps the count as
  // sent.
  EXPECT_EQ(Text(S().FujianGrid->children()[0].get(), 2), "5");
  EXPECT_EQ(Text(S().FujianGrid->children()[1].get(), 2), "20");
  EXPECT_EQ(S().FujianContent->text, "Gold (stand-in item)5.7 Diamond (stand-in item)20 ");
  EXPECT_EQ(S().FujianTitle->text, "邮件附件区");
  // The open mail has a background of its own, 007; once another mail is opened the row falls back
  // to 009, the read one.
  EXPECT_EQ(EntryAs<host::UISprite>(Row(1), M::kBack)->spriteName, "youxiang_007");
  host.RunFrames(2);
  EXPECT_EQ(Sent(P::MAIL_SetMailIsRead), 1);
  ASSERT_TRUE(OpenMail(1));
  host.RunFrames(2);
  EXPECT_EQ(Sent(P::MAIL_SetMailIsRead), 1) << "a second click on the open mail does nothing";
  ASSERT_TRUE(OpenMail(2));
  host.RunFrames(2);
  EXPECT_EQ(Sent(P::MAIL_SetMailIsRead), 2) << "a read mail is marked again";
  EXPECT_EQ(S().del_label->text, "删除");
  EXPECT_FALSE(Shown(S().MailBox_Fujian));
  EXPECT_EQ(EntryAs<host::UISprite>(Row(1), M::kBack)->spriteName, "youxiang_009");
}

TEST_F(MailBoxTest, ATakeIsAskedOnceAndItsPopupEmptiesThatMail) {
  Open({Mail(1, "2:5;3:20"), Mail(2, "1:1")});
  ASSERT_TRUE(OpenMail(1));
  ASSERT_TRUE(Press(B::ChooseDelOrGet));
  // Pressed again before the reply has come: the second press must not send another take.
  ASSERT_TRUE(Press(B::ChooseDelOrGet));
  host.Advance(0.5);
  EXPECT_EQ(Sent(P::MAIL_GetMailAttachment), 1);
  ASSERT_TRUE(views().IsOpen("View_TipsItem"));
  host.Advance(3);
  // The row is checked only after this click, since closing the reward popup is the step that
  // empties the mail.
  ASSERT_TRUE(views().Click("View_TipsItem", 1));
  host.RunFrames(3);
  EXPECT_FALSE(Shown(Entry(Row(1), M::kMarker)));
  EXPECT_EQ(Text(Row(1), M::kAnnex), "");
  EXPECT_EQ(S().del_label->text, "删除");
  EXPECT_TRUE(Shown(Entry(Row(2), M::kMarker)));
  // Still set because mail 2 keeps its attachment; the flag speaks for the whole list and not for
  // the open mail.
  EXPECT_TRUE(S().IsHaveFJ);
  EXPECT_EQ(GameData::Get().LastClickMailID, 1);
}

TEST_F(MailBoxTest, TakeAllEmptiesOnlyTheMailsTheReplyNames) {
  Open({Mail(1, "2:5"), Mail(2, "3:1"), Mail(3, "")});
  // The server empties mail 2 alone.
  sim::ServerRule rule;
  // Replaces the server's usual answer, which lets the reply name fewer mails than have
  // attachments. The five lists must agree in length, as items are matched to mails by position.
  rule.answer = [](const sim::ServerRequest&, sim::Replies& out) {
    auto p = host::NetPacket::New();
    p->SetField("mailIds", host::NetPacket::IntList({2}));
    p->SetField("templateIds", host::NetPacket::IntList({3}));
    p->SetField("counts", host::NetPacket::IntList({1}));
    p->SetField("timeLefts", host::NetPacket::IntList({0}));
    p->SetField("fromMails", host::NetPacket::IntList({2}));
    out.Send(P::MAIN_MAIL, P::MAIL_GetMailAttachmentsOK, p, 0.1);
  };
  server().Script(P::MAIN_MAIL, P::MAIL_GetMailAttachments, rule);
  ASSERT_TRUE(Press(B::AllReceive));
  host.Advance(3);
  ASSERT_TRUE(views().Click("View_TipsItem", 1));
  host.RunFrames(3);
  // Mail 1 has an attachment too, but the reply did not name it, so it keeps its marker and its
  // unread background.
  EXPECT_TRUE(Shown(Entry(Row(1), M::kMarker)));
  EXPECT_FALSE(Shown(Entry(Row(2), M::kMarker)));
  EXPECT_EQ(EntryAs<host::UISprite>(Row(2), M::kBack)->spriteName, "youxiang_009");
  EXPECT_EQ(EntryAs<host::UISprite>(Row(1), M::kBack)->spriteName, "youxiang_008");
  EXPECT_TRUE(S().IsHaveFJ);
  // Checked for null first because the next line reads the packet. A mail emptied by take-all is
  // also reported to the server as read.
  ASSERT_NE(server().Last(P::MAIN_MAIL, P::MAIL_SetMailIsRead), nullptr);
  EXPECT_EQ(server().Last(P::MAIN_MAIL, P::MAIL_SetMailIsRead)->packet->GetField("mailId").asInt(), 2);
}

TEST_F(MailBoxTest, TakeAllAndDeleteAllRefuseByTheAttachmentsLeft) {
  // A single attachment left is enough to refuse the deletion of all, and nothing may be sent.
  Open({Mail(1, "2:5")});
  ASSERT_TRUE(Press(B::DeleteAll));
  EXPECT_TRUE(Toasted("还有奖励没有领取，赶紧查看领取吧！"));
  host.RunFrames(2);
  EXPECT_EQ(Sent(P::MAIL_DeleteMail), 0);
  // Without attachments the refusals change places: take-all has nothing to ask for, and
  // delete-all goes through.
  Open({Mail(1), Mail(2)});
  ASSERT_TRUE(Press(B::AllReceive));
  EXPECT_TRUE(Toasted("没有奖励可以领取"));
  host.RunFrames(2);
  EXPECT_EQ(Sent(P::MAIL_GetMailAttachments), 0);
  ASSERT_TRUE(Press(B::DeleteAll));
  // The first request is still unanswered, so this press must add no second one.
  ASSERT_TRUE(Press(B::DeleteAll));
  host.Advance(0.5);
  ASSERT_EQ(Sent(P::MAIL_DeleteMail), 1);
  // One request carries the ids of both mails in a list, in place of one request per mail.
  const host::ValueList* ids =
      server().Last(P::MAIN_MAIL, P::MAIL_DeleteMail)->packet->GetField(F::Mail_MailIds).asList();
  ASSERT_TRUE(ids);
  EXPECT_EQ(ids->size(), 2u);
  EXPECT_TRUE(OnScreen().empty());
  EXPECT_EQ(S().TiShi_label->text, "暂无邮件");
  EXPECT_FALSE(Shown(S().ChooseButton_transform));
  // The pending flag must be down again after the reply, or a later delete-all would be held back.
  EXPECT_FALSE(S().isDeletAll);
}

TEST_F(MailBoxTest, ADeleteIsOnePendingAtATimeAndItsReplyRemovesThatMail) {
  Open({Mail(1), Mail(2), Mail(3, "2:1")});
  sim::ServerRule slow;
  // Keeps the first delete unanswered while the presses below are made.
  slow.delay = 1;
  server().Script(P::MAIN_MAIL, P::MAIL_DeleteMail, slow);
  ASSERT_TRUE(OpenMail(2));
  ASSERT_TRUE(Press(B::ChooseDelOrGet));
  ASSERT_TRUE(Press(B::ChooseDelOrGet));
  ASSERT_TRUE(OpenMail(1));
  // A delete of another mail is held back as well: the limit is one pending delete for the whole
  // mailbox.
  ASSERT_TRUE(Press(B::ChooseDelOrGet));
  host.Advance(2);
  EXPECT_EQ(Sent(P::MAIL_DeleteMail), 1);
  // Mail 2 goes, although mail 1 was the open one when the reply came: the reply removes the mail
  // it was asked for.
  EXPECT_EQ(Listed(), (std::vector<int64_t>{1, 3}));
  // The text pane is emptied too and the hint returns, so mail 1 must be opened again before it
  // can be deleted.
  EXPECT_EQ(S().message_label->text, "");
  EXPECT_TRUE(Shown(S().TiShi_transform));
  // Once answered, the next delete goes.
  ASSERT_TRUE(OpenMail(1));
  ASSERT_TRUE(Press(B::ChooseDelOrGet));
  host.Advance(2);
  EXPECT_EQ(Listed(), (std::vector<int64_t>{3}));
  EXPECT_FALSE(Shown(S().ChooseButton_transform));
}

TEST_F(MailBoxTest, AnAttachmentWithoutTemplateShowsItsCountOnly) {
  Open({Mail(1, "999999:3;2:1")});
  ASSERT_TRUE(OpenMail(1));
  ASSERT_EQ(S().FujianGrid->children().size(), 2u);
  // The unknown item still gets its entry with the count of 3, but the summary has no name for it
  // and lists only the gold.
  EXPECT_EQ(Text(S().FujianGrid->children()[0].get(), 2), "3");
  EXPECT_EQ(S().FujianContent->text, "Gold (stand-in item)1 ");
}

TEST_F(MailBoxTest, BackOpensTheHubInItsPlace) {
  Open({Mail(1)});
  ASSERT_TRUE(Press(B::Close));
  host.RunFrames(3);
  EXPECT_FALSE(views().IsOpen(kMail));
  EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu"), 1);
}

}  // namespace
}  // namespace paddock::test
