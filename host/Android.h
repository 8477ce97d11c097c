// The host's Android bridge: a model the Android side fills with battery and wifi texts and
// whose two actions it calls with each new level, and calls by name into the channel SDK.
// The SDK answers asynchronously through the bridge's answer function `scriptfunction`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct AndroidManager_Model {
  std::string strBatteryLevel;  // as the Android side reports it, "0".."100"
  std::string strWifiStrength;  // "0".."3"
  std::string strChannelName;   // the distribution channel the app was installed from
  std::function<void(const std::string&)> action_SetBatteryLevel;
  std::function<void(const std::string&)> action_SetWifiLevel;
};

// Names of the channel SDK calls.
namespace AndroidCall {
inline constexpr std::string_view HostExit = "HostExit";
inline constexpr std::string_view HostExitSure = "HostExitSure";
inline constexpr std::string_view HostLogout = "HostLogout";
inline constexpr std::string_view HostRole = "HostRole";
inline constexpr std::string_view HostGetChannelId = "HostGetChannelId";
}  // namespace AndroidCall

class AndroidManager {
 public:
  virtual ~AndroidManager() = default;
  virtual AndroidManager_Model& attrModel() = 0;
  // Calls the channel SDK by name. Its answer, when it gives one, arrives later through
  // scriptfunction (the one set when the answer arrives).
  virtual void CallJava(const std::string& name, const std::vector<std::string>& args) = 0;
  void CallJava(const std::string& name) { CallJava(name, std::vector<std::string>()); }
  // Calls the channel SDK by name and takes its answer at once, as text ("" for none).
  virtual std::string CallJava_Back(const std::string& name) = 0;
  std::function<void(const std::string&)> scriptfunction;
};

}  // namespace host
