// The UI kit's widgets as components of the engine's object tree: what a screen sets on its
// controls and a test reads back. Widgets are plain state; the few that move over time
// (tweens, the typewriter, the screen animation) run on the host's timer service and land
// exactly on its clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/GameObject.h"
#include "host/Time.h"

namespace host {

struct Vector2 {
  double x = 0, y = 0;
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Common fields of everything drawn.
struct UIWidget : Component {
  Color color;
  double alpha = 1;
  int width = 100;
  int height = 100;
  int depth = 0;
  bool enabled = true;
};

struct UILabel : UIWidget {
  std::string text;
  int fontSize = 20;
  Pivot pivot = Pivot::Center;
  int spacingX = 1;  // letter spacing
  int spacingY = 0;
  // Width of one printed glyph in pixels; 0 means the font size (square glyphs).
  int glyphWidth = 0;
  // How a text wider than the label is fitted; ResizeHeight wraps it and grows the height.
  enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
  Overflow overflowMethod = Overflow::ResizeFreely;
  int maxLineCount = 0;  // 0: no limit
  int pixelPerfectCount = 0;
  void MakePixelPerfect() { ++pixelPerfectCount; }

  // Characters as printed: UTF-8 characters outside the inline colour codes "[rrggbb]"/"[-]".
  size_t printedCharCount() const;
  // Size of the printed text on one line: every glyph the same width, letter spacing between.
  Vector2 printedSize() const;
};

struct UISprite : UIWidget {
  std::string spriteName;
  std::string atlas;
  double fillAmount = 1;
};

struct UITexture : UIWidget {
  std::string mainTexture;  // name of the texture asset shown
  double fillAmount = 1;
};

struct UIPanel : Component {
  double alpha = 1;
  int depth = 0;
  Vector2 clipOffset;
  double baseClipRegion[4] = {0, 0, 0, 0};  // centre x, centre y, width, height
};

// Eases a panel towards a target; a scripted move switches it off first.
struct SpringPanel : Component {
  bool enabled = false;
};

// Lays out its active children in cells, maxPerLine per row (0: one row).
struct UIGrid : Component {
  double cellWidth = 100;
  double cellHeight = 100;
  int maxPerLine = 0;
  Pivot pivot = Pivot::Center;  // the edge or corner the cells grow from
  int repositionCount = 0;
  void Reposition();
};

// A table of rows laid out again on request; the count shows how often it was asked.
struct UITable : Component {
  int repositionCount = 0;
  void Reposition() { ++repositionCount; }
};

struct UIScrollView : Component {
  bool enabled = true;  // switched off, the view neither scrolls nor clips
  int resetCount = 0;
  Vector2 offset;
  void ResetPosition() {
    ++resetCount;
    offset = {};
  }
};

// Lets the player drag the scroll view its object belongs to; switched off, a drag does nothing.
struct UIDragScrollView : Component {
  bool enabled = true;
};

struct UIInput : Component {
  std::string value;
  std::string defaultText;
  int characterLimit = 0;  // 0: unlimited
  std::function<void(const std::string&)> onSubmit;
  std::function<void(const std::string&)> onChange;
  // What the player typed: set, cut to the limit (in bytes of whole UTF-8 characters), reported.
  void Type(std::string_view text);
  void Submit() {
    if (onSubmit) onSubmit(value);
  }
};

struct UISlider : Component {
  double value = 0;
  std::function<void(double)> onChange;
  void Set(double v);
};

struct UIProgressBar : Component {
  double value = 0;
};

// A scroll bar; screens also use one as a filling bar through its bar size (0 to 1).
struct UIScrollBar : Component {
  double value = 0;
  double barSize = 1;
};

// A timed change of one property of its object. Play starts it on the timer service; the
// property follows every frame and takes exactly `to` at the end, then onFinished runs, then
// each callback of the on-finished list in the order added (the list stays for later plays).
class UITweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };
  ~UITweener() override;

