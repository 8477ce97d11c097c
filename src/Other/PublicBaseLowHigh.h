// The two-layer screen backdrop: a low layer (a back picture, tiled or framed
// by an oblique or mirrored oblique band, with an optional lines overlay) and a
// high layer (one of three animated arcs), each with its own camera. A full
// screen makes one in its start with New, keeps it in its model and calls Close
// in _Destroy; the layer objects go with the screen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Framework/GameValue.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Popups.h"
#include "host/Ui.h"

namespace paddock {

class PublicBaseLowHigh {
public:
  using Type = GameValue::BackFullType;

  static constexpr const char *kLowBundle = "View_BaseLowTexture";
  static constexpr const char *kHighBundle = "View_BaseHighTexture";
  static constexpr const char *kResKey = "BaseLowTextureBLL";
  static constexpr const char *kDefaultPicture = "bg_loading_1";
  static constexpr const char *kClipHalf = "UI_View_BaseHighTexture_01";
  static constexpr const char *kClipMirrorHalf = "UI_View_BaseHighTexture_02";
  static constexpr const char *kClipLong = "UI_View_BaseHighTexture_03";
  // The low layer prefab's two band clips.
  static constexpr const char *kClipOblique = "UI_View_BaseLowTexture_01";
  static constexpr const char *kClipMirrorOblique = "UI_View_BaseLowTexture_02";

  // Builds both layers under the screen's own object and applies the types. A
  // layer bundle that lacks its object is a packaging fault and stops with an
  // error message.
  static std::unique_ptr<PublicBaseLowHigh>
  New(host::GameObject *parent, std::optional<Type> low,
      std::optional<Type> high, std::optional<Type> view = std::nullopt,
      std::optional<std::string> picture = std::nullopt);

  // Shows one arc from an empty fill and restarts its clip; no type hides the
  // high layer; a type other than the three arcs changes nothing.
  void SetBaseHighType(std::optional<Type> high);
  // An absent depth keeps that camera's depth.
  void SetCameraDepth(std::optional<double> highDepth,
                      std::optional<double> lowDepth = std::nullopt);
  void HideActived();
  void ShowActived_Low();
  void ShowActived_High();
  // Empties the fill of the three arcs and of their pictures.
  void ResetFillAmount();
  // Drops every reference the backdrop holds.
  void Close();

  std::string resKey = kResKey;
  host::GameObjectPtr objLow, objHigh;
  host::ObjectCollector *collectorLow = nullptr;
  host::ObjectCollector *collectorHigh = nullptr;
  host::Camera *objCameraLow = nullptr;
  host::Camera *objCameraHigh = nullptr;
  host::UITexture *textureBack = nullptr;
  host::GameObject *objBack = nullptr;
  host::GameObject *objBackTiled = nullptr;
  host::GameObject *backOblique = nullptr;
  host::GameObject *backMirrorOblique = nullptr;
  host::Animation *animBackOblique = nullptr;
  host::Animation *animBackMirrorOblique = nullptr;
  host::GameObject *objPanelOblique = nullptr;
  host::GameObject *objLines = nullptr;
  host::GameObject *objHalf = nullptr;
  host::GameObject *objMirrorHalf = nullptr;
  host::GameObject *objLong = nullptr;
  host::Animation *animHalf = nullptr;
  host::Animation *animMirrorHalf = nullptr;
  host::Animation *animLong = nullptr;
  host::AnimationAssist *assistHalf = nullptr;
  host::AnimationAssist *assistMirrorHalf = nullptr;
  host::AnimationAssist *assistLong = nullptr;
  host::UITexture *textureHalf = nullptr;
  host::UITexture *textureMirrorHalf = nullptr;
  host::UITexture *textureLong = nullptr;

private:
  void InitBase(host::GameObject *parent, std::optional<Type> low,
                std::optional<Type> high, std::optional<Type> view,
                std::optional<std::string> picture);
  void SetBaseLowType(Type low, std::optional<Type> view,
                      const std::optional<std::string> &picture);
  void DrawBack(const std::optional<std::string> &picture);
  void ShowArc(host::GameObject *shown, host::AnimationAssist *shownAssist,
               host::Animation *clipPlayer, const char *clip,
               host::GameObject *hiddenA, host::AnimationAssist *assistA,
               host::GameObject *hiddenB, host::AnimationAssist *assistB);
};

} // namespace paddock
