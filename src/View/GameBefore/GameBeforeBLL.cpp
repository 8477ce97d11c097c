/*
 * Stages the show before a race: it builds a driver and a car per occupied seat, films them into
 * textures for the cards, presents two groups of three and then enters the race. OnInit starts the
 * loads, whose callbacks all end in CheckReady, which fills the cards and calls the view's
 * delegate once. SetDestroyLast must place the models in the camera rig before SetAnimationByIndex
 * starts the steps, which schedule one another by clip length. Likes are counted alongside. Tables
 * here go by seat from 1, while GameData's model tables go by player id, because those models
 * outlive the screen.
 */
#include "View/GameBefore/GameBeforeBLL.h"

#include <algorithm>

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/CarGenerateTools.h"
#include "host/Engine.h"
#include "host/Items.h"
#include "host/RaceRoom.h"
#include "host/Scene.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_GameBefore", GameBeforeBLL);

namespace {

constexpr const char* kWipeEnter = "Story_Switch001_Enter";
constexpr const char* kWipeExit = "Story_Switch001_Exit";
constexpr const char* kOpen = "animation_Open";
constexpr const char* kClose = "animation_Close";
constexpr const char* kPart1 = "animation_Part1";
constexpr const char* kPart2 = "animation_Part2";

// Counts from 0 and gives null for a null parent or a missing child, so lookups can be chained
// without checks in between.
host::GameObject* ChildAt(host::GameObject* o, size_t i) {
  return o && o->children().size() > i ? o->children()[i].get() : nullptr;
}

// Uses the prefab's own child when it has one and adds an empty one otherwise, so the result can
// be used without a null check.
host::GameObject* Anchor(host::GameObject& holder, const char* name) {
  host::GameObject* o = holder.FindChild(name);
  return o ? o : holder.AddChild(name);
}

// Without an engine, or with a layer name it does not know, the object keeps its layer.
void SetLayer(host::GameObject& obj, std::string_view layer) {
  if (auto* engine = Host().Find<host::Engine>()) {
    int l = engine->NameToLayer(layer);
    if (l >= 0) engine->SetLayer(obj, l, true);
  }
}

// Activating an object that is already active changes nothing, so it is switched off first to make
// the effect start over.
void Replay(host::GameObject* effect) {
  if (!effect) return;
  effect->SetActive(false);
  effect->SetActive(true);
}

// Can be null when no race is current; the callers test it.
host::CurrentRace* Race() {
  return Host().Get<host::RaceManager>().CurRaceMgr();
}

}  // namespace

// The separator keeps ids apart: 1 and 23 give "1&23", 12 and 3 give "12&3". The order counts, so
// a like from 1 to 2 is not the same pair as one from 2 to 1.
std::string GameBeforeBLL::PairKey(int64_t senderId, int64_t receiverId) {
  return std::to_string(senderId) + "&" + std::to_string(receiverId);
}

// Seats count from 1 and the array from 0, so seat 1 is index 0. A seat out of range gives null;
// callers that dereference the result at once must have a valid seat.
const GameBeforeModel::Card* GameBeforeBLL::CardOf(int64_t seat) const {
  if (seat < 1 || seat > GameBeforeModel::kSeats) return nullptr;
  return &model->table_roleCollector[static_cast<size_t>(seat - 1)];
}

