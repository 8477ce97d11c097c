// The garage's rooms: entering a room (which panels, buttons and 3D objects show, the top bar,
// the backdrop's high layer and, in two rooms, the camera's place, then the room's feature),
// the room's title and back sprite, and the back order down to the main room and out of the
// garage to the lobby.
#pragma once

#include <optional>

#include "host/Script.h"

namespace paddock {

class GarageBLL;
class GarageModel;

class GarageRooms {
 public:
  explicit GarageRooms(GarageBLL& bll) : bll_(bll) {}

  // Enters a room; none re-enters the current one. The control goes on only to room 13.
  void SetObjStateByRoomId(std::optional<int> roomId, host::ScriptFramework_Controller* controller = nullptr);
  // Title, letter spacing, small title, back sprite and black mask of the current room.
  void SetTitleName();
  // One step back, or out of the garage from the main room.
  void Click_BackMain();
  // The top bar's backing sprite, white with this alpha.
  static void TintTopBar(double alpha);

  static constexpr const char* kBackSprite = "g_fanhui_001";
  static constexpr const char* kBackSpriteMain = "g_fanhui_001_01";

 private:
  GarageModel& M();
  void EnterCheKu();
  void EnterShowRoom();
  void EnterGuaJianJian();
  void EnterPeiQiJian();
  void EnterHuanChe(host::ScriptFramework_Controller* controller);
  void EnterZhiZaoJian();
  void EnterZuZhuangJian_1();
  void EnterZhiZaoPeiJian();
  void EnterZhiZaoBuJian();
  void EnterBuJianBench();
  void EnterShengJiCheLiang();
  void EnterShengJiCheLiang2();
  void LeaveGarage();
  void LeaveShowRoom();
  void LeaveTurntable();
  // Shows the scene camera chosen at opening again (the pendant room hides one).
  void RestoreSceneCamera();

  GarageBLL& bll_;
};

}  // namespace paddock
