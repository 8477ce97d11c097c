// State of the show-room car loop and the show-room clip names, including the driver
// action-clip lists the driver controls cycle through. One record per client.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Engine.h"
#include "host/Models.h"

namespace paddock {

struct GameAniModel {
  struct CarAniInfo {
    const char* PDK_bian = "PDK_bian";          // transform
    const char* PDK_huanyuan = "PDK_huanyuan";  // restore
    const char* PDK_idle = "PDK_idle";          // rest pose
    const char* PDK_stand = "PDK_stand";
  };
  CarAniInfo Data_CarAni_Info;
  static const std::vector<std::string>& Data_Ani_Info_female();  // 26 clips
  static const std::vector<std::string>& Data_Ani_Info_male();    // 29 clips
  // The action-clip list of a sex (male for SexMale, female otherwise).
  static const std::vector<std::string>& ClipsOfSex(int sex);

  host::GameObjectPtr CarTransform;                  // the car of the running loop
  host::CarView* CarView = nullptr;                  // its car view (lives as long as CarTransform)
  host::Animation* CurAimation = nullptr;            // its animation, when it has one
  bool isAcar = false;                               // the car transforms
  int64_t CarCountTime = -1;                         // key of the loop's pending timer
  std::vector<host::GameObjectPtr> table_EffectObj;  // jet holders of the current cycle

  // The driver on show in the lobby.
  struct RoleDataT {
    host::GameObjectPtr figureObject;  // the figure's root (holds its ActorView)
    host::ActorView* actorview() const;
    void Set(host::ActorView* figure);  // nothing forgets it
  } RoleData;
  struct RoleCountTimeT {
    int64_t Key_Role_Ani = -1;
  } RoleCountTime;
};

}  // namespace paddock