// The screen's prefab carries the show's clips; a prefab without them gets the lengths the
// show was laid out for, with the group clips' begin and end events.
void GameBeforeBLL::PrepareClips() {
  GameBeforeModel& m = *model;
  struct Clip {
    host::Animation* anim;
    const char* name;
    double length;
    bool events;
  };
  for (const Clip& c :
       {Clip{m.animation_Add, kWipeEnter, 0.5, false}, Clip{m.animation_Add, kWipeExit, 0.5, false},
        Clip{m.animation_Open, kOpen, 1.0, false}, Clip{m.animation_Open, kClose, 1.0, false},
        Clip{m.animation_Part1, kPart1, 2.5, true}, Clip{m.animation_Part2, kPart2, 2.5, true}}) {
    // A clip that came with the prefab keeps its own length and events.
    if (c.anim->HasClip(c.name)) continue;
    host::AnimationClip& clip = c.anim->AddClip(c.name, c.length);
    if (c.events) {
      clip.events.push_back({0, "onCallBegin", ""});
      clip.events.push_back({c.length, "onCallEnd", ""});
    }
  }
  if (auto* engine = Host().Find<host::Engine>()) engine->Attach(*gameObject);
  // Each group's flag is false while its clip plays and true once it has ended. PollLikes waits
  // for one of them before it shows a received like. The handlers keep the address of a model
  // field, so the model must stay in place as long as they can fire.
  auto hook = [this](host::Animation* anim, bool* flag) {
    auto& events = anim->gameObject->AddComponent<host::AnimationFunction>();
    events.SetEvent("onCallBegin", Bind([flag] { *flag = false; }));
    events.SetEvent("onCallEnd", Bind([flag] { *flag = true; }));
  };
  hook(m.animation_Part1, &m.isOpen);
  // isClose belongs to the second group's clip, not to the closing step.
  hook(m.animation_Part2, &m.isClose);
}

// A missing animation or clip counts as 0 seconds, so the step timed by it follows with no added
// delay instead of the show getting stuck.
double GameBeforeBLL::ClipLength(host::Animation* anim, const std::string& clip) const {
  const host::AnimationClip* c = anim ? anim->GetClip(clip) : nullptr;
  return c ? c->length : 0;
}

void GameBeforeBLL::OnInit() {
  GameBeforeModel& m = *model;
  GameData& gd = GameData::Get();
  // Both tables go by player id and survive the screen, so entries from an earlier race must go
  // before new models are stored.
  gd.GameBeforePrefab_Car.clear();
  gd.GameBeforePrefab_Role.clear();
  // Camera and listener stay off while the models load; SetAnimationByIndex turns both on.
  m.cameraMain->AddComponent<host::AudioListener>().enabled = false;
  m.cameraMain->SetActive(false);
  PrepareClips();
  Host().Get<host::RaceManager>().InitOnGetlittleLovePoints(
      Bind([this](int64_t sender, int64_t receiver) { OnGetLittleLovePoints(sender, receiver); }), true);

  // The cast gives null for absent parameters or another type; a default object then stands in, so
  // the fields below can be read either way.
  m.params = std::dynamic_pointer_cast<GameBeforeParams>(tableParams);
  if (!m.params) m.params = std::make_shared<GameBeforeParams>();
  m.script_sceneCommonRace = m.params->sceneCommonRace;
  m.mapId = m.params->mapId;
  const auto& seats = Host().Get<host::GlobalData>().RoomDataTmp.members;
  m.iTotalRole = static_cast<int>(seats.size());

  // Holders by server seat; a seat number outside 1-6 takes no holder and no place in the show.
  auto& tools = Host().Get<host::RaceRoomTools>();
  for (const host::RoomMember& seat : seats) {
    const int64_t i = seat.serverSeatIndex;
    // The first member with a given seat number gets the holder; a repeated number is skipped.
    if (i < 1 || i > GameBeforeModel::kSeats || m.holders.count(i)) continue;
    GameBeforeModel::Holder h;
    // Holders stand 100 units apart along x, seat 3 at 300, which keeps one seat's models away
    // from another's.
    h.root = GameLib::CreateObject(*m.prefabHolder, "prefabItem_" + std::to_string(i), m.root3D,
                                   host::Vector3{100.0 * static_cast<double>(i), 0, 0});
    h.root->SetActive(false);
    h.camera = Anchor(*h.root, "camera");
    h.parentRole = Anchor(*h.root, "role");
    h.parentCar = Anchor(*h.root, "car");
    // One texture per seat is shared by the holder's camera, the card's portrait and later the
    // rig's camera. The buffer keeps it for release at the end.
    h.texture = tools.SetRenderTexture(1050, 1560, 24);
    h.camera->AddComponent<host::Camera>().targetTexture = h.texture;
    m.table_renderTexture_buffer.push_back(h.texture);
    m.holders[i] = std::move(h);
  }
  for (const host::RoomMember& seat : seats) {
    const int64_t i = seat.serverSeatIndex;
    // Locked and empty seats, seats without a holder and repeated seat numbers ask for no models
    // and are not counted as expected.
    if (seat.isLock || seat.isEmpty || !m.holders.count(i) || m.playerInfo.count(i)) continue;
    const host::PlayerInfo& p = seat.Player;
    // Two equal copies: PollLikes walks one as senders and the other as receivers.
    m.playerInfo[i] = p;
    m.playerInfo2[i] = p;
    ++m.expectRoles;
    // Cars are counted here although they start loading in RoleLoaded. Otherwise a lone driver
    // would satisfy CheckReady before the car had even been asked for.
    if (p.currentCar) ++m.expectCars;
    auto built =
        Bind([this](host::ActorView* figure, const host::Value& data) { RoleLoaded(figure, data.asInt()); });
    // The seat number travels with the request and comes back as the callback's data. An
    // appearance string that yields no outfit falls back to the default clothes for the player's
    // sex.
    std::optional<std::vector<std::string>> outfit =
        Host().Get<host::GameTools>().AnalyzeApearStringSuit_Script(p.appearString, p.Sex, p.appearIndex);
    if (outfit) {
      GameFunction::LaodClothData(*outfit, built, host::Value(i));
    } else {
      GameFunction::LoadRoleDefaultClothesBySex(p.Sex, built, host::Value(i));
    }
  }
  GameLib::Print("GameBeforeBLL: " + std::to_string(m.iTotalRole) + " seats, " +
                     std::to_string(m.expectRoles) + " drivers and " + std::to_string(m.expectCars) +
                     " cars to build",
                 7);
  // With no driver to load, no callback would ever reach CheckReady, so it is queued here.
  if (m.expectRoles == 0) GameLib::AttachAction(Bind([this] { CheckReady(); }));
}

