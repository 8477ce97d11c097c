// The story player's record, one per opened View_Story, built from the screen's object list.
//
// Control list: 0 a collector holding the portrait root (with its animation and delegate
// components) at 1, the black screen at 2 and the story's 3D camera at 3; 1, 2, 3 and 6 the
// dialogue boxes of types 1 to 4 (each a collector: name label 0, text label with its
// typewriter and delegate 1, box sprite 2, portrait picture 3); 4 the close-up template; 5 the
// screen-switch animation; 7 the title (labels 0 and 1); 8 the narration (boxes 0 and 1, their
// labels 2 and 3); 9 the tap that moves the story on (button 1).
//
// The stage records (portraits, NPCs, roots, effects, cars, teach balls) hold what the
// player's core and the conditions read; the actions that build the stage fill them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Tools/StoryManager.h"
#include "host/Engine.h"
#include "host/Login.h"
#include "host/Models.h"
#include "host/Story.h"
#include "host/Ui.h"

namespace paddock {

// A dialogue registered by CreateDialog.
struct StoryDialogRecord {
  std::string strRoleName;
  std::string strDialog;
  std::string strDialogType;  // box type 1 to 4, as text
  std::string strSoundName;
  bool isFinished = false;  // shown in full
};

// One of the four dialogue boxes.
struct StoryDialogBox {
  host::GameObject* objSelf = nullptr;
  host::UILabel* label_name = nullptr;
  host::UILabel* label_dialog = nullptr;
  host::TypewriterEffect* typewriter = nullptr;
  host::ScriptFramework_Delegate* script_delegate = nullptr;
  host::UISprite* sprite_dialog = nullptr;
  host::UITexture* tex_Lirsa = nullptr;
  std::string strSoundName;
};

// The portrait root of the screen.
struct StoryLiHuiRoot {
  host::GameObject* obj_liHuiRoot = nullptr;
  host::Animation* animation = nullptr;
  host::ScriptFramework_Delegate* script_delegate = nullptr;
};

// A portrait model (CreateLiHui).
struct StoryLiHuiRecord {
  bool isLoadOver = false;
  bool isShow = false;
  host::ActorView* script_actorView = nullptr;
  host::AnimationPlayer* script_AnimationPlayer = nullptr;
  host::GameObjectPtr objRoot;
  std::string strAnimName_Idle;
};

// A clip asked of an NPC (PlayAnim_Npc), run now or once its model is built.
struct StoryNpcClipRequest {
  std::string strNpcId;
  std::string strAnimName;
  int32_t iAutoRun = 0;
  std::string strLoop;  // the loop flag as written
};

// Head symbols asked of an NPC (LoadNpcHeadSymbol), loaded now or once its model is built.
struct StoryHeadSymbolRequest {
  std::string strNpcId;
  int iType = 1;  // the symbol shown, from 1
  bool isStartShow = false;
  double iScale = 1;
};

// An item asked of an NPC (LoadNpcItem), made now or once its model is built.
struct StoryNpcItemRequest {
  std::string strItemId;
  std::string strNpcId;
  std::string strPointName;  // the bone
  std::string strItemName;   // the prefab under "Story/"
  bool isStartShow = false;
};

// A character of the story (CreateNpc).
struct StoryNpcRecord {
  host::GameObjectPtr objRoot;  // its anchor node; destroyed, with the model, at the end
  bool isLoadOver = false;
  bool isSetDefaultFace = false;
  std::string strDefaultEye;
  std::string strDefaultMouth;
  bool isShow = false;
  bool isAutoRun = false;
  host::GameObjectPtr objSelf;  // the model (its transform is trans_self)
  host::GameObject* trans_self = nullptr;
  host::ActorView* script_actorView = nullptr;
  host::ActorGenerate* script_actorGenerate = nullptr;
  host::AnimationPlayer* script_AnimationPlayer = nullptr;
  std::string strAnimName_Idle;
  std::string strAnimName_playing;
  std::string strAnimNameFinished;
  bool isAnimFinished = false;
  // Requests made before the model was built, one per kind, run by the build in this order.
  std::optional<StoryNpcClipRequest> table_playAnimParams;
  std::optional<StoryHeadSymbolRequest> table_userData_headSymbol;
  std::optional<StoryNpcItemRequest> table_params_loadNpcItem;
  std::optional<bool> isOpenHairSprint;  // the hair-motion request
  // Portrait cameras, slot 0 left and 1 right, once loaded.
  bool hasLiHuiCamera = false;
  std::array<host::GameObject*, 2> table_objLiHuiCameraRoot{};
  std::array<bool, 2> table_isShowLiHuiCamera{};
  // Head symbols and items.
  host::GameObjectPtr objHud;
  std::vector<host::GameObject*> table_data_hudType;  // symbol n at n - 1
  std::map<std::string, host::GameObjectPtr> table_items;

