/*
 * Checks one popup that shows three kinds of content: the match-found effect, the reveal of a
 * bought car and the rank change after a map challenge. Each kind gets an action, counted in
 * entered; the effect runs it at its end, the other two when the popup closes. The rank change has
 * the longest path: an accepted map change goes to the server, its answer is written to the shared
 * race record, then an upload id is requested and the ghost file sent. Tests script the server and
 * the transfer first, then step through this chain with Settle.
 */
#include <optional>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "PopupsFixture.h"
#include "View/PublicEffect/PublicEffectBLL.h"
#include "host/Popups.h"
#include "host/Race.h"
#include "sim/Server/Popups.h"
#include "sim/SimPopups.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

class EffectTest : public PopupsTest {
 protected:
  PublicEffectBLL* effect() { return Screen<PublicEffectBLL>("View_PublicEffect"); }
  const PublicEffectModel& m() { return *effect()->state(); }
  // Opens the popup by its kind string, with an action that only counts its runs. The ASSERT_NE
  // ends just this helper on failure, not the test that called it.
  void OpenEffect(const char* kind, host::Value info = {}) {
    GameFunction::ShowPublicEffect(
        nullptr, host::Value(kind), [this] { ++entered; }, std::move(info));
    ASSERT_NE(effect(), nullptr);
  }
  sim::PopupsServer& serverState() { return server().State<sim::PopupsServer>(); }
  sim::SimShadowFileManager& files() {
    return static_cast<sim::SimShadowFileManager&>(host.Get<host::ShadowFileManager>());
  }
  sim::SimMapRankData& rank() { return static_cast<sim::SimMapRankData&>(host.Get<host::MapRankData>()); }
  // Formats expected times with the client's own tool, so the checks do not fix a time format of
  // their own.
  std::string Time(int64_t ms) { return host.Get<host::PopupTools>().GetScoreStringFromMSec(ms); }
  // Reads a line of the rank panel on show: 0 is the current rank, 1 this race's time, 2 the time
  // of first place and 3 the gap to it. A panel has to be on show, since panelShown is not checked
  // for null.
  std::string Line(size_t k) {
    auto* list = m().panelShown->GetOrCreate<host::ObjectCollector>();
    return list->At(k)->GetOrCreate<host::UILabel>()->text;
  }
  // The map change panel has its own slots: 0 and 2 hold the old and the new map name, 1 and 3 the
  // old and the new rank.
  std::string MapChangeSlot(size_t k) {
    return m()
        .panelMapChange->GetOrCreate<host::ObjectCollector>()
        ->At(k)
        ->GetOrCreate<host::UILabel>()
        ->text;
  }
  // Counts requests for an upload id. Transfers that really began are listed in files().uploads,
  // and a request can end without one.
  int UploadRequests() { return Sent(P::Main_Shadow, P::Shadow_GetUploadIDRequest); }

  int entered = 0;
};

// Maps 101, 102 and 103 are the sim's; every sample challenge period holds on its first day.
host::RaceScoreData Score(int64_t oldMap, int64_t newMap, int64_t oldRank, int64_t newRank, int64_t oldScore,
                          int64_t newScore, int64_t myBest) {
  // Scores are race times in milliseconds, so lower is better. The server's best time is fixed at
  // 60000, which puts a new score of 63500 at a gap of 3500.
  host::RaceScoreData s;
  s.RaceMode = 5;
  s.old_map_id = oldMap;
  s.new_map_id = newMap;
  s.old_ranking = oldRank;
  s.new_ranking = newRank;
  s.old_score = oldScore;
  s.new_score = newScore;
  s.my_best_score = myBest;
  s.server_best_Score = 60000;
  return s;
}

TEST_F(EffectTest, MatchFoundHandsItsActionToTheEffectOnly) {
  OpenEffect("matchSccess");
  EXPECT_EQ(m().camera->depth, 167);
  EXPECT_FALSE(m().objBack->activeSelf());
  ASSERT_NE(m().effect, nullptr);
  EXPECT_EQ(m().effect->parent(), m().objEffectAnchor);
  auto* end = m().effect->GetComponent<host::EffectParent>();
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->PlayedToEnd());
  // A second report of the end is refused, so the action does not run twice.
  EXPECT_FALSE(end->PlayedToEnd());
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(Open("View_PublicEffect"));  // the popup does not close itself
  EXPECT_TRUE(Click("View_PublicEffect", PublicEffectBLL::close));
  // Closing adds no run here, unlike the other kinds, where closing is what runs the action.
  EXPECT_EQ(entered, 1);
}