// Settles one driver, built or not, and then starts that seat's car. A seat without a player is
// ignored and not counted.
void GameBeforeBLL::RoleLoaded(host::ActorView* figure, int64_t seat) {
  GameBeforeModel& m = *model;
  auto player = m.playerInfo.find(seat);
  if (player == m.playerInfo.end()) return;
  // Counted before the figure is examined, so a failed build still lets the show go on.
  ++m.iTotalLoadRole;
  host::GameObject* base = figure ? figure->actorGenerate.BaseObjectInstance : nullptr;
  // Without a generated base object, the figure's own object serves as the driver.
  if (!base && figure) base = figure->gameObject;
  if (base) {
    host::GameObjectPtr driver = base->self();
    GameFunction::ResetTransform(*driver, m.holders[seat].parentRole);
    GameData::Get().GameBeforePrefab_Role[player->second.PlayerId] = driver;
    m.actorView[seat] = driver;
    SetLayer(*driver, GameData::Layer::PlayerModel);
  } else {
    GameLib::PrintRed("GameBeforeBLL: the driver of seat " + std::to_string(seat) + " did not build");
  }
  // The car is requested even when the driver failed, because it is already part of the expected
  // number.
  if (player->second.currentCar) {
    CarGenerateTools::LoadCar(player->second.currentCar->car_id, false, false,
                              Bind([this](const host::GameObjectPtr& car, const host::Value& data) {
                                CarLoaded(car, data.asInt());
                              }),
                              host::Value(seat), "", m.holders[seat].parentCar, true);
  }
  CheckReady();
}

