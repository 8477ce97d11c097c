// The least of the story actions that talk to the player and to the rest of the game
// (dialogues, portraits, voices, screens, teach balls, game hooks), until the dialogue and
// guide layer builds them: each logs its row, sets the mark that its condition reads and
// finishes at once. A sound or voice does not start here, so it counts as ended at once. The
// screen row (LoadView) opens its screen and waits for it to continue the story, the calling
// screen's show/hide hook is called, and a guide row hands its code on.
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "View/Story/NewStoryBLL.h"
#include "View/Story/NewStoryRows.h"

namespace paddock {

void NewStoryBLL::RunAction_CreateDialog() {
  LeastRow();
  const pb::story_info& row = Row();
  auto& dialogs = model->table_data_dialog;
  if (dialogs.count(row.stractionparam1())) return;
  dialogs[row.stractionparam1()] = {row.stractionparam2(), row.stractionparam3(), row.stractionparam4(),
                                    row.stractionparams(), false};
}

void NewStoryBLL::RunAction_ShowDialog() {
  LeastRow();
  model->table_data_dialog[Row().stractionparam1()].isFinished = true;  // shown in full at once
}

void NewStoryBLL::RunAction_CreateLiHui() {
  LeastRow();
}

void NewStoryBLL::RunAction_PlayAnim_LiHhui() {
  LeastRow();
}

void NewStoryBLL::RunAction_LoadView() {
  LeastRow();
  auto& m = *model;
  m.iStoryState = NewStoryModel::WaitTrigger;
  GameValue::Get().table_action.action_story_continue = Bind([this] { ContinueFromTrigger(); });
  if (!GameLib::LoadView(Row().stractionparam1(), nullptr, false, nullptr)) {
    // No such screen: nothing would ever continue the story.
    GameValue::Get().table_action.action_story_continue = nullptr;
    GameLib::AttachAction(Bind([this] { ContinueFromTrigger(); }));
  }
}

void NewStoryBLL::RunAction_PlaySound_BG() {
  LeastRow();
}

void NewStoryBLL::RunAction_PlaySound_Effect() {
  const pb::story_info& row = Row();
  if (row.stractionparam1().empty()) return;
  LeastRow();
  model->table_soundState_effect[row.stractionparam1()] = true;
  LeastEnded(row.iautorun() != 0);
}

void NewStoryBLL::RunAction_PlaySound_Voice() {
  const pb::story_info& row = Row();
  if (row.stractionparam1().empty()) StopRow("NewStoryBLL.RunAction_PlaySound_Voice() Sound name is nil!~");
  LeastRow();
  model->table_soundState_Voice[row.stractionparam1()] = true;
  LeastEnded(row.iautorun() != 0);
}

void NewStoryBLL::RunAction_LoadTeachBall() {
  LeastRow();
  LeastEnded(true);  // no ball to wait for: as if tapped at once
}

void NewStoryBLL::RunAction_ShowHideCurrentView() {
  LeastRow();
  if (auto slot = GameValue::Get().table_action.action_story_showHideCurrentView)
    slot(StoryRows::Flag(Row().stractionparam1()));
}

void NewStoryBLL::RunAction_SetNpcDefaultFace() {
  LeastRow();
}

void NewStoryBLL::RunAction_OpenCloseHairSprint() {
  LeastRow();
}

void NewStoryBLL::RunAction_GainCar() {
  if (Row().stractionparam1().empty()) return;
  LeastRow();
  // No effect popup: it closes at once and continues the story.
  model->iStoryState = NewStoryModel::WaitTrigger;
  GameLib::AttachAction(Bind([this] {
    model->iStoryState = NewStoryModel::Normal;
    model->isRunTrigger = true;
    RunStory();
  }));
}

void NewStoryBLL::RunAction_ShowGuide() {
  LeastRow();
  const std::string& code = Row().stractionparam1();
  if (!code.empty()) GameValue::Get().table_tempValue.iNewGuideCode = StoryRows::Integer(code);
}

void NewStoryBLL::RunAction_SendGMCommand() {
  LeastRow();
}

void NewStoryBLL::RunAction_ShowHideDialogLiHui() {
  LeastRow();
}

}  // namespace paddock
