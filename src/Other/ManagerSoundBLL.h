// The sound manager: background music and pooled sound effects. New creates the one
// instance from the device preferences; before it exists nothing plays (a call prints and
// does nothing). This least form plays no audio: it keeps the switches and the current track
// and records every call, so start-up and the screens can be checked against it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paddock {

struct ManagerSoundState {
  bool created = false;
  bool backgroundMusicOn = true;
  bool soundEffectOn = true;
  std::optional<std::string> currentTrack;  // the music that plays (or is paused)
  bool paused = false;
  std::optional<double> lastRandomAt;  // real seconds of the last unforced BackMusic_Random
  std::vector<std::string> calls;      // one line per call, in order
};

namespace ManagerSoundBLL {

ManagerSoundState& State();
// Whether New has created the sound manager.
bool Exists();

// Reads KEY_BACKMUSIC and KEY_SOUNDEFFECT (1 or absent: on; anything else: off), keeps both
// switches and copies them into the host's game settings.
ManagerSoundState& New();
// Pauses (resumes) the music when music is on and a track is current.
void OnApplicationPause();
void OnApplicationResume();
void BackMusic_Stop();
// A random track of the play-list, looping; an unforced call within 10 real seconds of the
// previous unforced one is ignored.
void BackMusic_Random(bool force = false);
// Plays nothing while sound effects are off.
void SoundEffect_Play(std::string_view sound, std::string_view pool);
void SetState_SoundBack(bool on);
// Also mirrors the switch to the host constant isSoundEffectOn.
void SetState_SoundEffect(bool on);

// The five tracks of the play-list.
inline constexpr std::string_view kPlayList[] = {"Music_Back_01", "Music_Back_02", "Music_Back_03",
                                                 "Music_Back_04", "Music_Back_05"};

}  // namespace ManagerSoundBLL
}  // namespace paddock