void GameBeforeBLL::CarLoaded(const host::GameObjectPtr& car, int64_t seat) {
  GameBeforeModel& m = *model;
  auto player = m.playerInfo.find(seat);
  if (player == m.playerInfo.end()) return;
  // As with drivers, a failed car counts as settled.
  ++m.iTotalLoadCar;
  if (car) {
    const int64_t id = player->second.PlayerId;
    GameData::Get().GameBeforePrefab_Car[id] = car;
    m.cars[seat] = car;
    GameFunction::ResetTransform(*car, m.holders[seat].parentCar);
    SetLayer(*car, GameData::Layer::CarModel);
    GameLib::LoadPartInfo(car, car->name(), std::to_string(id), player->second.currentCar.get());
    // The portrait finds the render texture by name, so from here on the card shows what the
    // seat's camera sees.
    if (host::UITexture* portrait = m.table_targetCacheTexture[static_cast<size_t>(seat - 1)])
      portrait->mainTexture = m.holders[seat].texture->name;
  } else {
    GameLib::PrintRed("GameBeforeBLL: the car of seat " + std::to_string(seat) + " did not load");
  }
  CheckReady();
}

// Ready once every driver asked for and every car asked for has settled: a locked seat, a
// racer without a car or a model that failed never holds the race back.
void GameBeforeBLL::CheckReady() {
  GameBeforeModel& m = *model;
  // With four drivers and three cars expected, this passes at the seventh settled load, whichever
  // kind comes last. The ready flag keeps a later call from running the callback twice.
  if (m.ready || m.iTotalLoadRole < m.expectRoles || m.iTotalLoadCar < m.expectCars) return;
  m.ready = true;
  // Cards are filled before the callback, so its receiver finds them complete.
  FillCards();
  auto& slots = GameValue::Get().table_delegate_bll;
  auto it = slots.find(viewName());
  if (it != slots.end() && it->second) {
    // Called through a copy, so the function stays alive even if the callback replaces its own
    // slot.
    auto callback = it->second;  // the slot stays set
    callback(host::Value());
  }
}

// Writes each seat's player onto its card and hides the cards of seats without one. Likes can't be
// given to oneself or, in a team race, to a teammate, so those cards lose their button.
void GameBeforeBLL::FillCards() {
  GameBeforeModel& m = *model;
  const int64_t own = OwnPlayerId();
  auto* global = &Host().Get<host::GlobalData>();
  // Without an own player record the team is 0; it matters in the team mode alone.
  const int64_t ownTeam = Me() ? Me()->team : 0;
  const bool teamRace =
      global->RoomDataTmp.roomHallVo.roomMode == static_cast<int64_t>(GameData::enumRoomMode::TeamFreendom);
  auto& cars = Host().Get<host::CarItemConfig>();
  for (int64_t seat = 1; seat <= GameBeforeModel::kSeats; ++seat) {
    const GameBeforeModel::Card& c = *CardOf(seat);
    auto it = m.playerInfo.find(seat);
    if (it == m.playerInfo.end()) {
      c.root->SetActive(false);
      continue;
    }
    const host::PlayerInfo& p = it->second;
    c.name->text = p.PlayerName;
    c.likes->text = std::to_string(p.littleLovePoints);
    c.hidden->text.clear();
    c.hidden->gameObject->SetActive(false);
    HeadIconInfo head;
    head.PlayerId = p.PlayerId;
    head.Sex = p.Sex;
    head.Avatar = p.avatar;
    head.appearString = p.appearString;
    head.defaulttIndexClothes = p.appearIndex;
    GameFunction::HeadIcon(head, c.head, kOwner);
    HeadBorder badge = GameFunction::SetHeadBroderTexture(
        kOwner, p.Level, c.levelFrame, false, c.level->gameObject->parent(), host::Vector3{0, -65, 0}, 16);
    c.level->text = badge.text;
    GameFunction::SetSexSprite(p.Sex, c.sex);
    if (p.currentCar)
      if (const host::CarConfigInfo* info = cars.GetCarConfigInfoByCarId(p.currentCar->car_id)) {
        // The car's quality grade picks the icon by name; a car without configuration, or an icon
        // that doesn't load, leaves the card's texture as it is.
        host::GameObjectPtr tex = GameFunction::LoadTextureAb(kOwner, "Icon/rank_" + info->m_carQuality);
        if (tex) c.quality->mainTexture = tex->name();
      }
    const bool mate = teamRace && p.team == ownTeam;
    if (p.PlayerId == own || mate) {
      GameLib::SetGameObjectActive(c.likeButton, false);
      if (script_bll) {
        // Both controllers go, because hiding the button alone would leave the card itself
        // reacting to a press.
        script_bll->RemoveController(*c.root);
        if (c.likeButton) script_bll->RemoveController(*c.likeButton);
      }
    }
  }
}

