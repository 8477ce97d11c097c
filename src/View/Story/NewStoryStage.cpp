// The story stage: story roots (prefabs carrying the stage's cameras, lights and anchors), the
// story's characters built on anchors of a root, and their portrait cameras.
//
// Models arrive later, from the host's figure builder. A figure that arrives after the story
// screen closed, or for an NPC whose anchor went with a scene change, is destroyed: nothing
// of a closed stage is touched again.
#include <string>
#include <utility>

#include "Data/ABPath.h"
#include "Data/GameData.h"
#include "Data/TableHelpers.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Tools/GameRoleCtrl.h"
#include "Tools/RoleGenerateTools.h"
#include "View/Story/NewStoryBLL.h"
#include "View/Story/NewStoryRows.h"
#include "host/Engine.h"
#include "host/Story.h"
#include "host/Tools.h"

namespace paddock {

namespace {

// An NPC code with this text takes the role loader and has no row in the NPC table.
constexpr const char* kMainRole = "MainRole";
// Where SetMainStoryRoot parks the roots that are not main; the main one goes back to the origin.
constexpr host::Vector3 kAsidePosition{0, 500, 0};
constexpr double kDimmedLight = 0.33;
constexpr const char* kDimmedLights[] = {"Light_Story_PlayerModel", "Light_Story_Car", "Light_Story_Car2"};
// Index 0 is left and 1 is right, the same order as kLiHuiMissing and the camera arrays of the NPC
// record.
constexpr const char* kLiHuiRoots[2] = {"LiHuiCameraRoot_Left", "LiHuiCameraRoot_Right"};
constexpr const char* kLiHuiMissing[2] = {
    "NewStoryBLL.RunAction_LoadLiHuiCamera() Can not find left liHui camera parent!~ ",
    "NewStoryBLL.RunAction_LoadLiHuiCamera() Can not find right liHui camera parent!~ "};
constexpr const char* kNoLiHuiCamera =
    "NewStoryBLL.RunAction_ShowHideLiHuiCamera() This npc is not contains LiHui camera!~ ";

// Destroys the built model if there is one, else the view's own object. A null figure is accepted,
// so callers pass on whatever the builder delivered.
void DestroyFigure(host::ActorView* figure) {
  if (!figure) return;
  host::GameObject* root = figure->actorGenerate.BaseObjectInstance ? figure->actorGenerate.BaseObjectInstance
                                                                    : figure->gameObject;
  if (root) root->Destroy();
}

host::Animation* AnimationOf(host::GameObject* obj) {
  return obj ? obj->GetComponent<host::Animation>() : nullptr;
}

// Face codes are table texts: one that is not a whole number loads nothing.
std::optional<int> FaceCode(const std::string& text) {
  // The range is checked before narrowing: 3000000000 fits int64_t but not int, and is dropped
  // rather than turned into some other code.
  std::optional<int64_t> code = TableHelpers::ParseInt(text);
  if (!code || *code < INT32_MIN || *code > INT32_MAX) return std::nullopt;
  return static_cast<int>(*code);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared stage routines

double NewStoryBLL::NumberOf(const std::string& text, const std::string& action) const {
  // StopRow has to leave this function, since the value is dereferenced right after it. Unlike
  // StoryRows::Number, a text that does not parse stops the row instead of reading 0.
  std::optional<double> v = TableHelpers::ParseDecimal(text);
  if (!v) StopRow(action + " Not a number >> \"" + text + "\"");
  return *v;
}

host::Vector3 NewStoryBLL::VectorOf(const std::string& x, const std::string& y, const std::string& z,
                                    const std::string& action) const {
  // Braces evaluate from left to right, so of several bad components x is reported before y, and y
  // before z.
  return {NumberOf(x, action), NumberOf(y, action), NumberOf(z, action)};
}

// Finds a record whose anchor is still on stage; an unknown id and an anchor gone with its scene
// stop the row with the same text. The model may still be loading: rows that touch it need
// BuiltNpcOf or their own check.
StoryNpcRecord& NewStoryBLL::NpcOf(const std::string& npcId, const std::string& missingText) {
  auto it = model->table_npc.find(npcId);
  if (it == model->table_npc.end() || !it->second.isOnStage()) StopRow(missingText + npcId);
  return it->second;
}

StoryNpcRecord& NewStoryBLL::BuiltNpcOf(const std::string& npcId, const std::string& missingText,
                                        const std::string& loadingText) {
  StoryNpcRecord& npc = NpcOf(npcId, missingText);
  // isLoadOver stays true once set, so the model is also tested for having been destroyed since.
  if (!npc.isLoadOver || !npc.objSelf || npc.objSelf->destroyed()) StopRow(loadingText + npcId);
  return npc;
}

namespace {
// Every NPC's anchor to its shown flag (anchors gone with a scene are left alone).
void ShowNpcAnchors(std::map<std::string, StoryNpcRecord>& npcs) {
  // Visibility is set on the anchor, not on the model, so it can be switched while the model is
  // still loading.
  for (auto& [id, npc] : npcs)
    if (npc.isOnStage()) npc.objRoot->SetActive(npc.isShow);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Story roots

StoryRootRecord& NewStoryBLL::GetStoryRoot(const std::string& prefabName) {
  // The returned reference points into a std::map, so adding other roots later does not invalidate
  // it.
  auto it = model->table_storyRootGroup.find(prefabName);
  if (it == model->table_storyRootGroup.end() || !it->second.isOnStage())
    StopRow("NewStoryBLL.GetStoryRoot() Can not get storyRoot!~ " + prefabName);
  return it->second;
}

// Null both before any root was made main and after its object has gone. The main root is kept by
// name and looked up on each call, so a root loaded again under that name is found without further
// work.
StoryRootRecord* NewStoryBLL::MainStoryRoot() {
  auto& m = *model;
  if (m.table_storyRoot_main.empty()) return nullptr;
  auto it = m.table_storyRootGroup.find(m.table_storyRoot_main);
  return it != m.table_storyRootGroup.end() && it->second.isOnStage() ? &it->second : nullptr;
}

// Loads a prefab under the scene root and files it by prefab name. The object is checked before
// the table changes, so a failed load leaves an earlier root of that name as it was.
void NewStoryBLL::RunAction_LoadStoryRoot() {
  const pb::story_info& row = Row();
  const std::string& name = row.stractionparam1();
  const std::string path = std::string(ABPath::Path_StoryStartPath) + name;
  GameLib::LoadAssetbundle(path);
  AddLoadAssetbundle(path);
  host::GameObjectPtr obj =
      GameLib::CreateObjectFromBundle(path, true, "", name, &Host().Get<host::Engine>().SceneRoot());
  if (!obj) StopRow("NewStoryBLL.RunAction_LoadStoryRoot() Can not load storyRoot!~ " + name);
  const bool isMain = StoryRows::Flag(row.stractionparam2());
  StoryRootRecord root;
  root.objStoryRoot = obj;
  root.strPrefabName = name;
  // The collector's order is fixed: camera root, character root, light root, high camera, low
  // camera, car root. A prefab listing them differently would have the wrong parts switched.
  // Without a collector the root is still filed, with these parts left unset.
  if (auto* list = obj->GetComponent<host::ObjectCollector>()) {
    root.objCameraRoot = list->At(0);
    root.animCamera = AnimationOf(root.objCameraRoot);
    root.objCharacterRoot = list->At(1);
    root.animCharacter = AnimationOf(root.objCharacterRoot);
    root.objLightRoot = list->At(2);
    root.objCameraHigh = list->At(3);
    root.objCameraLow = list->At(4);
    root.objCarRoot = list->At(5);
    root.animCar = AnimationOf(root.objCarRoot);
    DestroySomeRaceObject();
    // A root that is not main keeps its cameras off until it is made main.
    GameLib::SetGameObjectActive(root.objCameraRoot, isMain);
  }
  auto& roots = model->table_storyRootGroup;
  auto known = roots.find(name);
  if (known != roots.end()) {
    // The first object stays in the scene: it is hidden with the others at the end.
    model->table_storyRootReplaced.push_back(known->second.objStoryRoot);
    // The record is replaced in place, so later look-ups by this name, MainStoryRoot's included,
    // reach the new object.
    known->second = std::move(root);
  } else {
    known = roots.emplace(name, std::move(root)).first;
  }
  // The stored record is passed, not the local one: the local was moved from, and SetMainStoryRoot
  // tells the main root from the others by address.
  if (isMain) SetMainStoryRoot(known->second);
}

// Makes one root the visible one. The others lose their cameras and lights and are moved aside,
// but their root objects stay active. The argument must be an element of table_storyRootGroup,
// because the loop skips it by address; a copy would get its own original parked.
void NewStoryBLL::SetMainStoryRoot(StoryRootRecord& main) {
  auto& m = *model;
  for (auto& [name, root] : m.table_storyRootGroup) {
    if (&root == &main || !root.isOnStage()) continue;
    GameLib::SetGameObjectActive(root.objCameraRoot, false);
    root.objStoryRoot->localPosition = kAsidePosition;
    GameLib::SetGameObjectActive(root.objLightRoot, false);
  }
  m.table_storyRoot_main = main.strPrefabName;
  GameLib::SetGameObjectActive(main.objCameraRoot, true);
  GameLib::SetGameObjectActive(main.objLightRoot, true);
  const bool bloom = Host().Get<host::GlobalConfig>().DaTingCameraBloom;
  // Exactly one of the two cameras is on: high with bloom, low without. The setting is read at
  // each switch, so a change to it shows when a root is next made main.
  GameLib::SetGameObjectActive(main.objCameraHigh, bloom);
  GameLib::SetGameObjectActive(main.objCameraLow, !bloom);
  // Looks at direct children of the light root only. The intensity is set to a fixed value, not
  // multiplied, so making the same root main twice does not darken it further.
  if (!bloom && main.objLightRoot) {
    for (const auto& child : main.objLightRoot->children()) {
      auto* light = child->GetComponent<host::Light>();
      if (!light) continue;
      for (const char* dimmed : kDimmedLights)
        if (child->name() == dimmed) light->intensity = kDimmedLight;
    }
  }
  // Brings back a root that was parked at height 500 while another one was main.
  main.objStoryRoot->localPosition = {};
}

void NewStoryBLL::RunAction_SetMainStoryRoot() {
  const std::string& name = Row().stractionparam1();
  GameLib::Print("NewStoryBLL.RunAction_SetMainStoryRoot() strMainRoot: " + name);
  // Only switches between roots already loaded. The look-up is done here rather than through
  // GetStoryRoot so that the stop text names this action.
  auto it = model->table_storyRootGroup.find(name);
  if (it == model->table_storyRootGroup.end() || !it->second.isOnStage())
    StopRow("NewStoryBLL.RunAction_SetMainStoryRoot() StoryRoot is not loaded!~" + name);
  SetMainStoryRoot(it->second);
}

// ---------------------------------------------------------------------------------------------
// NPCs

void NewStoryBLL::RunAction_CreateNpc() {
  // Handles two cases: a known id only has its flags updated, while a new id gets its record at
  // once and its model later, through OnNpcBuilt.
  const pb::story_info& row = Row();
  const std::string& id = row.stractionparam1();
  const std::string& code = row.stractionparam2();
  // Empty counts as shown here; only a text reading 0 hides.
  const bool shown = row.stractionparams().empty() || StoryRows::Flag(row.stractionparams());
  const bool autoRun = row.iautorun() != 0;
  // Root and anchor are resolved before the table is touched, for known ids too, so a row naming a
  // bad anchor changes nothing.
  StoryRootRecord& root = GetStoryRoot(row.stractionparam3());
  host::GameObject* anchor =
      root.objCharacterRoot ? root.objCharacterRoot->FindChild(row.stractionparam4()) : nullptr;
  if (!anchor)
    StopRow("NewStoryBLL.RunAction_CreateNpc() Can not find npc parent!~ " + row.stractionparam4());
  auto& npcs = model->table_npc;
  auto known = npcs.find(id);
  // A known NPC keeps its model and its anchor, whatever code and place this row names; moving it
  // is the work of RunAction_SetNpcParent.
  if (known != npcs.end()) {
    if (!known->second.isOnStage())
      StopRow("NewStoryBLL.RunAction_CreateNpc() Npc is gone with its scene >> " + id);
    known->second.isShow = shown;
    known->second.isAutoRun = autoRun;
    if (shown) PlayAnim_Npc_Idle(id);
    return;
  }
  StoryNpcRecord npc;
  npc.objRoot = anchor->self();
  std::string outfit;
  // The main role skips this and leaves isSetDefaultFace false, so OnNpcBuilt picks its face by
  // sex once the figure is there.
  if (code != kMainRole) {
    const pb::story_npc_info* data = Tables::Get().Data_story_npc_info.Find(code);
    if (!data) StopRow("NewStoryBLL.RunAction_CreateNpc() Can not get npc data >> " + code);
    npc.strDefaultEye = data->strdefaulteye();
    npc.strDefaultMouth = data->strdefaultmouth();
    npc.isSetDefaultFace = true;
    auto& clothes = Host().Get<host::ClothesConverter>();
    outfit = clothes._scriptGetCurCloth_ishighModel_PDK(clothes._scriptGetCurClothArray_PDK(data->strcloth()),
                                                        true);
  }
  npc.isShow = shown;
  npc.isAutoRun = autoRun;
  // The record must be in the table before the load starts. OnNpcBuilt destroys a figure without a
  // record, and rows that run in the meantime park their requests on it.
  npcs.emplace(id, std::move(npc));
  // Bound by hand, not with Bind: a figure that arrives too late is destroyed, not left in the scene.
  auto built = [this, token = life(), id](host::ActorView* figure, const host::Value&) {
    // The token is tested first: StageOpen reads this object, which may be gone when the figure
    // arrives.
    if (!token.lock() || !StageOpen()) {
      DestroyFigure(figure);
      return;
    }
    HostEdge("NewStoryBLL.OnFinished_CreateNpc", [&] { OnNpcBuilt(id, figure); });
  };
  host::Value userData(host::Record{{"strNpcId", id}});
  if (code == kMainRole) {
    RoleGenerateTools::LoadRoleOnly(std::move(built), std::move(userData));
  } else {
    Host().Get<host::ResourcesManager>().Character_PDK(outfit, true, std::move(built), std::move(userData),
                                                       false);
  }
}

// Completes an NPC when its model arrives: fills the record, hangs the model under the anchor,
// sets layer, shadow and face, then serves the requests parked during loading. The parked work
// comes last because it uses the animation player and the other fields filled here.
void NewStoryBLL::OnNpcBuilt(const std::string& npcId, host::ActorView* figure) {
  auto& npcs = model->table_npc;
  auto it = npcs.find(npcId);
  if (it == npcs.end() || !it->second.isOnStage()) {
    DestroyFigure(figure);
    return;
  }
  // The record stays in the table with isLoadOver false, so rows that need the model stop, while
  // the NPC itself still counts as created.
  if (!figure || !figure->actorGenerate.BaseObjectInstance) {
    GameLib::PrintRed("NewStoryBLL.OnFinished_CreateNpc() Npc model failed to build >> " + npcId,
                      GameLib::Shown::Always);
    return;
  }
  StoryNpcRecord& npc = it->second;
  host::GameObject* self = figure->actorGenerate.BaseObjectInstance;
  npc.objSelf = self->self();
  npc.script_actorView = figure;
  npc.script_actorGenerate = &figure->actorGenerate;
  // Must be set before ChangeNpcLayer, which goes through BuiltNpcOf and would otherwise stop with
  // "not loaded".
  npc.isLoadOver = true;
  self->setName("Npc_" + npcId);
  GameFunction::ResetTransform(*self, npc.objRoot.get());
  ChangeNpcLayer(npcId);
  npc.script_AnimationPlayer = figure->GetAnimationPlayer_Script();
  npc.trans_self = self;
  GameLib::CreateObjectFromBundle(std::string(ABPath::Path_Story_PlayerShadow), true, "", "player_shadows",
                                  self);
  // True for the main role only: table NPCs got the flag in RunAction_CreateNpc, even when their
  // face texts are empty. The sex is known only now, from the figure.
  if (!npc.isSetDefaultFace) {
    auto [eye, mouth] = GameFunction::GetRoleDefaultFaceId(figure->attrSex);
    npc.strDefaultEye = std::to_string(eye);
    npc.strDefaultMouth = std::to_string(mouth);
    npc.isSetDefaultFace = true;
  }
  // Eye and mouth are independent. An empty or unreadable text skips that part alone and does not
  // stop the rest of the setup.
  if (!npc.strDefaultEye.empty()) {
    if (std::optional<int> eye = FaceCode(npc.strDefaultEye))
      GameRoleCtrl::LoadEye(figure->actorGenerate.textureUV_PDK_eye, *eye);
  }
  if (!npc.strDefaultMouth.empty()) {
    if (std::optional<int> mouth = FaceCode(npc.strDefaultMouth))
      GameRoleCtrl::LoadMouth(figure->actorGenerate.textureUV_PDK_Mouth, *mouth);
  }
  ShowNpcAnchors(npcs);
  if (npc.isShow) PlayAnim_Npc_Idle(npcId);
  // What was asked meanwhile, in this order; each fault stops only its own request. The
  // record is looked up again: a request may end the stage.
  const bool autoRun = npc.isAutoRun;
  auto pending = [&]() -> StoryNpcRecord* {
    auto again = npcs.find(npcId);
    return StageOpen() && again != npcs.end() && again->second.isOnStage() ? &again->second : nullptr;
  };
  // The exchange empties the slot before the request runs, so a request that fails, or that leads
  // back here, is not served twice.
  if (auto clip = std::exchange(npc.table_playAnimParams, std::nullopt))
    HostEdge("NewStoryBLL.RunAnimDelay_Npc", [&] { RunNpcClip(*clip); });
  if (StoryNpcRecord* n = pending()) {
    if (auto head = std::exchange(n->table_userData_headSymbol, std::nullopt))
      HostEdge("NewStoryBLL.loadHeadSymbol", [&] { LoadHeadSymbolNow(*n, *head); });
  }
  if (StoryNpcRecord* n = pending()) {
    if (auto item = std::exchange(n->table_params_loadNpcItem, std::nullopt))
      HostEdge("NewStoryBLL.loadNpcItem", [&] { LoadNpcItemNow(*n, *item); });
  }
  if (StoryNpcRecord* n = pending()) {
    // This tests whether a request was made, not what it says, so a parked request to close is
    // applied as well.
    if (n->isOpenHairSprint) HostEdge("NewStoryBLL.openCloseHairSprint", [&] { n->ApplyHairSprint(); });
    n->isOpenHairSprint.reset();
  }
  // The story resumes only after the parked requests were served, and not if one of them closed
  // the stage.
  if (autoRun && StageOpen()) RunStory();
}

// Returns quietly when the NPC is gone, has no idle clip or has no model yet, so callers need no
// checks; OnNpcBuilt calls it again once the player exists. No end callback is given, so an idle
// clip never moves the story on.
void NewStoryBLL::PlayAnim_Npc_Idle(const std::string& npcId) {
  auto it = model->table_npc.find(npcId);
  if (it == model->table_npc.end() || !it->second.isOnStage()) return;
  StoryNpcRecord& npc = it->second;
  if (npc.strAnimName_Idle.empty() || !npc.script_AnimationPlayer) return;
  PlayRoleAnim(npc.strAnimName_Idle, npc.script_AnimationPlayer, nullptr, {}, false);
}

void NewStoryBLL::RunAction_SetPosition_Npc() {
  const pb::story_info& row = Row();
  StoryNpcRecord& npc =
      NpcOf(row.stractionparam1(), "NewStoryBLL.RunAction_SetPosition_Npc() Npc is not created >> ");
  // The anchor is moved, not the model, so this works while the model loads; the model later takes
  // its place under the anchor. The numbers are read first, so a bad one leaves the position as it
  // was.
  npc.objRoot->localPosition = VectorOf(row.stractionparam2(), row.stractionparam3(), row.stractionparam4(),
                                        "NewStoryBLL.RunAction_SetPosition_Npc()");
}

void NewStoryBLL::RunAction_SetRotation_Npc() {
  const pb::story_info& row = Row();
  StoryNpcRecord& npc =
      NpcOf(row.stractionparam1(), "NewStoryBLL.RunAction_SetRotation_Npc() Npc is not created >> ");
  npc.objRoot->setEulerAngles(VectorOf(row.stractionparam2(), row.stractionparam3(), row.stractionparam4(),
                                       "NewStoryBLL.RunAction_SetRotation_Npc()"));
}

void NewStoryBLL::RunAction_SetScale_Npc() {
  const pb::story_info& row = Row();
  StoryNpcRecord& npc =
      NpcOf(row.stractionparam1(), "NewStoryBLL.RunAction_SetScale_Npc() Npc is not created >> ");
  // Whatever hangs under the anchor, the portrait camera slots included, is scaled with it.
  npc.objRoot->localScale = VectorOf(row.stractionparam2(), row.stractionparam3(), row.stractionparam4(),
                                     "NewStoryBLL.RunAction_SetScale_Npc()");
}

void NewStoryBLL::RunAction_SetWaitAnim_Npc() {
  const pb::story_info& row = Row();
  // Only stores the name. The clip starts the next time PlayAnim_Npc_Idle runs: when the model
  // arrives, the NPC is shown or another clip ends.
  NpcOf(row.stractionparam1(), "NewStoryBLL.RunAction_SetWaitAnim_Npc() Npc is not created >> ")
      .strAnimName_Idle = row.stractionparam2();
}

void NewStoryBLL::RunAction_PlayAnim_Npc() {
  const pb::story_info& row = Row();
  const std::string& id = row.stractionparam1();
  StoryNpcRecord& npc = NpcOf(id, "NewStoryBLL.RunAction_PlayAnim_Npc() Npc is not created >> ");
  if (!npc.isShow) StopRow("NewStoryBLL.RunAction_PlayAnim_Npc() Npc is not show >> " + id);
  // The row's texts are copied, because a parked request is run after the story may have left this
  // row.
  StoryNpcClipRequest request{id, row.stractionparam2(), row.iautorun(), row.stractionparam3()};
  if (npc.isLoadOver) {
    RunNpcClip(request);
  } else {
    npc.table_playAnimParams = std::move(request);  // a newer request replaces an older one
  }
}

// Called at once for a loaded NPC and from OnNpcBuilt for a parked request, which is why the
// record is looked up again by id.
void NewStoryBLL::RunNpcClip(const StoryNpcClipRequest& request) {
  StoryNpcRecord& npc =
      NpcOf(request.strNpcId, "NewStoryBLL.RunAction_PlayAnim_Npc() Npc is not created >> ");
  host::AnimationPlayer* player = npc.script_AnimationPlayer;
  // A clip the model lacks would never end, and an auto-run row would hold the taps for ever.
  if (!player || !player->attrAnim || !player->attrAnim->HasClip(request.strAnimName))
    StopRow("NewStoryBLL.RunAction_PlayAnim_Npc() Npc has no clip >> " + request.strNpcId + " " +
            request.strAnimName);
  // Set only after the clip was found, and before it starts, so a missing clip leaves the state
  // alone and OnNpcClipEnded can put Normal back.
  if (request.iAutoRun != 0) model->iStoryState = NewStoryModel::PlayNpcAction;
  npc.strAnimName_playing = request.strAnimName;
  // The callback gets the id and clip name as data instead of a reference to the record, which may
  // be gone when the clip ends.
  host::Value userData(host::Record{{"strId", request.strNpcId},
                                    {"strAnimType", "npc"},
                                    {"strAnimName", request.strAnimName},
                                    {"iAutoRun", static_cast<int64_t>(request.iAutoRun)}});
  PlayRoleAnim(
      request.strAnimName, player,
      [this](const host::Value& data) {
        HostEdge("NewStoryBLL.OnAnimFinished_Npc", [&] { OnNpcClipEnded(data); });
      },
      std::move(userData), StoryRows::Flag(request.strLoop));
}

void NewStoryBLL::OnNpcClipEnded(const host::Value& userData) {
  if (!StageOpen()) return;
  auto& m = *model;
  const std::string id = userData["strId"].asString();
  const std::string clip = userData["strAnimName"].asString();
  auto it = m.table_npc.find(id);
  if (it == m.table_npc.end() || !it->second.isOnStage()) return;
  StoryNpcRecord& npc = it->second;
  // Suppose "walk" was replaced by "wave": when "walk" reports its end, the playing name is
  // "wave", so the report is ignored. Otherwise the idle clip would cut off "wave" and the story
  // could advance early.
  if (clip != npc.strAnimName_playing) {
    GameLib::Print("NewStoryBLL.OnAnimFinished_Npc() a newer clip plays on " + id + ": " + clip + " ended");
    return;
  }
  npc.strAnimNameFinished = clip;
  npc.isAnimFinished = true;
  PlayAnim_Npc_Idle(id);
  // A story already being destroyed keeps that state; a late clip end must not set it back to
  // Normal.
  if (m.iStoryState != NewStoryModel::Destroy) m.iStoryState = NewStoryModel::Normal;
  // Comes last, with the record settled: the rows it runs may change or remove this NPC, and
  // nothing here uses it afterwards.
  if (userData["iAutoRun"].asInt() != 0) RunStory();
}

void NewStoryBLL::RunAction_ShowNpc() {
  const std::string& id = Row().stractionparam1();
  // The flag is kept on the record, so an NPC shown while its model loads starts its idle clip
  // from OnNpcBuilt.
  NpcOf(id, "NewStoryBLL.RunAction_ShowNpc() Npc is not created >> ").isShow = true;
  ShowNpcAnchors(model->table_npc);
  PlayAnim_Npc_Idle(id);
}

void NewStoryBLL::RunAction_HideNpc() {
  // The record and model are kept. Until the NPC is shown again, RunAction_PlayAnim_Npc stops on
  // it.
  NpcOf(Row().stractionparam1(), "NewStoryBLL.RunAction_HideNpc() Npc is not created >> ").isShow = false;
  ShowNpcAnchors(model->table_npc);
}

void NewStoryBLL::RunAction_SetNpcParent() {
  const pb::story_info& row = Row();
  const std::string& id = row.stractionparam1();
  StoryNpcRecord& npc = NpcOf(id, "NewStoryBLL.RunAction_SetNpcParent() Can not get npc data!~ ");
  StoryRootRecord& root = GetStoryRoot(row.stractionparam2());
  host::GameObject* anchor =
      root.objCharacterRoot ? root.objCharacterRoot->FindChild(row.stractionparam3()) : nullptr;
  if (!anchor)
    StopRow("NewStoryBLL.RunAction_SetNpcParent() Can not find npc parent!~ " + row.stractionparam3());
  // Unlike the position rows, this needs the finished model. All checks stand before the anchor
  // changes, so a stopped row leaves the NPC where it was.
  if (!npc.isLoadOver || !npc.objSelf || npc.objSelf->destroyed())
    StopRow("NewStoryBLL.RunAction_SetNpcParent() Npc is not loaded!~ " + id);
  // From here on, position, rotation, scale and visibility act on the new anchor; the old one
  // keeps its values.
  npc.objRoot = anchor->self();
  GameFunction::ResetTransform(*npc.objSelf, anchor);
  ResetNpcFace(id);
  // The layer follows the anchor, and the new anchor may lie on a different one.
  ChangeNpcLayer(id);
}

void NewStoryBLL::ResetNpcFace(const std::string& npcId) {
  StoryNpcRecord& npc = BuiltNpcOf(npcId, "NewStoryBLL.ResetNpcFace() Npc is not loaded!~ ",
                                   "NewStoryBLL.ResetNpcFace() Npc is not loaded!~ ");
  // Starts from the face for the figure's sex, then lets each default text replace its own part:
  // eye "3" with an empty mouth gives eye 3 and the mouth for that sex. Here an unreadable text
  // stops the row, while OnNpcBuilt passes over it.
  auto [eye, mouth] = GameFunction::GetRoleDefaultFaceId(npc.script_actorView ? npc.script_actorView->attrSex
                                                                              : host::SexMale);
  if (!npc.strDefaultEye.empty())
    eye = static_cast<int>(NumberOf(npc.strDefaultEye, "NewStoryBLL.ResetNpcFace()"));
  if (!npc.strDefaultMouth.empty())
    mouth = static_cast<int>(NumberOf(npc.strDefaultMouth, "NewStoryBLL.ResetNpcFace()"));
  GameRoleCtrl::LoadEye(npc.script_actorGenerate->textureUV_PDK_eye, eye);
  GameRoleCtrl::LoadMouth(npc.script_actorGenerate->textureUV_PDK_Mouth, mouth);
}

void NewStoryBLL::ChangeNpcLayer(const std::string& npcId) {
  const std::string text = "NewStoryBLL.ChangeNpcLayer() Npc is not loaded!~ ";
  StoryNpcRecord& npc = BuiltNpcOf(npcId, text, text);
  auto& tools = Host().Get<host::AppTools>();
  std::string layer = tools.GetLayerName(*npc.objRoot);
  // The model takes its anchor's layer, except that an anchor on Default puts it on PlayerModel.
  // The HUD object, if there is one, goes to CarModel in either case.
  if (layer == GameData::Layer::Default) layer = GameData::Layer::PlayerModel;
  tools.ChangeLayer(*npc.objSelf, layer);
  if (npc.objHud && !npc.objHud->destroyed()) tools.ChangeLayer(*npc.objHud, GameData::Layer::CarModel);
}

// ---------------------------------------------------------------------------------------------
// Portrait cameras

void NewStoryBLL::RunAction_LoadLiHuiCamera() {
  const std::string& id = Row().stractionparam1();
  const std::string path(ABPath::Path_Story_LiHuiCamera);
  GameLib::LoadAssetbundle(path);
  AddLoadAssetbundle(path);
  StoryNpcRecord& npc = NpcOf(id, "NewStoryBLL.RunAction_LoadLiHuiCamera() Npc is not created >> ");
  // Lowered first and raised only once both sides are built. If a slot is missing, the row stops
  // in between and the show and hide rows refuse this NPC instead of using half a set.
  npc.hasLiHuiCamera = false;
  npc.table_objLiHuiCameraRoot = {};
  npc.table_isShowLiHuiCamera = {};
  for (size_t side = 0; side < 2; ++side) {
    host::GameObject* slot = npc.objRoot->FindChild(kLiHuiRoots[side]);
    if (!slot) StopRow(kLiHuiMissing[side] + id);
    GameLib::CreateObjectFromBundle(path, true, "", "LiHuiCamera", slot);
    // Each camera stays off until RunAction_ShowLiHuiCamera turns its slot on.
    slot->SetActive(false);
    npc.table_objLiHuiCameraRoot[side] = slot;
  }
  npc.hasLiHuiCamera = true;
}

void NewStoryBLL::RunAction_ShowLiHuiCamera() {
  const pb::story_info& row = Row();
  StoryNpcRecord& npc = NpcOf(row.stractionparam1(), kNoLiHuiCamera);
  if (!npc.hasLiHuiCamera) StopRow(kNoLiHuiCamera + row.stractionparam1());
  const std::string& text = row.stractionparam2();
  // An empty side means 1, the left. The side counts from 1 and the arrays from 0, so "2" gives
  // slot 1, while "1.5" or "3" stops the row. The other side is left as it is, so both can be on
  // together.
  const double side = text.empty() ? 1 : NumberOf(text, "NewStoryBLL.RunAction_ShowHideLiHuiCamera()");
  if (side != 1 && side != 2)
    StopRow("NewStoryBLL.RunAction_ShowHideLiHuiCamera() Side must be 1 or 2!~ " + row.stractionparam1() +
            " " + text);
  const size_t slot = side == 1 ? 0 : 1;
  npc.table_isShowLiHuiCamera[slot] = true;
  npc.table_objLiHuiCameraRoot[slot]->SetActive(true);
}

namespace {
void HideLiHuiCameras(StoryNpcRecord& npc) {
  for (size_t side = 0; side < 2; ++side) {
    npc.table_isShowLiHuiCamera[side] = false;
    // A slot pointer may be null here, so the flag is cleared without relying on it.
    if (npc.table_objLiHuiCameraRoot[side]) npc.table_objLiHuiCameraRoot[side]->SetActive(false);
  }
}
}  // namespace

void NewStoryBLL::RunAction_HideLiHuiCamera() {
  const std::string& id = Row().stractionparam1();
  StoryNpcRecord& npc = NpcOf(id, kNoLiHuiCamera);
  if (!npc.hasLiHuiCamera) StopRow(kNoLiHuiCamera + id);
  HideLiHuiCameras(npc);
}

void NewStoryBLL::RunAction_HideAllLiHuiCamera() {
  // Unlike the row for one NPC, this does not stop on NPCs without cameras or without an anchor;
  // it passes over them.
  for (auto& [id, npc] : model->table_npc)
    if (npc.hasLiHuiCamera && npc.isOnStage()) HideLiHuiCameras(npc);
}

}  // namespace paddock
