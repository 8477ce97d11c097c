/*
 * Gives the widgets their behaviour: measuring and trimming UTF-8 text, laying out a grid,
 * limiting input and running timed effects. The tweens, the typewriter and the screen animation
 * share one pattern. Play builds a new run object; the component keeps the owning pointer while
 * the scheduled closures hold weak ones, so dropping or replacing that pointer ends the run. The
 * end timer closes the run and reports, whatever the last frame showed. A run keeps a bare pointer
 * to the time service, which must outlive it.
 */
#include "host/Ui.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace ui {

namespace {
// Stray continuation bytes and values from 248 up count as 1, so a walk over bad text still
// advances.
size_t LeadLength(unsigned char c) {
  if (c >= 192 && c <= 223) return 2;
  if (c >= 224 && c <= 239) return 3;
  if (c >= 240 && c <= 247) return 4;
  return 1;
}
bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
}  // namespace

size_t Utf8Chars(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); i += LeadLength(static_cast<unsigned char>(text[i]))) ++n;
  return n;
}

size_t Utf8Prefix(std::string_view text, size_t chars) {
  size_t i = 0;
  for (size_t n = 0; n < chars && i < text.size(); ++n) i += LeadLength(static_cast<unsigned char>(text[i]));
  // A character cut off at the end of the text can carry i past it, hence the min.
  return std::min(i, text.size());
}