// Moves the finished models from their holders into the camera rig and swaps the lights for the
// show. The rig is read by child position: child 2 holds the viewpoints, and in a viewpoint child
// 0 is the camera, 1 the driver's place and 2 the car's. Reordering the prefab's children breaks
// this.
void GameBeforeBLL::SetDestroyLast(host::GameObjectPtr rig, host::GameObjectPtr light) {
  GameBeforeModel& m = *model;
  if (rig) {
    // From here the screen destroys the rig, either in the Over step or in OnDestroy.
    m.objCameraMove = rig;
    m.collector_viewpoints = ChildAt(rig.get(), 2);
    m.obj_prefabParent.clear();
    for (int64_t i = 1; i <= GameBeforeModel::kSeats; ++i) {
      host::GameObject* viewpoint = ChildAt(m.collector_viewpoints, static_cast<size_t>(i - 1));
      if (!viewpoint) continue;
      // Added even when the seat is absent, so that entry seat - 1 keeps matching the seat number
      // in ShowGroup.
      m.obj_prefabParent.push_back(viewpoint);
      auto holder = m.holders.find(i);
      if (holder == m.holders.end()) continue;  // an absent seat
      // The rig's camera draws into the seat's existing texture, so the portrait needs no change.
      if (host::GameObject* cam = ChildAt(viewpoint, 0))
        cam->AddComponent<host::Camera>().targetTexture = holder->second.texture;
      if (auto d = m.actorView.find(i); d != m.actorView.end() && d->second)
        GameFunction::ResetTransform(*d->second, ChildAt(viewpoint, 1));
      if (auto c = m.cars.find(i); c != m.cars.end() && c->second)
        GameFunction::ResetTransform(*c->second, ChildAt(viewpoint, 2));
    }
  }
  for (auto& [id, copy] : GameData::Get().GameBeforePrefab_RaceCarAndRole)
    if (copy) copy->SetActive(false);
  GameLib::SetGameObjectActive(m.collector_viewpoints, true);
  // The scene's model light is off during the show and the given light is on; the Close step
  // reverses both.
  m.objLight_Scene = FindSceneObject("Light_PlayerModel");
  GameLib::SetGameObjectActive(m.objLight_Scene, false);
  m.Light_GameBefore_PlayerModel = light;
  if (light) light->SetActive(true);
}

// Shows or hides three neighbouring seats: first 1 means seats 1 to 3, first 4 means 4 to 6.
// Portrait, card and viewpoint switch together, and with pose set the drivers also play their
// entrance.
void GameBeforeBLL::ShowGroup(int first, bool show, bool pose) {
  GameBeforeModel& m = *model;
  for (int64_t seat = first; seat < first + 3; ++seat) {
    if (!m.playerInfo.count(seat)) continue;  // an absent seat keeps its place empty
    GameLib::SetGameObjectActive(m.table_targetCacheTexture[static_cast<size_t>(seat - 1)], show);
    GameLib::SetGameObjectActive(CardOf(seat)->root, show);
    // The rig may have fewer viewpoints than seats, or may not have been given at all.
    if (static_cast<size_t>(seat) <= m.obj_prefabParent.size())
      GameLib::SetGameObjectActive(m.obj_prefabParent[static_cast<size_t>(seat - 1)], show);
    if (!pose) continue;
    auto driver = m.actorView.find(seat);
    if (driver == m.actorView.end() || !driver->second) continue;
    // The animation goes to the driver's first child if there is one, otherwise to the driver
    // itself.
    host::GameObject* body = ChildAt(driver->second.get(), 0);
    GameLib::PlayAnimationByKey(body ? body : driver->second.get(),
                                std::string(GameData::AnimationKeysEx::EnterRaceShow),
                                m.playerInfo[seat].actionString);
  }
}

