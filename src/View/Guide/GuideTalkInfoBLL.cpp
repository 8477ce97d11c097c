/*
 * Shows one line of talk and passes control back when it is closed. OnInit reads the opener's
 * parameters, looks up the row, fills the panel and starts a short timer that lets taps through.
 * While text is being typed the skip button is active in place of the close button; EndeWriter
 * swaps them once the text is complete. Closing takes the box down first and then runs the
 * opener's callback.
 */
#include "View/Guide/GuideTalkInfoBLL.h"

#include <string>
#include <utility>

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Other/ManagerSoundBLL.h"
#include "host/Time.h"
#include "host/ViewManager.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_GuideTalkInfo", GuideTalkInfoBLL);

namespace {

constexpr double kTapDelay = 0.1;
constexpr int kStopAllVoices = 1;  // VoiceEffect_Play: stop the others, then play

}  // namespace

void GuideTalkInfoBLL::OnInit() {
  auto& m = *model;
  GameValue::Get().bll_talk = Host().Get<host::Manager_BLL>().HandleOf(script_bll);
  const host::Value params = tableParams ? tableParams->table : host::Value();
  // The parameters go by position and may be cut short. With no list the index stays 0, which
  // closes the box below.
  if (const host::ValueList* list = params.asList()) {
    if (!list->empty()) m.iIndex = (*list)[0].asInt();
    if (list->size() > 1) m.iType = (*list)[1].asInt();
    if (list->size() > 2 && (*list)[2].isCallable()) m.callback = [cb = (*list)[2]] { cb.call(); };
  }
  SetColliders(false);
  if (m.iIndex <= 0) {
    GameLib::PrintRed("参数错误 GuideTalkInfoBLL.iIndex >" + std::to_string(m.iIndex));
    // Close_Box is called directly, so a bad index closes the box without running the callback.
    Close_Box();
    return;
  }
  Init_Data();
  // If the box was destroyed during Init_Data, OnDestroy has already reset the key, and a new
  // timer must not start.
  if (alive()) Counter_Start();
}

void GuideTalkInfoBLL::Counter_Start() {
  model->iCounterKey = TimeCounter::Handle(
      TimeCounter::Add(kTapDelay, Bind([this](const host::ValueList&) { Counter_Update(); }),
                       host::Value(host::Record{}), true, 0));
}

void GuideTalkInfoBLL::Counter_Update() {
  model->iCounterKey.Reset();
  SetColliders(true);
}

void GuideTalkInfoBLL::SetColliders(bool on) {
  // This switches just the colliders. ShowRoleTalk and EndeWriter switch the button objects, so
  // the tap delay and the swap of buttons don't disturb each other.
  model->obj_Btn_Close->AddComponent<host::BoxCollider>().enabled = on;
  model->obj_Btn_Collider->AddComponent<host::BoxCollider>().enabled = on;
}

void GuideTalkInfoBLL::Init_Data() {
  auto& m = *model;
  const auto& rows = GuideTalkData::Get().Data_guidetalk_info;
  auto it = rows.find(m.iIndex);
  if (it == rows.end()) {
    GameLib::PrintRed("参数错误 没有找到编号内容  GuideTalkInfoBLL.iIndex >" + std::to_string(m.iIndex));
    return;
  }
  // The pointer leads into the map itself. Later inserts leave it valid, but erasing this row
  // while the box is open would not.
  m.row = &it->second;
  if (auto* sprites = m.obj_Collider->GetOrCreate<host::ObjectCollector>())
    for (size_t i : {0u, 1u}) GameLib::ChangeChineseSprite(std::nullopt, sprites->At(i));
  if (m.row->iVoiceType > 0)
    ManagerSoundBLL::VoiceEffect_Play(m.row->sVoice, m.row->sPoolName, kStopAllVoices);
  ShowRoleTalk(*m.row);
}

