// The network-error reaction: a box whose only button logs out.
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/NetLog.h"
#include "Logic/Network.h"
#include "Tools/SLoadingTools.h"
#include "Tools/TimeCounter.h"
#include "host/Scene.h"

namespace paddock::Network {

namespace {

// Seconds a loading screen may keep the box waiting before it is asked to give way.
constexpr int kLoadingGiveWayAfter = 3;

void Raise(int deferred) {
  NetLog::Debug("Network.OnNetError_Logic()", "red");
  auto& gv = GameValue::Get();
  if (gv.table_tempValue.isShowLoading) {
    // Not over the loading screen: again in a real second, until it is gone. One still up a
    // few seconds on is waiting for what the lost link will not bring (a reply, a second
    // login): it gives way, or nothing would ever end it.
    if (deferred == kLoadingGiveWayAfter) GameLib::LoadingGiveWay();
    TimeCounter::Add(
        1, [deferred](const host::ValueList&) { Raise(deferred + 1); }, host::Value(host::Record{}), true, 1);
    return;
  }
  gv.table_tempValue.isShowMsgBox_NetError = true;
  auto box = GameLib::GetMessageBoxDefaultData(static_cast<int>(GameData::MessageBoxType::Button_OK),
                                               GameFunction::LanguageText("Text_Remind"),
                                               GameFunction::LanguageText("Text_NETWORK_ERROR"));
  box->labelText_Middle = GameFunction::LanguageText("Text_Confirm");
  box->isPlayQuitAnimation = false;
  box->callback_Middle = [](const host::Value&) {
    GameValue::Get().table_tempValue.isShowMsgBox_NetError = false;
    State().netErrorBox.reset();
    GameFunction::Logout();
  };
  State().netErrorBox = box;
  if (auto* http = Host().Find<host::HttpUtil>()) http->iExitHttp = 10;
  SLoadingTools::Dismiss(false, "Network.OnNetError_Logic");
  GameLib::ShowMessageBox(box);
}

}  // namespace

void OnNetError_Logic() {
  Raise(0);
}

bool BlocksMessageBox(const std::shared_ptr<MessageBoxData>& record) {
  auto& s = State();
  auto live = s.netErrorBox.lock();
  if (!live || !GameValue::Get().table_tempValue.isShowMsgBox_NetError) return false;
  return record != live;
}

}  // namespace paddock::Network