// Runs one step and schedules the next by the current clip's length. With the default clips,
// counted from Open, Part1 starts at 1.25 seconds, Part2 at 3.75, Close at 6.25 and Over at 7.75.
void GameBeforeBLL::SetAnimationByIndex(int step) {
  GameBeforeModel& m = *model;
  m.cameraMain->SetActive(true);
  m.cameraMain->AddComponent<host::AudioListener>().enabled = true;
  const double wipe = ClipLength(m.animation_Add, kWipeEnter);
  switch (step) {
    // The opening clip starts halfway through the wipe, at 0.25 of 0.5 seconds, and the exit wipe
    // follows when the first has run its full length.
    case Open:
      m.animation_Add->Play(kWipeEnter);
      GameLib::CallDelay(Bind([this] {
                           GameBeforeModel& mm = *model;
                           mm.animation_Open->Play(kOpen);
                           // All viewpoints are dark until ShowGroup lights those of its own
                           // group.
                           for (host::GameObject* v : mm.obj_prefabParent) v->SetActive(false);
                           GameLib::CallDelay(Bind([this] { SetAnimationByIndex(Part1); }),
                                              ClipLength(mm.animation_Open, kOpen));
                         }),
                         wipe / 2);
      GameLib::CallDelay(Bind([this] { model->animation_Add->Play(kWipeExit); }), wipe);
      return;
    case Part1:
      ShowGroup(1, true, true);
      m.animation_Part1->Play(kPart1);
      GameLib::CallDelay(Bind([this] { SetAnimationByIndex(Part2); }), ClipLength(m.animation_Part1, kPart1));
      return;
    // The first group is hidden before the second appears, so never more than three seats are
    // shown.
    case Part2:
      ShowGroup(1, false, false);
      ShowGroup(4, true, true);
      m.animation_Part2->Play(kPart2);
      GameLib::CallDelay(Bind([this] { SetAnimationByIndex(Close); }), ClipLength(m.animation_Part2, kPart2));
      return;
    case Close:
      m.animation_Add->Play(kWipeEnter);
      // The change back to the race scene waits for the full length of the wipe, so that it
      // happens behind it.
      GameLib::CallDelay(Bind([this] {
                           GameBeforeModel& mm = *model;
                           GameLib::SetGameObjectActive(mm.objLight_Scene, true);
                           GameLib::SetGameObjectActive(mm.Light_GameBefore_PlayerModel, false);
                           mm.animation_Add->Play(kWipeExit);
                           mm.animation_Open->Play(kClose);
                           mm.cameraMain->AddComponent<host::AudioListener>().enabled = false;
                           if (mm.script_sceneCommonRace) {
                             // The rig's first child is switched off just when there is a race
                             // script whose camera can take over.
                             GameLib::SetGameObjectActive(ChildAt(mm.objCameraMove.get(), 0), false);
                             mm.script_sceneCommonRace->ShowHideRaceCamera(true, true);
                           }
                           GameLib::CallDelay(Bind([this] { SetAnimationByIndex(Over); }),
                                              ClipLength(mm.animation_Open, kClose));
                           ShowGroup(4, false, false);
                           if (FindSceneObject("GameManagers(Clone)"))
                             for (auto& [id, copy] : GameData::Get().GameBeforePrefab_RaceCarAndRole)
                               if (copy) copy->SetActive(false);
                         }),
                         wipe);
      return;
    case Over:
      KeepModels();  // out of the rig's viewpoints before the rig goes
      if (m.objCameraMove) {
        m.objCameraMove->Destroy();
        m.objCameraMove.reset();
      }
      ShowRaceCamera();
      return;
    default:
      GameLib::PrintRed("GameBeforeBLL.SetAnimationByIndex() unknown step " + std::to_string(step));
  }
}

