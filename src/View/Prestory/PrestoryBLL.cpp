/*
 * Runs the prologue as a chain of lines, each started by NextText and ended by ClickNextDialog.
 * NextText shows picture and subtitle, starts the voice and adjusts the ambient sound; the end of
 * the voice starts a pause in advance_, and the end of that pause or an accepted tap calls
 * ClickNextDialog. A separate one-second counter decides when taps are accepted. After the last
 * line AskForTheStory hands over to the story or, failing that, to the guide race.
 */
#include "View/Prestory/PrestoryBLL.h"

#include <string>
#include <utility>

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Other/ManagerSoundBLL.h"
#include "Tools/StoryManager.h"
#include "host/ViewManager.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Prestory", PrestoryBLL);

namespace {

constexpr double kTick = 1;  // seconds of real time

const GameValue::StoryLine* Line(int index) {
  const auto& lines = GameValue::Get().storyText;
  if (index < 1 || index > static_cast<int>(lines.size())) return nullptr;
  return &lines[static_cast<size_t>(index - 1)];
}

}  // namespace

void PrestoryBLL::Init_View() {
  auto& m = *model;
  auto& gv = GameValue::Get();
  // The action is taken out of the shared table as it is called, so it runs once and a later visit
  // does not repeat it.
  if (auto camera = std::exchange(gv.table_action.action_daTing_showHideParentCamera, nullptr)) camera(false);
  ManagerSoundBLL::BackMusic_Stop();
  const std::string pool(GameData::Name_Assetbundle::Pool_Sound_Prestory);
  GameLib::CreateObjectFromBundle(pool, false, pool, pool, gameObject.get());
  m.storyIndex = 1;
  m.timerCount = 0;
  GameLib::SetGameObjectActive(m.objDialog, true);
  m.iCounterKey =
      TimeCounter::Handle(TimeCounter::Add(kTick, Bind([this](const host::ValueList&) { Counter_Update(); }),
                                           host::Value(host::Record{}), true, -1));
  ShowSound(PrestoryModel::chopper, 0.8);
  NextText();
}

// Both timers call back into this object, so their handles are given up with the screen.
void PrestoryBLL::OnDestroy() {
  StopSound(PrestoryModel::seawind);
  model->isRun = false;
  model->iCounterKey.Reset();
  advance_.Reset();
}

void PrestoryBLL::Counter_Update() {
  auto& m = *model;
  if (!m.isRun) return;
  ++m.timerCount;
  if (m.timerCount >= m.clickTime) {
    GameLib::SetGameObjectActive(m.objButton, true);
    m.isClickMark = true;
  }
}

void PrestoryBLL::NextText() {
  auto& m = *model;
  for (size_t i = 0; i < m.storyBack.size(); ++i)
    GameLib::SetGameObjectActive(m.storyBack[i], static_cast<int>(i) == m.storyIndex - 1);
  const GameValue::StoryLine* line = Line(m.storyIndex);
  if (m.labelDialog) m.labelDialog->text = line ? line->line : std::string();
  PlaySound_Voice(line ? line->voice : std::string());
  SetAmbient(m.storyIndex);
}

// The name is stored before playback starts and also travels with the callback, so OnVoiceEnded
// can tell which voice it is hearing about.
void PrestoryBLL::PlaySound_Voice(const std::string& name) {
  auto& m = *model;
  m.currName = name;
  m.isRun = true;
  ManagerSoundBLL::PlayStoryTalk(name, gameObject.get(),
                                 Bind([this](const host::Value& voice) { OnVoiceEnded(voice.asString()); }),
                                 host::Value(name), kVoicePool);
}

void PrestoryBLL::OnVoiceEnded(const std::string& name) {
  const GameValue::StoryLine* line = Line(model->storyIndex);
  double pause = line ? line->delay : 0;
  // Only this screen's own pending advance: a voice cut short by a tap finds another voice
  // current and does nothing.
  advance_ = TimeCounter::Handle(TimeCounter::Add(pause, Bind([this, name](const host::ValueList&) {
                                                    advance_.Reset();
                                                    if (model->currName == name) ClickNextDialog();
                                                  }),
                                                  host::Value(host::Record{}), true, 1));
}

// Shared by the tap and the end of the pause. Dropping advance_ keeps a pause that is still
// pending from moving on a second time after a tap.
void PrestoryBLL::ClickNextDialog() {
  auto& m = *model;
  m.timerCount = 0;
  m.isRun = false;
  advance_.Reset();
  // With nine lines, index 8 still moves on to 9; at 9 the test is 10 > 9 and the story is asked
  // for.
  if (m.storyIndex + 1 > m.storyCount) {
    m.storyIndex = m.storyCount;
    AskForTheStory();
    return;
  }
  ++m.storyIndex;
  GameLib::SetGameObjectActive(m.objButton, false);
  m.isClickMark = false;
  NextText();
}

void PrestoryBLL::AskForTheStory() {
  // The hint stays up and a pause may still be pending: the end is asked for once.
  if (std::exchange(isEndAsked_, true)) return;
  // The start callback may run after this screen is gone, so it holds a handle it can check for
  // release instead of this.
  host::ViewHandle self = Host().Get<host::Manager_BLL>().HandleOf(script_bll);
  bool started = StoryManager::TriggerOpenPve(
      -1, -1,
      [self](bool isLoadScene, const host::Value&) {
        GameFunction::SendDataAmbush(kStartEvent);
        if (isLoadScene && self && !self->released()) GameLib::ReleaseView(self);
      },
      [](const host::Value&) {
        GameFunction::SendDataAmbush(kEndEvent);
        StoryManager::Release(false, true);
        GameFunction::EnterGuidePVE(nullptr);
      });
  // No story started, so this screen is still open and is handed over as the calling view.
  if (!started) GameFunction::EnterGuidePVE(script_bll);
}

void PrestoryBLL::SetAmbient(int line) {
  using S = PrestoryModel::Sound;
  auto volume = [this](S sound, double v) {
    if (host::AudioSource* source = model->tableSound[sound]) source->volume = v;
  };
  switch (line) {
    case 2:
      StopSound(S::chopper);
      ShowSound(S::cheer, 0.2);
      return;
    case 3:
      volume(S::cheer, 0.3);
      return;
    case 5:
      StopSound(S::cheer);
      ShowSound(S::walk, 0.8);
      return;
    case 6:
      volume(S::walk, 0.6);
      return;
    case 7:
      StopSound(S::walk);
      ShowSound(S::seawind, 0.3);
      return;
    case 8:
      volume(S::seawind, 0.4);
      return;
    case 9:
      volume(S::seawind, 0.6);
      return;
    default:
      return;  // line 1's bed starts with the screen; line 4 changes nothing
  }
}

void PrestoryBLL::ShowSound(PrestoryModel::Sound sound, double volume) {
  host::AudioSource* source = model->tableSound[sound];
  if (!source) return;
  GameLib::SetGameObjectActive(source->gameObject, true);
  source->volume = volume;
}

void PrestoryBLL::StopSound(PrestoryModel::Sound sound) {
  host::AudioSource* source = model->tableSound[sound];
  if (!source) return;
  source->Stop();
  GameLib::SetGameObjectActive(source->gameObject, false);
}

// Taps before the hint is up are dropped, which gives each line its minimum time on screen.
void PrestoryBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == next && model->isClickMark) ClickNextDialog();
}

}  // namespace paddock
