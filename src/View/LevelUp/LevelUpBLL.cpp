/*
 * Draws the old and the new level badge, plays the popup's animations and lets it close by itself.
 * The end event of the opening clip leads to CallEnd, which either schedules the close or plays
 * the change clip, whose begin event leads to CallBegin and the same close. A clip that cannot
 * raise its event is noticed when it starts.
 */
#include "View/LevelUp/LevelUpBLL.h"

#include <algorithm>

#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_LevelUp", LevelUpBLL);

namespace {
constexpr int kStarDepth = 16;
}  // namespace

void LevelUpBLL::Init_View() {
  LevelUpModel& m = *model;
  if (host::GameObject* owner = m.animation_Main->gameObject) {
    if (auto* events = owner->GetOrCreate<host::AnimationFunction>()) {
      events->onCallEnd = Bind([this](const std::string&) { CallEnd(); });
      events->onCallBegin = Bind([this](const std::string&) { CallBegin(); });
    }
  }
  HeadBorder before = GameFunction::SetHeadBroderTexture(kOwner, m.oldlevel, m.icon_old, false,
                                                         m.icon_old->gameObject, std::nullopt, kStarDepth);
  m.lable_oldlevel->text = before.text;
  HeadBorder after = GameFunction::SetHeadBroderTexture(kOwner, m.nowlevel, m.icon_now, false,
                                                        m.icon_now->gameObject, std::nullopt, kStarDepth);
  m.lable_nowlevel->text = after.text;
  // Read after both badges are drawn, since it compares what those calls produced. Two different
  // levels with the same picture and the same stars need no change clip.
  m.isNeedPlayChange = m.icon_old->mainTexture != m.icon_now->mainTexture || before.stars != after.stars;
  GameLib::SetData_SDK(3);
  // The opening animation plays by itself once the popup shows; without one that ends with
  // the end event nothing would ever close the popup.
  if (!PlayingClipRaises("onCallEnd")) {
    GameLib::PrintRed("LevelUpBLL: no opening animation to end the popup");
    CloseLater();
  }
}

// Looks at the clip playing at this moment, so it has to be called after the start. Gives false
// when nothing plays or the current clip is not found.
bool LevelUpBLL::PlayingClipRaises(const char* event) const {
  const host::Animation* anim = model->animation_Main;
  if (!anim->isPlaying()) return false;
  const host::AnimationClip* clip = anim->GetClip(anim->current());
  return clip && std::any_of(clip->events.begin(), clip->events.end(),
                             [event](const host::AnimationEvent& e) { return e.functionName == event; });
}

void LevelUpBLL::CallEnd() {
  if (!model->isNeedPlayChange) {
    CloseLater();
    return;
  }
  // Play has to come first, because the second test examines the clip it has just started.
  if (!model->animation_Main->Play(kChangeClip) || !PlayingClipRaises("onCallBegin")) {
    GameLib::PrintRed(std::string("LevelUpBLL: the clip ") + kChangeClip + " cannot play");
    CloseLater();
  }
}

void LevelUpBLL::CallBegin() {
  CloseLater();
}

void LevelUpBLL::CloseLater() {
  GameLib::CallDelay(Bind([this] { Click_Close(); }), kCloseAfter);
}

void LevelUpBLL::Click_Close() {
  DestroySelf();
}

void LevelUpBLL::OnDestroy() {
  GameFunction::DelTextureAb(kOwner);
}

}  // namespace paddock