std::string StripColourCodes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '[') {
      if (text.substr(i, 3) == "[-]") {
        i += 3;
        continue;
      }
      // A colour code is eight bytes, so "[ff8800]" closes at i + 7. Other brackets, such as
      // "[b]", stay as printed text.
      if (i + 7 < text.size() && text[i + 7] == ']' &&
          std::all_of(text.begin() + i + 1, text.begin() + i + 7, IsHex)) {
        i += 8;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace ui

size_t UILabel::printedCharCount() const {
  return ui::Utf8Chars(ui::StripColourCodes(text));
}

Vector2 UILabel::printedSize() const {
  size_t n = printedCharCount();
  // Without this, n - 1 would wrap around for empty text. Three characters at font size 20 and
  // spacing 1 are 3 * 20 + 2 * 1 = 62 wide.
  if (n == 0) return {0, 0};
  double glyph = glyphWidth > 0 ? glyphWidth : fontSize;
  return {static_cast<double>(n) * glyph + static_cast<double>(n - 1) * spacingX,
          static_cast<double>(fontSize)};
}

void UIGrid::Reposition() {
  ++repositionCount;
  if (!gameObject) return;
  int i = 0;
  for (auto& child : gameObject->children()) {
    // Inactive children take no cell. With maxPerLine 3, the fifth active child (i = 4) lands in
    // column 1, row 1.
    if (!child->activeSelf()) continue;
    int col = maxPerLine > 0 ? i % maxPerLine : i;
    int row = maxPerLine > 0 ? i / maxPerLine : 0;
    child->localPosition = {col * cellWidth, -row * cellHeight, 0};
    ++i;
  }
}

void UIInput::Type(std::string_view text) {
  size_t bytes = characterLimit > 0 ? ui::Utf8Prefix(text, static_cast<size_t>(characterLimit)) : text.size();
  value = std::string(text.substr(0, bytes));
  if (onChange) onChange(value);
}

void UISlider::Set(double v) {
  value = std::clamp(v, 0.0, 1.0);
  // Reports the clamped value even when it did not change, so a handler that calls Set again
  // recurses.
  if (onChange) onChange(value);
}

// One running clip on the timer service: an end timer and a per-frame listener, both
// removed when the run goes (finished, stopped or its component destroyed).
namespace {
struct TimedRun {
  TimeService* time = nullptr;
  bool real = true;
  double start = 0;
  uint64_t timer = 0;
  uint64_t listener = 0;
  double Now() const { return real ? time->realtimeSinceStartup() : time->time(); }
  // A timer that has fired is zeroed by its closure first, so a spent key is not cancelled here.
  void Clear() {
    if (!time) return;
    if (timer) time->Cancel(timer);
    if (listener) time->RemoveFrameListener(listener);
    timer = listener = 0;
  }
  ~TimedRun() { Clear(); }
};
}  // namespace

struct UITweener::Run : TimedRun {
  bool forward = true;
};

UITweener::~UITweener() {
  Stop();
}

void UITweener::Stop() {
  running_.reset();
}

void UITweener::Play(TimeService& time, bool forward) {
  auto run = std::make_shared<Run>();
  run->time = &time;
  run->real = ignoreTimeScale;
  run->start = run->Now();
  run->forward = forward;
  running_ = run;
  // The starting value is applied at once and holds through the delay.
  Apply(forward ? 0 : 1);
  std::weak_ptr<Run> weak = run;
  double total = std::max(0.0, delay) + std::max(0.0, duration);
  run->timer = time.Schedule(total, run->real, [this, weak] {
    if (auto r = weak.lock()) {
      r->timer = 0;
      Finish();
    }
  });
  run->listener = time.AddFrameListener(FrameEvent::Update, [this, weak] {
    if (weak.lock()) Step();
  });
}

void UITweener::Step() {
  if (!running_) return;
  if (gameObject && gameObject->destroyed()) {
    Stop();
    return;
  }
  // With delay 0.5 and duration 2, one second after Play t is 0.5 and f is 0.25; a reverse run
  // applies 0.75.
  double t = running_->Now() - running_->start - std::max(0.0, delay);
  if (t < 0) return;
  double f = duration > 0 ? std::clamp(t / duration, 0.0, 1.0) : 1.0;
  Apply(running_->forward ? f : 1 - f);
}

void UITweener::Finish() {
  if (!running_) return;
  bool forward = running_->forward;
  TimeService* time = running_->time;
  Apply(forward ? 1 : 0);
  running_.reset();
  ++finished_;
  // The restart comes before the callbacks, so a Stop made in one of them ends the new run.
  if (style == Style::Loop) {
    Play(*time, forward);
  } else if (style == Style::PingPong) {
    Play(*time, !forward);
  }
  auto done = onFinished;  // the callback may replace it or destroy the object
  auto list = onFinishedList_;
  if (done) done();
  for (const auto& fn : list)
    if (fn) fn();
}

namespace {
Vector3 Lerp(const Vector3& a, const Vector3& b, double f) {
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}
}  // namespace

void TweenPosition::Apply(double f) {
  if (gameObject) gameObject->localPosition = Lerp(from, to, f);
}

void TweenScale::Apply(double f) {
  if (gameObject) gameObject->localScale = Lerp(from, to, f);
}

void TweenRotation::Apply(double f) {
  if (!gameObject) return;
  // The end is stored as given, because turning from 350 to 10 the short way would arrive at 370.
  if (f >= 1) {
    gameObject->localEulerAngles = to;
    return;
  }
  // The shorter way round: the difference brought into (-180, 180].
  auto turn = [f](double a, double b) {
    // fmod keeps the sign, so one correction is enough: 350 to 10 gives -340, then 20, and halfway
    // is 360.
    double d = std::fmod(b - a, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return a + d * f;
  };
  gameObject->localEulerAngles = {turn(from.x, to.x), turn(from.y, to.y), turn(from.z, to.z)};
}

Vector3 ReportedEulerAngles(const GameObject& o) {
  auto wrap = [](double a) {
    double r = std::fmod(a, 360.0);
    if (r < 0) r += 360;
    // A tiny negative angle plus 360 can round to 360 itself, which is outside the range.
    return r >= 360 ? 0 : r;
  };
  return {wrap(o.localEulerAngles.x), wrap(o.localEulerAngles.y), wrap(o.localEulerAngles.z)};
}

void TweenAlpha::Apply(double f) {
  value = from + (to - from) * f;
  if (!gameObject) return;
  if (auto* w = gameObject->GetComponent<UILabel>()) w->alpha = value;
  if (auto* w = gameObject->GetComponent<UISprite>()) w->alpha = value;
  if (auto* w = gameObject->GetComponent<UITexture>()) w->alpha = value;
  if (auto* w = gameObject->GetComponent<UIWidget>()) w->alpha = value;
  if (auto* p = gameObject->GetComponent<UIPanel>()) p->alpha = value;
}

struct TypewriterEffect::Run : TimedRun {};

TypewriterEffect::~TypewriterEffect() {
  run_.reset();
}

void TypewriterEffect::Show(size_t chars) {
  // Callers may pass a count beyond the text. The prefix is cut from full_, since the label holds
  // only what is shown.
  shown_ = std::min(chars, ui::Utf8Chars(full_));
  if (gameObject) {
    if (auto* label = gameObject->GetComponent<UILabel>()) {
      label->text = full_.substr(0, ui::Utf8Prefix(full_, shown_));
    }
  }
}

void TypewriterEffect::Play(TimeService& time, std::string text) {
  if (text.empty() && gameObject) {
    if (auto* label = gameObject->GetComponent<UILabel>()) text = label->text;
  }
  full_ = std::move(text);
  auto run = std::make_shared<Run>();
  run->time = &time;
  run->real = true;
  run->start = run->Now();
  run_ = run;
  Show(0);
  // At least 1 keeps the division below valid; 45 characters at 20 per second take 2.25 seconds.
  int cps = std::max(1, charsPerSecond);
  double total = static_cast<double>(ui::Utf8Chars(full_)) / cps;
  std::weak_ptr<Run> weak = run;
  run->timer = time.Schedule(total, true, [this, weak] {
    if (auto r = weak.lock()) {
      r->timer = 0;
      Finish();
    }
  });
  run->listener = time.AddFrameListener(FrameEvent::Update, [this, weak, cps] {
    auto r = weak.lock();
    if (!r) return;
    double t = r->Now() - r->start;
    // The small addition offsets rounding: 0.29 * 100 comes out just under 29 and would show one
    // character too few.
    Show(static_cast<size_t>(std::floor(t * cps + 1e-9)));
  });
}

// Called by the timer or early by a screen. Clearing run_ first makes a second call do nothing, so
// each play reports at most once.
void TypewriterEffect::Finish() {
  if (!run_) return;
  run_.reset();
  Show(ui::Utf8Chars(full_));
  auto done = onFinished;
  if (done) done();
}

struct ViewAnimation::Run : TimedRun {
  std::function<void()> onEnd;
};

ViewAnimation::~ViewAnimation() {
  run_.reset();
}

void ViewAnimation::Play(TimeService& time, std::function<void()> onEnd) {
  ++playCount;
  lastPlayedType = animationType;
  auto run = std::make_shared<Run>();
  run->time = &time;
  run->onEnd = std::move(onEnd);
  // Replacing a run still in progress also discards its onEnd, which is then not called.
  run_ = run;
  std::weak_ptr<Run> weak = run;
  run->timer = time.Schedule(duration, true, [this, weak] {
    auto r = weak.lock();
    if (!r) return;
    r->timer = 0;
    // Taken out before run_ is cleared, so the callback may start another Play or destroy this
    // component.
    auto done = std::move(r->onEnd);
    run_.reset();
    if (done) done();
  });
}

}  // namespace host
