// Session part (home room, settings and level-up): after the online races, the level the
// second race raised shows as the level-up popup over the hub, which closes by itself; the
// fitted components of the own car and what they changed on the last race's car; then hub ->
// home room (drag, close-up in and out with the height buttons, wardrobe and back, back to
// the hall) -> settings (a control mode chosen, music switched) -> hub.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/PartBonus.h"
#include "HallWalk.h"
#include "Session.h"
#include "Tools/SceneLoader.h"
#include "View/About/AboutBLL.h"
#include "View/Home/HomeBLL.h"
#include "View/LevelUp/LevelUpBLL.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "host/CarLogic.h"
#include "host/Race.h"
#include "sim/SimCarLogic.h"
#include "sim/SimHome.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimRace.h"
#include "sim/SimUi.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::AboutBLL;
using paddock::HomeBLL;
using paddock::LevelUpBLL;
using paddock::MainMenuBLL;

// Looks the screen up at each call, so a wait can ask while the room is still opening; null means
// it is not open.
HomeBLL* Home() {
  return GL::FindScreen<HomeBLL>("View_Home");
}

// Prints three decimals and strips what adds nothing: 2.500 becomes 2.5, and 3.000 becomes "3."
// and then 3. The decimal point stops the stripping, so 100.000 keeps its zeros as 100. A tiny
// negative such as -0.0001 is formatted as -0.000 and ends as 0 rather than -0.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string Vec(const host::Vector3& v) {
  return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")";
}

// Unlike HubReady() without arguments, this overload does not ask for the wait overlay to be gone,
// so it can return true while that overlay is still up.
bool HubReady(Session& s, double seconds) {
  return sim::RunUntil(
      s.host, [] { return Hub() && !Hub()->state()->isLocked; }, seconds);
}

// A missing popup is reported but stops nothing, as there is no result for the caller to check.
// The popup's values are printed before the wait, because the screen they come from may be gone
// afterwards.
void LevelUp(Session& s) {
  auto* popup = GL::FindScreen<LevelUpBLL>("View_LevelUp");
  if (!popup) {
    s.out.Line("no level-up popup over the hub");
    return;
  }
  const paddock::LevelUpModel& m = *popup->state();
  s.out.Line("level-up popup over the hub: level " + std::to_string(m.oldlevel) + " -> " +
             std::to_string(m.nowlevel) + ", badges " + m.lable_oldlevel->text + " / " +
             m.lable_nowlevel->text + (m.isNeedPlayChange ? ", the badge changes" : ", same badge"));
  const double start = s.host.time();
  sim::RunUntil(
      s.host, [&s] { return !sim::ViewManager::Of(s.host).IsOpen("View_LevelUp"); }, 10);
  s.out.Item("it closed by itself after " + Number(s.host.time() - start) + " s, hub " +
             (Hub() ? "still open" : "gone"));
}