TEST_F(EffectTest, ClosingTheMatchFoundPopupNeverEntersTheRace) {
  // Effects now end by the clock, so the 3 seconds after closing would run the action if the
  // effect were still alive. The second half shows that the same 3 seconds are enough while the
  // popup stays open.
  sim::PlayEffectsOnClock(host);
  OpenEffect("matchSccess");
  EXPECT_TRUE(Click("View_PublicEffect", PublicEffectBLL::close));
  host.Advance(3);
  EXPECT_EQ(entered, 0);

  OpenEffect("matchSccess");
  host.Advance(3);  // the effect plays to its end on the clock
  EXPECT_EQ(entered, 1);
}

class CarRevealTest : public EffectTest {
 protected:
  // The clip is added after opening, because m() needs the open popup, and before any time passes.
  // With withClip false the popup lacks the clip that the full-screen click waits for.
  void OpenReveal(bool withClip) {
    host::Value info;
    info.set("carId", 300);
    OpenEffect("purchaseVehicle", info);
    if (withClip) AddClip(*m().reveal, PublicEffectBLL::kRevealClip, 2.0);
  }
};

TEST_F(CarRevealTest, TheFullScreenClickWaitsForTheRevealClip) {
  OpenReveal(true);
  EXPECT_EQ(m().camera->depth, 110);
  ASSERT_NE(m().revealCamera, nullptr);
  EXPECT_EQ(m().revealCamera->depth, 96);
  // The click reaches the popup, hence true, but is refused while the reveal is not over.
  EXPECT_TRUE(Click("View_PublicEffect", PublicEffectBLL::full_close));
  EXPECT_TRUE(Open("View_PublicEffect"));
  // After 1 second the car is there but the 2 second clip is not over. By 3.5 seconds it is, the
  // continue object shows, and the same click now closes the popup.
  Settle(1.0);
  ASSERT_NE(m().car, nullptr);
  EXPECT_EQ(m().car->parent(), m().carAnchor);
  EXPECT_EQ(host.Get<host::Engine>().LayerToName(m().car->layer), "CarModel");
  EXPECT_FALSE(m().objContinue->activeSelf());
  Settle(2.5);
  EXPECT_TRUE(m().objContinue->activeSelf());
  EXPECT_TRUE(Click("View_PublicEffect", PublicEffectBLL::full_close));
  EXPECT_FALSE(Open("View_PublicEffect"));
  EXPECT_EQ(entered, 1);
}

TEST_F(CarRevealTest, ClosingFiresTheLobbyAndStorySlotsOnlyWhenSet) {
  for (bool set : {false, true}) {
    SCOPED_TRACE(set);
    int camera = 0, story = 0;
    auto& slots = GameValue::Get().table_action;
    // An empty function stands for a slot nobody filled. Closing has to skip it, since calling an
    // empty std::function throws.
    slots.action_daTing_showHideCamera = set ? std::function<void(bool)>([&](bool) { ++camera; }) : nullptr;
    slots.action_story_continue = set ? std::function<void()>([&] { ++story; }) : nullptr;
    entered = 0;
    OpenReveal(false);  // without the clip the full-screen click stays refused
    Settle(4);
    EXPECT_TRUE(Click("View_PublicEffect", PublicEffectBLL::full_close));
    EXPECT_TRUE(Open("View_PublicEffect"));
    // self() gives a pointer that does not go through the popup, so the camera object can still be
    // read after closing.
    host::GameObjectPtr revealCamera = m().revealCamera->gameObject->self();
    // give_up closes even here, where the full-screen click was refused.
    EXPECT_TRUE(Click("View_PublicEffect", PublicEffectBLL::give_up));
    EXPECT_FALSE(Open("View_PublicEffect"));
    EXPECT_FALSE(revealCamera->activeSelf());
    EXPECT_EQ(camera, set ? 1 : 0);
    EXPECT_EQ(story, set ? 1 : 0);
    EXPECT_EQ(entered, 1);
  }
}

TEST_F(CarRevealTest, ClosedBeforeTheCarArrivesNothingHappensLater) {
  OpenReveal(true);
  // No time has passed since opening, so the car has not arrived yet. The action runs on closing,
  // and the 4 seconds that follow would expose a late arrival running it again.
  EXPECT_TRUE(Click("View_PublicEffect", PublicEffectBLL::close));
  Settle(4);
  EXPECT_EQ(entered, 1);
  EXPECT_FALSE(Open("View_PublicEffect"));
}

