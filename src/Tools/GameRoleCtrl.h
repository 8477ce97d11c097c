// The lobby driver's action and stand-by clips, outfits of figures and race drivers, and the
// eye and mouth texture-sheet animations of a figure's face.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Engine.h"
#include "host/Models.h"
#include "host/Value.h"

namespace paddock::GameRoleCtrl {

inline constexpr const char* kAnimTypeAction = "DongZuo";

// The lobby driver's animation component (first child of MainScene); with the flag it
// plays the stand-by clip first. Nothing without a lobby driver.
host::Animation* GetCurRoleAnimation(bool playStandby = false);
// The hub's action button: one action clip on the lobby driver.
void Click_Change_Animation(const std::string& clip);
// Plays a clip once; with finish, a real-time timer of the clip's length (0 when it is
// missing) calls onFinished with the parameter record.
void PlayAnimationOnce_Script(const std::string& clip, bool withFinish, host::GameObject* root = nullptr,
                              std::function<void(const host::Value&)> onFinished = {},
                              host::Value param = {});
// Parameter record {strId, strAnimType}.
void Callback_OnAnimFinished(const host::Value& param);
// The idle loop of random action clips (no screen starts it).
struct RandomPlayParams {
  host::ActorView* actorview = nullptr;
  int Sex = host::SexMale;
};
void RandomPlayRoleAnimation(const RandomPlayParams& param);
void RunEvent_PlayRoleAnim_Idle(const std::string& clip);
void ResetTheHallElement();

// Outfits.
std::string GetRoleClothModle_String(const std::vector<std::string>& parts, bool highModel);
// The own player's outfit saved under key + own player id, as its high-model text; nothing
// when none is saved.
std::optional<std::string> GetPalyerCurSaveinPC_Clothes(const std::string& key);
void SetRoleClothes(host::PlayerClothes_PDK* holder, int playerType, int64_t playerId, int sex);
void TryClothes_PDK(host::ActorView* figure, const std::string& clothesString, bool highModel);
void RestoreTry_PDK(host::ActorView* figure);
void ConfirmTry_PDK(host::ActorView* figure);

// Face sheets.
void InitEyeUVIcon(host::TextureUV_PDK* eye, host::GameObject* decoration, int rowId, double wait,
                   int defaultRowId = 0);
void InitNewEyeUVIcon(host::TextureUV_PDK* eye, host::GameObject* decoration, int rowId, double wait = 1,
                      bool flag = false, int defaultRowId = 0);
void InitNewMouthUVIcon(host::TextureUV_PDK* mouth, host::GameObject* decoration, int rowId, double wait = 1,
                        bool flag = true, int defaultRowId = 0);
void LoadEye(host::TextureUV_PDK* eye, int rowId, bool flag = true, int defaultRowId = 0);
void LoadMouth(host::TextureUV_PDK* mouth, int rowId, bool flag = true, int defaultRowId = 0);

// The five face and outfit host actions, with the rows and waits they choose ("female":
// the decoration's name holds "female"). A missing decoration is the component's parent.
void HostAction_SetRaceRoleClothes(host::PlayerClothes_PDK* holder, int playerType, int64_t playerId,
                                   int sex);
void HostAction_SetRoleEyeUVIcon(host::TextureUV_PDK* eye, host::GameObject* decoration = nullptr);
void HostAction_SetRoleMouthUVIcon(host::TextureUV_PDK* mouth, host::GameObject* decoration = nullptr);
void HostAction_SetRoleDefaultEyeUV(host::TextureUV_PDK* eye, int callPlayId);
void HostAction_SetRoleDefaultMouthUV(host::TextureUV_PDK* mouth, int callPlayId);

}  // namespace paddock::GameRoleCtrl