// Prints the fitted slots, then measures the parts' effect by comparing a car model kept from the
// last race with a freshly dressed one. Without a player or a current car it prints nothing.
void Bonuses(Session& s) {
  auto me = s.host.Get<host::GlobalData>().playerInfo;
  if (!me || !me->currentCar) return;
  std::string slots;
  for (const host::CarSlot& slot : me->currentCar->PartSolt) {
    // A slot reads ChipId@Level[entries]: chip 12 at level 3 with the entries 1 and 0 gives
    // "12@3[1 0]".
    slots += " " + std::to_string(slot.ChipId) + "@" + std::to_string(slot.Level) + "[";
    for (size_t i = 0; i < slot.Solt_array.size(); ++i)
      slots += (i ? " " : "") + std::to_string(slot.Solt_array[i]);
    slots += "]";
  }
  s.out.Line("own car " + std::to_string(me->currentCar->car_id) +
             " components:" + (slots.empty() ? std::string(" none") : slots));
  // The cast is unchecked and holds only while the host's race manager is a sim::RaceLogic.
  auto& race = static_cast<sim::RaceLogic&>(s.host.Get<host::RaceManager>());
  host::CarModel* raced = nullptr;
  // Each hit overwrites the one before, so the last car that has a model is compared.
  for (const auto& car : race.raceCars())
    if (auto* m = car->GetComponent<host::CarModel>()) raced = m;
  if (!raced) {
    s.out.Item("no race car model kept");
    return;
  }
  // PartAttributeField is given a model and the shared values, so the baseline needs a fresh one
  // of both. Comparing against the live shared values would hide a change made there.
  host::CarModel base;
  sim::DressRaceCarModel(base);
  host::CarLogicShared baseShared = sim::CarLogicShared::Defaults();
  auto& shared = s.host.Get<host::CarLogicShared>();
  int changed = 0;
  // Ids run from 1 up to and including the count. An id that yields no field on one of the two
  // sides is skipped, and so is an equal value: 1.5 on both sides gives no line, while 1.5 and 1.8
  // give "1.5 -> 1.8" and count as one change.
  for (int64_t id = 1; id <= GL::kPartAttributeCount; ++id) {
    float* now = GL::PartAttributeField(id, *raced, &shared);
    float* was = GL::PartAttributeField(id, base, &baseShared);
    if (!now || !was || *now == *was) continue;
    ++changed;
    s.out.Item(std::string(GL::PartAttributeName(id)) + ": " + Number(*was) + " -> " + Number(*now));
  }
  s.out.Item("the last race's car: " + std::to_string(changed) + " attributes changed by fitted parts");
}

// Needs an open hub, which it dereferences straight away. It returns false as soon as the room,
// its stand or the way back is missing, so that the settings are not tried from the wrong screen.
bool HomeRoom(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  s.out.Line("home room: the hub's home entry");
  Hub()->Click_Home();
  // Finding the screen is not enough: the wait also lasts until no loading script is set, and only
  // then is the stand read.
  if (!sim::RunUntil(
          s.host, [] { return Home() && !paddock::GameValue::Get().table_data_loading.script_bll; }, 10)) {
    s.out.Item("the home room did not open");
    return false;
  }
  s.host.RunFrames(10);  // the driver comes onto the stand
  // This reference and the stand pointer serve up to the end of the close-up only. Opening the
  // wardrobe can replace View_Home, so the later steps go by screen name again.
  const paddock::HomeModel& m = *Home()->home();
  host::GameObject* stand = m.objStand.get();
  if (!stand) {
    s.out.Item("no stand in the home scene");
    return false;
  }
  s.out.Item("scene " + paddock::SceneLoader::GetActiveScene() + ", driver " +
             (stand->children().empty() ? std::string("missing") : stand->children().front()->name()) +
             " on the stand turned to " + Vec(stand->localEulerAngles));
  // The drag goes to the gesture service directly instead of through a click; the angles printed
  // before and after it show the turn it caused.
  host::GestureInfo drag;
  drag.delta = {30, 0, 0};
  static_cast<sim::FingerGestures&>(s.host.Get<host::FingerGestures>()).Drag(drag);
  s.out.Item("dragged right by 30: turned to " + Vec(stand->localEulerAngles));

  views.Click("View_Home", HomeBLL::Button::type_Main_Enter3D);
  // Both the shower and its anchor can be null, and either case prints "nothing".
  auto* shower = m.script_UI3DModelShower_Role();
  host::GameObject* anchor = shower ? shower->AnchorGameObject() : nullptr;
  s.out.Item("close-up on " + (anchor ? anchor->name() : std::string("nothing")) + ", turned back to " +
             Vec(stand->localEulerAngles));
  // One click and one frame, sixty times over, act as a held button; calling that 2 s takes a
  // frame as 1/30 s.
  for (int i = 0; i < 60; ++i) {
    views.ClickObject(*m.btnLongTapUp.get());
    s.host.RunFrames(1);
  }
  s.out.Item("held up for 2 s: height " + Number(stand->localPosition.y));
  views.ClickObject(*m.btnClose3D.get());
  views.ClickObject(*m.btnClose3D.get());
  sim::RunUntil(
      s.host, [] { return Home() && Home()->state() == HomeBLL::State::Room; }, 5);
  s.out.Item("close-up left: stand at " + Vec(stand->localPosition) + ", back in the room");

  views.Click("View_Home", HomeBLL::Button::type_Main_BackPack);
  s.host.RunFrames(2);
  s.out.Item(std::string("wardrobe ") + (views.IsOpen("View_BackPack_Home") ? "open" : "missing") +
             ", home room " + (views.IsOpen("View_Home") ? "open" : "replaced"));
  views.Click("View_BackPack_Home", 1);
  s.host.RunFrames(12);
  s.out.Item(std::string("wardrobe closed: home room ") + (Home() ? "open again" : "missing"));

  views.Click("View_Home", HomeBLL::Button::type_Main_Close);
  if (!HubReady(s, 15)) {
    s.out.Item("no way back to the hall");
    return false;
  }
  s.out.Item("back to the hall: " + paddock::SceneLoader::GetActiveScene() + ", hub open");
  return true;
}