void GuideTalkInfoBLL::ShowRoleTalk(const GuideTalkRow& row) {
  auto& m = *model;
  host::GameObject* panel = row.iType == 1 || row.iType == 3   ? m.Role1
                            : row.iType == 2 || row.iType == 4 ? m.Role2
                                                               : nullptr;
  if (!panel) {
    GameLib::PrintRed("GuideTalkInfoBLL.ShowRoleTalk() no layout " + std::to_string(row.iType));
    EndeWriter();  // the box can still be closed
    return;
  }
  auto* parts = panel->GetOrCreate<host::ObjectCollector>();
  auto part = [parts](size_t i) { return parts ? parts->At(i) : nullptr; };
  const std::string text = GameLib::GetChineseString(row.sMsg);
  // Layouts 1 and 2 use the picture parts, 3 and 4 the plain ones: row type 4 fills the plain text
  // of Role2.
  const bool withPicture = row.iType <= 2;
  host::GameObject* labelObj =
      part(withPicture ? GuideTalkInfoModel::PictureText : GuideTalkInfoModel::PlainText);
  GameLib::SetGameObjectActive(
      part(withPicture ? GuideTalkInfoModel::PictureFrame : GuideTalkInfoModel::PlainFrame), true);
  if (withPicture) {
    if (host::GameObject* picture = part(GuideTalkInfoModel::Picture))
      if (auto* sprite = picture->GetOrCreate<host::UISprite>()) sprite->spriteName = row.sNpcImage;
  }
  host::UILabel* label = labelObj ? labelObj->GetOrCreate<host::UILabel>() : nullptr;
  m.typewriter = labelObj ? labelObj->GetOrCreate<host::TypewriterEffect>() : nullptr;
  if (label) label->text.clear();
  // Without a typing speed or a typewriter, the text is set whole and EndeWriter runs at once.
  if (row.iMsgType > 0 && m.typewriter) {
    GameLib::SetGameObjectActive(m.obj_Btn_Close, false);
    GameLib::SetGameObjectActive(m.obj_Btn_Collider, true);
    GameLib::SetGameObjectActive(part(GuideTalkInfoModel::CompletePart), false);
    m.typewriter->charsPerSecond = static_cast<int>(row.iMsgType);
    // Set before Play, so that even a very early finish reaches EndeWriter.
    m.typewriter->onFinished = Bind([this] { EndeWriter(); });
    m.typewriter->Play(Host().Get<host::TimeService>(), text);
  } else {
    if (label) label->text = text;
    EndeWriter();
  }
  // m.iType is the opener's display type, a different value from the row's iType that chose the
  // layout.
  GameLib::SetGameObjectActive(part(GuideTalkInfoModel::TypeOnePart), m.iType == 1);
  GameLib::SetGameObjectActive(panel, true);
}

void GuideTalkInfoBLL::EndeWriter() {
  auto& m = *model;
  GameLib::SetGameObjectActive(m.obj_Btn_Close, true);
  GameLib::SetGameObjectActive(m.obj_Btn_Collider, false);
  if (m.row) {
    host::GameObject* panel = m.row->iType == 1 || m.row->iType == 3 ? m.Role1 : m.Role2;
    if (auto* parts = panel->GetOrCreate<host::ObjectCollector>())
      GameLib::SetGameObjectActive(parts->At(GuideTalkInfoModel::CompletePart), true);
  }
}

void GuideTalkInfoBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case Close:
      Click_close();
      return;
    case Skip:
      Click_Collider();
      return;
    default:
      return;
  }
}

void GuideTalkInfoBLL::Click_Collider() {
  // The buttons are not swapped here; that is left to EndeWriter, bound as onFinished.
  if (model->typewriter && model->typewriter->isActive()) model->typewriter->Finish();
}

void GuideTalkInfoBLL::Click_close() {
  // Taken out before the box is destroyed, as the model may go with it. Emptying the field also
  // keeps a second close from running the callback again.
  auto callback = std::exchange(model->callback, nullptr);
  Close_Box();
  if (callback) callback();
}

void GuideTalkInfoBLL::Close_Box() {
  if (model->row && model->row->iVoiceType > 1) ManagerSoundBLL::VoiceEffect_RemoveAll();
  DestroySelf();
}

void GuideTalkInfoBLL::OnDestroy() {
  model->iCounterKey.Reset();
  // A typewriter still running must not call back into a closed box.
  if (model->typewriter) model->typewriter->onFinished = nullptr;
  auto& talk = GameValue::Get().bll_talk;
  // Another box may have put itself here in its own OnInit; its handle is left alone.
  if (talk && talk.get() == script_bll) talk = nullptr;
}

}  // namespace paddock
