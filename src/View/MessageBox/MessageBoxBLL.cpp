/*
 * Runs both modal boxes from one base class, with isEsc_ choosing the differences. OnInit takes
 * the first record of the parameters and passes it to Init_Data, which gives it an id, lays out
 * the buttons and files it as the live record in GameValue, shared by both boxes. A click copies
 * its callback, closes the box if the button calls for it, and then runs the copy. Closing goes
 * through DestroyBox, at once or after the exit animation, and takes the record out of the shared
 * table.
 */
#include "View/MessageBox/MessageBoxBLL.h"

#include "Data/GameData.h"
#include "Data/TextData.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_MessageBox", MessageBoxBLL);

namespace {
using Type = GameData::MessageBoxType;
constexpr int T(Type t) {
  return static_cast<int>(t);
}

// Ids run 1 to 100 and then start again at 1.
int AddCounter() {
  auto& gv = GameValue::Get();
  int id = gv.iMessageBox_Counter;
  // A counter outside 1 to 100, such as an unset 0, restarts at 1. With 99 stored the call returns
  // 99 and stores 100; the next returns 100 and stores 1.
  if (id < 1 || id > 100) id = 1;
  gv.iMessageBox_Counter = id + 1 > 100 ? 1 : id + 1;
  return id;
}

// Takes a boolean true or exactly the string "true"; a number 1 or "True" counts as false.
bool IsTrueText(const host::Value& v) {
  return (v.isBool() && v.asBool()) || (v.isString() && v.asString() == "true");
}
}  // namespace

const MessageBoxDataPtr& BoxBLLBase::current() const {
  // The function returns a reference, so the null record for a box without a model has to outlive
  // the call.
  static const MessageBoxDataPtr none;
  return model ? model->table_current_data : none;
}

void BoxBLLBase::OnInit() {
  if (!isEsc_) {
    auto& texts = TextData::Get();
    std::string confirm(texts.STR_Confirm), cancel(texts.STR_Cancel);
    // An empty text leaves the label as the prefab has it.
    if (!confirm.empty()) model->label_ButtonLeft()->text = confirm;
    if (!cancel.empty()) model->label_ButtonRight()->text = cancel;
    if (!confirm.empty()) model->label_ButtonMiddle()->text = confirm;
  }
  auto* params = dynamic_cast<MessageBoxParams*>(tableParams.get());
  if (!params || params->list.empty() || !params->list.front()) {
    // Nothing to show and nothing that could close it: the box goes again.
    GameLib::Print_Force(std::string(Name()) + ".LateInit() no record to show!~", 0,
                         GameData::PrintType::Error);
    DestroyBox();
    return;
  }
  Init_Data(params->list.front());
  // Once the entry animation ends, the same animation object is switched to MoveOut, so that
  // PlayQuitAnimation can play it again as the exit.
  GameLib::PlayerAnimation(model->script_Animation, std::nullopt, Bind([this] {
                             model->script_Animation->animationType = GameData::Enum_AnimationType::MoveOut;
                           }));
  if (isEsc_) GameValue::Get().IsHaveEsc = true;
}

