// Opening and closing screens through the host's view manager; the facade's slots of the
// message boxes, the toast and the loading screen.
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/Network.h"
#include "Other/ManagerSoundBLL.h"
#include "View/MessageBox/MessageBoxBLL.h"
#include "View/PVECondition/PVEConditionBLL.h"
#include "View/Searching/SearchingBLL.h"
#include "host/ViewManager.h"

namespace paddock {

// Fills message-box records by field name, and opens and closes screens through the host's view
// manager, with extra handling for the message boxes, the toast and the loading screen. The
// opening paths meet in LoadView, which turns a table row into a host row and keeps the open
// callback under the view's name until BLL_RunCallback takes it. The toast and loading handles are
// kept in GameValue and can outlast their views, so they are tested with Live before use.
// LoadingGiveWay leaves a flag behind that LoadingPrepareDismiss reads once the loading screen is
// gone.
bool MessageBoxData::Set(std::string_view field, const host::Value& value) {
  auto text = [&](std::string& out) {
    if (!value.isString()) return false;
    out = value.asString();
    return true;
  };
  // Nil clears the callback, while any other value that can't be called is refused and leaves the
  // old one in place. The lambda captures its own copy of the value, so the caller's variable may
  // go away.
  auto callback = [&](BoxCallback& out) {
    if (value.isNil()) {
      out = nullptr;
      return true;
    }
    if (!value.isCallable()) return false;
    out = [value](const host::Value& arg) { value.call({arg}); };
    return true;
  };
  // Nil makes the flag absent, which the record counts as true, so passing nil is not the same as
  // passing false.
  auto flag = [&](std::optional<bool>& out) {
    if (value.isNil()) {
      out.reset();
      return true;
    }
    if (!value.isBool()) return false;
    out = value.asBool();
    return true;
  };
  // Serves the int and the int64_t fields alike: the cast takes its target type from the field
  // passed in.
  auto number = [&](auto& out) {
    if (!value.isNumber()) return false;
    out = static_cast<std::remove_reference_t<decltype(out)>>(value.asInt());
    return true;
  };
  if (field == "type") return number(type);
  if (field == "labelText_Title") return text(labelText_Title);
  if (field == "lableText_Info") return text(lableText_Info);
  if (field == "labelText_Left") return text(labelText_Left);
  if (field == "labelText_Middle") return text(labelText_Middle);
  if (field == "labelText_Right") return text(labelText_Right);
  if (field == "callback_Left") return callback(callback_Left);
  if (field == "callback_Middle") return callback(callback_Middle);
  if (field == "callback_Right") return callback(callback_Right);
  if (field == "callback_X") return callback(callback_X);
  // Parameters accept a value of any kind, nil included: the comma expression assigns first and
  // then yields true.
  if (field == "param_Left") return param_Left = value, true;
  if (field == "param_Middle") return param_Middle = value, true;
  if (field == "param_Right") return param_Right = value, true;
  if (field == "param_X") return param_X = value, true;
  if (field == "sprite_Left") return text(sprite_Left);
  if (field == "sprite_Middle") return text(sprite_Middle);
  if (field == "sprite_Right") return text(sprite_Right);
  if (field == "isPlayQuitAnimation") return flag(isPlayQuitAnimation);
  if (field == "isQuitAfterClick_right") return flag(isQuitAfterClick_right);
  if (field == "iFontSize_Info") return number(iFontSize_Info);
  if (field == "LablePivot") return text(LablePivot);
  if (field == "isResource") return isResource = value, true;
  if (field == "iResourceType") return number(iResourceType);
  if (field == "iResourceNum") return number(iResourceNum);
  if (field == "iResourceLable") return text(iResourceLable);
  // Handled apart from the other texts because nil is allowed here and means absent, which differs
  // from an empty string.
  if (field == "iResourceText") {
    if (value.isNil()) {
      iResourceText.reset();
      return true;
    }
    if (!value.isString()) return false;
    iResourceText = value.asString();
    return true;
  }
  return false;
}

host::Value ReturnViewData::ToValue() const {
  host::Value v;
  v.set(GameData::ReturnViewKey::strName, strName);
  v.set(GameData::ReturnViewKey::isNeedLoad, isNeedLoad);
  return v;
}

namespace GameLib {

namespace {

host::Manager_BLL& Views() {
  return Host().Get<host::Manager_BLL>();
}

// The host works on its own row type, so a table column reaches it only if it is copied here.
host::ViewRow ToRow(const pb::game_view_data& r) {
  host::ViewRow row;
  row.bundleName = r.bundlename();
  row.cameraDepth = r.cameradepth();
  row.relatedAsset = r.relatedasset();
  row.relatedObject = r.relatedobject();
  row.isHideCamera = r.ishidecamera();
  row.code = r.code();
  row.sortType = r.sorttype();
  row.isCoin = r.iscoin();
  row.isChat = r.ischat();
  row.haveCamera = r.havecamera();
  row.baseLow = r.baselow();
  row.baseHigh = r.basehigh();
  row.specialType = r.specialtype();
  return row;
}

// A handle can stay non-null after its view was released, so both tests are needed, the null test
// first.
bool Live(const host::ViewHandle& view) {
  return view && !view->released();
}

host::ViewParamsPtr EmptyParams() {
  auto p = std::make_shared<host::ViewParams>();
  p->isEmpty = true;
  return p;
}

MessageBoxBLL* OpenMessageBox() {
  auto* box = FindScreen<MessageBoxBLL>("View_MessageBox");
  return box && box->alive() && !box->closing() ? box : nullptr;
}

}  // namespace

// Returns null after logging when the table has no such row, so callers must test the result
// before reading it.
const pb::game_view_data* GetViewData(const std::string& viewName) {
  const pb::game_view_data* row = Tables::Get().ViewData.Find(Text(viewName));
  if (!row) Print("Can not find view " + viewName);
  return row;
}

// Returns null when the table has no row or the host gives no view. The caller's return data and
// the two bars are touched only after a successful load.
host::ViewHandle LoadView(const std::string& viewName, host::ScriptFramework_BLL* caller, bool closeCaller,
                          host::ViewParamsPtr params, BoxCallback onOpen,
                          const std::optional<ReturnViewData>& returnView) {
  Print("GameLib.LoadView() " + viewName);
  if (!params) {
    params = EmptyParams();
  } else if (!params->HasEntries()) {
    // This writes into the caller's own parameter object, not into a copy.
    params->isEmpty = true;
  }
  auto& gv = GameValue::Get();
  // Stored before the load, so it is already in place if the screen asks for it while opening. A
  // callback still waiting under the same name is replaced.
  if (onOpen) gv.table_delegate_bll[viewName] = std::move(onOpen);
  const pb::game_view_data* data = GetViewData(viewName);
  if (!data) return nullptr;
  host::ViewRow row = ToRow(*data);
  host::ViewHandle view = Views().LoadViewByData(row, caller, closeCaller, params);
  if (!view) return nullptr;
  if (returnView) view->_SetReturnViewData(returnView->ToValue());

  // A value of -1 leaves the top bar as it is, 1 shows it and others hide it. While LoadFirstMark
  // is set even 1 hides it: !true && true gives false.
  if (Live(gv.TableStaticBLL.AnchorTopBLL) && row.isCoin != -1) {
    GameFunction::ShowHideAnchorTop(!gv.LoadFirstMark && row.isCoin == 1);
  }
  // Here 2 is the value that leaves things alone, not -1 as for the top bar; 1 shows the mini chat
  // and 0 hides it.
  if (Live(gv.TableStaticBLL.ChatMiniBLL) && row.isChat != 2) {
    GameFunction::ShowHideMiniChat(!gv.LoadFirstMark && row.isChat == 1);
  }
  return view;
}

// A null or already released view is ignored, so releasing twice does nothing the second time. The
// return to the previous view is called on the view itself and so must come before its release.
void ReleaseView(host::ScriptFramework_BLL* view, bool returnFirst) {
  if (!view || view->released()) return;
  if (returnFirst) view->_ReturnToPrevView();
  Views().ReleaseView(view);
}

void ReleaseView(const host::ViewHandle& view, bool returnFirst) {
  ReleaseView(view.get(), returnFirst);
}

host::ViewHandle FindView(const std::string& viewName) {
  return Views().FindView(viewName);
}

void ReleaseAllViewExclude() {
  Views().ReleaseAllViewExclude(GameValue::Get().ExcludeViewName);
}

void BLL_RunCallback(host::ScriptFramework_BLL* view, const host::Value& value) {
  if (!view) return;
  auto& slots = GameValue::Get().table_delegate_bll;
  auto it = slots.find(view->attrViewName());
  if (it == slots.end() || !it->second) return;
  // Moved out first, because erasing the entry destroys the function stored in it.
  auto callback = std::move(it->second);
  slots.erase(it);  // cleared before it runs, so it fires once even if it reopens the screen
  callback(value);
}

ReturnViewData GetReturnViewData(const std::string& viewName, bool isNeedLoad) {
  return {viewName, isNeedLoad};
}

// One flag picks both the name and the pool, so a controller's own sound is never looked up in the
// default pool.
void PlayControllerSound(const host::ScriptFramework_Controller& controller) {
  if (!controller.isPlaySound) return;
  auto& gv = GameValue::Get();
  const std::string& name =
      controller.isDifferentSound ? controller.strDifferentSoundName : gv.strControllerDefaultSound;
  const std::string& pool =
      controller.isDifferentSound ? controller.strDifferentSoundPool : gv.strControllerDefaultSoundPool;
  ManagerSoundBLL::SoundEffect_Play(name, pool);
}

MessageBoxDataPtr GetMessageBoxDefaultData(int type, const std::string& title, const std::string& info) {
  auto record = std::make_shared<MessageBoxData>();
  record->type = type;
  record->labelText_Title = title;
  record->lableText_Info = info;
  return record;
}

namespace {
// The list holds the caller's record itself, not a copy, so the ids the box writes into it are
// visible to the caller.
host::ViewHandle OpenBox(const std::string& viewName, const MessageBoxDataPtr& record) {
  auto params = std::make_shared<MessageBoxParams>();
  params->list.push_back(record);
  return LoadView(viewName, nullptr, false, params);
}
}  // namespace

// The network check has to come before the search for an open box, since Init_Data would otherwise
// put the new record into the network-error box. An open box is reused without loading a second
// view.
void ShowMessageBox(const MessageBoxDataPtr& record) {
  if (!record) return;
  // The network-error box logs out on confirm and is the only way on: no other box replaces it.
  if (Network::BlocksMessageBox(record)) {
    Print("GameLib.ShowMessageBox() the network-error box is up; not shown: " + record->lableText_Info);
    return;
  }
  // A box playing its exit is on its way out: the record gets a box of its own, or the exit
  // would take it along.
  if (MessageBoxBLL* box = OpenMessageBox()) {
    box->Init_Data(record);
    return;
  }
  OpenBox("View_MessageBox", record);
}

void ShowMessageBoxEsc(const MessageBoxDataPtr& record) {
  if (!record) return;
  OpenBox("View_MessageBoxEsc", record);
}

// Uses FindScreen directly, so unlike OpenMessageBox it also reaches a box that is already
// closing.
void ReleaseMessageBox() {
  if (auto* box = FindScreen<MessageBoxBLL>("View_MessageBox")) box->Release();
}

// The previous toast goes first, so the single slot never loses track of one still on screen. If
// the load fails the slot holds null, which SMessageBox_Release accepts.
host::ViewHandle ShowSMessageBox(const std::string& text, double seconds, bool isShowCollider) {
  SMessageBox_Release();
  auto params = std::make_shared<SMessageBoxParams>();
  params->text_info = text;
  params->delayTime = seconds;
  params->isShowCollider = isShowCollider;
  host::ViewHandle toast = LoadView("View_SMessageBox", nullptr, false, params);
  GameValue::Get().script_bll_sMessageBox = toast;
  return toast;
}

void SMessageBox_Release() {
  auto& gv = GameValue::Get();
  // The slot is emptied before the release, so a nested call made during it finds nothing to
  // release again.
  host::ViewHandle toast = std::exchange(gv.script_bll_sMessageBox, nullptr);
  if (Live(toast)) ReleaseView(toast);
}

namespace {
// The loading screen last opened was made to give way: its opener's closing request, made
// once it is gone, runs its callback at once (it would never run otherwise, and a logout or a
// race start waiting on it would stop there).
struct LoadingGivenWay {
  bool given = false;
};
bool& GivenWay() {
  return Client::Current().Get<LoadingGivenWay>().given;
}
}  // namespace

// A live loading screen stays and the new parameters are dropped. The toast is released in either
// case.
void LoadingShow(host::ViewParamsPtr params) {
  auto& slot = GameValue::Get().table_data_loading.script_bll;
  if (Live(slot)) {
    Print("GameLib.LoadingShow() View_Loading is already loaded!~");
  } else {
    slot = nullptr;
    // Cleared for the new screen; left set, it would let a request made after this screen's normal
    // end run its callback.
    GivenWay() = false;
    const pb::game_view_data* row = GetViewData("View_Loading");
    if (row) slot = LoadView(row->bundlename(), nullptr, false, params ? params : EmptyParams());
  }
  SMessageBox_Release();
}

// With no live screen the callback is dropped unless the last one gave way. Otherwise the screen's
// own role takes over the callback and the closing, or both happen here at once.
void LoadingPrepareDismiss(BoxCallback callback, const host::Value& userData) {
  auto& slot = GameValue::Get().table_data_loading.script_bll;
  if (!Live(slot)) {
    Print("GameLib.LoadingPrepareDismiss() View_Loading is not loaded!~");
    if (GivenWay() && callback) callback(userData);
    return;
  }
  if (auto* loading = dynamic_cast<LoadingScreenRole*>(slot->script())) {
    loading->PrepareRelease(std::move(callback), userData);
    return;
  }
  // A loading screen that cannot run its bar out ends at once.
  if (callback) callback(userData);
  LoadingDismiss();
}

// A second call finds the slot empty and only logs.
void LoadingDismiss() {
  auto& gv = GameValue::Get();
  host::ViewHandle loading = std::exchange(gv.table_data_loading.script_bll, nullptr);
  if (!Live(loading)) {
    Print("GameLib.LoadingDismiss() View_Loading is not loaded!~");
    return;
  }
  ReleaseView(loading);
}

void LoadingGiveWay() {
  auto& slot = GameValue::Get().table_data_loading.script_bll;
  if (!Live(slot)) return;
  Print("GameLib.LoadingGiveWay() the loading screen gives way to the network error");
  // Set before the closing starts and not touched by LoadingDismiss, so it outlives the screen
  // until LoadingShow opens another.
  GivenWay() = true;
  if (auto* loading = dynamic_cast<LoadingScreenRole*>(slot->script())) {
    loading->GiveWay();
    return;
  }
  LoadingDismiss();
}

void LoadingPrepareDismiss_PVP() {
  SearchingBLL::LoadingShowBack();
}

void LoadingPrepareDismiss_PVE() {
  host::ViewHandle view = FindView("View_PVECondition");
  // The result is null both when the view is missing and when its script is of another type; both
  // cases take the fallback below.
  if (auto* condition = view ? dynamic_cast<PVEConditionBLL*>(view->script()) : nullptr) {
    condition->LoadingShowBack();
    return;
  }
  // A story race whose pre-race screen is gone still lets its loading screen finish.
  Print("GameLib.LoadingPrepareDismiss_PVE() View_PVECondition is not loaded!~");
  LoadingPrepareDismiss();
}

}  // namespace GameLib
}  // namespace paddock
