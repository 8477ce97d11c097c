/*
 * Models animation, audio, material and camera components by bookkeeping alone. Animations and
 * sounds store a start time and compare it with the clock when asked, so the end of a clip is
 * found by the query and changes no state. Animations use the clock's time, sounds its real time
 * since start-up. Without a clock a started clip counts as playing until it is stopped or paused.
 */
#include "host/Engine.h"

#include <algorithm>

namespace host {

// ---------------------------------------------------------------------------------------
// Animation

Animation::~Animation() = default;

// Adding an existing name overwrites its length and loop flag but keeps the events already
// attached.
AnimationClip& Animation::AddClip(std::string name, double length, bool loop) {
  AnimationClip& c = clips_[name];
  c.name = std::move(name);
  c.length = length;
  c.loop = loop;
  return c;
}

// Stopping before the erase also cancels the pending events of a clip that is current.
void Animation::RemoveClip(std::string_view name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return;
  if (current_ == name) Stop();
  clips_.erase(it);
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> Animation::ClipNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : clips_) out.push_back(k);
  return out;
}

void Animation::CancelEvents() {
  if (clock) {
    for (uint64_t k : eventKeys_) clock->Cancel(k);
  }
  eventKeys_.clear();
}

// The fade length is ignored: the switch is immediate, and only an accepted clip is recorded.
bool Animation::CrossFade(std::string_view name, double /*fadeLength*/) {
  if (!Play(name)) return false;
  crossFaded_.push_back(current_);
  return true;
}

// An unknown name returns before anything changes, so the current clip goes on. Playing the
// current clip again restarts it and reschedules its events.
bool Animation::Play(std::string_view name) {
  const AnimationClip* clip = GetClip(name);
  if (!clip) return false;
  CancelEvents();
  current_ = clip->name;
  playing_ = true;
  played_.push_back(clip->name);
  startedAt_ = clock ? clock->time() : 0;
  if (clock && !clip->events.empty()) {
    // The destructor does not cancel scheduled events, so one may fire after this component is
    // gone. The callback must test this pointer before it reads any member.
    std::weak_ptr<int> alive = alive_;
    for (const AnimationEvent& e : clip->events) {
      AnimationEvent copy = e;
      eventKeys_.push_back(clock->Schedule(e.time, false, [this, alive, copy] {
        if (alive.expired() || !gameObject || gameObject->destroyed()) return;
        if (auto* receiver = gameObject->GetComponent<AnimationFunction>())
          receiver->Fire(copy.functionName, copy.stringParameter);
      }));
    }
  }
  return true;
}

void Animation::Stop(std::string_view name) {
  if (current_ == name) Stop();
}

void Animation::Stop() {
  CancelEvents();
  playing_ = false;
}

bool Animation::isPlaying() const {
  return !current_.empty() && IsPlaying(current_);
}

// A one-shot clip of length 2 started at 10 is playing at 11.9 but not at 12, though playing_
// stays true.
bool Animation::IsPlaying(std::string_view name) const {
  if (!playing_ || current_ != name) return false;
  const AnimationClip* clip = GetClip(name);
  if (!clip) return false;
  if (clip->loop || !clock) return true;
  return clock->time() - startedAt_ < clip->length;
}

// ---------------------------------------------------------------------------------------
// Audio

double AudioSource::Now() const {
  return clock ? clock->realtimeSinceStartup() : 0;
}

void AudioSource::Record(const char* action, double delay) {
  // A pooled source plays for the whole run: only the newest entries are kept.
  if (history_.size() >= kHistoryKept) history_.erase(history_.begin());
  history_.push_back({action, clip ? clip->name : std::string(), volume, loop, delay, Now()});
}

// Also true while a delayed start is still waiting.
bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || !clip) return false;
  if (loop || !clock) return true;
  return Now() < startedAt_ + clip->length;
}

void AudioSource::Play() {
  // As the engine does: Play on a paused source carries on where it stopped.
  if (state_ == State::Paused) {
    // Shifting the start by the pause keeps the position: started at 10, paused at 14 and resumed
    // at 20, the start becomes 16 and time() is still 4.
    startedAt_ += Now() - pausedAt_;
  } else {
    startedAt_ = Now();
  }
  state_ = State::Playing;
  Record("play");
}

// The start lies in the future, so time() reads 0 until then. A paused source starts over here
// instead of resuming.
void AudioSource::PlayDelayed(double seconds) {
  if (seconds < 0) seconds = 0;
  state_ = State::Playing;
  startedAt_ = Now() + seconds;
  Record("playDelayed", seconds);
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  pausedAt_ = Now();
  Record("pause");
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  startedAt_ += Now() - pausedAt_;
  Record("unpause");
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  Record("stop");
}

double AudioSource::time() const {
  if (state_ == State::Stopped) return 0;
  double now = state_ == State::Paused ? pausedAt_ : Now();
  double t = now - startedAt_;
  if (t < 0) return 0;
  // A looping clip of length 3 reads 1 after 7 seconds.
  if (clip && clip->length > 0 && loop) {
    while (t >= clip->length) t -= clip->length;
  }
  return t;
}

// Counts within the kept history only. A Play that resumes a paused source counts, an UnPause does
// not.
int AudioSource::PlayCount() const {
  return static_cast<int>(std::count_if(history_.begin(), history_.end(), [](const Entry& e) {
    return e.action == "play" || e.action == "playDelayed";
  }));
}

// ---------------------------------------------------------------------------------------
// Materials

Color Material::GetColor(std::string_view property) const {
  auto it = colors.find(property);
  return it == colors.end() ? Color{} : it->second;
}

void Renderer::setSharedMaterial(MaterialPtr m) {
  if (sharedMaterials.empty()) {
    sharedMaterials.push_back(std::move(m));
  } else {
    sharedMaterials.front() = std::move(m);
  }
  // Makes the next materials() call copy again; otherwise it would hand out the shared material
  // itself as an instance.
  own_ = false;
}

// The copies replace the entries of sharedMaterials, so later calls return the same ones.
const std::vector<MaterialPtr>& Renderer::materials() {
  if (!own_) {
    // As the engine does: the renderer now uses its own copies, named "<name> (Instance)".
    for (auto& m : sharedMaterials) {
      if (!m) continue;
      auto copy = std::make_shared<Material>(*m);
      copy->name = m->name + " (Instance)";
      m = std::move(copy);
    }
    own_ = true;
  }
  return sharedMaterials;
}

MaterialPtr Renderer::material() {
  const auto& all = materials();
  return all.empty() ? nullptr : all.front();
}

// ---------------------------------------------------------------------------------------
// Cameras

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 cam = gameObject ? gameObject->position() : Vector3{};
  // With the camera at x 2, 100 pixels per unit and a width of 800, world x 3 lands on 500.
  return {(world.x - cam.x) * pixelsPerUnit + pixelWidth / 2,
          (world.y - cam.y) * pixelsPerUnit + pixelHeight / 2, world.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Vector3 cam = gameObject ? gameObject->position() : Vector3{};
  // A zero scale counts as 1 to avoid dividing by zero.
  double ppu = pixelsPerUnit == 0 ? 1 : pixelsPerUnit;
  return {(screen.x - pixelWidth / 2) / ppu + cam.x, (screen.y - pixelHeight / 2) / ppu + cam.y,
          screen.z + cam.z};
}

}  // namespace host
