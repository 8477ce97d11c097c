// The guide overlay, View_NewGuide. A guided screen hands it a step list (GameLib::
// Show_NewGuide); 0.1 s after opening the overlay runs the first step: it dims the screen,
// lifts the step's targets above the dim layer at the place where they stood (placed on the
// next frame, through the overlay's camera), highlights them, opens a guide dialogue or ends
// the guide. GameLib::Guide_Continue (a guided button, the free-click button, the dialogue's
// close) moves it on; a WaitTrigger step is entered only by TriggerContinue, which screens
// leave in their camera-end slots. It stores and clears the guide code in progress in the
// player's device preferences.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Framework/Screen.h"
#include "View/NewGuid/NewGuidModel.h"

namespace paddock {

class NewGuidBLL : public ScreenOf<NewGuidModel> {
 public:
  enum Button { FreeClick = 0 };

  // --- entry points of the open overlay; each does nothing while none is open ---
  static NewGuidBLL* Current();
  // Advances to the next step and runs it.
  static void TriggerContinue();
  // TriggerContinue of the overlay open now, for a screen's camera-end slot: it does nothing
  // once that overlay has closed, even when another one opened since.
  static std::function<void()> ContinueHook();
  // Runs the last step at once and closes an open guide dialogue.
  static void ForceQuit();
  // Store and clear the guide code in progress.
  static void OnStartGuide(int64_t code);
  static void OnEndGuide(int64_t code);

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  // The continue function installed in action_guideContinue.
  void NextStep();
  void Continue();
  void Quit();

  const NewGuidModel& state() const { return *model; }

 protected:
  void OnInit() override;
  // The start timer's end: installs the continue function and runs the first step.
  void Init_Data() override;
  void OnDestroy() override;

 private:
  void Counter_Start();
  void ContinueGuide(GuideStep& step);
  void SendCode(const GuideStep&) {}  // guide progress is not reported to the server
  void RunAction_BlackScreen(int index);
  void RunAction_Chat(const GuideStep& step);
  void RunAction_BlackScreenAndChat(int index);
  void RunAction_QuitGuid(GuideStep& step);
  void MoveObjectGroup();
  void HuiTui();
  // Every target still lifted goes back (the overlay's close).
  void PutBackAll();
  void PutBack(GuideTarget& target);
  void ShowHideObjects(bool show);
  host::GameObjectPtr GetHand(host::GameObject* parent);
  void Click_FreeClick();
  static void SetColliders(const GuideStep& step, bool on);
};

}  // namespace paddock
