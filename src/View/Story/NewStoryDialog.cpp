// The story actions that talk to the player and to the rest of the game: dialogues with their
// typewriter and voices, portrait models, music and sounds with their marks, rows that open a
// screen or the car-gained effect and wait for it, teach balls, the calling screen's show and
// hide, NPC faces and hair motion, guide codes and developer commands.
//
// With sound effects off the sound service plays nothing and reports no end; a story must not
// wait for ever on it, so a sound or voice then counts as ended at once.
#include <string>

#include "Data/ABPath.h"
#include "Data/GameData.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"
#include "Other/ManagerSoundBLL.h"
#include "Tools/GameRoleCtrl.h"
#include "View/Story/NewStoryBLL.h"
#include "View/Story/NewStoryRows.h"
#include "host/Chat.h"
#include "host/Engine.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Time.h"
#include "host/Tools.h"

namespace paddock {

namespace {

// CreateDialog stores this name as an empty voice, and ShowDialog starts no voice for an empty
// one.
constexpr const char* kNoVoice = "duihua_002";
constexpr const char* kPlayerNameMark = "[XXXX]";
// At this rate a text of 30 characters takes about two seconds to type out.
constexpr int kDialogCharsPerSecond = 15;
constexpr const char* kTeachBallName = "Teach_Point";

// Without a player record the name is empty, so a name mark in a dialogue is then replaced by
// nothing.
std::string PlayerName() {
  return Me() ? Me()->PlayerName : std::string();
}

// Each search resumes behind the inserted text, so a replacement that itself contains the mark
// can't loop for ever. With "Hi [XXXX]!" and "Rider" the mark is found at 3, the text becomes "Hi
// Rider!" and the search goes on at 8. The mark must not be empty, because an empty one would be
// found again at each position.
std::string ReplaceAll(std::string text, const std::string& mark, const std::string& by) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
    text.replace(at, mark.size(), by);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dialogues

void NewStoryBLL::RunAction_CreateDialog() {
  // This row only registers the dialogue under its id. Nothing appears until a ShowDialog row
  // names the same id, so the creating row has to come first.
  const pb::story_info& row = Row();
  auto& dialogs = model->table_data_dialog;
  // A repeated id stops the row instead of overwriting, which keeps the finished mark and text of
  // the first dialogue intact.
  if (dialogs.count(row.stractionparam1()))
    StopRow("NewStoryBLL.RunAction_CreateDialog() Dialog id is exist!~ >> " + row.stractionparam1());
  std::string voice = row.stractionparams() == kNoVoice ? std::string() : row.stractionparams();
  dialogs[row.stractionparam1()] = {row.stractionparam2(), row.stractionparam3(), row.stractionparam4(),
                                    voice, false};
}

void NewStoryBLL::RunAction_ShowDialog() {
  // Looks up the registered dialogue, fills the box of its type, starts the typewriter or sets the
  // text at once, and then starts the voice. The dialogue counts as finished when its text is
  // complete; the end of the voice plays no part in that.
  const pb::story_info& row = Row();
  auto& m = *model;
  auto it = m.table_data_dialog.find(row.stractionparam1());
  if (it == m.table_data_dialog.end())
    StopRow("NewStoryBLL.RunAction_ShowDialog() Dialog id is not exist!~ >> " + row.stractionparam1());
  // The finish callback below runs later, so it takes its own copy of the id and looks the record
  // up again instead of keeping a reference to it.
  const std::string id = it->first;
  StoryDialogRecord& dialog = it->second;
  int64_t type = StoryRows::Integer(dialog.strDialogType);
  // The check comes before the cast to an unsigned index, where a type of 0 would wrap round to a
  // huge number. Types count from 1: "4" gives index 3, the last box, while "0" and "5" stop the
  // row.
  if (type < 1 || type > static_cast<int64_t>(m.table_dialogs.size()))
    StopRow("NewStoryBLL.RunAction_ShowDialog() Dialog type is wrong!~ >> " + dialog.strDialogType);
  StoryDialogBox& box = m.table_dialogs[static_cast<size_t>(type - 1)];
  std::string text = dialog.strDialog;
  // The name mark is replaced in a local copy, so the registered text keeps it and showing the
  // dialogue again picks up the name as it is then.
  if (StoryRows::Integer(row.stractionparam2()) == 1) text = ReplaceAll(text, kPlayerNameMark, PlayerName());
  // With 1 in the third parameter the player is the speaker, whatever role name was registered.
  std::string speaker = StoryRows::Integer(row.stractionparam3()) == 1 ? PlayerName() : dialog.strRoleName;
  if (box.label_name) box.label_name->text = speaker;
  m.fDialogShowTime = Host().Get<host::TimeService>().realtimeSinceStartup();
  auto finished = Bind([this, id] {
    model->iStoryState = NewStoryModel::Normal;
    if (auto found = model->table_data_dialog.find(id); found != model->table_data_dialog.end())
      found->second.isFinished = true;
  });
  // The same callback goes on the delegate, so whatever fires action01 finishes the dialogue just
  // as the end of the typing does.
  if (box.script_delegate) box.script_delegate->action01 = finished;
  if (box.typewriter) {
    // The end of the typing goes through the delegate first. The direct call is the fallback for a
    // box without a delegate or a delegate that reports false, since otherwise the dialogue would
    // never be marked finished.
    box.typewriter->onFinished = [delegate = box.script_delegate, finished] {
      if (!delegate || !delegate->FireAction01()) finished();
    };
    box.typewriter->charsPerSecond = kDialogCharsPerSecond;
    if (box.label_dialog) box.label_dialog->text.clear();
    box.typewriter->Play(Host().Get<host::TimeService>(), text);
  } else if (box.label_dialog) {
    box.label_dialog->text = text;
  }
  GameLib::SetGameObjectActive(box.objSelf, true);
  // Points into the model's fixed array, so it stays valid for as long as the model lives.
  m.table_dialogs_current = &box;
  m.iStoryState = NewStoryModel::ShowDialog;
  // A voice named in this row wins over the one registered with the dialogue, so one dialogue can
  // be shown with different voices.
  std::string voice = row.stractionparam4().empty() ? dialog.strSoundName : row.stractionparam4();
  box.strSoundName = voice;
  if (!voice.empty()) {
    m.action_stopStoryVoice = [] { ManagerSoundBLL::StopStoryTalk(); };
    // False keeps the end of the voice from moving the story on; it only sets the voice's mark.
    PlaySound_Voice(voice, false);
  }
  // A typewriter that had nothing to type may have ended already.
  if (!box.typewriter) finished();
}

void NewStoryBLL::RunAction_ShowHideDialogLiHui() {
  const pb::story_info& row = Row();
  // Unlike ShowDialog, a type outside 1 to 4 is ignored here and the story goes on.
  int64_t type = StoryRows::Integer(row.stractionparam1());
  if (type < 1 || type > static_cast<int64_t>(model->table_dialogs.size())) return;
  StoryDialogBox& box = model->table_dialogs[static_cast<size_t>(type - 1)];
  if (box.tex_Lirsa) GameLib::SetGameObjectActive(box.tex_Lirsa, StoryRows::Flag(row.stractionparam2()));
}

// ---------------------------------------------------------------------------------------------
// Portraits

void NewStoryBLL::RunAction_CreateLiHui() {
  // A portrait is built once per id. A repeated id only has its show state applied again, while a
  // new one is dressed from the NPC table and finished in OnLiHuiLoaded.
  const std::string id = Row().stractionparam1();
  auto& portraits = model->table_liHui_loaded;
  HideAll(portraits);
  if (portraits.count(id)) {
    ApplyShow(portraits);
    return;
  }
  // Entered before the load starts, so that another row for the same id takes the branch above
  // instead of loading twice, and OnLiHuiLoaded finds a record to fill.
  portraits[id] = StoryLiHuiRecord{};
  const pb::story_npc_info* npc = Tables::Get().Data_story_npc_info.Find(id);
  if (!npc || npc->strcloth().empty()) return;
  auto* builder = Host().Find<host::ResourcesManager>();
  auto* clothes = Host().Find<host::ClothesConverter>();
  if (!builder || !clothes) return;
  std::vector<std::string> parts = clothes->_scriptGetCurClothArray_PDK(npc->strcloth());
  std::string outfit = clothes->_scriptGetCurCloth_ishighModel_PDK(parts, true);
  // The id travels with the request as its user data and comes back with the figure, which is how
  // the callback knows which record to fill.
  builder->Character_PDK(outfit, true, Bind([this](host::ActorView* figure, const host::Value& data) {
                           OnLiHuiLoaded(figure, data.asString());
                         }),
                         host::Value(id), false);
}

void NewStoryBLL::OnLiHuiLoaded(host::ActorView* figure, const std::string& id) {
  auto it = model->table_liHui_loaded.find(id);
  // A figure without an object, or one whose record is gone by now, is not put on the stage.
  if (!figure || !figure->gameObject || it == model->table_liHui_loaded.end()) return;
  StoryLiHuiRecord& r = it->second;
  host::GameObject& root = *figure->gameObject;
  r.isLoadOver = true;
  r.script_actorView = figure;
  r.script_AnimationPlayer = root.GetOrCreate<host::AnimationPlayer>();
  if (!r.script_AnimationPlayer) r.script_AnimationPlayer = &root.AddComponent<host::AnimationPlayer>();
  r.objRoot = root.self();
  root.setName(root.name() + "_" + id);
  // The parent is set before the local values, so that zero offset, zero rotation and scale 1 are
  // relative to the portrait root.
  root.SetParent(model->table_liHui.obj_liHuiRoot);
  root.localPosition = {};
  root.localEulerAngles = {};
  root.localScale = {1, 1, 1};
  if (auto* engine = Host().Find<host::Engine>())
    engine->SetLayer(root, engine->NameToLayer(GameData::Layer::PlayerModel), true);
  // Other rows may have run while the figure loaded, so the show states are applied again now that
  // this record has its object.
  ApplyShow(model->table_liHui_loaded);
}

void NewStoryBLL::RunAction_PlayAnim_LiHhui() {
  const pb::story_info& row = Row();
  auto it = model->table_liHui_loaded.find(row.stractionparam1());
  if (it == model->table_liHui_loaded.end()) return;
  const std::string id = it->first;
  // When the clip ends, the portrait goes back to its idle clip if it has one. The record is
  // looked up again by id because it may be gone by then.
  PlayRoleAnim(row.stractionparam2(), it->second.script_AnimationPlayer, Bind([this, id](const host::Value&) {
                 auto found = model->table_liHui_loaded.find(id);
                 if (found == model->table_liHui_loaded.end()) return;
                 StoryLiHuiRecord& r = found->second;
                 if (!r.strAnimName_Idle.empty())
                   PlayRoleAnim(r.strAnimName_Idle, r.script_AnimationPlayer, {}, {}, true);
               }),
               {}, false);
}

// ---------------------------------------------------------------------------------------------
// Music, sounds and voices

void NewStoryBLL::RunAction_PlaySound_BG() {
  const pb::story_info& row = Row();
  if (row.stractionparam1().empty()) return;
  // An empty volume means 1, not silence.
  double volume = row.stractionparam2().empty() ? 1 : StoryRows::Number(row.stractionparam2());
  ManagerSoundBLL::BackMusic_Play(row.stractionparam1(), volume);
}

void NewStoryBLL::RunAction_PlaySound_Effect() {
  const pb::story_info& row = Row();
  const std::string name = row.stractionparam1();
  if (name.empty()) return;
  // Read now because the end is reported later, when the current row may be another one.
  const bool autoRun = row.iautorun() != 0;
  auto ended = Bind([this, name, autoRun](const host::Value&) {
    model->table_soundState_effect[name] = true;
    if (autoRun) RunStory();
  });
  // The mark is cleared before the sound starts, so an end reported during the call isn't
  // overwritten. It is kept by name, so playing the same sound again makes it count as running
  // again.
  model->table_soundState_effect[name] = false;
  int64_t id = ManagerSoundBLL::SoundEffect_Play(name, GameData::Name_Pool::Sound_Story_Effect, ended,
                                                 gameObject.get());
  if (id == 0) {
    // Effects are off: nothing plays and nothing would report the end.
    model->table_soundState_effect[name] = true;
    // RunStoryLater is used because this row's action is still running here, whereas the callback
    // above calls RunStory directly.
    if (autoRun) RunStoryLater();
  }
}

void NewStoryBLL::RunAction_PlaySound_Voice() {
  const pb::story_info& row = Row();
  // A voice row without a name stops, while an effect row without one is skipped.
  if (row.stractionparam1().empty()) StopRow("NewStoryBLL.RunAction_PlaySound_Voice() Sound name is nil!~");
  PlaySound_Voice(row.stractionparam1(), row.iautorun() != 0);
}

// Shared by the voice row and ShowDialog; only the voice row can ask for the story to move on at
// the end.
void NewStoryBLL::PlaySound_Voice(const std::string& name, bool isAutoRun) {
  auto& marks = model->table_soundState_Voice;
  if (!ManagerSoundBLL::GetState_SoundEffect()) {
    marks[name] = true;
    if (isAutoRun) RunStoryLater();
    return;
  }
  ManagerSoundBLL::PlayStoryTalkFromAB(name, gameObject.get(),
                                       Bind([this, name, isAutoRun](const host::Value&) {
                                         model->table_soundState_Voice[name] = true;
                                         if (isAutoRun) RunStory();
                                       }),
                                       {}, model->strResKey);
  marks[name] = false;
}

// ---------------------------------------------------------------------------------------------
// Screens and the car-gained effect

void NewStoryBLL::RunAction_LoadView() {
  const std::string view = Row().stractionparam1();
  auto& m = *model;
  // The waiting state and the continue slot are set before the screen opens, so a screen that
  // continues the story while it is opening finds both in place.
  m.iStoryState = NewStoryModel::WaitTrigger;
  GameValue::Get().table_action.action_story_continue = Bind([this] { ContinueFromTrigger(); });
  if (!GameLib::LoadView(view, nullptr, false, nullptr)) {
    // Nothing would ever continue the story.
    GameValue::Get().table_action.action_story_continue = nullptr;
    m.iStoryState = NewStoryModel::Normal;
    StopRow("NewStoryBLL.RunAction_LoadView() Can not open view!~ " + view);
  }
}

void NewStoryBLL::RunAction_GainCar() {
  const std::string car = Row().stractionparam1();
  if (car.empty()) return;
  auto& m = *model;
  m.iStoryState = NewStoryModel::WaitTrigger;
  // This is the same slot that LoadView uses, so there is one waiting row at a time and a later
  // one replaces the earlier callback.
  GameValue::Get().table_action.action_story_continue = Bind([this] { ContinueFromTrigger(); });
  if (!GameFunction::ShowCarObtained(script_bll, StoryRows::Integer(car))) {
    GameValue::Get().table_action.action_story_continue = nullptr;
    m.iStoryState = NewStoryModel::Normal;
    StopRow("NewStoryBLL.RunAction_GainCar() Can not show the effect!~ " + car);
  }
}

// ---------------------------------------------------------------------------------------------
// Teach balls and the calling screen

void NewStoryBLL::RunAction_LoadTeachBall() {
  const pb::story_info& row = Row();
  const std::string id = row.stractionparam1();
  // The parent, the id and the controller are all checked before the ball is made, so a row that
  // stops leaves no stray ball in the scene.
  host::GameObject* parent = FindSceneObject(row.stractionparam2());
  if (!parent)
    StopRow("NewStoryBLL.RunAction_LoadTeachBall Can not find object in scene!~ " + row.stractionparam2());
  if (model->table_teachBall.count(id))
    StopRow("NewStoryBLL.RunAction_LoadTeachBall() Ball id is exist!~ " + id);
  auto* control = parent->GetComponent<host::ScriptFramework_Controller>();
  if (!control)
    StopRow(
        "NewStoryBLL.RunAction_LoadTeachBall() Teach ball's parent need ScriptFramework_Controller "
        "script!~ " +
        row.stractionparam2());
  host::GameObjectPtr ball = GameLib::CreateObjectFromBundle(std::string(ABPath::Path_Story_TeachBall), true,
                                                             "", kTeachBallName, parent);
  if (ball) {
    ball->localPosition = {};
    ball->localEulerAngles = {};
    ball->localScale = {1, 1, 1};
  }
  // The record shares ownership of the ball but refers to the parent weakly, so it doesn't keep a
  // scene object alive.
  model->table_teachBall[id] = {ball, parent->self(), false};
  control->strStoryBallId = id;
  control->objTeachBall = ball;
  // One slot serves all the balls; the id that comes with the tap tells them apart.
  GameValue::Get().table_action.action_story_onClickTeachBall =
      Bind([this](const host::Value& ballId) { OnClickTeachBall(ballId.asString()); });
}

void NewStoryBLL::OnClickTeachBall(const std::string& id) {
  auto it = model->table_teachBall.find(id);
  // A second tap on a finished ball is ignored, as it would otherwise move the story on twice.
  if (it == model->table_teachBall.end() || it->second.isFinished) return;
  // Marked before RunStory, so that whatever runs from there already sees the ball as finished.
  it->second.isFinished = true;
  GameLib::SetGameObjectActive(it->second.obj, false);
  RunStory();
}

void NewStoryBLL::RunAction_ShowHideCurrentView() {
  // Works on a copy of the slot, so the call stays valid even if the screen clears or replaces the
  // global one meanwhile.
  auto slot = GameValue::Get().table_action.action_story_showHideCurrentView;
  if (!slot)
    StopRow("NewStoryBLL.RunAction_ShowHideCurrentView() Action action_story_showHideCurrentView is nil!~");
  slot(StoryRows::Flag(Row().stractionparam1()));
}

// ---------------------------------------------------------------------------------------------
// NPC faces and hair

void NewStoryBLL::RunAction_SetNpcDefaultFace() {
  const std::string id = Row().stractionparam1();
  auto it = model->table_npc.find(id);
  if (it == model->table_npc.end())
    StopRow("NewStoryBLL.RunAction_SetNpcDefaultFace() Can not find npc!~ " + id);
  StoryNpcRecord& npc = it->second;
  host::ActorView* view = npc.script_actorView;
  if (!view) return;
  // Eyes and mouth are handled separately: a missing default or texture skips that half and leaves
  // the other to load.
  if (!npc.strDefaultEye.empty() && view->actorGenerate.textureUV_PDK_eye)
    GameRoleCtrl::LoadEye(view->actorGenerate.textureUV_PDK_eye,
                          static_cast<int>(StoryRows::Integer(npc.strDefaultEye)));
  if (!npc.strDefaultMouth.empty() && view->actorGenerate.textureUV_PDK_Mouth)
    GameRoleCtrl::LoadMouth(view->actorGenerate.textureUV_PDK_Mouth,
                            static_cast<int>(StoryRows::Integer(npc.strDefaultMouth)));
}

void NewStoryBLL::RunAction_OpenCloseHairSprint() {
  const pb::story_info& row = Row();
  const std::string id = row.stractionparam1();
  auto it = model->table_npc.find(id);
  if (it == model->table_npc.end())
    StopRow("NewStoryBLL.RunAction_OpenCloseHairSprint() Can not find npc!~ " + id);
  StoryNpcRecord& npc = it->second;
  // The wish is stored even when the model isn't built yet, and the build then applies it. If
  // several rows come before that, the last one counts.
  npc.isOpenHairSprint = StoryRows::Flag(row.stractionparam2());
  if (npc.isLoadOver) npc.ApplyHairSprint();
}

// ---------------------------------------------------------------------------------------------
// Guides and developer commands

void NewStoryBLL::RunAction_ShowGuide() {
  // Without a connection no guide code is handed on, and the story is left in its locked state.
  if (!Host().Get<host::AppTools>().IsConnectNet()) {
    Network::OnNetError_Logic();
    model->iStoryState = NewStoryModel::LockByNetError;
    return;
  }
  const std::string code = Row().stractionparam1();
  if (code.empty()) StopRow("NewStoryBLL.RunAction_ShowGuide() strGuideId is nil!~");
  // The row only leaves the code in a shared value; it starts no guide itself.
  GameValue::Get().table_tempValue.iNewGuideCode = StoryRows::Integer(code);
}

void NewStoryBLL::RunAction_SendGMCommand() {
  // Without a chat sender the command is dropped and the story goes on.
  if (auto* sender = Host().Find<host::Chat_NetSender>()) sender->SendCheatCommond(Row().stractionparam1());
}

}  // namespace paddock
