// State of the lobby driver's controls and the driver constants. One record per client.
#pragma once

#include <string>

#include "host/GameObject.h"

namespace paddock {

struct GameRoleModel {
  bool isPlayAni = true;  // no action clip runs on the lobby driver
  int Ani_index = 1;      // one-based index of the next action clip in the sex's list

  struct RoleTransformT {
    host::GameObjectPtr MainScene;     // the lobby driver's figure; its first child animates
    host::GameObjectPtr OldMainScene;  // the lobby driver kept while another figure shows
  } RoleTransform;

  struct MoNiBaseClothesT {
    const char* Female =
        "PDK_female_ubody_1001*PDK_female_lbody_1001*PDK_female_shoes_1001*PDK_female_hair_1001*PDK_female_"
        "eye*"
        "PDK_female_Mouth*PDK_female_face_01";
    const char* Male =
        "PDK_male_ubody_1001*PDK_male_lbody_1001*PDK_male_shoes_1001*PDK_male_hair_1001*PDK_male_face_01";
  };
  MoNiBaseClothesT MoNiBaseClothes;

  struct MoNiAUV_eyeDataT {
    const char* blink = "0,1|1,1*0,0|1,0*0,1|1,1";
  };
  MoNiAUV_eyeDataT MoNiAUV_eyeData;
  struct MoNiAUV_mouthDataT {
    const char* Speak = "0,0*2,2*3,3*0,0";
  };
  MoNiAUV_mouthDataT MoNiAUV_mouthData;

  struct ABTextureKeyT {
    const char* MailBoxIconLeft = "MailBoxIconLeft";
    const char* SeasonIconLeft = "SeasonIconLeft";
    const char* UVIcon = "UVIcon";
  };
  ABTextureKeyT ABTexture_key;
};

}  // namespace paddock