// The screen goes before the race is entered. The code after DestroySelf uses no member of this
// object and takes the race from the host.
void GameBeforeBLL::ShowRaceCamera() {
  DestroySelf();
  if (host::CurrentRace* race = Race()) race->EnterDelayGameScene();
}

// ---------------------------------------------------------------------------------------------
// Likes

void GameBeforeBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  // Values 2 and 3 are the two forms of a like, and 3 selects the second; other controllers are
  // ignored.
  if (controller.paramInt != 2 && controller.paramInt != 3) return;
  int64_t seat = 0;
  for (char ch : controller.paramString) {
    // The seat is parsed by hand: "4" gives 4, while an empty or non-numeric text gives 0.
    // Stopping once the value exceeds 6 keeps a long row of digits from overflowing; "12" gets
    // through here and fails the range check below.
    if (ch < '0' || ch > '9' || seat > 6) {
      seat = 0;
      break;
    }
    seat = seat * 10 + (ch - '0');
  }
  if (seat < 1 || seat > GameBeforeModel::kSeats) return;
  Like(seat, controller.paramInt == 3);
}

// Sends a like and shows it at once without waiting for the server. The second form adds a
// short-lived heart at the touch point while the card's press effect is active; otherwise that
// effect starts over. A like for oneself or an absent seat is dropped.
void GameBeforeBLL::Like(int64_t seat, bool secondForm) {
  GameBeforeModel& m = *model;
  auto it = m.playerInfo2.find(seat);
  if (it == m.playerInfo2.end() || it->second.PlayerId == OwnPlayerId()) return;
  const GameBeforeModel::Card& c = *CardOf(seat);
  if (secondForm && c.pressEffect && c.pressEffect->activeSelf()) {
    host::GameObjectPtr heart = GameLib::CreateObject(*m.effectHeart2, "", gameObject.get());
    auto* camera = m.cameraMain->GetOrCreate<host::Camera>();
    host::Vector3 touch = Host().Get<host::RaceRoomTools>().LastTouchPosition();
    heart->localPosition = camera ? camera->ScreenToWorldPoint(touch) : host::Vector3{};
    heart->localEulerAngles = host::Vector3{-90, 0, 0};
    // The weak reference keeps the timer from holding the heart alive, and nothing happens if it
    // has already gone.
    std::weak_ptr<host::GameObject> weak = heart;
    GameLib::CallDelay(
        [weak] {
          if (auto h = weak.lock()) h->Destroy();
        },
        0.5);
  } else {
    Replay(c.pressEffect);
    GameLib::SetGameObjectActive(c.heart, true);
  }
  if (host::CurrentRace* race = Race()) race->SendLittleLovePoints(it->second.PlayerId);
}

void GameBeforeBLL::OnGetLittleLovePoints(int64_t senderId, int64_t receiverId) {
  GameBeforeModel& m = *model;
  const std::string key = PairKey(senderId, receiverId);
  // A pair counts once: if A likes C three times and B likes C once, C gains 2.
  if (!m.pairCounted[key]) {
    m.pairCounted[key] = true;
    ++m.table_num[receiverId];
  }
  // The first like of a pair stores false, which means refresh the number only. A further one
  // stores true, which asks for the effects as well.
  auto state = m.table_state.find(key);
  if (state == m.table_state.end()) {
    m.table_state[key] = false;
  } else {
    state->second = true;
  }
  // The handle is replaced with each like received, and PollLikes resets it when a pair has
  // settled.
  m.key_lovepoint = TimeCounter::Handle(TimeCounter::Add(
      0.1, Bind([this](const host::ValueList&) { PollLikes(); }), host::Value(host::Record{}), true, -1));
}

