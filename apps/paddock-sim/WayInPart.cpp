// Session part: the way in. Server selection, login on the chosen road (--road account|sdk),
// role creation and naming for a new account (--account new|existing), up to the lobby
// scene and the screen the login routes to. A new driver then sees the prologue (each line's
// subtitle and voice), the career start with its dialogues, naming popup and gained car, and
// the track tutorial race; a watch prints each guide step of the lobby and the garage (index,
// kind, target, the saved guide code) and presses the lifted control.
#include <memory>
#include <string>

#include "Framework/GameLib.h"
#include "Logic/Network.h"
#include "Session.h"
#include "Tools/SceneLoader.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "Tools/StoryManager.h"
#include "View/Guide/GuideTalkInfoBLL.h"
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
  return code == -1 ? "no guide code saved" : "guide code " + std::to_string(code) + " saved";
}

std::string_view KindName(paddock::GameData::GuideType kind) {
  std::string_view name = Name(kind);
  return name.empty() ? "unknown" : name;
}

// Watches the prologue, the story's dialogues, the car effect and the guide overlay once a
// frame.
class WayInWatch {
 public:
  explicit WayInWatch(Session& s) : s_(s) {}

  bool on = true;  // only while the part plays: later parts drive their own screens

  void Frame() {
    if (!on) return;
    Prologue();
    Dialogue();
    CarEffect();
    Guide();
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

  void Guide() {
    paddock::NewGuidBLL* guide = paddock::NewGuidBLL::Current();
    if (!guide) {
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
      for (const auto& t : step.table_moveObjectGroup)
        if (t.objMove) target += " " + t.objMove->name();
      s_.out.Item("guide step " + std::to_string(step_) + "/" + std::to_string(m.steps.size()) + ": " +
                  std::string(KindName(step.itype)) + target + ", " + SavedCode());
    }
    if (step_ < 1 || step_ > static_cast<int>(m.steps.size())) return;
    const paddock::GuideStep& step = m.steps[static_cast<size_t>(step_ - 1)];
    if (step.table_moveObjectGroup.empty() || ++frames_ != kReadFrames) return;
    const paddock::GuideTarget& t = step.table_moveObjectGroup.front();
    if (!t.objMove || t.objMove->parent() != m.transMoveObjParent) return;
    s_.out.Item("  player presses " + t.objMove->name());
    views().ClickObject(*t.objMove);
  }

  static constexpr int kReadFrames = 15;
  Session& s_;
  int line_ = 0;
  std::string voice_;
  double shownAt_ = -1;
  int effectFrames_ = 0;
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

PADDOCK_SIM_SESSION_PART(200, "the way in", WayIn);

}  // namespace
}  // namespace simapp
