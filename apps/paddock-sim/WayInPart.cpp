// Session part: the way in. Server selection, login on the chosen road (--road account|sdk),
// role creation and naming for a new account (--account new|existing), up to the lobby
// scene and the screen the login routes to. A new driver then sees the prologue (each line's
// subtitle and voice), the career start with its dialogues, naming popup and gained car, and
// the track tutorial race. Once the hub is back, the new driver's first guides: the hub's guide
// to the garage, then the garage's own; each step is printed (index, kind, target, the saved
// guide code kept or cleared) and the player presses the lifted control.
#include <memory>
#include <string>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "GarageWalk.h"
#include "HallWalk.h"
#include "Logic/Network.h"
#include "Session.h"
#include "Tools/SceneLoader.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "Tools/StoryManager.h"
#include "View/Guide/GuideTalkInfoBLL.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/NewGuid/NewGuidBLL.h"
#include "View/Prestory/PrestoryBLL.h"
#include "View/Story/NewStoryBLL.h"
#include "host/Race.h"
#include "host/Time.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

std::string SavedCode() {
  int64_t code = paddock::GameLib::GetCurrentGuideCode();
  return code == -1 ? "guide code cleared" : "guide code " + std::to_string(code) + " kept";
}

std::string_view KindName(paddock::GameData::GuideType kind) {
  std::string_view name = Name(kind);
  return name.empty() ? "unknown" : name;
}

// Watches the prologue, the story's dialogues and the car effect once a frame.
class WayInWatch {
 public:
  explicit WayInWatch(Session& s) : s_(s) {}

  bool on = true;  // only while the part plays: later parts drive their own screens

  void Frame() {
    if (!on) return;
    Prologue();
    Dialogue();
    CarEffect();
  }

 private:
  sim::ViewManager& views() { return sim::ViewManager::Of(s_.host); }

  void Prologue() {
    auto* prologue = paddock::GameLib::FindScreen<paddock::PrestoryBLL>("View_Prestory");
    if (!prologue || !prologue->alive()) return;
    const paddock::PrestoryModel& m = prologue->state();
    if (m.storyIndex == line_ && m.currName == voice_) return;
    line_ = m.storyIndex;
    voice_ = m.currName;
    s_.out.Item("prologue line " + std::to_string(line_) + ": " + (m.labelDialog ? m.labelDialog->text : "") +
                " (voice " + voice_ + ")");
  }

  void Dialogue() {
    auto* story = paddock::GameLib::FindScreen<paddock::NewStoryBLL>(paddock::StoryManager::kStoryView);
    if (!story || !story->alive()) return;
    const paddock::NewStoryModel& m = *story->state();
    const paddock::StoryDialogBox* box = m.table_dialogs_current;
    if (!box || m.fDialogShowTime == shownAt_ || m.iStoryState == paddock::NewStoryModel::ShowDialog) return;
    shownAt_ = m.fDialogShowTime;
    s_.out.Item("    " + (box->label_name ? box->label_name->text : "") + ": " +
                (box->label_dialog ? box->label_dialog->text : "") +
                (box->strSoundName.empty() ? "" : " (voice " + box->strSoundName + ")"));
  }

  void CarEffect() {
    if (!views().IsOpen("View_PublicEffect")) {
      effectFrames_ = 0;
      return;
    }
    if (++effectFrames_ == 1) s_.out.Item("    the car-gained effect");
    if (effectFrames_ == kReadFrames) {
      s_.out.Item("    player closes the effect");
      views().Click("View_PublicEffect", 1);
    }
  }

  static constexpr int kReadFrames = 15;
  Session& s_;
  int line_ = 0;
  std::string voice_;
  double shownAt_ = -1;
  int effectFrames_ = 0;
};

bool NetErrorBox() {
  return paddock::GameValue::Get().table_tempValue.isShowMsgBox_NetError;
}

// The control a lifted guide target of the first guides shows, which the player taps, and
// what the player sees there.
struct Tap {
  host::GameObject* control = nullptr;
  const char* what = "";
};
Tap Under(host::GameObject* lifted) {
  if (paddock::MainMenuBLL* hub = Hub()) {
    paddock::MainMenuModel& m = *hub->state();
    host::ObjectCollector* teach = m.script_collector_teach;
    if (lifted == teach->At(8)) return {m.objLeftArrow, "the left arrow"};
    if (lifted == teach->At(12)) return {m.btnCheKu, "area D's garage entry"};
    if (lifted == teach->At(13) && m.objArea["D_TX"])
      return {m.objArea["D_TX"]->Find("ButtonGarage"), "the inner screen's garage button"};
  }
  if (paddock::GarageBLL* garage = Garage()) {
    const paddock::GarageModel& m = *garage->state();
    if (m.script_collector_teach &&
        lifted == m.script_collector_teach->At(paddock::GarageGuides::ShouCangQu_A2D))
      return {m.btn_XiuXian, "the garage's collection area"};
  }
  return {};
}

// Watches the guide overlay once a frame: prints each step as it is entered and the overlay's
// end, and taps the control under a step's lifted target once it has been read.
class GuideWatch {
 public:
  explicit GuideWatch(Session& s) : s_(s) {}

  bool on = true;