void BoxBLLBase::Init_Data(const MessageBoxDataPtr& record) {
  if (!record || !model || !alive()) return;
  MessageBoxData& d = *record;
  model->table_current_data = record;
  // The id must be set before SaveCurrentData, which files the record under it. A refill with the
  // same record gets a new id as well.
  d.iCurrentID = AddCounter();
  model->isPlayQuitAnimation = d.isPlayQuitAnimation.value_or(true);
  model->isQuitAfterClick_right = d.isQuitAfterClick_right.value_or(true);

  auto& x = model->ButtonModel(BoxButton::Close);
  auto& left = model->ButtonModel(BoxButton::Left);
  auto& right = model->ButtonModel(BoxButton::Right);
  auto& middle = model->ButtonModel(BoxButton::Middle);
  // X keeps its callback even when hidden, unlike the other three, whose callbacks are cleared. A
  // tap on the blank area reaches Click_Close too, so callback_X can run in a layout that shows no
  // X.
  auto setX = [&](bool shown) { x.Set(shown, d.callback_X, d.param_X); };
  auto setLeft = [&](bool shown) {
    shown ? left.Set(true, d.callback_Left, d.param_Left, &d.labelText_Left, &d.sprite_Left)
          : left.Set(false, {}, {});
  };
  auto setRight = [&](bool shown) {
    shown ? right.Set(true, d.callback_Right, d.param_Right, &d.labelText_Right, &d.sprite_Right)
          : right.Set(false, {}, {});
  };
  auto setMiddle = [&](bool shown) {
    shown ? middle.Set(true, d.callback_Middle, d.param_Middle, &d.labelText_Middle, &d.sprite_Middle)
          : middle.Set(false, {}, {});
  };
  if (d.type == T(Type::Button_OK)) {
    setX(false), setLeft(false), setRight(false), setMiddle(true);
  } else if (d.type == T(Type::Button_YESNO)) {
    setX(false), setLeft(true), setRight(true), setMiddle(false);
  } else if (d.type == T(Type::Button_OK_Close)) {
    setX(true), setLeft(false), setRight(false), setMiddle(true);
  } else if (d.type == T(Type::Button_YESNO_Close)) {
    setX(true), setLeft(true), setRight(true), setMiddle(false);
  } else if (d.type == T(Type::Button_OK_EXC) && !isEsc_) {
    setX(false), setLeft(false), setRight(false), setMiddle(true);
    model->label_dianji->text = "点击空白处退出当前界面";
  } else {
    GameLib::Print_Force(std::string(Name()) + ".LateInit() Wrong type!~", 0, GameData::PrintType::Error);
  }

  model->label_Title->text = d.labelText_Title;
  model->label_Info->text = d.lableText_Info;
  // A size of 0 or less keeps the current font size, just as an unknown pivot name below keeps the
  // current pivot.
  if (d.iFontSize_Info > 0) model->label_Info->fontSize = d.iFontSize_Info;
  if (d.LablePivot == "Center") {
    model->label_Info->pivot = host::Pivot::Center;
  } else if (d.LablePivot == "Left") {
    model->label_Info->pivot = host::Pivot::Left;
  } else if (d.LablePivot == "Right") {
    model->label_Info->pivot = host::Pivot::Right;
  }

  if (IsTrueText(d.isResource)) {
    GameLib::SetGameObjectActive(model->obj_Resource, true);
    if (d.iResourceText) model->label_ResourceText->text = *d.iResourceText;
    auto& items = GameData::Get().Data_Item;
    auto item = items.find(d.iResourceType);
    if (item != items.end()) model->spr_Resource->spriteName = item->second.sIcon_Name;
    model->label_ResourceNum->text = "x" + std::to_string(d.iResourceNum);
    model->label_ResourceLable->text = d.iResourceLable;
  } else {
    GameLib::SetGameObjectActive(model->obj_Resource, false);
  }

  // Laid out last, after the texts, the font size and the resource row that determine the heights
  // are set.
  model->uitable_Table->Reposition();
  SaveCurrentData(record);
  Client::Current().WriteLog(std::string(isEsc_ ? "[view] quit box " : "[view] box ") + d.labelText_Title +
                             ": " + d.lableText_Info);
  // The tap hint makes sense only with an X callback, since Click_Close ignores the tap without
  // one.
  if (!x.IsHaveCallback()) GameLib::SetGameObjectActive(model->label_dianji, false);
}

