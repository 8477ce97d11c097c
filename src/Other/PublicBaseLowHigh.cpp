#include "Other/PublicBaseLowHigh.h"

#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "host/ScriptError.h"
#include "host/ViewManager.h"

namespace paddock {

namespace {

host::GameObject* At(host::ObjectCollector& list, size_t i, const char* layer) {
  host::GameObject* o = list.At(i);
  if (!o)
    throw host::ScriptError(std::string(layer) + ": control list entry " + std::to_string(i) + " is missing");
  return o;
}

template <class T>
T* Part(host::GameObject* o) {
  T* t = o->GetOrCreate<T>();
  if (!t) throw host::ScriptError("PublicBaseLowHigh: " + o->name() + " lacks an expected component");
  return t;
}

host::GameObjectPtr LoadLayer(const char* bundle, host::GameObject* parent, host::Vector3 position) {
  auto& views = Host().Get<host::Manager_BLL>();
  host::GameObjectPtr layer = views.LoadUIObjectByDependencies(bundle, true, bundle, parent);
  if (!layer)
    throw host::ScriptError(std::string("PublicBaseLowHigh: the bundle ") + bundle + " lacks its object");
  layer->localPosition = position;
  return layer;
}

}  // namespace

std::unique_ptr<PublicBaseLowHigh> PublicBaseLowHigh::New(host::GameObject* parent, std::optional<Type> low,
                                                          std::optional<Type> high, std::optional<Type> view,
                                                          std::optional<std::string> picture) {
  auto base = std::make_unique<PublicBaseLowHigh>();
  base->InitBase(parent, low, high, view, std::move(picture));
  return base;
}

void PublicBaseLowHigh::InitBase(host::GameObject* parent, std::optional<Type> low, std::optional<Type> high,
                                 std::optional<Type> view, std::optional<std::string> picture) {
  objLow = LoadLayer(kLowBundle, parent, {-500, 0, 0});
  collectorLow = Part<host::ObjectCollector>(objLow.get());
  objCameraLow = Part<host::Camera>(At(*collectorLow, 0, kLowBundle));
  objPanelOblique = At(*collectorLow, 1, kLowBundle);
  backOblique = At(*collectorLow, 2, kLowBundle);
  objBackTiled = At(*collectorLow, 3, kLowBundle);
  objBack = At(*collectorLow, 4, kLowBundle);
  textureBack = Part<host::UITexture>(objBack);
  backMirrorOblique = At(*collectorLow, 5, kLowBundle);
  animBackOblique = Part<host::Animation>(At(*collectorLow, 6, kLowBundle));
  animBackMirrorOblique = Part<host::Animation>(At(*collectorLow, 7, kLowBundle));
  objLines = At(*collectorLow, 10, kLowBundle);

  objHigh = LoadLayer(kHighBundle, parent, {500, 0, 0});
  collectorHigh = Part<host::ObjectCollector>(objHigh.get());
  objCameraHigh = Part<host::Camera>(At(*collectorHigh, 0, kHighBundle));
  objHalf = At(*collectorHigh, 1, kHighBundle);
  objMirrorHalf = At(*collectorHigh, 2, kHighBundle);
  objLong = At(*collectorHigh, 3, kHighBundle);
  animHalf = Part<host::Animation>(At(*collectorHigh, 4, kHighBundle));
  animMirrorHalf = Part<host::Animation>(At(*collectorHigh, 5, kHighBundle));
  animLong = Part<host::Animation>(At(*collectorHigh, 6, kHighBundle));
  assistHalf = Part<host::AnimationAssist>(objHalf);
  assistMirrorHalf = Part<host::AnimationAssist>(objMirrorHalf);
  assistLong = Part<host::AnimationAssist>(objLong);
  textureHalf = Part<host::UITexture>(objHalf);
  textureMirrorHalf = Part<host::UITexture>(objMirrorHalf);
  textureLong = Part<host::UITexture>(objLong);

  if (!low || *low == Type::None) {
    HideActived();
    GameLib::Print("初始化的时候 全部隐藏");
    return;
  }
  if (*low == Type::HideLow) {
    Show(objLow.get(), false);
  } else {
    SetBaseLowType(*low, view, picture);
  }
  if (high && *high == Type::HideHigh) {
    Show(objHigh.get(), false);
  } else {
    SetBaseHighType(high);
  }
}

void PublicBaseLowHigh::SetBaseLowType(Type low, std::optional<Type> view,
                                       const std::optional<std::string>& picture) {
  if (view && *view == Type::ViewPersonal) {
    backOblique->localPosition = {204, 0, 0};
  } else {
    Show(objLines, view && *view == Type::ViewLines);
    backOblique->localPosition = {0, 0, 0};
  }
  Show(backMirrorOblique, low == Type::BackMirrorOblique);
  switch (low) {
    case Type::BackTiled:
      Show(objBackTiled, true);
      Show(backOblique, false);
      DrawBack(picture);
      break;
    case Type::BackMirrorOblique:
      animBackMirrorOblique->Play(kClipMirrorOblique);
      Show(objBackTiled, true);
      Show(backOblique, false);
      DrawBack(picture);
      break;
    case Type::BackOblique:
    case Type::ShowLow:
      Show(objBackTiled, true);
      animBackOblique->Play(kClipOblique);
      Show(backOblique, true);
      DrawBack(picture);
      break;
    default:
      Show(objBack, false);
      Show(objBackTiled, false);
      Show(backOblique, false);
      GameFunction::DelTextureAb(resKey);
      break;
  }
}

void PublicBaseLowHigh::DrawBack(const std::optional<std::string>& picture) {
  std::string name = picture && !picture->empty() ? *picture : kDefaultPicture;
  host::GameObjectPtr texture = GameFunction::LoadTextureAb(resKey, name);
  if (texture) textureBack->mainTexture = texture->name();
  Show(objBack, true);
}

void PublicBaseLowHigh::ShowArc(host::GameObject* shown, host::AnimationAssist* shownAssist,
                                host::Animation* clipPlayer, const char* clip, host::GameObject* hiddenA,
                                host::AnimationAssist* assistA, host::GameObject* hiddenB,
                                host::AnimationAssist* assistB) {
  assistA->fillAmount = 0;
  Show(hiddenA, false);
  assistB->fillAmount = 0;
  Show(hiddenB, false);
  shownAssist->fillAmount = 0;
  clipPlayer->Play(clip);
  Show(shown, true);
}

void PublicBaseLowHigh::SetBaseHighType(std::optional<Type> high) {
  GameLib::Print(std::string("PublicBaseLowHigh:SetBaseHighType _type_high:") +
                 (high ? std::string(Name(*high)) : std::string("nil")));
  if (!objHigh) return;
  if (!high) {
    Show(objHigh.get(), false);
    return;
  }
  switch (*high) {
    case Type::HalfArc:
      ShowArc(objHalf, assistHalf, animHalf, kClipHalf, objLong, assistLong, objMirrorHalf, assistMirrorHalf);
      break;
    case Type::LongArc:
      ShowArc(objLong, assistLong, animLong, kClipLong, objHalf, assistHalf, objMirrorHalf, assistMirrorHalf);
      break;
    case Type::HalfMirrorArc:
      ShowArc(objMirrorHalf, assistMirrorHalf, animMirrorHalf, kClipMirrorHalf, objHalf, assistHalf, objLong,
              assistLong);
      break;
    default:
      break;
  }
}

void PublicBaseLowHigh::SetCameraDepth(std::optional<double> highDepth, std::optional<double> lowDepth) {
  if (highDepth && objCameraHigh) objCameraHigh->depth = *highDepth;
  if (lowDepth && objCameraLow) objCameraLow->depth = *lowDepth;
}

void PublicBaseLowHigh::HideActived() {
  Show(objLow.get(), false);
  Show(objHigh.get(), false);
}

void PublicBaseLowHigh::ShowActived_Low() {
  Show(objLow.get(), true);
}

void PublicBaseLowHigh::ShowActived_High() {
  Show(objHigh.get(), true);
}

void PublicBaseLowHigh::ResetFillAmount() {
  for (host::AnimationAssist* a : {assistHalf, assistMirrorHalf, assistLong}) {
    if (a) a->fillAmount = 0;
  }
  for (host::UITexture* t : {textureHalf, textureMirrorHalf, textureLong}) {
    if (t) t->fillAmount = 0;
  }
}

void PublicBaseLowHigh::Close() {
  GameLib::Print("释放 BaseLowHigh 数据");
  *this = PublicBaseLowHigh();
}

}  // namespace paddock
