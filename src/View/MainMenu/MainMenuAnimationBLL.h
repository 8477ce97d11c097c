// The hub's hall: four areas A to D on a ring that the lobby camera turns through, flies into
// an area's inner screen and back out, or jumps into from the mascot's shortcut menu; the
// hall arrows, the tap boxes, the mascot, the car and driver close-ups and the camera-end
// slots. Every move ends when its clip has played to its end; a move whose clip the hall
// camera lacks ends at once (with a log line), so no lock outlives it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/Engine.h"
#include "host/Lobby.h"
#include "host/Script.h"

namespace paddock {

class MainMenuModel;
class MainMenuBLL;

class MainMenuAnimationBLL {
 public:
  // The hub hands over its model and itself (for the shop entry, its camera and lifetime).
  void InitData(MainMenuModel* model, MainMenuBLL* hub);

  // Buttons (the hub dispatches them after its lock check).
  void CallDragEnd(host::EnumDirection direction);
  void Click_CameraTX(const std::string& name);
  void Click_BackTX();
  void Click_Bird();
  void Click_ShortCut(const host::ScriptFramework_Controller& entry);
  void ClickCarTX();
  void ClickRoleTX();

  // The turn hooks and the end of a move.
  void AinmationBegin(const std::string& state);
  void AinmationEnd(const std::string& area);

  void SetScreenArrow();
  void SetBoxActive(bool on);
  void SetBirdActive(bool on);
  void SetSelectSprite(const std::optional<std::string>& letter);
  // The arrow panel, the area's outer group shown (on) or every group hidden (off).
  void ShowHideActive(bool on, const std::string& area = "");

  // Plays the clip and, after its length, calls done(clip, data); false (nothing played,
  // nothing called) when the animation lacks the clip.
  using ClipDone = std::function<void(const std::string& clip, const host::Value& data)>;
  bool JudgePlayAnimation(host::Animation* animation, const std::string& clip, ClipDone done,
                          const host::Value& data = {});

  // The neighbour of an area in a turn's direction: LEFT goes A, B, C, D, A.
  static std::string Neighbour(const std::string& area, host::EnumDirection direction);

 private:
  void EnterInEnd(const std::string& name);
  void EnterOutEnd(const std::string& area);
  void ShowBars(bool on);
  void ShowCameras(bool on);
  bool Running() const;

  MainMenuModel* model_ = nullptr;
  MainMenuBLL* hub_ = nullptr;
};

}  // namespace paddock