  double duration = 1;
  double delay = 0;
  bool ignoreTimeScale = true;
  Style style = Style::Once;
  std::function<void()> onFinished;
  void AddOnFinished(std::function<void()> fn) { onFinishedList_.push_back(std::move(fn)); }
  size_t onFinishedCount() const { return onFinishedList_.size(); }

  void PlayForward(TimeService& time) { Play(time, true); }
  void PlayReverse(TimeService& time) { Play(time, false); }
  void Play(TimeService& time, bool forward);
  void Stop();  // stays where it is
  bool isPlaying() const { return running_ != nullptr; }
  int finishedCount() const { return finished_; }
  // Jumps to the start (0) or the end (1) without playing.
  void Sample(double factor) { Apply(factor); }

 protected:
  virtual void Apply(double factor) = 0;

 private:
  struct Run;
  void Step();
  void Finish();
  std::shared_ptr<Run> running_;
  int finished_ = 0;
  std::vector<std::function<void()>> onFinishedList_;
};

class TweenPosition : public UITweener {
 public:
  Vector3 from, to;

 protected:
  void Apply(double f) override;
};

class TweenScale : public UITweener {
 public:
  Vector3 from{1, 1, 1}, to{1, 1, 1};

 protected:
  void Apply(double f) override;
};

// Turns each axis the shorter way round from `from` to `to` (as a rotation blend does) and
// lands exactly on `to`.
class TweenRotation : public UITweener {
 public:
  Vector3 from, to;

 protected:
  void Apply(double f) override;
};

// An object's local Euler angles as the engine reports them: each brought into [0, 360).
Vector3 ReportedEulerAngles(const GameObject& o);

// Fades every widget and panel on its object.
class TweenAlpha : public UITweener {
 public:
  double from = 1, to = 1;
  double value = 1;

 protected:
  void Apply(double f) override;
};

// Reveals the text of the label on its object character by character.
class TypewriterEffect : public Component {
 public:
  ~TypewriterEffect() override;
  int charsPerSecond = 20;
  std::function<void()> onFinished;

  // Starts revealing `text` (the label's current text when empty) from nothing.
  void Play(TimeService& time, std::string text = {});
  void Finish();  // shows the whole text at once and reports the end
  bool isActive() const { return run_ != nullptr; }
  size_t shownChars() const { return shown_; }

 private:
  struct Run;
  void Show(size_t chars);
  std::shared_ptr<Run> run_;
  std::string full_;
  size_t shown_ = 0;
};

// The host's screen animation: a clip of `duration` seconds (real time) whose end reports back.
// The type chooses the clip; "" is the entry, "MoveOut" the exit.
class ViewAnimation : public Component {
 public:
  ~ViewAnimation() override;
  std::string animationType;
  double duration = 0.3;
  int playCount = 0;
  std::string lastPlayedType;

  void Play(TimeService& time, std::function<void()> onEnd);
  bool isPlaying() const { return run_ != nullptr; }

 private:
  struct Run;
  std::shared_ptr<Run> run_;
};

// The host's object collector: a prefab's own list of objects in a fixed order (zero-based).
// On prefab instances a missing entry is made on first access, so lookups always answer.
// A control's box collider: while it is off the control takes no taps.
struct BoxCollider : Component {
  bool enabled = true;
};

struct ObjectCollector : Component {
  ObjectList list;
  GameObject* At(size_t i) {
    if (i < list.size() && list[i]) return list[i].get();
    if (!gameObject || !gameObject->autoCreate()) return nullptr;
    if (list.size() <= i) list.resize(i + 1);
    GameObject* child = gameObject->AddChild("item" + std::to_string(i));
    list[i] = child->self();
    return child;
  }
};

// Helpers for texts the widgets print.
namespace ui {
// Count of UTF-8 characters, walking lead bytes (a stray byte counts as one).
size_t Utf8Chars(std::string_view text);
// Bytes taken by the first `chars` UTF-8 characters.
size_t Utf8Prefix(std::string_view text, size_t chars);
// The text without the inline colour codes "[rrggbb]" and "[-]".
std::string StripColourCodes(std::string_view text);
}  // namespace ui

}  // namespace host
