// Session part: the story stage. Before the stories play it gives the story screen's prefab
// its switch clip and close-up template, and watches the stage of every story screen once a
// frame: roots made main, NPCs built with their faces, cars and effects in place, the title
// and narration texts, clip ends, special effects and timed waits. After the hub's gain-car
// story has taken the player into the garage and ended there, the player leaves the garage
// for the hub.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Framework/GameLib.h"
#include "HallWalk.h"
#include "Session.h"
#include "Tools/StoryManager.h"
#include "View/Garage/GarageBLL.h"
#include "View/Story/NewStoryBLL.h"
#include "host/Engine.h"
#include "host/Time.h"
#include "host/Ui.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace SM = paddock::StoryManager;

class StageWatch {
 public:
  explicit StageWatch(Session& s) : s_(s) {}

  void Frame() {
    paddock::NewStoryBLL* player = paddock::GameLib::FindScreen<paddock::NewStoryBLL>(SM::kStoryView);
    if (!player || !player->alive()) {
      seen_ = nullptr;
      return;
    }
    const paddock::NewStoryModel& m = *player->state();
    if (seen_ != &m) {
      seen_ = &m;
      main_.clear();
      marks_.clear();
      title_.clear();
      narration_.clear();
      waiting_ = false;
      playing_.clear();
      shaking_ = false;
    }
    if (m.table_storyRoot_main != main_ && !m.table_storyRoot_main.empty()) {
      main_ = m.table_storyRoot_main;
      Say("root " + main_ + " is main");
    }
    // An auto-run clip holds the story until its end, whose mark its condition takes at once.
    if (m.iStoryState == paddock::NewStoryModel::PlayNpcAction) {
      for (const auto& [id, npc] : m.table_npc)
        if (!npc.strAnimName_playing.empty()) playing_ = id + " clip " + npc.strAnimName_playing;
    } else if (!playing_.empty()) {
      Say("npc " + std::exchange(playing_, "") + " ended");
    }
    const bool shaking =
        m.table_camera_story.script_tweenRotate && m.table_camera_story.script_tweenRotate->isPlaying();
    if (shaking != shaking_) {
      shaking_ = shaking;
      Say(shaking ? "the camera shakes" : "the shake is over, the camera back at its rotation");
    }
    for (const auto& [id, npc] : m.table_npc) {
      if (npc.isLoadOver && Mark("npc " + id))
        Say("npc " + id + " built on " + npc.objRoot->name() + (npc.isShow ? ", shown" : ", hidden") +
            ", eye " + npc.strDefaultEye + " mouth " + npc.strDefaultMouth);
      if (npc.isAnimFinished && Mark("npc clip " + id + " " + npc.strAnimNameFinished))
        Say("npc " + id + " clip " + npc.strAnimNameFinished + " ended");
      if (npc.objHud && npc.objHud->activeSelf() && Mark("hud " + id))
        Say("npc " + id + " head symbol shown");
    }
    for (const auto& [id, car] : m.table_car)
      if (car.isLoadOver && Mark("car " + id))
        Say("car " + id + " " + car.objCar->name() + " on " + car.transParent->name() +
            (car.objCar->activeSelf() ? ", shown" : ", hidden"));
    for (const auto& [id, effect] : m.table_effect)
      if (Mark("effect " + id)) Say("effect " + id + " on " + effect.transParent->name());
    for (const auto& [id, fx] : m.table_specialEffect)
      if (fx.isFinished && Mark("special " + id)) Say("special effect " + id + " ended");
    Clips("camera", m.table_animState_camera);
    Clips("character", m.table_animState_npcMove);
    Clips("car", m.table_animState_car);
    Clips("switch", m.table_animState_switch);
    if (m.table_title.objRoot && m.table_title.objRoot->activeSelf() && m.table_title.label_title1) {
      std::string title = m.table_title.label_title1->text + "|" + m.table_title.label_title2->text;
      if (title != title_ && title != "|")
        Say("title \"" + m.table_title.label_title1->text + "\" \"" + m.table_title.label_title2->text +
            "\"");
      title_ = title;
    }
    for (const auto& slot : m.table_pangBai.slots) {
      if (!slot.objRoot || !slot.objRoot->activeSelf() || !slot.label_pangBai) continue;
      if (slot.label_pangBai->text != narration_) {
        narration_ = slot.label_pangBai->text;
        Say("narration \"" + narration_ + "\"");
      }
    }
    if (m.isWaitForTime != waiting_) {
      waiting_ = m.isWaitForTime;
      Say(waiting_ ? "a timed wait starts" : "the timed wait is over");
    }
  }

 private:
  void Clips(const char* kind, const std::map<std::string, bool>& marks) {
    for (const auto& [clip, ended] : marks)
      if (ended && Mark(std::string(kind) + " clip " + clip))
        Say(std::string(kind) + " clip " + clip + " ended");
  }
  bool Mark(const std::string& key) { return marks_.insert(key).second; }
  void Say(const std::string& line) { s_.out.Item("    stage: " + line); }

  Session& s_;
  const paddock::NewStoryModel* seen_ = nullptr;
  std::string main_;
  std::set<std::string> marks_;
  std::string title_;
  std::string narration_;
  bool waiting_ = false;
  std::string playing_;
  bool shaking_ = false;
};

bool Stage(Session& s) {
  // What the packaged story screen carries: its switch clip and the close-up template.
  sim::ViewManager::Of(s.host).SetPrefabSetup(
      SM::kStoryView, [](host::GameObject&, const host::ObjectList& list) {
        list.at(5)->AddComponent<host::Animation>().AddClip("Switch_In", 1);
        host::GameObject* anim = list.at(4)->AddChild("Anim");
        anim->AddComponent<host::Animation>().AddClip("Closeup_In", 0.5);
        list.at(4)->AddComponent<host::ObjectCollector>().list = {anim->self(),
                                                                  list.at(4)->AddChild("Picture")->self()};
      });
  auto watch = std::make_shared<StageWatch>(s);
  s.host.AddFrameListener(host::FrameEvent::Update, [watch] { watch->Frame(); });
  s.out.Line("the story screen's stage is watched");
  return true;
}

// The gain-car story ended in the garage: the player goes back to the hub by the garage's
// back control, once its car and lists are in.
bool BackFromGarage(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  auto garage = [] {
    return paddock::GameLib::FindScreen<paddock::GarageBLL>(paddock::GarageBLL::kViewName);
  };
  if (!garage()) return true;
  s.out.Line("the story left the player in the garage; back to the hub");
  sim::RunUntil(
      s.host, [&] { return garage() && !garage()->Locked(); }, 10);
  host::GameObject* back = garage() ? garage()->state()->btn_Back_UIRoot2D_Main : nullptr;
  if (!back || !views.ClickObject(*back)) {
    s.out.Line("the garage cannot be left");
    return false;
  }
  if (!sim::RunUntil(
          s.host, [&] { return Hub() && !views.IsOpen("View_Loading"); }, 30)) {
    s.out.Line("the hub did not come back");
    return false;
  }
  s.out.Line("the hub is back");
  return true;
}

PADDOCK_SIM_SESSION_PART(159, "story stage", Stage);
PADDOCK_SIM_SESSION_PART(211, "back from the garage", BackFromGarage);

}  // namespace
}  // namespace simapp
