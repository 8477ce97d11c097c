/*
 * Takes sounds from object pools or asset bundles, starts their audio sources and follows them to
 * their end, with all state in one shared ManagerSoundModel. The end is noticed differently per
 * kind: effects by the Sweep timer that polls their sources, story lines by a one-shot timer as
 * long as the clip, voices by their own actionEnd. Music stays on one source, and a stopped
 * track's bundle waits a few seconds for a possible return before it is released. New must run
 * first; until then the playing calls return without a sound. Stored callbacks may call back into
 * the service, so they are detached before they run, and lock flags guard the walks over effects
 * and voices.
 */
#include "Other/ManagerSoundBLL.h"

#include <initializer_list>
#include <string_view>

#include "Data/GameData.h"
#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Tools/TimeCounter.h"
#include "host/Memory.h"
#include "host/Race.h"
#include "host/Tools.h"
#include "host/ViewManager.h"

namespace paddock {

// Puts a node back to its defaults before it waits in the buffer. Clearing the callback, the user
// data and the object matters most: a waiting node would otherwise keep them alive.
void SoundEffectNode::reset() {
  id = 0;
  audioSource = nullptr;
  callback_OnSoundFinished = nullptr;
  strPoolName.reset();
  isActivity = false;
  iPlayType = 0;
  table_userData = {};
  isDestroyed = false;
  strAudioName.clear();
  object.reset();
}

namespace ManagerSoundBLL {

namespace {

constexpr const char* kMusicObject = "Back_Music";
constexpr const char* kTalkPath = "Story/Talk/";
constexpr int64_t kMaxId = 100000;
constexpr double kStartDelay = 0.1;
constexpr double kUnloadDelay = 3;
constexpr double kReshuffleGuard = 10;

ManagerSoundModel& M() {
  return State();
}

// The newest entry calls, for a test that turned the record on; the oldest go at the cap.
void Record(ManagerSoundModel& s, std::string call) {
  // At 64 kept entries the oldest is dropped before the new one is added, so the list never grows
  // beyond the cap.
  if (s.calls.size() >= ManagerSoundModel::kCallsKept) s.calls.erase(s.calls.begin());
  s.calls.push_back(std::move(call));
}

// An entry call ("name arg arg"); before New it only logs. The text is made only when it is
// recorded or logged.
bool Enter(std::string_view entry, std::initializer_list<std::string_view> args = {}) {
  // The common case, a created service with the record off, leaves here before any string is
  // built.
  ManagerSoundModel& s = M();
  if (s.created && !s.recordCalls) return true;
  std::string call(entry);
  for (std::string_view a : args) {
    // Empty arguments are left out, so an unforced BackMusic_Random is noted by its bare name and
    // a forced one as "BackMusic_Random force".
    if (!a.empty()) (call += ' ') += a;
  }
  if (s.recordCalls) Record(s, call);
  if (s.created) return true;
  Client::Current().WriteLog("ManagerSoundBLL." + call + " before the sound manager exists: ignored");
  return false;
}

host::GameObject* PoolRoot() {
  if (auto* views = Host().Find<host::Manager_BLL>()) return views->transParent_Pool();
  return nullptr;
}

// Without a parent the object goes under the pool root of the view manager; if there is no view
// manager either, the pool gets a null parent.
host::GameObjectPtr FromPool(const std::string& pool, const std::string& name, host::GameObject* parent) {
  return GameLib::Object_LoadFromPool_Reset(pool, name, parent ? parent : PoolRoot());
}

// Needs both the object and the name of the pool it came from; with either missing nothing
// happens, which covers nodes that were reset.
void HandBack(const std::optional<std::string>& pool, const host::GameObjectPtr& obj) {
  if (!obj || !pool) return;
  Host().Get<host::ObjectManager>().Destroy(*pool, *obj, true);
}

// Starts a source: 0.1 s late unless it started by itself on activation.
void Start(host::AudioSource* src) {
  if (src && !src->playOnAwake) src->PlayDelayed(kStartDelay);
}

// Steps an id and wraps at the limit: 100 gives 101, 99999 gives 100000, and 100000 gives 100
// again. Ids therefore stay between 100 and 100000, which leaves 0 free to mean "no sound".
int64_t NextId(int64_t counter) {
  return counter + 1 > kMaxId ? 100 : counter + 1;
}

std::string MusicBundle(const std::string& track) {
  return "Sound_" + track;
}

// A key of 0 means no timer is running. Zeroing it here lets the owners test the key and makes a
// second removal harmless.
void RemoveTimer(int64_t& key) {
  if (key > 0) TimeCounter::Remove(key);
  key = 0;
}

// ---------------------------------------------------------------- music

void UnloadWaitingTracks() {
  auto& s = M();
  // Runs from the one-shot timer, so its key is already spent and is forgotten first. Entries stay
  // in the map with 0 after the release, which BackMusic_Play reads as "bundle not loaded".
  s.iKey_deleteSoundBack = 0;
  for (auto& [track, waiting] : s.table_soundBackName_delete) {
    if (waiting != 1) continue;
    waiting = 0;
    Host().Get<host::Manager_Memory>().ReleaseRes(MusicBundle(track), true);
  }
}

// One timer serves every waiting track, and each stop starts its three seconds anew. With one
// track stopped at second 0 and another at second 2, both bundles go at second 5.
void RestartUnloadTimer() {
  auto& s = M();
  RemoveTimer(s.iKey_deleteSoundBack);
  s.iKey_deleteSoundBack = TimeCounter::Add(
      kUnloadDelay, [](const host::ValueList&) { UnloadWaitingTracks(); }, host::Value(host::Record{}), true,
      1);
}

// Silences the channel but keeps its source for the next track. The bundle is only marked as
// waiting here, so a quick return to the same track needs no new load. With no current track there
// is nothing to mark and the timer is left alone.
void StopMusic() {
  auto& s = M();
  if (s.audioBack && s.audioBack->isPlaying()) s.audioBack->Stop();
  if (s.strCurrentBack) {
    s.table_soundBackName_delete[*s.strCurrentBack] = 1;
    s.strCurrentBack.reset();
    RestartUnloadTimer();
  }
}

// Looks for the clip in the bundle's AssetHolder first and falls back to the clip of an
// AudioSource on the same asset. Null when neither has one; the callers then leave the source
// stopped.
host::AudioClipPtr TrackClip(const std::string& track) {
  auto asset = Host().Get<host::Manager_BLL>().GetBundleMainAsset(MusicBundle(track));
  if (!asset) return nullptr;
  if (auto* holder = asset->GetComponent<host::AssetHolder>()) {
    if (holder->audioClip) return holder->audioClip;
  }
  auto* src = asset->GetComponent<host::AudioSource>();
  return src ? src->clip : nullptr;
}

// The draw counts from 1, so a 1 picks the first entry of kPlayList at index 0. When it hits the
// track already playing, BackMusic_Play only sets the volume and the music runs on without a
// break.
void PlayRandom() {
  int64_t n = GameLib::RandomInRange(1, static_cast<int64_t>(std::size(kPlayList)));
  BackMusic_Play(std::string(kPlayList[n - 1]), 0.5, true);
}

// ---------------------------------------------------------------- effects

void MovePrepareToMain() {
  auto& s = M();
  // Takes from the back, so new nodes arrive in reverse: a, b in the prepare list become b, a in
  // the main one. Pushing to the back of a std::list keeps iterators valid, so this may run while
  // Sweep is walking the main list.
  while (!s.list_soundEffect_prepare.empty()) {
    s.list_soundEffect_main.push_back(s.list_soundEffect_prepare.back());
    s.list_soundEffect_prepare.pop_back();
  }
}

// Step 3 of the sweep: inactive nodes back to the buffer, at most three kept.
void RecycleInactive() {
  auto& s = M();
  // Nodes still active stay where they are. The others are reset and moved to the buffer for
  // SoundEffect_Play to reuse; with two buffered and three more coming in, five are cut back to
  // three.
  for (auto it = s.list_soundEffect_main.begin(); it != s.list_soundEffect_main.end();) {
    if ((*it)->isActivity) {
      ++it;
      continue;
    }
    (*it)->reset();
    s.list_soundEffect_buffer.push_back(*it);
    it = s.list_soundEffect_main.erase(it);
  }
  while (s.list_soundEffect_buffer.size() > s.iMaxLength_buffer) s.list_soundEffect_buffer.pop_back();
}

// The once-a-second pass that finds ended effects. A node counts as ended when it has no source,
// was marked inactive or its source no longer plays, so a finish callback can come up to about a
// second after the sound.
void Sweep() {
  auto& s = M();
  MovePrepareToMain();
  // The flag tells SoundEffect_ClearList, when a callback calls it, that a walk is under way and
  // that it must not erase nodes from the list.
  if (!s.isLockListSoundEffectMain) {
    s.isLockListSoundEffectMain = true;
    // The walk sees nodes a callback adds to the back; erasing waits for step 3.
    for (auto it = s.list_soundEffect_main.begin(); it != s.list_soundEffect_main.end(); ++it) {
      // Holds its own reference, so the node lives through the callback whatever happens to the
      // lists.
      SoundEffectNodePtr node = *it;
      if (node->audioSource && node->isActivity && node->audioSource->isPlaying()) continue;
      // Taken off the node before the call, so it runs once even if the callback comes back into
      // the service.
      if (auto cb = node->callback_OnSoundFinished) {
        node->callback_OnSoundFinished = nullptr;
        HostEdge("ManagerSoundBLL.SoundEffect finished", [&] { cb(node->table_userData); });
      }
      // Tested after the callback, because that may have called SoundEffect_Remove on this very
      // node; the object has then gone back to its pool and must not be handed back twice.
      if (!node->isDestroyed) HandBack(node->strPoolName, node->object);
      node->isDestroyed = true;
      node->isActivity = false;
    }
    s.isLockListSoundEffectMain = false;
  }
  RecycleInactive();
}

// ---------------------------------------------------------------- story talk

void StartTalkTimer(double seconds, bool fromBundle) {
  auto& t = M().storyTalk;
  // Stands in for an end event: fires once when the clip's length has passed. The key is kept so
  // that StopStoryTalk can cancel it; otherwise the old timer would end whichever line came next.
  t.iCounterKey = TimeCounter::Add(
      seconds,
      [fromBundle](const host::ValueList&) {
        auto& talk = M().storyTalk;
        talk.iCounterKey = 0;
        talk.isPlaying = false;
        // The channel is marked free and the callback, data and path are moved or copied out
        // before the call, since the callback may start the next line and overwrite all of them.
        // Only a line from a bundle then releases its path.
        auto cb = std::exchange(talk.acton_onFinished, nullptr);
        host::Value ud = std::move(talk.userData);
        std::string path = talk.strPath;
        if (cb) cb(ud);
        if (fromBundle && !path.empty()) Host().Get<host::Manager_Memory>().ReleaseRes(path, true);
      },
      host::Value(host::Record{}), false, 1);
}

// Zero when the source or its clip is missing, so such a line gets a timer of no length instead of
// a null access.
double ClipLength(host::AudioSource* src) {
  return src && src->clip ? src->clip->length : 0;
}

// ---------------------------------------------------------------- voices

void HandBackVoices(bool all, int64_t id) {
  auto& s = M();
  // A call that arrives while voices are being handed back returns at once, so a voice that
  // reports its end during that time cannot change the table under the loop.
  if (s.isLockVoiceEffectMain) return;
  s.isLockVoiceEffectMain = true;
  if (all) {
    // The table is emptied before the first hand-back, so the loop walks a private copy and the
    // service already counts no voice as playing.
    auto voices = std::move(s.table_VoiceEffect_main);
    s.table_VoiceEffect_main.clear();
    for (auto& [vid, node] : voices) HandBack(node->strPoolName, node->object);
  } else if (auto it = s.table_VoiceEffect_main.find(id); it != s.table_VoiceEffect_main.end()) {
    SoundEffectNodePtr node = it->second;
    s.table_VoiceEffect_main.erase(it);
    HandBack(node->strPoolName, node->object);
  }
  s.isLockVoiceEffectMain = false;
}

// Registers a voice under the next id, the first being 101 after New. The node keeps the pool name
// for the later hand-back and the play type for the exclusivity checks in VoiceEffect_Play.
int64_t VoiceEffect_AddNode(const host::GameObjectPtr& obj, const std::string& pool, int playType) {
  auto& s = M();
  int64_t id = NextId(s.iVoiceEffect_id);
  if (s.table_VoiceEffect_main.count(id)) {
    GameLib::Print("ManagerSoundBLL.VoiceEffect_AddNode() id taken " + std::to_string(id));
    return 0;
  }
  auto node = std::make_shared<SoundEffectNode>();
  node->object = obj;
  node->audioSource = obj->GetComponent<host::AudioSource>();
  node->strPoolName = pool;
  node->isActivity = true;
  node->id = id;
  node->iPlayType = playType;
  node->strAudioName = obj->name();
  s.table_VoiceEffect_main[id] = node;
  s.iVoiceEffect_id = id;
  return id;
}

}  // namespace

// ---------------------------------------------------------------- switches

ManagerSoundModel& State() {
  return Client::Current().Get<ManagerSoundModel>();
}

bool Exists() {
  return State().created;
}

// Resets the record field by field: its copy assignment is deleted, and its reference members must
// go on naming these same fields. With the sweep timer's key back at 0, the next SoundEffect_Play
// starts a new one. Callbacks of effects and of a story line still pending are dropped without
// being called.
ManagerSoundModel& New() {
  ManagerSoundModel& s = State();
  // A second construction starts from a fresh record; the old one's timers go with it.
  RemoveTimer(s.iKey_SoundEffect);
  RemoveTimer(s.iKey_deleteSoundBack);
  RemoveTimer(s.storyTalk.iCounterKey);
  std::vector<std::string> calls = std::move(s.calls);
  s.isSoundBackOn = true;
  s.isSoundEffectOn = true;
  s.audioBack = nullptr;
  s.audioBackObject.reset();
  s.strCurrentBack.reset();
  s.iCounter_id = 100;
  s.list_soundEffect_main.clear();
  s.list_soundEffect_prepare.clear();
  s.list_soundEffect_buffer.clear();
  s.isLockListSoundEffectMain = false;
  s.table_soundBackName_delete.clear();
  s.table_VoiceEffect_main.clear();
  s.isLockVoiceEffectMain = false;
  s.iVoiceEffect_id = 100;
  s.storyTalk = {};
  s.mavo.clear();
  s.lastReshuffle.reset();
  s.paused = false;
  s.calls = std::move(calls);
  s.created = true;
  // A device with no stored setting reads as 1, which is on; any stored value other than 1 is off.
  s.isSoundBackOn = GameLib::PlayerPrefs_GetInt(std::string(PlayerPrefsKey::KEY_BACKMUSIC), 1) == 1;
  s.isSoundEffectOn = GameLib::PlayerPrefs_GetInt(std::string(PlayerPrefsKey::KEY_SOUNDEFFECT), 1) == 1;
  if (s.recordCalls)
    Record(s, std::string("New music=") + (s.isSoundBackOn ? "on" : "off") +
                  " effects=" + (s.isSoundEffectOn ? "on" : "off"));
  if (auto* global = Host().Find<host::GlobalData>()) {
    global->GameSettings.backgroundMusicOn = s.isSoundBackOn;
    global->GameSettings.soundEffectOn = s.isSoundEffectOn;
  }
  return s;
}

// The switch is set before the music starts, because BackMusic_Play refuses while it is off.
// Turning it on draws a track with force, past the ten-second guard.
void SetState_SoundBack(bool on) {
  if (!Enter("SetState_SoundBack", {on ? "on" : "off"})) return;
  M().isSoundBackOn = on;
  if (on) {
    BackMusic_Random(true);
  } else {
    StopMusic();
  }
}

void SwitchState_SoundBack() {
  if (!Exists()) return;
  SetState_SoundBack(!M().isSoundBackOn);
}

// Neither getter checks Exists: before New they answer with the record's default, which is on.
bool GetState_SoundBack() {
  return M().isSoundBackOn;
}
bool GetState_SoundEffect() {
  return M().isSoundEffectOn;
}

// Affects later plays only: effects already sounding run to their end and still get their
// callbacks.
void SetState_SoundEffect(bool on) {
  if (!Enter("SetState_SoundEffect", {on ? "on" : "off"})) return;
  M().isSoundEffectOn = on;
  if (auto* constants = Host().Find<host::ConstValue>()) constants->isSoundEffectOn = on;
}

// Keeps strCurrentBack, since OnApplicationResume starts the source again only when a current
// track is known.
void OnApplicationPause() {
  if (!Enter("OnApplicationPause")) return;
  auto& s = M();
  if (s.isSoundBackOn && s.strCurrentBack && s.audioBack) {
    s.audioBack->Pause();
    s.paused = true;
  }
}

void OnApplicationResume() {
  if (!Enter("OnApplicationResume")) return;
  auto& s = M();
  if (s.isSoundBackOn && s.strCurrentBack && s.audioBack) {
    s.audioBack->Play();
    s.paused = false;
  }
}

// ---------------------------------------------------------------- music

void BackMusic_Play(const std::string& track, double volume, bool loop, bool restart) {
  // Switches the channel to a track in a fixed order: get the source, stop the old track, then
  // load or reuse the new one's bundle. Without New or with the music switch off it does nothing.
  if (!Exists()) return;
  auto& s = M();
  if (!s.isSoundBackOn) return;
  // Fetched on first use and kept from then on. If the pool gives nothing, audioBack stays null
  // and the next call tries again.
  if (!s.audioBack) {
    // The channel outlives scenes and screens: it hangs under the view manager's pool root.
    s.audioBackObject = FromPool(std::string(GameData::Name_Pool::Sound_Shared), kMusicObject, PoolRoot());
    s.audioBack = s.audioBackObject ? s.audioBackObject->GetComponent<host::AudioSource>() : nullptr;
    if (s.audioBackObject) Host().Get<host::Engine>().DontDestroyOnLoad(*s.audioBackObject);
  }
  if (!s.audioBack) {
    GameLib::Print("ManagerSoundBLL.Play_BackMusic() audioBack is nil!~");
    return;
  }
  // The same track still playing only takes the new volume; its loop setting stays as it was. With
  // `restart` set it goes through StopMusic instead, is marked as waiting there and is started
  // again from its loaded bundle.
  if (s.strCurrentBack == track && s.audioBack->isPlaying() && !restart) {
    s.audioBack->volume = volume;
    return;
  }
  StopMusic();
  s.audioBack->volume = volume;
  s.audioBack->loop = loop;
  s.strCurrentBack = track;
  s.paused = false;
  // Chooses between loading and reuse. Going from track A to B marks A with 1 and loads B; going
  // back to A within three seconds marks B with 1, finds A waiting, sets it to 0 and plays it
  // without a load.
  auto waiting = s.table_soundBackName_delete.find(track);
  if (waiting == s.table_soundBackName_delete.end() || waiting->second == 0) {
    if (!Host().Get<host::Manager_Memory>().AddRes(MusicBundle(track))) {
      GameLib::Print("ManagerSoundBLL.BackMusic_Play() no music bundle " + MusicBundle(track));
      return;
    }
    if (auto clip = TrackClip(track)) {
      s.audioBack->clip = clip;
      s.audioBack->Play();
    }
    return;
  }
  // Stopped within the last seconds: its bundle is still in, so it is reused.
  RemoveTimer(s.iKey_deleteSoundBack);
  waiting->second = 0;
  if (Host().Get<host::Manager_Memory>().IsLoaded(MusicBundle(track))) {
    if (auto clip = TrackClip(track)) {
      s.audioBack->clip = clip;
      s.audioBack->Play();
    }
  }
  // Other tracks may still be waiting, such as the one just stopped, so the timer removed above
  // has to run again or their bundles would stay loaded.
  RestartUnloadTimer();
}

// Unforced calls change the track at most once in ten seconds: after one at second 100, those
// before second 110 are ignored. Forced calls neither check nor move that time.
void BackMusic_Random(bool force) {
  if (!Enter("BackMusic_Random", {force ? "force" : ""})) return;
  auto& s = M();
  if (force) {
    PlayRandom();
    return;
  }
  double now = Host().Get<host::TimeService>().realtimeSinceStartup();
  if (s.lastReshuffle && now < *s.lastReshuffle + kReshuffleGuard) return;
  PlayRandom();
  s.lastReshuffle = now;
}

void BackMusic_Stop() {
  if (!Enter("BackMusic_Stop")) return;
  StopMusic();
  M().paused = false;
}

void BackMusic_SetVolume(double volume) {
  if (Exists() && M().audioBack) M().audioBack->volume = volume;
}

// ---------------------------------------------------------------- effects

int64_t SoundEffect_Play(std::string_view name, std::string_view pool,
                         std::function<void(const host::Value&)> onFinished, host::GameObject* parent,
                         host::Value userData) {
  // Takes the object from its pool, fills a node for it and leaves the rest to Sweep, which calls
  // back and returns the object. An object without an AudioSource counts as ended at the next
  // sweep.
  if (!Enter("SoundEffect_Play", {name, pool})) return 0;
  auto& s = M();
  if (!s.isSoundEffectOn) return 0;
  host::GameObjectPtr obj = FromPool(std::string(pool), std::string(name), parent);
  if (!obj)
    throw ScriptError("ManagerSoundBLL.SoundEffect_Play() can not find sound effect " + std::string(name));
  SoundEffectNodePtr node;
  // A buffered node was reset before it got there, so fields not set below, such as isDestroyed,
  // have their defaults.
  if (!s.list_soundEffect_buffer.empty()) {
    node = s.list_soundEffect_buffer.back();
    s.list_soundEffect_buffer.pop_back();
  } else {
    node = std::make_shared<SoundEffectNode>();
  }
  s.iCounter_id = NextId(s.iCounter_id);
  node->object = obj;
  node->audioSource = obj->GetComponent<host::AudioSource>();
  node->callback_OnSoundFinished = std::move(onFinished);
  node->table_userData = std::move(userData);
  node->strPoolName = std::string(pool);
  node->isActivity = true;
  node->id = s.iCounter_id;
  node->strAudioName = obj->name();
  s.list_soundEffect_prepare.push_back(node);
  Start(node->audioSource);
  // Effects of the controllers' default pool must survive a scene change, so that one which is
  // still sounding is not cut off.
  if (pool == GameValue::Get().strControllerDefaultSoundPool)
    Host().Get<host::Engine>().DontDestroyOnLoad(*obj);
  // The sweep starts with the first effect and is added only once, as the key stays above 0 until
  // New clears it.
  if (s.iKey_SoundEffect == 0) {
    // Runs for the rest of the run.
    s.iKey_SoundEffect = TimeCounter::Add(
        1, [](const host::ValueList&) { Sweep(); }, host::Value(host::Record{}), true, -1);
  }
  return node->id;
}

// Ends an effect early. The object goes back to its pool at once, but the node stays in the main
// list with its callback, which the next sweep runs before it recycles the node. A second call
// with the same id finds no active node and only prints.
void SoundEffect_Remove(int64_t id) {
  if (!Exists()) return;
  // An effect started since the last sweep is still in the prepare list and would not be found
  // without this.
  MovePrepareToMain();
  auto& main = M().list_soundEffect_main;
  auto it = std::find_if(main.begin(), main.end(), [id](auto& n) { return n->id == id && n->isActivity; });
  if (it == main.end()) {
    GameLib::Print("ManagerSoundBLL.GetSoundEffectNode() no effect " + std::to_string(id));
    return;
  }
  SoundEffectNodePtr node = *it;
  if (node->audioSource) node->audioSource->Stop();
  node->isDestroyed = true;
  node->isActivity = false;
  HandBack(node->strPoolName, node->object);
  node->audioSource = nullptr;
}

void SoundEffect_ClearList() {
  if (!Exists()) return;
  auto& s = M();
  MovePrepareToMain();
  if (s.isLockListSoundEffectMain) {
    // Called from a finish callback: the running sweep hands them back and calls back.
    for (auto& n : s.list_soundEffect_main) n->isActivity = false;
    return;
  }
  s.isLockListSoundEffectMain = true;
  for (auto& n : s.list_soundEffect_main) {
    if (!n->isDestroyed) HandBack(n->strPoolName, n->object);
    n->isDestroyed = true;
    n->isActivity = false;
  }
  RecycleInactive();
  s.isLockListSoundEffectMain = false;
}

// Only stops the source. For an effect from SoundEffect_Play the next sweep then sees it as ended,
// calls back and hands the object back.
void SoundEffect_Stop(host::GameObject* object) {
  if (auto* src = object ? object->GetComponent<host::AudioSource>() : nullptr) src->Stop();
}

// ---------------------------------------------------------------- story talk

void PlayStoryTalk(const std::string& name, host::GameObject* parent,
                   std::function<void(const host::Value&)> onFinished, host::Value userData,
                   const std::string& pool) {
  // With effects off the call returns without running onFinished, so a caller that waits for the
  // line has to check the switch itself.
  if (!Exists() || !M().isSoundEffectOn) return;
  host::GameObjectPtr obj = FromPool(pool.empty() ? "Sound_Story_Talk" : pool, name, parent);
  if (!obj) throw ScriptError("ManagerSoundBLL.PlayStoryTalk() can not find story talk " + name);
  // Comes after the pool lookup, so a missing line throws while the current one plays on. It also
  // runs the previous line's callback, which must happen before the channel is filled with the new
  // one.
  StopStoryTalk();
  auto& t = M().storyTalk;
  t.object = obj;
  t.audioSource = obj->GetComponent<host::AudioSource>();
  Start(t.audioSource);
  t.isPlaying = true;
  t.acton_onFinished = std::move(onFinished);
  t.userData = std::move(userData);
  t.strPath.clear();
  StartTalkTimer(ClipLength(t.audioSource), false);
}

// A stopped line counts as finished: its callback runs here, with the timer gone and the channel
// marked free, so it cannot be called a second time by the timer. Nothing happens when no line is
// playing.
void StopStoryTalk() {
  if (!Exists()) return;
  auto& t = M().storyTalk;
  if (!t.isPlaying) return;
  RemoveTimer(t.iCounterKey);
  if (t.audioSource) t.audioSource->Stop();
  t.isPlaying = false;
  auto cb = std::exchange(t.acton_onFinished, nullptr);
  host::Value ud = std::exchange(t.userData, {});
  if (cb) cb(ud);
}

void PlayStoryTalkFromAB(const std::string& talk, host::GameObject* parent,
                         std::function<void(const host::Value&)> onFinished, host::Value userData,
                         const std::string& resourceKey) {
  if (!Exists() || !M().isSoundEffectOn) return;
  if (!parent) throw ScriptError("ManagerSoundBLL.PlayStoryTalkFromAB() transParent is nil!~");
  std::string path = kTalkPath + talk;
  // The bundle arrives later, and the parent may be gone by then; a weak reference notices this
  // without keeping the parent alive.
  std::weak_ptr<host::GameObject> weakParent = parent->self();
  Host().Get<host::Manager_Memory>().LoadAssetsAsync(
      path,
      [path, talk, weakParent, onFinished = std::move(onFinished), userData = std::move(userData)](
          host::AssetBundlePtr bundle, const host::Value&) {
        HostEdge("ManagerSoundBLL.PlayStoryTalkFromAB", [&] {
          auto under = weakParent.lock();
          host::GameObjectPtr asset =
              bundle ? Host().Get<host::Manager_BLL>().GetBundleMainAsset(path) : host::GameObjectPtr();
          if (!asset || !under || under->destroyed()) {
            // The line cannot play: its caller goes on as if it had ended.
            GameLib::Print_Force("ManagerSoundBLL.PlayStoryTalkFromAB() story line failed to load " + path);
            if (onFinished) onFinished(userData);
            return;
          }
          Host().Get<host::Manager_Memory>().SetSafeRelease(path, false);
          // The current line is stopped only now, so it goes on playing during the load and is
          // left alone if the load fails.
          StopStoryTalk();
          host::GameObjectPtr obj = Host().Get<host::Engine>().Instantiate(*asset, under.get());
          obj->setName(talk);
          auto& t = M().storyTalk;
          t.object = obj;
          t.audioSource = obj->GetComponent<host::AudioSource>();
          Start(t.audioSource);
          t.strPath = path;
          t.isPlaying = true;
          t.acton_onFinished = onFinished;
          t.userData = userData;
          StartTalkTimer(ClipLength(t.audioSource), true);
        });
      },
      {}, resourceKey);
}

void StopStoryTalkFromAB() {
  if (!Exists()) return;
  StopStoryTalk();
  auto& t = M().storyTalk;
  if (!t.strPath.empty()) Host().Get<host::Manager_Memory>().ReleaseRes(t.strPath, true);
}

// ---------------------------------------------------------------- mascot

const std::vector<std::string>& MavoClips(int kind) {
  // Both lists have four clips, and PlayMavoTalk relies on it: its index runs from 1 to 4. Kinds
  // other than Select get the click list.
  static const std::vector<std::string> click{"bird01_push_001", "bird01_push_002", "bird01_push_003",
                                              "bird01_push_004"};
  static const std::vector<std::string> select{"bird01_choice_001", "bird01_choice_002", "bird01_choice_003",
                                               "bird01_choice_004"};
  return kind == Select ? select : click;
}

void PlayMavoTalk(int kind) {
  if (!Exists() || !M().isSoundEffectOn) return;
  if (kind != Click && kind != Select) {
    GameLib::Print("ManagerSoundBLL.PlayMavoTalk() unknown kind " + std::to_string(kind));
    return;
  }
  auto& s = M();
  auto found = s.mavo.find(kind);
  if (found == s.mavo.end()) {
    // The first line of a kind starts at a random place, so that the mascot does not open with the
    // same one each time.
    ManagerSoundModel::Mavo first;
    first.iIndex = static_cast<int>(GameLib::RandomInRange(1, 4));
    found = s.mavo.emplace(kind, std::move(first)).first;
  } else {
    for (int k : {Click, Select}) {
      auto other = s.mavo.find(k);
      if (other != s.mavo.end() && other->second.audioSource) other->second.audioSource->Stop();
    }
  }
  ManagerSoundModel::Mavo& m = found->second;
  const std::string& clip = MavoClips(kind)[m.iIndex - 1];
  host::GameObjectPtr obj = FromPool(std::string(GameData::Name_Pool::Sound_Mavo), clip, PoolRoot());
  if (!obj) throw ScriptError("ManagerSoundBLL.PlayMavoTalk() can not find " + clip);
  // Moves on only after the clip was found. From 3 the next call plays the fourth clip; after that
  // the index reaches 5 and starts over, at a random clip when the draw is below 50, otherwise at
  // the first.
  m.iIndex += 1;
  if (m.iIndex > 4)
    m.iIndex = GameLib::RandomInRange(1, 100) < 50 ? static_cast<int>(GameLib::RandomInRange(1, 4)) : 1;
  m.object = obj;
  m.audioSource = obj->GetComponent<host::AudioSource>();
  Start(m.audioSource);
}

// ---------------------------------------------------------------- voices

host::GameObjectPtr VoiceEffect_Play(const std::string& name, const std::string& pool, int playType,
                                     host::GameObject* parent) {
  if (!Exists() || !M().isSoundEffectOn) return nullptr;
  auto& voices = M().table_VoiceEffect_main;
  // Type 1 replaces all running voices, 2 plays beside them, 3 plays only when none is running,
  // and 4 replaces the others but gives way to a running voice of type 4. With one type 2 voice
  // running, a new 3 is refused while a new 4 ends it. Type 0 plays nothing, without a message.
  switch (playType) {
    case 1:
      VoiceEffect_RemoveAll();
      break;
    case 2:
      break;
    case 3:
      if (!voices.empty()) return nullptr;
      break;
    case 4:
      for (auto& [id, node] : voices) {
        if (node->iPlayType == 4) {
          GameLib::Print("value.iPlayType> " + std::to_string(node->iPlayType));
          return nullptr;
        }
      }
      VoiceEffect_RemoveAll();
      break;
    default:
      if (playType != 0)
        GameLib::Print("ManagerSoundBLL.VoiceEffect_Play() unknown play type " + std::to_string(playType));
      return nullptr;
  }
  // Types 1 and 4 have cleared the table by now, so a voice missing from its pool still ends the
  // ones before it.
  host::GameObjectPtr obj = FromPool(pool, name, parent);
  if (!obj) {
    GameLib::Print("ManagerSoundBLL.VoiceEffect_Play() can not find Voice effect " + name);
    return nullptr;
  }
  int64_t id = VoiceEffect_AddNode(obj, pool, playType);
  // Voices are not swept; this hook is what returns them when they end. One without a VoiceEffect
  // component stays in the table, and blocks type 3, until VoiceEffect_RemoveNode or
  // VoiceEffect_RemoveAll takes it out.
  if (auto* voice = obj->GetComponent<host::VoiceEffect>()) {
    voice->iId = id;
    voice->actionEnd = [](int64_t ended) { VoiceEffect_RemoveNode(ended); };
  }
  return obj;
}

// An id no longer in the table is ignored, so a late end report of a voice already removed does no
// harm.
void VoiceEffect_RemoveNode(int64_t id) {
  if (Exists()) HandBackVoices(false, id);
}

void VoiceEffect_RemoveAll() {
  if (Exists()) HandBackVoices(true, 0);
}

}  // namespace ManagerSoundBLL
}  // namespace paddock