// Looks through all sender and receiver pairs for recorded likes and writes the new totals to the
// receivers' cards.
void GameBeforeBLL::PollLikes() {
  GameBeforeModel& m = *model;
  const int64_t own = OwnPlayerId();
  for (const auto& [senderSeat, sender] : m.playerInfo) {
    for (const auto& [receiverSeat, receiver] : m.playerInfo2) {
      auto state = m.table_state.find(PairKey(sender.PlayerId, receiver.PlayerId));
      if (state == m.table_state.end()) continue;
      const GameBeforeModel::Card& c = *CardOf(receiverSeat);
      const auto& target = receiver;  // a structured binding cannot be captured everywhere
      auto writeCount = [&c, &m, &target] {
        // The total is the number the player came with plus the likes counted here: 40 and 2 show
        // as 42.
        c.likes->text = std::to_string(target.littleLovePoints + m.table_num[target.PlayerId]);
      };
      if (state->second) {
        // Effects wait until the receiver's card is visible and a group's clip has ended.
        if (!c.root->activeSelf() || !(m.isOpen || m.isClose)) continue;  // settles on a later tick
        m.key_lovepoint.Reset();
        state->second = false;
        // The own player's like was already shown by Like, so here it just updates the number.
        if (sender.PlayerId != own) {
          Replay(c.receivedEffect);
          GameLib::SetGameObjectActive(c.likeButton, true);
          GameLib::SetGameObjectActive(c.heart, true);
        }
        writeCount();
      } else {
        m.key_lovepoint.Reset();
        writeCount();
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Close

void GameBeforeBLL::ReleaseTextures() {
  GameBeforeModel& m = *model;
  auto& tools = Host().Get<host::RaceRoomTools>();
  // Emptying the list afterwards means a second call releases nothing twice.
  for (const host::TexturePtr& t : m.table_renderTexture_buffer) tools.ReleaseRenderTexture(t);
  m.table_renderTexture_buffer.clear();
}

// Hides the models and hangs them under the race scene's manager root, so that they survive the
// rig and this screen. Runs in the Over step and again in OnDestroy; the repeat sets the same
// state. Without the root they are hidden but stay where they are, and the null result tells the
// caller so.
host::GameObject* GameBeforeBLL::KeepModels() {
  host::GameObject* managers = FindSceneObject("GameManagers(Clone)");
  GameData& gd = GameData::Get();
  for (auto* kept : {&gd.GameBeforePrefab_Car, &gd.GameBeforePrefab_Role}) {
    for (auto& [id, obj] : *kept) {
      if (!obj) continue;
      obj->SetActive(false);
      if (managers) obj->SetParent(managers);
    }
  }
  return managers;
}

void GameBeforeBLL::OnDestroy() {
  // Without a current client there is nothing left to hand back, and the calls below depend on
  // one.
  if (!Client::CurrentOrNull()) return;
  GameBeforeModel& m = *model;
  m.key_lovepoint.Reset();
  // Takes back the listener from OnInit, which captured this object.
  Host().Get<host::RaceManager>().InitOnGetlittleLovePoints(nullptr, false);
  // Must come before the rig is destroyed below, since the models may still hang in its viewpoints
  // when the screen closes early.
  host::GameObject* managers = KeepModels();
  GameData& gd = GameData::Get();
  const int64_t own = OwnPlayerId();
  // Likes received during the show are added to the own player's record here, once, at the end.
  auto received = m.table_num.find(own);
  if (received != m.table_num.end() && received->second > 0 && Me())
    Me()->littleLovePoints += received->second;
  GameFunction::DelTextureAb(std::string(kOwner));
  m.script_sceneCommonRace = nullptr;
  ReleaseTextures();
  // Already empty after the Over step; this covers a screen closed before it.
  if (m.objCameraMove) {
    m.objCameraMove->Destroy();
    m.objCameraMove.reset();
  }
  // Thrown last, so textures, timer and rig are released even when the models have no place to go.
  // With no models kept, the missing root doesn't matter.
  if (!managers && (!gd.GameBeforePrefab_Car.empty() || !gd.GameBeforePrefab_Role.empty()))
    throw ScriptError(
        "GameBeforeBLL: the race scene's manager root GameManagers(Clone) was not found; the "
        "result's car and driver models will fail");
}

}  // namespace paddock