// Reaches the settings through the hub's phone panel, changes two options and returns to the hub.
// `settings` refers to the host's live values, not to a copy, so the lines after the clicks show
// what the host holds by then.
bool Settings(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  views.Click("View_MainMenu", paddock::MainMenuModel::phone);
  if (!views.Click("View_MainMenu", paddock::MainMenuModel::about)) {
    s.out.Line("settings: the phone panel has no settings entry");
    return false;
  }
  s.host.RunFrames(2);
  auto* about = GL::FindScreen<AboutBLL>("View_About");
  if (!about) {
    s.out.Line("settings did not open");
    return false;
  }
  const paddock::AboutModel& m = *about->state();
  auto& settings = s.host.Get<host::GlobalData>().GameSettings;
  // iModel counts from constValueModel, so the difference is the index into kModelText: a value
  // equal to the constant picks entry 0, one that is two higher picks entry 2. It has to lie
  // within the table.
  s.out.Line("settings: " + m.labelQualityTitle->text + "; mode " +
             std::string(paddock::AboutModel::kModelText[m.iModel - paddock::AboutModel::constValueModel]) +
             "; music " + (settings.backgroundMusicOn ? "on" : "off"));
  views.Click("View_About", AboutBLL::Button::model_2);
  s.out.Item("chose " + std::string(paddock::AboutModel::kModelText[2]) + ": host control type " +
             std::to_string(static_cast<int>(settings.controlType)));
  views.Click("View_About", AboutBLL::Button::music);
  s.out.Item(std::string("music switched ") + (settings.backgroundMusicOn ? "on" : "off"));
  views.Click("View_About", AboutBLL::Button::close);
  if (!HubReady(s, 10)) {
    s.out.Item("no way back to the hub");
    return false;
  }
  s.out.Item("back in the hub, performance type " + std::to_string(settings.performanType) + " applied");
  return true;
}

// The popup comes first because it closes by itself and could be gone after a wait for the hub.
// The two walks come last, each needing the hub to start from.
bool HomeSettingsLevelUp(Session& s) {
  LevelUp(s);
  // The level change asks for the story chapters again, and the stand-in server's answer puts
  // the chapter back to its first; the player keeps the progress the match part gave (the
  // race, home and season entries open).
  auto& pve = paddock::GameValue::Get().PVE_Data;
  // This raises the section but never lowers it: 1 becomes 2, while 3 stays 3.
  pve.iSectionCurr = std::max<int64_t>(pve.iSectionCurr, 2);
  Bonuses(s);
  if (!HubReady(s, 10)) {
    s.out.Line("the hub is not up");
    return false;
  }
  // The error box is asked about before each walk, since it can come up during the one before; a
  // home room that fails also ends the part.
  if (NetErrorBoxUp(s) || !HomeRoom(s)) return false;
  return !NetErrorBoxUp(s) && Settings(s);
}

// The prefabs carry the 3D view, the choice groups and the popup's clips, as the packaged ones do.
bool Prefabs(Session& s) {
  sim::UseHomePrefab(s.host);
  sim::UseAboutPrefab(s.host);
  sim::UseLevelUpPrefab(s.host);
  return true;
}

PADDOCK_SIM_SESSION_PART(193, "home, settings and level-up prefabs", Prefabs);
PADDOCK_SIM_SESSION_PART(365, "home room, settings and level-up", HomeSettingsLevelUp);

}  // namespace
}  // namespace simapp