  // Switches the hair motion as asked, when the figure has one.
  void ApplyHairSprint() {
    if (isOpenHairSprint && script_actorView && script_actorView->sprintManager_Hair)
      script_actorView->sprintManager_Hair->enabled = *isOpenHairSprint;
  }
  // Whether its anchor still stands (a scene change takes it away).
  bool isOnStage() const { return objRoot && !objRoot->destroyed(); }
};

// A loaded story root (LoadStoryRoot): the prefab's six parts.
struct StoryRootRecord {
  host::GameObjectPtr objStoryRoot;
  std::string strPrefabName;
  host::GameObject* objCameraRoot = nullptr;
  host::Animation* animCamera = nullptr;
  host::GameObject* objCharacterRoot = nullptr;
  host::Animation* animCharacter = nullptr;
  host::GameObject* objLightRoot = nullptr;
  host::GameObject* objCameraHigh = nullptr;
  host::GameObject* objCameraLow = nullptr;
  host::GameObject* objCarRoot = nullptr;
  host::Animation* animCar = nullptr;

  bool isOnStage() const { return objStoryRoot && !objStoryRoot->destroyed(); }
};

// A story car (CreateCar).
struct StoryCarRecord {
  std::string strCarId;
  host::GameObjectPtr transParent;
  bool isLoadOver = false;
  host::GameObjectPtr objCar;
  host::CarAssist* script_carAssit = nullptr;

  bool isOnStage() const { return objCar && !objCar->destroyed(); }
};

// An effect prefab on an anchor (LoadEffect).
struct StoryEffectRecord {
  host::GameObjectPtr objRoot;
  std::string strEffectPath;
  host::GameObjectPtr transParent;

  bool isOnStage() const { return objRoot && !objRoot->destroyed(); }
};

// A special effect played by PlaySpecialEffect; a close-up picture keeps its copy here.
struct StorySpecialEffectRecord {
  bool isFinished = false;
  host::GameObjectPtr objRoot;
  host::Animation* anim = nullptr;
  host::UITexture* texture = nullptr;
  std::string strAnimName;
  std::vector<host::GameObjectPtr> table_replaced;  // pictures of earlier plays, still shown
};

struct StoryTeachBallRecord {
  host::GameObjectPtr obj;
  std::weak_ptr<host::GameObject> objParent;
  bool isFinished = false;
};

class NewStoryModel : public Model {
 public:
  NewStoryModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // The player's states.
  enum StoryState : int {
    Normal = 1,
    ShowDialog = 2,
    PlayNpcAction = 3,
    Destroy = 4,
    PlayLiHuiAction = 5,
    WaitTrigger = 6,
    LockByNetError = 7,
  };

  std::string strResKey = "NewStory";
  std::vector<std::string> table_loadAssetbundle;
  int iStoryState = Normal;
  StoryManager::StoryGroupPtr table_story_group;
  const pb::story_info* table_story_current = nullptr;  // a row of table_story_group
  bool isWaitForMeetCondition = false;
  double fDialogClickDeltaTime = 0.05;
  double fDialogShowTime = 0;                   // real time
  std::array<StoryDialogBox, 4> table_dialogs;  // by box type 1 to 4
  StoryDialogBox* table_dialogs_current = nullptr;
  std::map<std::string, StoryDialogRecord> table_data_dialog;
  std::function<void()> action_stopStoryVoice;
  StoryLiHuiRoot table_liHui;
  std::map<std::string, StoryLiHuiRecord> table_liHui_loaded;
  std::map<std::string, bool> table_soundState_effect;  // name -> the sound has ended
  std::map<std::string, bool> table_soundState_Voice;
  bool isDismissLoading = false;
  bool isRunTrigger = false;
  bool isWaitForTime = false;
  host::GameObject* objBlack = nullptr;
  host::GameObject* camera3D = nullptr;
  struct Title {
    host::GameObject* objRoot = nullptr;
    host::UILabel* label_title1 = nullptr;
    host::UILabel* label_title2 = nullptr;
  } table_title;
  struct PangBai {
    host::GameObject* objRoot = nullptr;
    struct Slot {
      host::GameObject* objRoot = nullptr;
      host::UILabel* label_pangBai = nullptr;
    };
    std::array<Slot, 2> slots;
  } table_pangBai;
  host::GameObject* objNode_TeXie = nullptr;
  host::Animation* anim_switchScreen = nullptr;
  std::map<std::string, StoryNpcRecord> table_npc;
  std::map<std::string, StoryRootRecord> table_storyRootGroup;
  std::string table_storyRoot_main;  // the prefab name of the main root, "" until one is made main
  std::map<std::string, bool> table_animState_switch;  // clip -> the clip has ended
  std::map<std::string, bool> table_animState_camera;
  std::map<std::string, bool> table_animState_npcMove;
  std::map<std::string, bool> table_animState_car;
  std::map<std::string, StorySpecialEffectRecord> table_specialEffect;
  // The camera the shakes turn, found at the first shake.
  struct CameraStory {
    host::GameObjectPtr objCameraStory;
    host::TweenRotation* script_tweenRotate = nullptr;
    host::Vector3 baseRotation;
  } table_camera_story;
  std::string strKey_LoadAB = "NewStoryBLL";
  bool isLoadLiHuiCameraAB = false;
  std::map<std::string, StoryCarRecord> table_car;
  std::map<std::string, StoryEffectRecord> table_effect;
  std::vector<host::GameObjectPtr> table_storyRootReplaced;  // roots a second load of a name replaced
  std::vector<std::weak_ptr<host::GameObject>> table_sceneObjectHideByAction;
  std::map<std::string, StoryTeachBallRecord> table_teachBall;
  host::GameObjectPtr objSoundPool;

  // Set when the story's end was found: nothing resumes it any more.
  bool isStoryEnded = false;
};

}  // namespace paddock
