// Stand-in Android bridge and channel SDK. Calls by name are recorded; the SDK answers from a
// script (text and the frames it takes), by default HostExit after two frames. Answers go to
// the bridge's scriptfunction as it is when the answer arrives. The battery and wifi side is
// driven by the test: it sets the model's texts and reports new levels through the actions.
// Nothing here writes to the console: SDK answers may carry account data.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Android.h"
#include "sim/SimHost.h"

namespace sim {

class SimAndroid : public host::AndroidManager {
 public:
  explicit SimAndroid(Host& host);

  host::AndroidManager_Model& attrModel() override { return model_; }
  void CallJava(const std::string& name, const std::vector<std::string>& args) override;
  using host::AndroidManager::CallJava;
  // Answers from the answers set with SetBackAnswer ("" for a name without one).
  std::string CallJava_Back(const std::string& name) override;

  // --- script ---
  // How the SDK answers a call: the text after `frames` frames; nothing for no answer.
  void SetAnswer(const std::string& name, std::optional<std::string> text, int frames = 2);
  // What a call that takes its answer at once (CallJava_Back) gets for that name.
  void SetBackAnswer(const std::string& name, std::string text) { backAnswers_[name] = std::move(text); }
  // Delivers an answer now, as the SDK would.
  void Reply(const std::string& text);
  // The Android side reports a new level: sets the model's text and calls the action, when
  // one is installed. Returns whether an action was called.
  bool ReportBattery(const std::string& text);
  bool ReportWifi(const std::string& text);

  // --- read back ---
  struct Call {
    std::string name;
    std::vector<std::string> args;
  };
  const std::vector<Call>& calls() const { return calls_; }
  int CountCalls(const std::string& name) const;
  int answersDelivered() const { return answers_; }

 private:
  struct Answer {
    std::optional<std::string> text;
    int frames;
  };
  Host& host_;
  host::AndroidManager_Model model_;
  std::map<std::string, Answer> script_;
  std::map<std::string, std::string> backAnswers_;
  std::vector<Call> calls_;
  int answers_ = 0;
};

SimAndroid& Android(Host& host);

}  // namespace sim
