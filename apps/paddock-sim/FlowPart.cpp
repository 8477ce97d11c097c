// Session part (game flow): the role the login filled, an online race entered from the lobby
// and played by the host's race logic through the host actions, the hand-off to the result
// screen its race mode names, and the logout back to the start. Until the matchmaking screens
// exist, this part builds the race room the match-found notice would build.
#include <algorithm>
#include <string>

#include "Data/GameData.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Session.h"
#include "Tools/SceneLoader.h"
#include "View/Loading/LoadingParams.h"
#include "host/Net.h"
#include "host/Race.h"
#include "host/Scene.h"
#include "sim/SimRace.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GF = paddock::GameFunction;
namespace GL = paddock::GameLib;

std::string OpenScreens(Session& s) {
  std::string open;
  for (const auto& v : sim::ViewManager::Of(s.host).OpenViewNames()) open += " " + v;
  return open;
}

bool Until(Session& s, const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 30) && !done(); ++i) s.host.RunFrames(1);
  return done();
}

// The room of an online single race on map 102: the player and five computer drivers.
void BuildRoom(Session& s, const host::PlayerInfo& me, const host::MapRecord& map,
               std::shared_ptr<paddock::LoadingParams> card) {
  auto& room = s.host.Get<host::GlobalData>().RoomDataTmp;
  room = {};
  room.roomHallVo.mapId = map.mapId;
  room.roomHallVo.roomMode = static_cast<int64_t>(paddock::GameData::enumRoomMode::Single);
  for (int seat = 1; seat <= 6; ++seat) {
    host::RoomMember m;
    m.serverSeatIndex = seat;
    if (seat == 1) {
      m.Player = me;
    } else {
      m.Player.PlayerId = 900 + seat;
      m.Player.PlayerName = "Rival" + std::to_string(seat);
      m.Player.Level = 80 + seat * 37;
      m.Player.Sex = seat % 2 ? host::SexFemale : host::SexMale;
      m.Player.IsRobot = true;
      auto car = std::make_shared<host::CarVO>();
      car->car_id = 300;
      m.Player.currentCar = car;
    }
    m.iSex = m.Player.Sex;
    m.appearString = m.Player.appearString;
    m.appearIndex = m.Player.appearIndex;
    room.members.push_back(m);
  }
  card->map_name = map.mapName;
  card->map_info = map;
  card->roomMode = room.roomHallVo.roomMode;
  card->players = room.members;
}

