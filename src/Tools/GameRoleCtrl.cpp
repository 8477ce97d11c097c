/*
 * Plays action clips on the lobby driver, turns saved outfit text into what figures wear, and puts
 * texture sheets on eyes and mouths. Clip playback finds the driver under MainScene and uses a
 * timer of the clip's length to know when it ended. Outfit text is split into parts and rebuilt
 * for the wanted model detail. Face calls read a table row into a Sheet, which StartSheet loads
 * asynchronously before restarting the face animation. The HostAction_ functions choose rows and
 * waits and then use the same paths.
 */
#include "Tools/GameRoleCtrl.h"

#include "Data/PlayerPrefsKey.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/GameAniModel.h"
#include "Tools/GameRoleModel.h"
#include "Tools/TimeCounter.h"
#include "host/Memory.h"
#include "host/Race.h"
#include "host/ViewManager.h"

namespace paddock::GameRoleCtrl {

namespace {

GameRoleModel& R() {
  return Client::Current().Get<GameRoleModel>();
}
GameAniModel& A() {
  return Client::Current().Get<GameAniModel>();
}
const std::string& Standby() {
  return GameValue::Get().STANDBY_0;
}

// Null, destroyed and childless objects all answer null. The result is owned by its parent, so it
// should not be kept.
host::GameObject* FirstChild(host::GameObject* obj) {
  if (!obj || obj->destroyed() || obj->children().empty()) return nullptr;
  return obj->children().front().get();
}

host::ClothesConverter* Converter() {
  return Host().Find<host::ClothesConverter>();
}

// The host's converter does the splitting when there is one; otherwise "a*b" is cut at the star
// into a and b.
std::vector<std::string> PartsOf(const std::string& clothesString) {
  if (auto* c = Converter()) return c->_scriptGetCurClothArray_PDK(clothesString);
  return GameLib::Split(clothesString, "*");
}

// Looks for "female" because "male" is also contained in it. The match is case-sensitive, and a
// null object counts as not female.
bool IsFemale(host::GameObject* named) {
  return named && named->name().find("female") != std::string::npos;
}

host::GameObject* ParentOf(host::TextureUV_PDK* comp) {
  return comp && comp->gameObject ? comp->gameObject->parent() : nullptr;
}

// What a face sheet takes from its row.
struct Sheet {
  std::string path;
  std::string index;
  std::string width;
  std::string height;
  double speed = 0;
  int count = 0;
  // Used as the play flag by InitEyeUVIcon only; the other face functions take that flag from
  // their caller.
  bool type = false;
};

// Loads the sheet texture, puts it on the face object and restarts the component's sheet.
void StartSheet(bool eye, host::TextureUV_PDK* comp, const Sheet& sheet, double wait, bool flag,
                int defaultRowId) {
  if (!comp || !comp->gameObject) return;
  // The load may finish after the figure is gone. A weak pointer neither keeps the object alive
  // nor leaves the callback with a dangling component pointer.
  std::weak_ptr<host::GameObject> weak = comp->gameObject->self();
  std::string path = sheet.path;
  Host().Get<host::Manager_Memory>().LoadAssetsAsync(
      path,
      [=](host::AssetBundlePtr bundle, const host::Value&) {
        HostEdge("GameRoleCtrl.UVIcon", [&] {
          auto obj = weak.lock();
          if (!obj || obj->destroyed()) return;
          // The component is fetched again from the object, since the one passed in may have been
          // removed during the load.
          auto* face = obj->GetComponent<host::TextureUV_PDK>();
          if (!face) return;
          // Take the texture and let the bundle go at once; the texture stays usable.
          host::TexturePtr texture;
          if (bundle) {
            auto& memory = Host().Get<host::Manager_Memory>();
            memory.SetSafeRelease(path, true);
            // The main asset has to be read between this load and the release below; the texture
            // pointer taken in between is what remains.
            GameLib::LoadAssetbundle(path);
            if (auto asset = Host().Get<host::Manager_BLL>().GetBundleMainAsset(path)) {
              if (auto* holder = asset->GetComponent<host::AssetHolder>()) texture = holder->texture;
            }
            GameLib::ReleaseAssetbundle(path, false);
          }
          // A missing bundle, asset, holder or texture all end here, before anything is stopped,
          // so the face goes on with its present sheet.
          if (!texture) {
            GameLib::Print_Force("GameRoleCtrl: face sheet texture missing " + path);
            return;
          }
          if (auto* r = obj->GetComponent<host::Renderer>()) {
            // The eye texture goes on every material of the renderer, the mouth texture only on
            // the single one material() returns.
            if (eye) {
              for (auto& m : r->materials()) {
                if (m) m->mainTexture = texture;
              }
            } else if (auto m = r->material()) {
              m->mainTexture = texture;
            }
          }
          // The running animation is stopped before the new sheet's values are set, and started
          // only after them. This happens even when the object has no renderer.
          if (eye) {
            face->_scriptRefreshInitData();
            face->StopPlayAni_UV();
            face->_scriptPlayCurUVAnimation_Eye_init(sheet.width, sheet.height, sheet.index, sheet.speed,
                                                     wait, defaultRowId, flag, sheet.count);
            face->StartPlayCurUVAnimation_Eye();
          } else {
            // Same order as for the eye with the mouth's own calls; only StopPlayAni_UV is common
            // to both.
            face->_scriptRefreshInitMouthData();
            face->StopPlayAni_UV();
            face->_scriptPlayCurUVAnimation_Mouth_init(sheet.width, sheet.height, sheet.index, sheet.speed,
                                                       wait, defaultRowId, flag, sheet.count);
            face->StartPlayCurUVANimation_Mouth();
          }
        });
      },
      {}, "");
}

// An unknown row gives nullopt, and the callers then load nothing and leave the face unchanged.
std::optional<Sheet> EyeSheet(int rowId) {
  const pb::role_uvani_info* row = Tables::Get().Data_role_uvani_info.Find(rowId);
  if (!row) {
    GameLib::Print("GameRoleCtrl: no eye sheet row " + std::to_string(rowId));
    return std::nullopt;
  }
  GameLib::Print("GameRoleCtrl: eye sheet " + std::to_string(rowId) + " type " +
                 std::to_string(row->itype()));
  // Filled by position, so the order must follow Sheet's fields. The eye row already holds its
  // width as text; only the height is converted.
  return Sheet{row->spath(),
               row->seyeindex(),
               row->suvwidth(),
               std::to_string(row->suvhigh()),
               static_cast<double>(row->speed()),
               row->icishu(),
               row->btype()};
}

std::optional<Sheet> MouthSheet(int rowId) {
  const pb::role_uvani_mouth_info* row = Tables::Get().Data_role_uvani_mouth_info.Find(rowId);
  if (!row) {
    GameLib::Print("GameRoleCtrl: no mouth sheet row " + std::to_string(rowId));
    return std::nullopt;
  }
  GameLib::Print("GameRoleCtrl: mouth sheet " + std::to_string(rowId) + " type " +
                 std::to_string(row->itype()));
  // Mouth rows hold the width as a number, so here both measures are converted.
  return Sheet{row->spath(),
               row->smouthindex(),
               std::to_string(row->suvwidth()),
               std::to_string(row->suvhigh()),
               static_cast<double>(row->speed()),
               row->icishu(),
               row->btype()};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Clips of the lobby driver

host::Animation* GetCurRoleAnimation(bool playStandby) {
  host::GameObject* child = FirstChild(R().RoleTransform.MainScene.get());
  auto* anim = child ? child->GetComponent<host::Animation>() : nullptr;
  if (anim && playStandby) anim->Play(Standby());
  return anim;
}

// isPlayAni stays false until Callback_OnAnimFinished sets it again at the end of the clip. The
// record tells that callback which clip to return to.
void Click_Change_Animation(const std::string& clip) {
  R().isPlayAni = false;
  // Counts up without wrapping here; ResetTheHallElement puts it back to 1.
  R().Ani_index += 1;
  PlayAnimationOnce_Script(clip, true, nullptr, Callback_OnAnimFinished,
                           host::Value(host::Record{{"strId", Standby()}, {"strAnimType", kAnimTypeAction}}));
}

void PlayAnimationOnce_Script(const std::string& clip, bool withFinish, host::GameObject* root,
                              std::function<void(const host::Value&)> onFinished, host::Value param) {
  // Only a message: the function goes on, because root may bring an animation of its own.
  if (!A().RoleData.actorview()) GameLib::Print("GameRoleCtrl.PlayAnimationOnce_Script() no lobby driver");
  host::Animation* anim = nullptr;
  // The first child of root is tried first; without an animation there, the lobby driver is used.
  if (host::GameObject* child = FirstChild(root)) anim = child->GetComponent<host::Animation>();
  if (!anim) anim = GetCurRoleAnimation(false);
  // Staying at 0 for a missing clip still lets the finish timer run, so a caller waiting for
  // onFinished, such as Click_Change_Animation, is not left waiting.
  double duration = 0;
  if (anim) {
    anim->Stop(Standby());
    if (const host::AnimationClip* c = anim->GetClip(clip)) {
      duration = c->length;
      anim->Play(clip);
    } else {
      GameLib::Print("GameRoleCtrl.PlayAnimationOnce_Script() no clip " + clip);
    }
  } else {
    GameLib::Print("GameRoleCtrl.PlayAnimationOnce_Script() no animation for " + clip);
  }
  if (!withFinish) return;
  // RandomPlayRoleAnimation stores its 8-second timer in the same field, so it holds the key of
  // whichever timer was added last.
  A().RoleCountTime.Key_Role_Ani = TimeCounter::Add(
      duration,
      [onFinished, param](const host::ValueList&) {
        if (onFinished) onFinished(param);
      },
      param, true, 1);
}

void Callback_OnAnimFinished(const host::Value& param) {
  // Only the action type puts the driver back on a clip, with the stand-by clip as fallback for
  // strId. Other types just set the flag.
  if (param["strAnimType"].asString() == kAnimTypeAction) {
    if (host::Animation* anim = GetCurRoleAnimation(false)) anim->Play(param["strId"].asString(Standby()));
  }
  R().isPlayAni = true;
}

// One round is the stand-by clip for 8 seconds, then a random clip, whose finish callback calls
// this function again. A 2-second clip thus gives a round of 10 seconds.
void RandomPlayRoleAnimation(const RandomPlayParams& param) {
  GetCurRoleAnimation(true);
  A().RoleCountTime.Key_Role_Ani = TimeCounter::Add(
      8,
      [param](const host::ValueList&) {
        const auto& clips = GameAniModel::ClipsOfSex(param.Sex);
        // Limits the pick to the front of the list, and the list size caps it further. Picks count
        // from 1: for a male driver min(16, 29) = 16, and pick 16 reads clips[15].
        int64_t last = param.Sex == host::SexMale ? 16 : 12;
        int64_t pick = GameLib::RandomInRange(1, std::min<int64_t>(last, clips.size()));
        PlayAnimationOnce_Script(clips[pick - 1], true, nullptr,
                                 [param](const host::Value&) { RandomPlayRoleAnimation(param); });
      },
      host::Value(host::Record{}), true, 1);
}

// Without finish no timer is added, so isPlayAni and the stored key keep their values and no
// callback returns the driver to stand-by.
void RunEvent_PlayRoleAnim_Idle(const std::string& clip) {
  PlayAnimationOnce_Script(clip, false);
}

// Lets go of both scene pointers, after which GetCurRoleAnimation finds no driver until MainScene
// is set again. Timers already running are not removed.
void ResetTheHallElement() {
  R().RoleTransform.MainScene.reset();
  R().RoleTransform.OldMainScene.reset();
  R().isPlayAni = true;
  R().Ani_index = 1;
}

// ---------------------------------------------------------------------------------------
// Outfits

std::string GetRoleClothModle_String(const std::vector<std::string>& parts, bool highModel) {
  // highModel counts only with a converter. The fallback just joins the non-empty parts: "a", ""
  // and "b" become "a*b".
  if (auto* c = Converter()) return c->_scriptGetCurCloth_ishighModel_PDK(parts, highModel);
  std::string out;
  for (auto& p : parts) {
    if (!p.empty()) out += (out.empty() ? "" : "*") + p;
  }
  return out;
}

std::optional<std::string> GetPalyerCurSaveinPC_Clothes(const std::string& key) {
  std::string saved = GameLib::PlayerPrefs_GetString(PlayerPrefsKey::GetKeyWithPlayerID(key), "");
  // An empty saved text and a missing key look the same here, because the default is empty as
  // well.
  if (saved.empty()) return std::nullopt;
  return GetRoleClothModle_String(PartsOf(saved), true);
}

void SetRoleClothes(host::PlayerClothes_PDK* holder, int, int64_t playerId, int) {
  // Only the own player's holder is dressed from this device's saved outfit; for any other player
  // it is left as it was. The unnamed arguments play no part.
  if (!holder || playerId != OwnPlayerId()) return;
  std::string saved = GameLib::PlayerPrefs_GetString(
      std::string(PlayerPrefsKey::Key_Role_Clothes) + std::to_string(playerId), "");
  if (saved.empty()) return;
  holder->_playerClothes = GetRoleClothModle_String(PartsOf(saved), true);
}

void TryClothes_PDK(host::ActorView* figure, const std::string& clothesString, bool highModel) {
  if (!figure) return;
  std::string text = GetRoleClothModle_String(PartsOf(clothesString), highModel);
  // The callback holds its own copy of the text, so it does not depend on this call still running.
  figure->TryClothes_PDK(text, highModel,
                         [text] { GameLib::Print("GameRoleCtrl.TryClothes_PDK() worn " + text); });
}

void RestoreTry_PDK(host::ActorView* figure) {
  if (figure) figure->RestoreTry_PDK();
}

void ConfirmTry_PDK(host::ActorView* figure) {
  if (figure) figure->ConfirmTry();
}

// ---------------------------------------------------------------------------------------
// Face sheets

void InitEyeUVIcon(host::TextureUV_PDK* eye, host::GameObject*, int rowId, double wait, int defaultRowId) {
  // The play flag comes from the table row here, whereas InitNewEyeUVIcon uses the caller's flag
  // for the same row.
  if (auto sheet = EyeSheet(rowId)) StartSheet(true, eye, *sheet, wait, sheet->type, defaultRowId);
}

void InitNewEyeUVIcon(host::TextureUV_PDK* eye, host::GameObject*, int rowId, double wait, bool flag,
                      int defaultRowId) {
  if (auto sheet = EyeSheet(rowId)) StartSheet(true, eye, *sheet, wait, flag, defaultRowId);
}

void InitNewMouthUVIcon(host::TextureUV_PDK* mouth, host::GameObject*, int rowId, double wait, bool flag,
                        int defaultRowId) {
  if (auto sheet = MouthSheet(rowId)) StartSheet(false, mouth, *sheet, wait, flag, defaultRowId);
}

void LoadEye(host::TextureUV_PDK* eye, int rowId, bool flag, int defaultRowId) {
  // The wait comes from GameValue instead of the default of 1 that InitNewEyeUVIcon would apply.
  InitNewEyeUVIcon(eye, ParentOf(eye), rowId, GameValue::Get().UVParams.iWaitTime, flag, defaultRowId);
}

void LoadMouth(host::TextureUV_PDK* mouth, int rowId, bool flag, int defaultRowId) {
  InitNewMouthUVIcon(mouth, ParentOf(mouth), rowId, GameValue::Get().UVParams.iWaitTime, flag, defaultRowId);
}

// ---------------------------------------------------------------------------------------
// Host actions

void HostAction_SetRaceRoleClothes(host::PlayerClothes_PDK* holder, int playerType, int64_t playerId,
                                   int sex) {
  SetRoleClothes(holder, playerType, playerId, sex);
}

void HostAction_SetRoleEyeUVIcon(host::TextureUV_PDK* eye, host::GameObject* decoration) {
  // The decoration matters only for its name, which decides the row and wait; the sheet itself
  // goes on the eye's own object.
  if (!decoration) decoration = ParentOf(eye);
  if (IsFemale(decoration)) {
    InitEyeUVIcon(eye, decoration, 10011, 3);
  } else {
    InitEyeUVIcon(eye, decoration, 20013, 4);
  }
}

void HostAction_SetRoleMouthUVIcon(host::TextureUV_PDK* mouth, host::GameObject* decoration) {
  if (!decoration) decoration = ParentOf(mouth);
  // Wait and flag are left to the defaults, 1 and true, for either sex.
  InitNewMouthUVIcon(mouth, decoration, IsFemale(decoration) ? 10010 : 20010);
}

void HostAction_SetRoleDefaultEyeUV(host::TextureUV_PDK* eye, int callPlayId) {
  host::GameObject* parent = ParentOf(eye);
  if (IsFemale(parent)) {
    // A non-zero callPlayId replaces the row but not the wait: id 10015 under a "female" parent
    // plays row 10015 with wait 5, under another parent with wait 4.
    InitNewEyeUVIcon(eye, parent, callPlayId != 0 ? callPlayId : 10011, 5, true);
  } else {
    InitNewEyeUVIcon(eye, parent, callPlayId != 0 ? callPlayId : 20013, 4, true);
  }
}

void HostAction_SetRoleDefaultMouthUV(host::TextureUV_PDK* mouth, int callPlayId) {
  host::GameObject* parent = ParentOf(mouth);
  // The id is looked up among the mouth rows, not the eye rows. With 0 the parent's name decides
  // between 10010 and 20010.
  int row = callPlayId != 0 ? callPlayId : (IsFemale(parent) ? 10010 : 20010);
  InitNewMouthUVIcon(mouth, parent, row);
}

}  // namespace paddock::GameRoleCtrl
