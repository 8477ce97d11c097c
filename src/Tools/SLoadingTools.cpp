#include "Tools/SLoadingTools.h"

#include "ConfigTables/game_view_data.pb.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/NetLog.h"
#include "Logic/Network.h"
#include "Tools/TimeCounter.h"

namespace paddock::SLoadingTools {

namespace {

SLoadingToolsState& State() {
  return Client::Current().Get<SLoadingToolsState>();
}
GameValue::SloadingSlot& Slot() {
  return GameValue::Get().table_data_sloading;
}

void StopTimeout() {
  auto& st = State();
  if (st.iTimeCounterKey > 0) {
    TimeCounter::Remove(st.iTimeCounterKey);
    st.iTimeCounterKey = 0;
  }
}

// The forced dismissal a release of the overlay's screen stands for.
void Forget() {
  Slot().iLoadCounter = 0;
  Slot().script_bll = nullptr;
  StopTimeout();
}

// A screen in the slot that was closed behind our back (a release of all screens): true
// when that was found and undone.
bool Sync() {
  auto& view = Slot().script_bll;
  if (!view || !view->released()) return false;
  Forget();
  return true;
}

}  // namespace

void Show(std::string_view tag, std::optional<double> timeoutSeconds, std::function<void()> onTimeout) {
  Sync();
  auto& slot = Slot();
  if (!slot.script_bll) {
    NetLog::DebugLazy([&] { return "SLoadingTools.Show() " + std::string(tag); });
    std::string name = "View_Sloading";
    if (const auto* row = GameLib::GetViewData(name)) name = row->bundlename();
    slot.script_bll = GameLib::LoadView(name, nullptr, false, nullptr);
    slot.iLoadCounter = 0;
  }
  ++slot.iLoadCounter;
  StopTimeout();
  if (!onTimeout) onTimeout = &Callback_Timeout;
  State().iTimeCounterKey =
      CreateTimeCounter(timeoutSeconds.value_or(iTime_SLoadingTimeout), std::move(onTimeout));
}

void Dismiss(bool force, std::string_view tag) {
  Sync();
  auto& slot = Slot();
  --slot.iLoadCounter;
  if (force) slot.iLoadCounter = 0;
  if (slot.iLoadCounter <= 0 && slot.script_bll) {
    NetLog::DebugLazy([&] { return "SLoadingTools.Dismiss() " + std::string(tag); });
    host::ViewHandle view = std::exchange(
        slot.script_bll, nullptr);  // forgotten first, so the screen's _Destroy finds nothing to undo
    slot.iLoadCounter = 0;
    StopTimeout();
    GameLib::ReleaseView(view);
  }
}

int64_t CreateTimeCounter(double seconds, std::function<void()> fn) {
  return TimeCounter::Add(
      seconds,
      [fn = std::move(fn)](const host::ValueList&) {
        State().iTimeCounterKey = 0;
        if (Sync()) return;  // the overlay went with a release of all screens: nothing waits
        if (fn) fn();
      },
      host::Value(host::Record{}), true, 1);
}

void Callback_Timeout() {
  Network::OnNetError_Logic();
}

void OnViewDestroyed(const host::ScriptFramework_BLL* view) {
  if (!Client::CurrentOrNull()) return;
  auto& slot = Slot();
  if (!slot.script_bll || (view && slot.script_bll.get() != view)) return;
  NetLog::Debug("SLoadingTools: the overlay closed with its screen, all waits end");
  Forget();
}

int Count() {
  return Slot().iLoadCounter;
}
bool IsOpen() {
  Sync();
  return Slot().script_bll != nullptr;
}

}  // namespace paddock::SLoadingTools
