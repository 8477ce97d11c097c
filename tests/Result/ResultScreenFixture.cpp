/*
 * Builds the races that the result screen is tested with and opens the screen on them. Six makes a
 * roster, Race seats it in the room and returns the matching result packet, and OpenResult
 * prepares the prefab and loads the view with that packet. Race also writes shared game state, so
 * it has to run before OpenResult, and a later call replaces the earlier room.
 */
#include "Result/ResultScreenFixture.h"

#include "Data/GameData.h"
#include "host/Engine.h"
#include "host/Ui.h"

namespace paddock::test {

void ResultScreenTest::SetUp() {
  ResultTest::SetUp();
  Me().Level = 12;
  Me().UpExperience = 1000;
  Me().DownExperience = 1150;
  auto& snap = gv().levelDataPlayer;
  snap = {12, 1050, 1000, 1100};  // 50 of 100 into level 12
}

host::GameObjectPtr ResultScreenTest::Kept(int64_t id, const char* kind) {
  auto obj = host::GameObject::Create(std::string(kind) + "_" + std::to_string(id));
  obj->AddChild("char");
  obj->SetActive(false);
  keep_.push_back(obj);
  return obj;
}

// Places run from 1 to 6 and times rise with them, so place 2 gets 01:32:00. Drivers have their
// own counter: with ownPlace 2, place 3 goes to driver 2, id 900002.
std::vector<Racer> ResultScreenTest::Six(int ownPlace) {
  std::vector<Racer> out;
  int robot = 0;
  for (int place = 1; place <= 6; ++place) {
    if (place == ownPlace) {
      out.push_back({kMe, "疾风车手", false, 0, "01:3" + std::to_string(place) + ":00"});
    } else {
      ++robot;
      out.push_back({900000 + robot, "电脑车手" + std::to_string(robot), true, 0,
                     "01:3" + std::to_string(place) + ":00"});
    }
  }
  return out;
}

host::Value ResultScreenTest::Race(const std::vector<Racer>& finishers, const std::vector<Racer>& left,
                                   bool team, int64_t winTeam) {
  auto& gd = GameData::Get();
  auto& room = global().RoomDataTmp;
  // Room, names, teams and recent matches are emptied first, so a second race in one test starts
  // without the first one's players.
  room = {};
  gv().TablePlayerName.clear();
  gv().TableTeamIndex.clear();
  gv().DataRecentMatch.clear();
  gv().RoomModeCurr = team ? GameData::enumRoomMode::TeamFreendom : GameData::enumRoomMode::Single;
  int seat = 0;
  auto sit = [&](const Racer& r) {
    host::RoomMember m;
    // Seats count from 1, finishers first and then those who left, in the order given.
    m.serverSeatIndex = ++seat;
    m.team = r.team;
    m.Player.PlayerId = r.id;
    m.Player.PlayerName = r.name;
    m.Player.IsRobot = r.robot;
    m.Player.actionString = "7001|7002";
    room.members.push_back(m);
    gv().TablePlayerName[r.id] = {r.id, r.name, r.team};
    if (team) gv().TableTeamIndex.push_back({r.id, r.team});
    gv().DataRecentMatch[r.id] = std::to_string(r.id) + "*" + r.name + "*10*1**1";
    if (r.keptCar) gd.GameBeforePrefab_Car[r.id] = Kept(r.id, "car");
    if (r.keptDriver) gd.GameBeforePrefab_Role[r.id] = Kept(r.id, "driver");
  };
  for (const Racer& r : finishers) sit(r);
  for (const Racer& r : left) sit(r);

  host::ValueList players, res, times;
  // Only finishers enter the packet. Those who left exist in the room and name tables alone, and
  // that difference is what marks them as having left.
  for (size_t i = 0; i < finishers.size(); ++i) {
    const Racer& r = finishers[i];
    players.emplace_back(host::Record{{"PlayerId", r.id},
                                      {"PlayerName", r.name},
                                      {"IsRobot", r.robot},
                                      {"Level", 10 + static_cast<int64_t>(i)},
                                      {"Sex", 1}});
    // Rank counts from 0, so the winner has rank 0.
    host::Record result{{"PlayerId", r.id}, {"Rank", static_cast<int64_t>(i)}};
    if (r.id == kMe) {
      result["BaseGold"] = 80;
      result["AddGold"] = 20;
      result["BasePet"] = 0;
    }
    res.emplace_back(std::move(result));
    // Times carry no id; they belong to players by sharing the same index in the lists.
    times.emplace_back(r.time);
  }
  return host::Value(host::Record{{"list_player", host::Value(std::move(players))},
                                  {"list_res", host::Value(std::move(res))},
                                  {"list_time", host::Value(std::move(times))},
                                  {"list_exp", host::Value(host::ValueList{100, 20})},
                                  {"team_race", team},
                                  {"win_team", winTeam},
                                  {"race_mode", 1}});
}

void ResultScreenTest::OpenResult(const host::Value& pack, std::optional<double> introClip) {
  // The setup is registered before LoadView so that it applies to the prefab this load creates.
  views().SetPrefabSetup(kView, [introClip](host::GameObject&, const host::ObjectList& list) {
    for (size_t i : {5u, 6u, 7u, 21u, 15u, 19u, 35u}) list[i]->SetActive(false);
    list[6]->AddComponent<host::Animation>().AddClip(PVPGameResultBLL::kStage2Season, 1);
    list[6]->AddComponent<host::Animation>().AddClip(PVPGameResultBLL::kStage2NoSeason, 1);
    // The filler text lets a test tell a label the screen has written from one it left alone.
    for (size_t i : {8u, 9u, 11u, 12u}) list[i]->AddComponent<host::UILabel>().text = "prefab";
    // Without a clip length the intro object gets no animation from this setup.
    if (introClip) {
      auto& anim = list[42]->AddComponent<host::Animation>();
      anim.AddClip(PVPGameResultBLL::kIntroEnter, *introClip);
      anim.AddClip(PVPGameResultBLL::kIntroExit, 0.5);
    }
  });
  auto params = std::make_shared<host::ViewParams>();
  params->table.set("pack", pack);
  GameLib::LoadView(kView, nullptr, false, params);
  host.RunFrames(2);  // the team refresh it sends has reached the server
}

// Checks before it runs a frame, so a count already on show returns at once. It gives up after 30
// * 40 = 1200 frames.
void ResultScreenTest::UntilCount(int count) {
  for (int i = 0; i < 30 * 40; ++i) {
    PVPGameResultBLL* s = Screen();
    // The screen may not exist yet, in which case the frame is simply run.
    if (s && s->state()->labelTime->text == std::to_string(count)) return;
    host.RunFrames(1);
  }
  // FAIL returns from this helper only; the calling test goes on unless it checks for the failure
  // itself.
  FAIL() << "the count never showed " << count;
}

}  // namespace paddock::test