class RankChangeTest : public EffectTest {
 protected:
  // Fills the shared record first and opens the popup from its converted copy. An accepted map
  // change is written to that same record, so popup and record have to start out equal.
  void OpenRank(const host::RaceScoreData& s) {
    auto record = host.Get<host::RaceScoreRecord>().raceScoreData();
    *record = s;
    OpenEffect("mapChallengeRnakChange", RaceScoreToValue(*record));
  }
};

TEST_F(RankChangeTest, SameMapAndFirstEntryPanels) {
  struct Case {
    const char* what;
    host::RaceScoreData score;
    const char* panel;  // the template the shown panel was copied from
    std::string thisRace;
    bool upload;
  };
  const std::string up2 = "提升名次:[00ff00]2[-]名";
  // Time decides before rank: a new time better than the previous one or than the personal best
  // gives the record panel, even when the rank rises too. 63500 after 63000 still counts against a
  // best of 64000. Against a best of 62000 it does not, and the rise from 5 to 3 picks rankUp. An
  // old map of 0 is a first entry.
  std::vector<Case> cases = {
      {"better time", Score(101, 101, 5, 3, 65000, 63500, 62000), "record", "", true},
      {"better than best", Score(101, 101, 5, 3, 63000, 63500, 64000), "record", up2, true},
      {"better rank", Score(101, 101, 5, 3, 63000, 63500, 62000), "rankUp", up2, true},
      {"unchanged", Score(101, 101, 5, 5, 63500, 63500, 62000), "rankSame", "", false},
      {"first entry", Score(0, 101, 0, 9, 0, 64000, 64000), "rankUp", "", true},
  };
  // The improvement is the old time minus the new one, 65000 - 63500 = 1500. This row shows it
  // instead of the two ranks gained.
  cases[0].thisRace = "你的本场成绩:" + Time(63500) + " " + " 提升了" + Time(1500);
  cases[3].thisRace = "你的本场成绩:" + Time(63500);
  cases[4].thisRace = "你的本场成绩:" + Time(64000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int uploadsBefore = UploadRequests();
    entered = 0;
    OpenRank(c.score);
    // The shown panel is a copy, so it is matched with its template by name and not by address.
    host::GameObject* templ = std::string(c.panel) == "record"   ? m().panelRecord
                              : std::string(c.panel) == "rankUp" ? m().panelRankUp
                                                                 : m().panelRankSame;
    ASSERT_NE(m().panelShown, nullptr);
    EXPECT_EQ(m().panelShown->name(), templ->name());
    EXPECT_EQ(m().panelShown->parent(), m().objEffectAnchor);
    EXPECT_TRUE(m().objBack->activeSelf());
    EXPECT_EQ(Line(0), "当前排名:" + std::to_string(c.score.new_ranking) + "名");
    EXPECT_EQ(Line(1), c.thisRace);
    EXPECT_EQ(Line(2), "第一名成绩:" + Time(60000));
    EXPECT_EQ(Line(3), "你与第一名成绩相差:" + Time(c.score.new_score - 60000));
    Settle();
    // The request goes out without a click on these panels, except for the unchanged result, which
    // has nothing new to upload.
    EXPECT_EQ(UploadRequests() - uploadsBefore, c.upload ? 1 : 0);
    EXPECT_TRUE(Click("View_PublicEffect", PublicEffectBLL::full_close));  // allowed on these panels
    EXPECT_FALSE(Open("View_PublicEffect"));
    EXPECT_EQ(entered, 1);
  }
}

TEST_F(RankChangeTest, FirstPlaceHasNoGapLine) {
  // The new time equals the server's best of 60000 and the rank is 1, so the last line stays empty
  // instead of showing a gap of zero.
  OpenRank(Score(101, 101, 2, 1, 61000, 60000, 61000));
  EXPECT_EQ(Line(0), "当前排名:1名");
  EXPECT_EQ(Line(3), "");
}

TEST_F(RankChangeTest, AMapChangeWaitsForTheAnswerAndGivingUpClosesOnce) {
  OpenRank(Score(101, 102, 4, 7, 64000, 62000, 64000));
  // Going from map 101 to 102 needs the player's decision. Until then the full-screen click is
  // refused and no upload id is requested; give_up closes the popup and runs the action once.
  EXPECT_TRUE(m().panelMapChange->activeSelf());
  EXPECT_FALSE(m().panelMapChangeShadow->activeSelf());
  EXPECT_EQ(MapChangeSlot(1), "4");
  EXPECT_EQ(MapChangeSlot(3), "7");
  EXPECT_EQ(MapChangeSlot(0), host.Get<host::MapConfig>().GetMap(101)->mapName);
  EXPECT_EQ(MapChangeSlot(2), host.Get<host::MapConfig>().GetMap(102)->mapName);
  EXPECT_TRUE(Click("View_PublicEffect", PublicEffectBLL::full_close));
  EXPECT_TRUE(Open("View_PublicEffect"));
  Settle();
  EXPECT_EQ(UploadRequests(), 0);
  EXPECT_TRUE(Click("View_PublicEffect", PublicEffectBLL::give_up));
  EXPECT_FALSE(Open("View_PublicEffect"));
  EXPECT_EQ(entered, 1);
}