// The record becomes the live one; the live record before it, of this box or the other, is
// retired (its box stays on screen).
void BoxBLLBase::SaveCurrentData(const MessageBoxDataPtr& record) {
  auto& gv = GameValue::Get();
  // If A is live under 7 and B arrives with id 8, entry 7 is erased, B gets iPervID 7, A gets
  // iCurrentID -1 and B is stored under 8. If A itself is refilled it already carries 8, so it
  // only moves from 7 to 8 and must not be retired.
  if (gv.iMessageBox_LastSaveID) {
    auto it = gv.table_MessageBoxData.find(*gv.iMessageBox_LastSaveID);
    if (it != gv.table_MessageBoxData.end() && it->second && it->second->iCurrentID > 0) {
      MessageBoxDataPtr old = it->second;
      gv.table_MessageBoxData.erase(it);
      if (old != record) {  // the same record shown again only moves to its new id
        record->iPervID = *gv.iMessageBox_LastSaveID;
        old->iCurrentID = -1;
      }
    }
  }
  gv.table_MessageBoxData[record->iCurrentID] = record;
  gv.iMessageBox_LastSaveID = record->iCurrentID;
}

void BoxBLLBase::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (static_cast<BoxButton>(controller.paramInt)) {
    case BoxButton::Close:
    case BoxButton::Close2:
      Click_Close();
      break;
    case BoxButton::Left:
      Click_Left();
      break;
    case BoxButton::Right:
      Click_Right();
      break;
    case BoxButton::Middle:
      Click_Middle();
      break;
  }
}

void BoxBLLBase::Click_Close() {
  if (!isEsc_) GameLib::Print("MessageBoxBLL.Click_Close()");
  auto& x = model->ButtonModel(BoxButton::Close);
  // Without a callback neither X nor a tap on the blank area closes the box.
  if (!x.IsHaveCallback()) return;
  // Closed before the callback runs, so a box the callback shows is not closed with this one.
  auto cb = x;
  PlayQuitAnimation();
  cb.Call();
}

void BoxBLLBase::Click_Left() {
  // Copied first, because closing may destroy the box before the callback runs.
  auto cb = model->ButtonModel(BoxButton::Left);
  PlayQuitAnimation();
  cb.Call();
}

void BoxBLLBase::Click_Right() {
  auto cb = model->ButtonModel(BoxButton::Right);
  // The box can stay open here, but the callback runs either way.
  if (!model->isQuitAfterClick_right) {
    GameLib::Print("Do not quit after click.");
  } else {
    PlayQuitAnimation();
  }
  cb.Call();
}

void BoxBLLBase::Click_Middle() {
  auto cb = model->ButtonModel(BoxButton::Middle);
  // The middle button skips the exit animation, whatever isPlayQuitAnimation says.
  DestroyBox();
  cb.Call();
}

void BoxBLLBase::PlayQuitAnimation() {
  if (!alive()) return;
  if (script_bll) script_bll->OpenCloseController(false);
  if (!model->isPlayQuitAnimation) {
    DestroyBox();
    return;
  }
  // Set before the animations start: closing() is true from here on, and Release leaves the box to
  // its animation.
  model->isDestroyLock = true;
  GameLib::PlayerAnimation(model->script_Animation);
  // The end of the black layer's animation removes the box; the other animation has no callback.
  GameLib::PlayerAnimation(model->black_Animation, std::nullopt, Bind([this] { DestroyBox(); }));
}

void BoxBLLBase::RemoveCurrentRecord() {
  if (!model || !model->table_current_data) return;
  auto& table = GameValue::Get().table_MessageBoxData;
  auto it = table.find(model->table_current_data->iCurrentID);
  // Ids repeat after 100, so the entry under this id may belong to a newer box; comparing the
  // records keeps that one in the table.
  if (it != table.end() && it->second == model->table_current_data) table.erase(it);
}

void BoxBLLBase::DestroyBox() {
  RemoveCurrentRecord();
  DestroySelf();
}

void BoxBLLBase::Release() {
  if (!alive() || closing()) return;
  DestroyBox();
}

void BoxBLLBase::OnDestroy() {
  // Covers a box removed by a route other than DestroyBox; after DestroyBox the lookup finds
  // nothing more to erase.
  RemoveCurrentRecord();
  if (isEsc_) GameValue::Get().IsHaveEsc = false;
}

}  // namespace paddock
