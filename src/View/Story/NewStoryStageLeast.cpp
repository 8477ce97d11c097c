// The least of the story actions that build and play the 3D stage (story roots, NPCs,
// portrait cameras, heads, faces, items, cars, effects, clips, titles, narration, scene
// objects and timing), until the story stage is built: each logs its row, sets the mark that
// its condition reads and finishes at once. Work that would end later (a model, a clip, an
// effect, a timed wait) ends at once, and with auto-run (or always, for the rows that always
// move on) the story moves on once the current call has returned.
#include "View/Story/NewStoryBLL.h"
#include "View/Story/NewStoryRows.h"

namespace paddock {

namespace {

// A clip row's end mark.
void ClipEnded(std::map<std::string, bool>& marks, const pb::story_info& row) {
  marks[row.stractionparam1()] = true;
}

}  // namespace

void NewStoryBLL::RunAction_SetWaitAnim_LiHui() {
  LeastRow();
}

void NewStoryBLL::RunAction_ShowBlackScreen() {
  LeastRow();
}

void NewStoryBLL::RunAction_HideBlackScreen() {
  LeastRow();
}

void NewStoryBLL::RunAction_CreateNpc() {
  LeastRow();
  const pb::story_info& row = Row();
  StoryNpcRecord& npc = model->table_npc[row.stractionparam1()];
  npc.isLoadOver = true;  // no model to build
  npc.isShow = row.stractionparams().empty() || StoryRows::Flag(row.stractionparams());
  npc.isAutoRun = row.iautorun() != 0;
  LeastEnded(npc.isAutoRun);
}

void NewStoryBLL::RunAction_SetPosition_Npc() {
  LeastRow();
}

void NewStoryBLL::RunAction_SetRotation_Npc() {
  LeastRow();
}

void NewStoryBLL::RunAction_SetScale_Npc() {
  LeastRow();
}

void NewStoryBLL::RunAction_SetWaitAnim_Npc() {
  LeastRow();
}

void NewStoryBLL::RunAction_PlayAnim_Npc() {
  LeastRow();
  const pb::story_info& row = Row();
  auto it = model->table_npc.find(row.stractionparam1());
  if (it == model->table_npc.end()) return;
  if (StoryRows::Flag(row.stractionparam3())) return;  // a looping clip never ends
  StoryNpcRecord& npc = it->second;
  npc.strAnimName_playing = row.stractionparam2();
  npc.strAnimNameFinished = row.stractionparam2();
  npc.isAnimFinished = true;
  LeastEnded(row.iautorun() != 0);
}

void NewStoryBLL::RunAction_PlaySpecialEffect() {
  LeastRow();
  const pb::story_info& row = Row();
  model->table_specialEffect[row.stractionparam1()].isFinished = true;
  LeastEnded(row.iautorun() != 0);
}

void NewStoryBLL::RunAction_RemoveSpecialEffect() {
  LeastRow();
}

void NewStoryBLL::RunAction_ShowNpc() {
  LeastRow();
}

void NewStoryBLL::RunAction_HideNpc() {
  LeastRow();
}

void NewStoryBLL::RunAction_LoadStoryRoot() {
  LeastRow();
}

void NewStoryBLL::RunAction_LoadLiHuiCamera() {
  LeastRow();
}

void NewStoryBLL::RunAction_PlayAnim_Switch() {
  LeastRow();
  ClipEnded(model->table_animState_switch, Row());
  LeastEnded(Row().iautorun() != 0);
}

void NewStoryBLL::RunAction_PlayAnim_Camera() {
  LeastRow();
  ClipEnded(model->table_animState_camera, Row());
  LeastEnded(Row().iautorun() != 0);
}

void NewStoryBLL::RunAction_ShowLiHuiCamera() {
  LeastRow();
}

void NewStoryBLL::RunAction_HideLiHuiCamera() {
  LeastRow();
}

void NewStoryBLL::RunAction_HideAllLiHuiCamera() {
  LeastRow();
}

void NewStoryBLL::RunAction_PlayAnim_NpcMove() {
  LeastRow();
  ClipEnded(model->table_animState_npcMove, Row());
  LeastEnded(Row().iautorun() != 0);
}

void NewStoryBLL::RunAction_LoadNpcHeadSymbol() {
  LeastRow();
}

void NewStoryBLL::RunAction_ShowNpcHeadSymbol() {
  LeastRow();
}

void NewStoryBLL::RunAction_HideNpcHeadSymbol() {
  LeastRow();
}

void NewStoryBLL::RunAction_SetMainStoryRoot() {
  LeastRow();
}

void NewStoryBLL::RunAction_WaitForTime() {
  if (StoryRows::Number(Row().stractionparam1()) <= 0)
    StopRow("NewStoryBLL.RunAction_WaitForTime() Time must large than 0!~");
  LeastRow();
  LeastEnded(true);  // the wait is over at once; it always moves on
}

void NewStoryBLL::RunAction_SetNpcFace() {
  LeastRow();
}

void NewStoryBLL::RunAction_ShowTitle() {
  LeastRow();
}

void NewStoryBLL::RunAction_HideTitle() {
  LeastRow();
}

void NewStoryBLL::RunAction_ShowPangBai() {
  LeastRow();
}

void NewStoryBLL::RunAction_HidePangBai() {
  LeastRow();
}

void NewStoryBLL::RunAction_HideSceneGameObject() {
  LeastRow();
}

void NewStoryBLL::RunAction_SetNpcParent() {
  LeastRow();
}

void NewStoryBLL::RunAction_LoadEffect() {
  LeastRow();
}

void NewStoryBLL::RunAction_CreateCar() {
  LeastRow();
}

void NewStoryBLL::RunAction_ShowCar() {
  LeastRow();
}

void NewStoryBLL::RunAction_HideCar() {
  LeastRow();
}

void NewStoryBLL::RunAction_SetCarParent() {
  LeastRow();
}

void NewStoryBLL::RunAction_PlayAnim_CarMove() {
  LeastRow();
  ClipEnded(model->table_animState_car, Row());
  LeastEnded(Row().iautorun() != 0);
}

void NewStoryBLL::RunAction_LoadNpcItem() {
  LeastRow();
}

void NewStoryBLL::RunAction_ShowHideNpcItem() {
  LeastRow();
}

void NewStoryBLL::RunAction_ShowHideCarAssit() {
  LeastRow();
}

void NewStoryBLL::RunAction_ChangeObjectLayer() {
  LeastRow();
}

void NewStoryBLL::RunAction_SendEndStory() {
  LeastRow();
}

void NewStoryBLL::RunAction_ShowHideEffect() {
  LeastRow();
}

void NewStoryBLL::RunAction_EnterScene() {
  LeastRow();
  LeastEnded(true);
}

void NewStoryBLL::RunAction_SetTransformValue() {
  LeastRow();
}

}  // namespace paddock