TEST_F(RankChangeTest, AnAcceptedChangeWritesTheScoreUploadsAndClosesItselfWhateverTheUpload) {
  struct Case {
    const char* what;
    int uploadCode;
    host::HttpStatus http;
    const char* toast;  // "" none
    bool saved;
  };
  // uploadCode answers the request for an upload id, and only 0 starts a transfer. http is the
  // result of that transfer, so it matters in the first two rows alone. The score is saved only
  // when both succeed, and code 5 fails without a toast.
  const Case cases[] = {
      {"uploaded", 0, host::HttpStatus::Success, "", true},
      {"transfer failed", 0, host::HttpStatus::Failed, "影子数据保存失败", false},
      {"conditions not met", 1, host::HttpStatus::Success, "影子数据 未达上传条件", false},
      {"server error", 2, host::HttpStatus::Success, "影子数据 未知错误", false},
      {"other refusal", 5, host::HttpStatus::Success, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    serverState().uploadRtCode = c.uploadCode;
    files().answerStatus = c.http;
    // Leftovers of earlier rows are kept out of the checks: saved is emptied, while uploads and
    // toasts are compared by their growth.
    rank().saved.clear();
    size_t uploads = files().uploads.size();
    size_t toasts = Toasts().size();
    entered = 0;
    OpenRank(Score(101, 102, 4, 7, 64000, 62000, 64000));
    ASSERT_TRUE(Click("View_PublicEffect", PublicEffectBLL::up_rank));
    Settle(2);
    // Two requests follow from the one click: the rank change carries the new map 102 and the new
    // time 62000, and the upload request that comes after it names the same map.
    const sim::ServerRequest* req = server().Last(P::MAIN_RANK, P::RANK_RequestCheckRankChange);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->packet->GetField("map_id").asInt(), 102);
    EXPECT_EQ(req->packet->GetField("score").asInt(), 62000);
    const sim::ServerRequest* up = server().Last(P::Main_Shadow, P::Shadow_GetUploadIDRequest);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->packet->GetField("mapid").asInt(), 102);
    // The default -1 differs from the expected 0, so a missing type is noticed.
    EXPECT_EQ(up->packet->GetField("type").asInt(-1), 0);
    auto record = host.Get<host::RaceScoreRecord>().raceScoreData();
    EXPECT_EQ(record->new_map_id, 102);
    // Rank, best time and beaten player are taken from the server's answer, not from the values
    // the popup was opened with.
    EXPECT_EQ(record->new_ranking, serverState().rankChangeRanking);
    EXPECT_EQ(record->server_best_Score, serverState().serverBestScore);
    EXPECT_EQ(record->BeatPlayer, serverState().beatName);
    EXPECT_EQ(record->BeatScore, serverState().beatScore);
    EXPECT_EQ(files().uploads.size() - uploads, c.uploadCode == 0 ? 1u : 0u);
    EXPECT_EQ(rank().saved.size(), c.saved ? 1u : 0u);
    std::vector<std::string> now = Toasts();
    EXPECT_EQ(now.size(), toasts + (*c.toast ? 1 : 0));
    if (*c.toast) {
      EXPECT_EQ(now.back(), c.toast);
    }
    // No further click is needed: the popup closes itself and runs the action whether the upload
    // worked or not.
    EXPECT_FALSE(Open("View_PublicEffect"));
    EXPECT_EQ(entered, 1);
  }
}

TEST_F(RankChangeTest, AnAnswerWithoutOptionalFieldsUsesTheDefaults) {
  // Without the optional fields the race mode falls back to the 5 the popup was opened with, the
  // others to zero or empty. The 60000 that Score put into the record is therefore replaced by 0.
  serverState().rankChangeOptionalFields = false;
  OpenRank(Score(101, 102, 4, 7, 64000, 62000, 64000));
  ASSERT_TRUE(Click("View_PublicEffect", PublicEffectBLL::up_rank));
  Settle(2);
  auto record = host.Get<host::RaceScoreRecord>().raceScoreData();
  EXPECT_EQ(record->RaceMode, 5);  // the popup's own race mode
  EXPECT_EQ(record->server_best_Score, 0);
  EXPECT_EQ(record->BeatPlayer, "");
  EXPECT_EQ(record->BeatScore, 0);
}

