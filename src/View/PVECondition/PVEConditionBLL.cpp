/*
 * Shows one career level with its star conditions and takes the player from there into the race. A
 * start click plays the level's story if one starts, then RequestOpponents asks the server for
 * robots; CallBack_Infos receives them, fills the shared room data and loads the map scene.
 * LoadingShowBack begins loading the player's figure and car for the result podium, closes this
 * screen and lets the race go on. OnDestroy moves the models held by then under the race's
 * interface.
 */
#include "View/PVECondition/PVEConditionBLL.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Other/PublicTeamData.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/CareerLevels.h"
#include "Tools/RaceSeats.h"
#include "Tools/SLoadingTools.h"
#include "Tools/StoryManager.h"
#include "host/Analytics.h"
#include "host/Engine.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_PVECondition", PVEConditionBLL);

namespace {

namespace F = FieldName;
constexpr const char* kOwner = "PVEConditionBLL";

// Late model loads of one opening only: a later opening's podium is never filled by them.
struct PodiumLoads {
  // OnInit raises this number; a load callback compares the value it captured with the current one
  // and drops its model if they differ.
  uint64_t generation = 0;
};

// Kept with the client and not in the screen, because loads can finish after the screen is gone.
uint64_t& PodiumGeneration() {
  return Client::Current().Get<PodiumLoads>().generation;
}

// Decides between PVEItem and PVESpeed in FillRoom. A mode outside this list, an unknown number
// included, counts as speed.
bool IsItemMode(int64_t mode) {
  using M = GameData::enumThroughRaceMode;
  for (M m : {M::INK_BOTTLE, M::TRIGGER_ITEM, M::SHOOT_ITEM, M::ANGEL, M::ITEM, M::MANY_GAS, M::GAS_ITEM,
              M::REWARD, M::CONTROL_REVERT})
    if (static_cast<int64_t>(m) == mode) return true;
  return false;
}

void ToCarModelLayer(host::GameObject& obj) {
  auto& engine = Host().Get<host::Engine>();
  engine.SetLayer(obj, engine.NameToLayer(GameValue::Get().CAR_MODEL), true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and release

void PVEConditionBLL::OnInit() {
  PVEConditionModel& m = *model;
  // Subscribed on opening, well before RequestOpponents sends, so the answer cannot arrive
  // unheard.
  m.callback = Network::SubscribeMsgCallback<&PVEConditionBLL::CallBack_Infos>(Protocal::MAIN_PVE, this);
  m.backdrop = PublicBaseLowHigh::New(gameObject.get(), GameValue::BackFullType::BackTiled,
                                      GameValue::BackFullType::LongArc);
  auto& gd = GameData::Get();
  // Models left from an earlier opening are dropped first; raising the generation then keeps that
  // opening's unfinished loads from filling the emptied stores.
  gd.GameBeforePrefab_Role.clear();
  gd.GameBeforePrefab_Car.clear();
  ++PodiumGeneration();

  m.params = std::dynamic_pointer_cast<PVEConditionParams>(tableParams);
  // Without level data the chapter and level keep their defaults, and Click_Start refuses to go
  // on.
  if (m.params && m.params->data) {
    m.chapter = m.params->data->sectionID;
    m.level = m.params->data->checkpointID;
    m.bestStars = m.params->data->cardCurr.cardStar;
  }
  Init_Conditions();
  m.labelStory->text = Host().Get<host::ThroughDefines>().SectionLevelStory(m.chapter, m.level);
  // With bestStars at 2, stars 1 and 2 are shown and star 3 is hidden.
  for (int i = 1; i <= 3; ++i)
    GameLib::SetGameObjectActive(m.stars[static_cast<size_t>(i - 1)], i <= m.bestStars);
}

void PVEConditionBLL::Init_Conditions() {
  PVEConditionModel& m = *model;
  const int64_t mapId = m.params ? m.params->info.cardMapID : 0;
  std::optional<host::MapRecord> map = Host().Get<host::MapConfig>().GetMap(mapId);
  if (!map) {
    GameLib::PrintRed("PVEConditionBLL.Init_Data 地图表中没有地图 mapId: " + std::to_string(mapId));
    return;
  }
  const std::string name = m.params && m.params->data ? m.params->data->cardCurr.name : "";
  m.labelTitle->text = std::to_string(m.chapter) + "-" + std::to_string(m.level) + " " + name;
  m.labelMap->text = map->mapName;
  std::vector<host::PVECondition> conditions =
      Host().Get<host::PVEConditionManager>().ParseCondition(m.params->info.judgeStarCondition);
  // The texts are also kept in GameValue, where they outlast this screen. At most three conditions
  // are used; with fewer, the remaining labels and entries stay unchanged.
  auto& content = GameValue::Get().PVE_Data.strStarContent;
  for (size_t i = 0; i < 3 && i < conditions.size(); ++i) {
    m.labelConditions[i]->text = conditions[i].Desc();
    content[i] = conditions[i].Desc();
  }
  // If the icon does not load, the picture simply stays as it was.
  if (host::GameObjectPtr tex = GameFunction::LoadTextureAb(kOwner, "Icon/" + map->mapIcon))
    m.textureMap->mainTexture = tex->name();
}

void PVEConditionBLL::OnDestroy() {
  // Without a current client the shared stores used below cannot be looked up, so the release
  // stops here.
  if (!Client::CurrentOrNull()) return;
  PVEConditionModel& m = *model;
  if (m.backdrop) {
    m.backdrop->Close();
    m.backdrop.reset();
  }
  // The kept models wait in the running race's interface until the result's podium.
  host::CurrentRace* race = Host().Get<host::RaceManager>().CurRaceMgr();
  // Each link from the race to its interface may be absent; the models then stay where they are.
  host::RaceLoader* loader = race ? race->loader() : nullptr;
  host::GameObject* ui = loader ? loader->UIObject() : nullptr;
  host::GameObject* holder = ui && !ui->children().empty() ? ui->children().front().get() : nullptr;
  if (holder) {
    auto& gd = GameData::Get();
    for (auto* store : {&gd.GameBeforePrefab_Car, &gd.GameBeforePrefab_Role}) {
      for (auto& [id, obj] : *store) {
        if (!obj) continue;
        obj->SetParent(holder);
        obj->SetActive(false);
      }
    }
  }
  m.callback.Reset();
  GameFunction::DelTextureAb(std::string(kOwner));
}

// ---------------------------------------------------------------------------------------------
// Clicks

void PVEConditionBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case Id::close:
      GameLib::LoadView("View_PVESection", script_bll, true, std::make_shared<host::ViewParams>());
      return;
    case Id::start:
      return Click_Start();
    default:
      return;
  }
}

void PVEConditionBLL::Click_Start() {
  PVEConditionModel& m = *model;
  // Refusals come before any story or request: a running search ends the click silently, a team
  // brings a message, and missing level data is logged.
  if (GameFunction::IsMiniSearching()) return;
  if (PublicTeamData::IsHaveTeam(OwnPlayerId()).inTeam) {
    GameLib::ShowSMessageBox(kInTeam);
    return;
  }
  if (!m.params || !m.params->data) {
    GameLib::PrintRed("PVEConditionBLL.Click_Start 没有关卡数据");
    return;
  }
  if (m.chapter == 1) {
    static constexpr std::string_view kStarts[] = {
        host::AmbushEvent::StartPVE1_1, host::AmbushEvent::StartPVE1_2, host::AmbushEvent::StartPVE1_3,
        host::AmbushEvent::StartPve1_4};
    // The level is an index from 1 into the four events, so level 3 sends kStarts[2]; the range
    // check keeps other levels out of the array.
    if (m.level >= 1 && m.level <= 4) GameFunction::SendDataAmbush(kStarts[m.level - 1]);
  }
  bool started =
      StoryManager::TriggerOpenPve(m.chapter, m.level, Bind([this](bool isLoadScene, const host::Value&) {
                                     // The story covers the view with a scene of its own, so the
                                     // screen is hidden but stays alive to continue afterwards.
                                     if (isLoadScene) GameLib::SetGameObjectActive(gameObject, false);
                                   }),
                                   [life = life(), this](const host::Value&) {
                                     // A return-to-lobby story takes the player to the lobby by itself.
                                     const bool lobby = StoryManager::TriggerAfterStory();
                                     // This callback is not wrapped in Bind, because the story
                                     // must be released even when the screen has gone. The life
                                     // check therefore guards just the calls on this screen.
                                     if (life.lock()) {
                                       if (lobby) {
                                         DestroySelf();
                                       } else {
                                         RequestOpponents();
                                       }
                                     }
                                     StoryManager::Release(false, true);
                                   });
  // When no story starts, its end callback is not relied on and the request goes out at once.
  if (!started) RequestOpponents();
}

void PVEConditionBLL::RequestOpponents() {
  PVEConditionModel& m = *model;
  // The loading display stays up until EnterRace dismisses it, after the server's answer.
  SLoadingTools::Show();
  auto& card = Host().Get<host::GlobalData>().currentCardInfo;
  card.cardStyleID = m.chapter;
  card.cardID = m.level;
  Host().Get<host::ThroughSend>().ThroughRequestAISend(m.chapter, m.level);
}

// ---------------------------------------------------------------------------------------------
// Opponents, room and race

void PVEConditionBLL::CallBack_Infos(const PacketPtr& packet) {
  // The subscription covers the whole MAIN_PVE group; answers of other kinds are left alone.
  if (!packet || packet->protocolSub != Protocal::PVE_ResponseAI) return;
  PVEConditionModel& m = *model;
  PacketReader r(packet);
  std::vector<host::ThroughAIInfo> opponents;
  // A missing list is logged but does not stop the start: the room then holds the player alone.
  if (!r.Has(F::robotList)) {
    GameLib::PrintRed("PVEConditionBLL.CallBack_Infos 29-6 没有 robotList");
  } else {
    for (const PacketReader& robot : r.Records(F::robotList)) {
      // Checked before a record is read, so exactly kMaxOpponents are kept and the rest are
      // dropped.
      if (static_cast<int>(opponents.size()) >= kMaxOpponents) {
        GameLib::PrintRed("PVEConditionBLL.CallBack_Infos 29-6 电脑对手超过座位数, 多余的不入座");
        break;
      }
      host::ThroughAIInfo ai;
      ai.playerId = robot.ToInt(F::playerId);
      ai.playerName = robot.AsText(F::playerName);
      ai.playerSex = robot.ToInt(F::sex);
      ai.appearString = robot.AsText(F::appearString);
      ai.robotId = robot.ToInt(F::robotId);
      ai.carId = robot.ToInt(F::CarId);
      opponents.push_back(std::move(ai));
    }
  }
  const std::string levelText = std::to_string(m.chapter) + "-" + std::to_string(m.level);
  if (auto* ambush = Host().Find<host::DataAmbush>()) ambush->StartLevel(levelText);
  // Has to come before EnterRace, which takes the map id from the room filled here.
  FillRoom(opponents);
  GameValue::Get().enumModeText = "剧情模式 " + levelText;
  if (auto* flags = Host().Find<host::PVESectionData>()) flags->IsRanSectionLevelFail = false;
  EnterRace();
}

void PVEConditionBLL::FillRoom(const std::vector<host::ThroughAIInfo>& opponents) {
  PVEConditionModel& m = *model;
  // The level as the career progress holds it; a level the lists lack keeps what the
  // chapter screen handed over.
  host::ThroughCardInfo card = m.params->info;
  // Needs m.params, which Click_Start has checked before a request can go out.
  if (const host::ThroughCardInfo* held = CareerLevels::Level(m.chapter, m.level)) {
    card = *held;
  } else {
    GameLib::PrintRed("PVEConditionBLL.FillRoom 章节数据中没有关卡 " + std::to_string(m.chapter) + "-" +
                      std::to_string(m.level));
  }
  auto& global = Host().Get<host::GlobalData>();
  host::RoomData& room = global.RoomDataTmp;
  // Reset as a whole, so no setting of an earlier room carries over into this race.
  room.roomHallVo = {};
  host::RoomHallVo& h = room.roomHallVo;
  h.playerNum = static_cast<int64_t>(opponents.size());
  h.attrRoomMode = static_cast<int64_t>(GameData::enumRoomMode::Single);
  h.attrGameMode = static_cast<int64_t>(GameData::enumGameMode::Speed);
  h.attrRaceMode = static_cast<int64_t>(IsItemMode(card.cardRaceMode) ? GameData::enumRaceMode::PVEItem
                                                                      : GameData::enumRaceMode::PVESpeed);
  h.mapId = card.cardMapID;
  h.mapLap = card.cardMapLap;
  room.members.clear();
  host::RoomMember own;
  // The player holds seat 0; the counter below is raised before use, so three robots get seats 1,
  // 2 and 3.
  own.serverSeatIndex = 0;
  own.Player = RaceSeats::OwnSeatPlayer();
  if (const auto& me = global.playerInfo) own.Player.Sex = me->Sex;
  room.members.push_back(std::move(own));
  int64_t seat = 0;
  for (const host::ThroughAIInfo& ai : opponents) {
    host::RoomMember robot;
    robot.serverSeatIndex = ++seat;
    robot.Player.PlayerId = ai.playerId;
    robot.Player.IsRobot = true;
    robot.Player.RobotId = ai.robotId;
    robot.Player.PlayerName = ai.playerName;
    robot.Player.Sex = static_cast<int>(ai.playerSex);
    robot.Player.currentCar = ai.TheCarVo();
    robot.Player.PlayerClothes = ai.Clothes();
    room.members.push_back(std::move(robot));
  }
}

void PVEConditionBLL::EnterRace() {
  // The request's loading display gives way to the race's; fail takes the latter down again if the
  // map cannot be used.
  SLoadingTools::Dismiss();
  GameLib::LoadingShow();
  const int64_t mapId = Host().Get<host::GlobalData>().RoomDataTmp.roomHallVo.mapId;
  // A map the host does not know, or a load that fails, leaves the player here.
  auto fail = Bind([mapId](const std::string& why) {
    GameLib::PrintRed("PVEConditionBLL.EnterRace " + why + " mapId: " + std::to_string(mapId));
    GameFunction::ReleaseGameMain();
    GameLib::LoadingDismiss();
  });
  // An unknown map is refused before any scene is loaded.
  if (!Host().Get<host::MapConfig>().GetMap(mapId)) {
    fail("地图表中没有地图");
    return;
  }
  // The failure callback holds its own copy of fail, because it can run after this method has
  // returned.
  GameFunction::LoadScene([] { GameFunction::LoadCommonRaceScene("PVEConditionBLL.EnterRace"); },
                          [fail](const host::Value&) { fail("地图加载失败"); });
}

// ---------------------------------------------------------------------------------------------
// Race ready

void PVEConditionBLL::LoadingShowBack() {
  std::shared_ptr<host::PlayerInfo> me = Me();
  if (me) {
    // The callbacks capture id and generation by value and not this, since the screen is destroyed
    // below while loads may still be running.
    const int64_t id = me->PlayerId;
    const uint64_t generation = PodiumGeneration();
    // The models outlive this screen: they wait hidden for the result's podium.
    GameFunction::LaodClothData(me->PlayerClothes,
                                [id, generation](host::ActorView* figure, const host::Value&) {
                                  // A failed load or one from an earlier opening leaves the store
                                  // untouched.
                                  if (PodiumGeneration() != generation || !figure || !figure->gameObject)
                                    return;
                                  host::GameObjectPtr root = figure->gameObject->self();
                                  GameData::Get().GameBeforePrefab_Role[id] = root;
                                  root->SetActive(false);
                                  ToCarModelLayer(*root);
                                });
    // A player without a car only loses the podium car; the race starts all the same.
    if (me->currentCar && me->currentCar->car_id > 0) {
      // A copy of the car record, shared with the callback, keeps the pointer given to
      // LoadPartInfo valid however late the model arrives.
      auto record = std::make_shared<host::CarVO>(me->currentCar->Clone());
      CarGenerateTools::LoadCar(
          record->car_id, false, false,
          [id, generation, record](const host::GameObjectPtr& car, const host::Value&) {
            if (PodiumGeneration() != generation || !car) return;
            GameData::Get().GameBeforePrefab_Car[id] = car;
            ToCarModelLayer(*car);
            GameLib::LoadPartInfo(car, car->name(), std::to_string(id), record.get());
            car->SetActive(false);
          },
          {}, "", nullptr, true);
    } else {
      GameLib::PrintRed("PVEConditionBLL.LoadingShowBack 没有当前车辆");
    }
  } else {
    GameLib::PrintRed("PVEConditionBLL.LoadingShowBack 没有玩家数据");
  }
  GameLib::LoadingPrepareDismiss();
  DestroySelf();
  // The race is looked up through the host, so nothing of this screen is used after DestroySelf.
  // It is reached even when player or car data is missing.
  if (host::CurrentRace* race = Host().Get<host::RaceManager>().CurRaceMgr()) race->EnterDelayGameScene();
}

}  // namespace paddock
