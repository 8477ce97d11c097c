#include "Other/ManagerSoundBLL.h"

#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "host/Race.h"
#include "host/Time.h"
#include "host/Tools.h"

namespace paddock::ManagerSoundBLL {

namespace {

host::Host& Host() {
  return Client::Current().host();
}

// Every call is recorded; before New it also prints and reports that nothing happened.
bool Enter(const std::string& call) {
  ManagerSoundState& s = State();
  s.calls.push_back(call);
  if (s.created) return true;
  Client::Current().WriteLog("ManagerSoundBLL." + call + " before the sound manager exists: ignored");
  return false;
}

void CopyToHostSettings(const ManagerSoundState& s) {
  if (auto* global = Host().Find<host::GlobalData>()) {
    global->GameSettings.backgroundMusicOn = s.backgroundMusicOn;
    global->GameSettings.soundEffectOn = s.soundEffectOn;
  }
}

void PlayTrack() {
  ManagerSoundState& s = State();
  int64_t n = Host().Get<host::ScriptTools>().RandomInRange(0, std::size(kPlayList) - 1);
  s.currentTrack = std::string(kPlayList[n]);
  s.paused = false;
}

}  // namespace

ManagerSoundState& State() {
  return Client::Current().Get<ManagerSoundState>();
}

bool Exists() {
  return State().created;
}

ManagerSoundState& New() {
  ManagerSoundState& s = State();
  auto& tools = Host().Get<host::ScriptTools>();
  std::vector<std::string> calls = std::move(s.calls);
  s = ManagerSoundState();
  s.calls = std::move(calls);
  s.created = true;
  s.backgroundMusicOn = tools.PlayerPrefs_GetInt(std::string(PlayerPrefsKey::KEY_BACKMUSIC), 1) == 1;
  s.soundEffectOn = tools.PlayerPrefs_GetInt(std::string(PlayerPrefsKey::KEY_SOUNDEFFECT), 1) == 1;
  s.calls.push_back(std::string("New music=") + (s.backgroundMusicOn ? "on" : "off") +
                    " effects=" + (s.soundEffectOn ? "on" : "off"));
  CopyToHostSettings(s);
  return s;
}

void OnApplicationPause() {
  if (!Enter("OnApplicationPause")) return;
  ManagerSoundState& s = State();
  if (s.backgroundMusicOn && s.currentTrack) s.paused = true;
}

void OnApplicationResume() {
  if (!Enter("OnApplicationResume")) return;
  ManagerSoundState& s = State();
  if (s.backgroundMusicOn && s.currentTrack) s.paused = false;
}

void BackMusic_Stop() {
  if (!Enter("BackMusic_Stop")) return;
  State().currentTrack.reset();
  State().paused = false;
}

void BackMusic_Random(bool force) {
  if (!Enter(std::string("BackMusic_Random") + (force ? " force" : ""))) return;
  ManagerSoundState& s = State();
  if (!force) {
    double now = Host().Get<host::TimeService>().realtimeSinceStartup();
    if (s.lastRandomAt && now - *s.lastRandomAt < 10) return;
    s.lastRandomAt = now;
  }
  if (s.backgroundMusicOn) PlayTrack();
}

void SoundEffect_Play(std::string_view sound, std::string_view pool) {
  if (!Enter("SoundEffect_Play " + std::string(sound) + " " + std::string(pool))) return;
}

void SetState_SoundBack(bool on) {
  if (!Enter(std::string("SetState_SoundBack ") + (on ? "on" : "off"))) return;
  ManagerSoundState& s = State();
  s.backgroundMusicOn = on;
  if (on) {
    PlayTrack();
  } else {
    s.currentTrack.reset();
    s.paused = false;
  }
}

void SetState_SoundEffect(bool on) {
  if (!Enter(std::string("SetState_SoundEffect ") + (on ? "on" : "off"))) return;
  State().soundEffectOn = on;
  if (auto* constants = Host().Find<host::ConstValue>()) constants->isSoundEffectOn = on;
}

}  // namespace paddock::ManagerSoundBLL