TEST_F(RankChangeTest, ARefusedChangeKeepsTheRecordAndThePanel) {
  serverState().rankChangeRtCode = 3;
  // This copy is separate from the shared record, so the comparison below shows that the refusal
  // changed no field.
  host::RaceScoreData s = Score(101, 102, 4, 7, 64000, 62000, 64000);
  OpenRank(s);
  ASSERT_TRUE(Click("View_PublicEffect", PublicEffectBLL::up_rank));
  Settle(2);
  EXPECT_EQ(*host.Get<host::RaceScoreRecord>().raceScoreData(), s);
  EXPECT_TRUE(host.LogContains("PublicEffectBLL.ReceiveRankChange 上传失败"));
  EXPECT_EQ(UploadRequests(), 0);
  EXPECT_TRUE(Open("View_PublicEffect"));
  EXPECT_TRUE(m().panelMapChange->activeSelf());
  // The action has not run, because nothing closed the popup.
  EXPECT_EQ(entered, 0);
}

TEST_F(RankChangeTest, NoGhostUploadOutsideEveryChallengePeriod) {
  host.SetLocalNow(1798761600);  // 2027-01-01: no sample period holds
  // The better time would ask for an upload within a period. Outside of one the popup shows a
  // toast instead and sends no request.
  OpenRank(Score(101, 101, 5, 3, 65000, 63500, 62000));
  Settle();
  EXPECT_EQ(LastToast(), "不在地图挑战期限内 请稍后参加挑战");
  EXPECT_EQ(UploadRequests(), 0);
  Click("View_PublicEffect", PublicEffectBLL::close);

  // After an accepted change the popup closes itself once the upload is settled. Here no upload
  // starts, so nothing closes it.
  OpenRank(Score(101, 102, 4, 7, 64000, 62000, 64000));
  ASSERT_TRUE(Click("View_PublicEffect", PublicEffectBLL::up_rank));
  Settle(2);
  EXPECT_EQ(UploadRequests(), 0);
  EXPECT_TRUE(Open("View_PublicEffect"));  // the popup stays
  EXPECT_TRUE(files().uploads.empty());
}

TEST_F(RankChangeTest, NoGhostUploadWithoutTheServersGrant) {
  OpenRank(Score(101, 101, 5, 5, 63500, 63500, 62000));  // asks for no upload
  // The grant is complete, with code 0 and an id, and is still ignored, because the popup has no
  // request running.
  auto grant = host::NetPacket::New();
  grant->SetFieldInt(FieldName::rtCode, 0);
  grant->SetField("upid", "7777");
  server().Push(P::Main_Shadow, P::Shadow_GetUploadIDResponse, grant);  // nobody asked
  Settle();
  EXPECT_TRUE(files().uploads.empty());

  // The other way round: this grant was asked for but lacks the id, and without one no file is
  // sent.
  server().Script(P::Main_Shadow, P::Shadow_GetUploadIDRequest,
                  sim::ServerRule{.answer = [](const sim::ServerRequest&, sim::Replies& out) {
                    auto p = host::NetPacket::New();
                    p->SetFieldInt(FieldName::rtCode, 0);  // allowed, but without an upload id
                    out.Send(P::Main_Shadow, P::Shadow_GetUploadIDResponse, p);
                  }});
  ASSERT_TRUE(Click("View_PublicEffect", PublicEffectBLL::up_shadow));
  Settle();
  // The total of 1 also shows that opening the popup asked for nothing.
  EXPECT_EQ(UploadRequests(), 1);
  EXPECT_TRUE(files().uploads.empty());
}

TEST_F(RankChangeTest, ClosedDuringTheUploadNothingIsKeptOrShownLater) {
  // The transfer's result takes 3 seconds. The upload has begun after 1, then the popup closes,
  // and the next 4 seconds let the late result arrive: no score is saved, no toast appears, and
  // the action keeps its single run from closing.
  files().answerDelay = 3;
  OpenRank(Score(101, 101, 5, 3, 65000, 63500, 62000));
  Settle(1);
  ASSERT_EQ(files().uploads.size(), 1u);
  size_t toasts = Toasts().size();
  EXPECT_TRUE(Click("View_PublicEffect", PublicEffectBLL::close));
  Settle(4);
  EXPECT_TRUE(rank().saved.empty());
  EXPECT_EQ(Toasts().size(), toasts);
  EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace paddock::test
