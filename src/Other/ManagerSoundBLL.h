// The sound service: one background-music channel over a fixed play-list of five tracks,
// pooled one-shot sound effects with ids, finish callbacks and a once-a-second sweep, one
// story-talk channel, the mascot's lines, and voice effects with exclusivity modes. It holds
// the music and effect switches and publishes them to the host.
//
// New (start-up) builds the one state record from the device preferences; before that every
// call only logs and does nothing. All calls run on the script thread.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Engine.h"
#include "host/Value.h"

namespace paddock {

// One playing effect or voice.
struct SoundEffectNode {
  int64_t id = 0;
  host::AudioSource* audioSource = nullptr;
  std::function<void(const host::Value&)> callback_OnSoundFinished;
  std::optional<std::string> strPoolName;
  bool isActivity = false;
  int iPlayType = 0;  // voice effects only
  host::Value table_userData;
  bool isDestroyed = false;  // handed back to its pool outside the sweep
  std::string strAudioName;
  host::GameObjectPtr object;  // the pooled object that carries the source

  void reset();
};
using SoundEffectNodePtr = std::shared_ptr<SoundEffectNode>;

// The service's state, one per client.
struct ManagerSoundModel {
  ManagerSoundModel() = default;
  ManagerSoundModel(const ManagerSoundModel&) = delete;
  ManagerSoundModel& operator=(const ManagerSoundModel&) = delete;

  bool isSoundBackOn = true;
  bool isSoundEffectOn = true;
  host::AudioSource* audioBack = nullptr;
  host::GameObjectPtr audioBackObject;
  std::optional<std::string> strCurrentBack;
  int64_t iKey_SoundEffect = 0;
  int64_t iCounter_id = 100;
  std::list<SoundEffectNodePtr> list_soundEffect_main;
  std::list<SoundEffectNodePtr> list_soundEffect_prepare;
  std::list<SoundEffectNodePtr> list_soundEffect_buffer;
  size_t iMaxLength_buffer = 3;
  bool isLockListSoundEffectMain = false;
  std::map<std::string, int> table_soundBackName_delete;  // 1: stopped, bundle still loaded
  int64_t iKey_deleteSoundBack = 0;
  std::map<int64_t, SoundEffectNodePtr> table_VoiceEffect_main;
  bool isLockVoiceEffectMain = false;
  int64_t iVoiceEffect_id = 100;

  // The story-talk channel.
  struct StoryTalk {
    std::string strPath;
    host::AudioSource* audioSource = nullptr;
    host::GameObjectPtr object;
    bool isPlaying = false;
    std::function<void(const host::Value&)> acton_onFinished;
    host::Value userData;
    int64_t iCounterKey = 0;
  } storyTalk;

  // The mascot's lines, per kind.
  struct Mavo {
    int iIndex = 1;
    host::AudioSource* audioSource = nullptr;
    host::GameObjectPtr object;
  };
  std::map<int, Mavo> mavo;

  std::optional<double> lastReshuffle;  // real seconds of the last unforced reshuffle
  bool created = false;                 // New has run
  bool paused = false;                  // the music channel is paused by the application
  // The service's newest entry calls, in order: kept only while a test turns the record on.
  bool recordCalls = false;
  static constexpr size_t kCallsKept = 64;
  std::vector<std::string> calls;

  // The names the start-up and screens read.
  bool& backgroundMusicOn = isSoundBackOn;
  bool& soundEffectOn = isSoundEffectOn;
  std::optional<std::string>& currentTrack = strCurrentBack;
};
using ManagerSoundState = ManagerSoundModel;

namespace ManagerSoundBLL {

// The mascot's line kinds.
enum SoundType_Mavo : int { Click = 1, Select = 2 };

ManagerSoundModel& State();
bool Exists();

ManagerSoundModel& New();
void SetState_SoundBack(bool on);
void SwitchState_SoundBack();
bool GetState_SoundBack();
bool GetState_SoundEffect();
void SetState_SoundEffect(bool on);
void OnApplicationPause();
void OnApplicationResume();

void BackMusic_Play(const std::string& track, double volume = 1, bool loop = true, bool restart = false);
void BackMusic_Random(bool force = false);
void BackMusic_Stop();
void BackMusic_SetVolume(double volume);

// The effect's id, or 0 while effects are off (the callback then never runs). A sound missing
// from its pool stops with an error.
int64_t SoundEffect_Play(std::string_view name, std::string_view pool,
                         std::function<void(const host::Value&)> onFinished = {},
                         host::GameObject* parent = nullptr, host::Value userData = {});
void SoundEffect_Remove(int64_t id);
void SoundEffect_ClearList();
void SoundEffect_Stop(host::GameObject* object);

void PlayStoryTalk(const std::string& name, host::GameObject* parent = nullptr,
                   std::function<void(const host::Value&)> onFinished = {}, host::Value userData = {},
                   const std::string& pool = "Sound_Story_Talk");
void StopStoryTalk();
void PlayStoryTalkFromAB(const std::string& talk, host::GameObject* parent,
                         std::function<void(const host::Value&)> onFinished = {}, host::Value userData = {},
                         const std::string& resourceKey = "");
void StopStoryTalkFromAB();

void PlayMavoTalk(int kind);

// The voice object, or nothing.
host::GameObjectPtr VoiceEffect_Play(const std::string& name, const std::string& pool, int playType,
                                     host::GameObject* parent = nullptr);
void VoiceEffect_RemoveNode(int64_t id);
void VoiceEffect_RemoveAll();

// The five tracks of the play-list.
inline constexpr std::string_view kPlayList[] = {"Music_Back_01", "Music_Back_02", "Music_Back_03",
                                                 "Music_Back_04", "Music_Back_05"};
// The mascot's clips of a kind, in order.
const std::vector<std::string>& MavoClips(int kind);

}  // namespace ManagerSoundBLL
}  // namespace paddock