  void Frame() {
    if (!on) return;
    paddock::NewGuidBLL* guide = paddock::NewGuidBLL::Current();
    if (!guide) {
      if (step_ != 0) s_.out.Item("guide over, " + SavedCode());
      step_ = 0;
      return;
    }
    const paddock::NewGuidModel& m = guide->state();
    if (m.iIndex != step_) {
      step_ = m.iIndex;
      frames_ = 0;
      if (step_ < 1 || step_ > static_cast<int>(m.steps.size())) return;
      const paddock::GuideStep& step = m.steps[static_cast<size_t>(step_ - 1)];
      std::string target;
      for (const auto& t : step.table_moveObjectGroup) {
        Tap tap = t.objMove ? Under(t.objMove.get()) : Tap{};
        if (tap.control) target += std::string(" ") + tap.what;
      }
      s_.out.Item("guide step " + std::to_string(step_) + "/" + std::to_string(m.steps.size()) + ": " +
                  std::string(KindName(step.itype)) + target + ", " + SavedCode());
    }
    if (step_ < 1 || step_ > static_cast<int>(m.steps.size())) return;
    const paddock::GuideStep& step = m.steps[static_cast<size_t>(step_ - 1)];
    if (step.table_moveObjectGroup.empty()) return;
    const paddock::GuideTarget& t = step.table_moveObjectGroup.front();
    // A waiting step lifts its control only once the hall or garage camera has arrived.
    if (!t.objMove || t.objMove->parent() != m.transMoveObjParent || ++frames_ != kReadFrames) return;
    if (NetErrorBox()) return;  // it covers every screen: nothing under it is tapped
    Tap tap = Under(t.objMove.get());
    if (!tap.control) return;
    s_.out.Item(std::string("  player presses ") + tap.what);
    sim::ViewManager::Of(s_.host).ClickObject(*tap.control);
  }

 private:
  static constexpr int kReadFrames = 15;
  Session& s_;
  int step_ = 0;
  int frames_ = 0;
};

bool WayIn(Session& s) {
  // The host starts the network before the first packet.
  if (!paddock::Network::State().started) paddock::Network::Start();
  sim::WayInOptions o;
  o.sdk = s.options.road == "sdk";
  o.newAccount = s.options.account != "existing";
  o.account = o.newAccount ? "rookie01" : "racer01";
  o.note = [&s](const std::string& line) { s.out.Item("player " + line); };
  s.out.Line(std::string("road: ") + (o.sdk ? "channel SDK" : "account") + ", " +
             (o.newAccount ? "new account" : "existing account"));
  auto watch = std::make_shared<WayInWatch>(s);
  s.host.AddFrameListener(host::FrameEvent::Update, [watch] { watch->Frame(); });
  std::string end = sim::WalkTheWayIn(s.host, o);
  watch->on = false;
  if (end.empty()) return false;
  s.out.Line("after the login: " + end + " in the scene " + paddock::SceneLoader::GetActiveScene());
  if (!paddock::SceneManagerBLL_DaTing::Model()) {
    s.out.Line("the lobby scene controller did not start");
    return false;
  }
  if (auto me = s.host.Get<host::GlobalData>().playerInfo) {
    s.out.Item("role " + std::to_string(me->PlayerId) + " logged in");
  }
  return true;
}

// Both guides have ended in the garage, which takes clicks.
bool GuidesOver() {
  return Ready() && !paddock::NewGuidBLL::Current() && paddock::GameLib::GetCurrentGuideCode() == -1;
}

// A new driver's first guides, once the hub is back: the hub's guide 5 (the left turn, area
// D's garage entry, the garage button of its inner screen) keeps its code and hands 500 to the
// garage, whose guide ends on the collection area and clears the code; then back to the hub,
// turned to area A.
bool FirstGuides(Session& s) {
  if (s.options.account == "existing") {
    s.out.Line("the first guides are a new driver's");
    return true;
  }
  auto& views = sim::ViewManager::Of(s.host);
  auto watch = std::make_shared<GuideWatch>(s);
  bool done = false;
  {
    // The garage's controls open at the visit's story progress, put back before the hub.
    GarageOpening opening(s, "the first guides");
    if (!opening || NetErrorBoxUp(s)) return false;
    s.host.AddFrameListener(host::FrameEvent::Update, [watch] { watch->Frame(); });
    // The sample career start carries no guide row: the code is handed over as such a row
    // would, and the hub checks for it as it does when its view is over.
    s.out.Line("the hub's first guide: 5");
    paddock::GameValue::Get().table_tempValue.iNewGuideCode = 5;
    if (Hub()->CheckGuide()) {
      sim::RunUntil(
          s.host, [] { return GuidesOver() || NetErrorBox(); }, 60);
      done = GuidesOver();
    }
  }
  watch->on = false;
  if (!done) {
    if (!NetErrorBoxUp(s)) s.out.Line("the guides did not end in the garage");
    return false;
  }
  s.out.Line("the guides are over in the garage; back to the hub");
  host::GameObject* back = Garage()->state()->btn_Back_UIRoot2D_Main;
  if (!back || !views.ClickObject(*back)) {
    s.out.Line("the garage cannot be left");
    return false;
  }
  sim::RunUntil(
      s.host, [&] { return (HubReady() && !views.IsOpen("View_Loading")) || NetErrorBox(); }, 30);
  if (NetErrorBoxUp(s)) return false;
  if (!HubReady()) {
    s.out.Line("the hub did not come back");
    return false;
  }
  // The hub is left as the way in left it: facing area A.
  return TurnHallTo(s, "A");
}

PADDOCK_SIM_SESSION_PART(200, "the way in", WayIn);
PADDOCK_SIM_SESSION_PART(212, "the first guides", FirstGuides);

}  // namespace
}  // namespace simapp
