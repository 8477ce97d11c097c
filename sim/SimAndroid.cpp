/*
 * Plays the Android side of the bridge from scripted answers. CallJava records the call, looks up
 * its script and counts down frames before Reply hands the text to scriptfunction, while
 * CallJava_Back returns its answer at once.
 */
#include "sim/SimAndroid.h"

#include <algorithm>
#include <memory>

namespace sim {

PADDOCK_SIM_COMPONENT(host::AndroidManager, SimAndroid);

SimAndroid& Android(Host& host) {
  return static_cast<SimAndroid&>(host.Get<host::AndroidManager>());
}

SimAndroid::SimAndroid(Host& host) : host_(host) {
  model_.strBatteryLevel = "100";
  model_.strWifiStrength = "3";
  model_.strChannelName = "5000";
  script_[std::string(host::AndroidCall::HostExit)] = Answer{"", 2};
  backAnswers_[std::string(host::AndroidCall::HostGetChannelId)] = "10001";
}

void SimAndroid::CallJava(const std::string& name, const std::vector<std::string>& args) {
  // Recorded before the lookup, so calls without an answer are counted as well.
  calls_.push_back({name, args});
  auto it = script_.find(name);
  if (it == script_.end() || !it->second.text) return;
  // Copied now, so a later SetAnswer does not alter an answer already under way.
  std::string text = *it->second.text;
  int frames = std::max(it->second.frames, 1);
  // Counted down with next-frame calls, so an answer never arrives inside the call.
  auto step = std::make_shared<std::function<void(int)>>();
  // The function refers to itself weakly, as a strong reference would keep it alive forever; the
  // scheduled callbacks own it instead. With 2 frames, the first callback schedules another and
  // the second replies.
  std::weak_ptr<std::function<void(int)>> weak = step;
  *step = [this, text, weak](int left) {
    if (left > 1) {
      if (auto s = weak.lock()) host_.Schedule(-1, true, [s, left] { (*s)(left - 1); });
      return;
    }
    Reply(text);
  };
  host_.Schedule(-1, true, [step, frames] { (*step)(frames); });
}

std::string SimAndroid::CallJava_Back(const std::string& name) {
  calls_.push_back({name, {}});
  auto it = backAnswers_.find(name);
  return it == backAnswers_.end() ? std::string() : it->second;
}

void SimAndroid::SetAnswer(const std::string& name, std::optional<std::string> text, int frames) {
  script_[name] = Answer{std::move(text), frames};
}

void SimAndroid::Reply(const std::string& text) {
  // Counts the answer even when no scriptfunction is installed.
  ++answers_;
  auto fn = scriptfunction;  // the answer function may replace itself
  if (fn) fn(text);
}

bool SimAndroid::ReportBattery(const std::string& text) {
  // Stored before the action runs, and kept even when there is none and the result is false.
  model_.strBatteryLevel = text;
  auto fn = model_.action_SetBatteryLevel;
  if (!fn) return false;
  fn(text);
  return true;
}

bool SimAndroid::ReportWifi(const std::string& text) {
  model_.strWifiStrength = text;
  auto fn = model_.action_SetWifiLevel;
  if (!fn) return false;
  fn(text);
  return true;
}

int SimAndroid::CountCalls(const std::string& name) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
}

}  // namespace sim