bool RaceAndLogout(Session& s) {
  auto& gv = paddock::GameValue::Get();
  s.out.Section("game flow: role, race, result, logout");
  if (!s.host.Get<host::GlobalData>().playerInfo) {
    // No way in ran before this part: a stand-in role-login reply fills the role, and the
    // lobby is entered as the login would enter it.
    auto reply = host::NetPacket::New();
    reply->SetFieldInt("playerId", 10086);
    reply->SetField("PlayerName", host::Value("车手一号"));
    reply->SetFieldInt("Level", 12);
    reply->SetFieldInt("sex", host::SexMale);
    reply->SetField("clothes", host::Value("PDK_male_ubody_1001*PDK_male_lbody_1001*PDK_male_shoes_1001*"
                                           "PDK_male_hair_1001*PDK_male_face_01"));
    reply->SetFieldInt("CurrCarId", 300);
    reply->SetFieldInt("StaminaLimit", 0);
    GF::Parse_RoleData(*reply);
    s.out.Line("stand-in role-login reply (10-23) parsed");
    bool inLobby = false;
    GF::EnterScene_DaTing([&inLobby](const host::Value&) { inLobby = true; });
    Until(
        s, [&] { return inLobby; }, 10);
    s.out.Item(inLobby ? "lobby entered" : "the lobby scene did not load");
  }
  auto me = s.host.Get<host::GlobalData>().playerInfo;
  if (!me) {
    s.out.Line("no own player record after the login");
    return false;
  }
  s.out.Line("role: player " + std::to_string(me->PlayerId) + " " + me->PlayerName + ", level " +
             std::to_string(me->Level) + ", outfit of " +
             std::to_string(std::count_if(me->PlayerClothes.begin(), me->PlayerClothes.end(),
                                          [](const std::string& part) { return !part.empty(); })) +
             " parts");
  s.out.Item("lobby scene: " + paddock::SceneLoader::GetActiveScene() +
             (gv.isLoadBufferRole ? ", default drivers preloaded" : ""));

  // Match found: the mode line, the loading screen with the race card, every other screen
  // released, the race map loaded.
  auto map = s.host.Get<host::MapConfig>().GetMap(102);
  if (!map) return false;
  auto card = std::make_shared<paddock::LoadingParams>();
  BuildRoom(s, *me, *map, card);
  gv.enumModeText = "个人竞速模式";
  GL::LoadingShow(card);
  GL::ReleaseAllViewExclude();
  s.out.Line("race card: " + *card->map_name + ", " + std::to_string(card->players.size()) + " drivers, " +
             std::to_string(gv.DataRecentMatch.size()) + " recent-player entries");
  auto& race = static_cast<sim::RaceLogic&>(s.host.Get<host::RaceManager>());
  race.script.raceSeconds = 45;
  race.script.finishOrder = {2, 0, 4, 1, 5, 3};
  GF::LoadScene([&s] {
    if (auto* common = s.host.Get<host::SceneManager>().GetSceneById(
            static_cast<int64_t>(paddock::GameData::enumSceneId::CommonRace)))
      common->LoadScene(0);
  });
  if (!Until(
          s, [&] { return race.running(); }, 10)) {
    s.out.Line("the race did not start");
    return false;
  }
  s.out.Line("race started on " + paddock::SceneLoader::GetActiveScene() + "; in-race view " +
             (gv.table_object_gameMain.script_bll_gameMain ? "open" : "missing"));
  // The pre-race showcase would end the loading screen; until it exists, end it here.
  Until(
      s, [&] { return race.sent().size() > 1; }, 3);
  if (gv.table_data_loading.script_bll) GL::LoadingPrepareDismiss();
  Until(
      s, [&] { return !race.running(); }, 60);
  const host::Value& fin = race.lastFinish();
  if (const host::ValueList* res = fin["list_res"].asList()) {
    const host::ValueList* times = fin["list_time"].asList();
    for (size_t i = 0; i < res->size(); ++i) {
      const host::Value& r = (*res)[i];
      s.out.Item("place " + std::to_string(r["Rank"].asInt() + 1) + ": player " +
                 std::to_string(r["PlayerId"].asInt()) + "  " +
                 (times && i < times->size() ? (*times)[i].asString() : std::string()));
    }
  }
  s.out.Line("race finished: " + std::to_string(race.sent().size()) + " host actions, winner " +
             std::to_string(GF::State().winnerId) + ", statistics of " +
             std::to_string(gv.TableAttrEventResult.size()) + " racers");
  const bool opened = Until(
      s,
      [&] {
        return !sim::ViewManager::Of(s.host).openedHistory().empty() &&
               sim::ViewManager::Of(s.host).openedHistory().back() == "View_PVPGameResult";
      },
      10);
  s.out.Line(std::string("hand-off by race mode ") + host::RaceModeName(host::RaceMode::PVP) + ": " +
             (opened ? "View_PVPGameResult" : "no result screen"));
  if (!host::ScriptRegistry::Instance().Has("View_PVPGameResult"))
    s.out.Item("View_PVPGameResult is not built yet");

  // Logout back to the start.
  GF::Logout();
  Until(
      s,
      [&] { return !gv.table_data_loading.script_bll && paddock::SceneLoader::GetActiveScene() == "Empty"; },
      10);
  s.host.RunFrames(10);
  s.out.Line("after the logout: scene " + paddock::SceneLoader::GetActiveScene() +
             ", screens open:" + OpenScreens(s));
  return opened;
}

PADDOCK_SIM_SESSION_PART(400, "game flow: race and logout", RaceAndLogout);

}  // namespace
}  // namespace simapp
