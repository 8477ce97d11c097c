// The prologue, View_Prestory, opened by role creation: nine voiced lines, each over its own
// picture with a subtitle and an ambient sound bed. A line moves on by itself a pause after
// its voice ended, or by a tap once the tap hint shows (the fourth second after its voice
// started). After the ninth line it asks for the story bound to the start of the career and,
// when none is due, starts the track tutorial race.
#pragma once

#include "Framework/Screen.h"
#include "View/Prestory/PrestoryModel.h"

namespace paddock {

class PrestoryBLL : public ScreenOf<PrestoryModel> {
 public:
  enum Button { next = 1, close = 2 };

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  const PrestoryModel& state() const { return *model; }

  // The analytics events of the career opening's start and end.
  static constexpr const char* kStartEvent = "StartTrennal2";
  static constexpr const char* kEndEvent = "EndTrennal2";
  static constexpr const char* kVoicePool = "Sound_Prestory";

 protected:
  void Init_View() override;
  void OnDestroy() override;

 private:
  void Counter_Update();
  void NextText();
  void PlaySound_Voice(const std::string& name);
  void OnVoiceEnded(const std::string& name);
  void ClickNextDialog();
  void AskForTheStory();
  void SetAmbient(int line);
  void ShowSound(PrestoryModel::Sound sound, double volume);
  void StopSound(PrestoryModel::Sound sound);

  TimeCounter::Handle advance_;  // the pending advance after a voice's pause
  bool isEndAsked_ = false;
};

}  // namespace paddock
