/*
 * Drives the client from start-up to quit through entry points that share one
 * ScriptFrameworkState. Each entry runs inside Entry, which loads the shared modules and turns a
 * thrown error into a report. From the bundle steps on, the state's step number and flags enforce
 * the order: bundles load first, then tables, pools and hidden screens, then sound and the first
 * screen. Afterwards pause events go to sound and network, Android level changes go to GameValue
 * and its slots, and the back key leads through the quit box to QuitGame. Progress is written to
 * the trace along the way.
 */
#include "Framework/ScriptFramework.h"

#include "Data/GameData.h"
#include "Data/TextData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameLibTypes.h"
#include "Framework/GameValue.h"
#include "Framework/RequireManager.h"
#include "Logic/Network.h"
#include "Other/ManagerSoundBLL.h"
#include "host/Analytics.h"
#include "host/Android.h"
#include "host/Time.h"
#include "host/Tools.h"
#include "host/ViewManager.h"

namespace paddock::ScriptFramework {

namespace {

using ND = GameData::Name_Assetbundle;

// The line is stored before the observer runs, so the observer reads the stored text and the trace
// is already complete up to that line.
void Trace(std::string line) {
  ScriptFrameworkState& s = State();
  s.trace.push_back(std::move(line));
  if (s.onTrace) s.onTrace(s.trace.back());
}

// Runs one entry point: the shared modules load first (once), and an error stops the entry
// with a reported message instead of travelling into the host.
template <class F>
void Entry(const char* name, F&& work) {
  // Loading happens inside the edge, so a module that fails to load is reported like an error of
  // the entry itself, and the work is then not run.
  HostEdge(name, [&] {
    RequireManager::Load();
    work();
  });
}

// The throw ends the entry's work at once and Entry's edge reports it. Callers must therefore
// check the order before they change any state.
[[noreturn]] void OutOfOrder(const std::string& call, const std::string& needs) {
  throw ScriptError("ScriptFramework." + call + " called before " + needs + "; ignored");
}
[[noreturn]] void CalledAgain(const std::string& call) {
  throw ScriptError("ScriptFramework." + call + " called again (it runs once); ignored");
}

// A level as the Android side reports it; empty when the text is no number.
std::optional<int64_t> ToLevel(const std::string& text) {
  return host::Value(text).toInt();
}

// Keeps a missing level apart from a real zero: a level of 0 prints as "0", while an empty one
// prints the explanatory text.
std::string LevelText(const std::optional<int64_t>& level) {
  return level ? std::to_string(*level) : std::string("empty (not a number)");
}

// A bundle that fails is traced and reported, but the loop goes on. The step still counts as done,
// so one missing bundle does not block the rest of start-up.
void LoadStepBundles(int step) {
  auto& tools = Host().Get<host::ScriptTools>();
  for (std::string_view name : BundlesOfStep(step)) {
    if (tools.LoadAssetBundle(std::string(name))) {
      Trace("  bundle " + std::string(name));
    } else {
      Trace("  bundle " + std::string(name) + " FAILED");
      Client::Current().ReportError("ScriptFramework._LoadAssetbundle(" + std::to_string(step) +
                                    "): bundle " + std::string(name) + " could not be loaded");
    }
  }
}

struct PoolObject {
  std::string_view bundle;
  bool mainAsset;
  std::string_view asset;
  std::string_view instance;
};
constexpr PoolObject kPools[] = {
    {ND::Sound_Shared, false, "Pool_Sound_Shared", "Pool_Sound_Shared"},
    {ND::Sound_Mavo, false, "Pool_Sound_Mavo", "Pool_Sound_Mavo"},
    {ND::Pool_Effect_UI_Shared, true, "", "Pool_Effect_UI_Shared"},
};

// The pools come from bundles loaded in steps 1 and 3, so this cannot move ahead of step 4. A pool
// that could not be made is only marked MISSING in the trace, and the others are still created.
void LoadAssetbundlePrefab() {
  host::GameObject* parent = Host().Get<host::Manager_BLL>().transParent_Pool();
  for (const PoolObject& p : kPools) {
    host::GameObjectPtr made = GameLib::CreateObjectFromBundle(
        std::string(p.bundle), p.mainAsset, std::string(p.asset), std::string(p.instance), parent);
    Trace("  pool " + std::string(p.instance) + (made ? "" : " MISSING"));
  }
}

// The part layouts are read only when a car needs one: the ones the host holds damaged are
// named at start, so a run on damaged data never passes for a clean one.
void ReportDamagedLayouts() {
  const std::string bundle(GameData::Name_Assetbundle::PartsData_Xml);
  // Find rather than Get: without a view manager this check is skipped and step 4 carries on.
  auto* views = Host().Find<host::Manager_BLL>();
  if (!views) return;
  for (const auto& [layout, why] : views->DamagedAssets(bundle))
    Client::Current().ReportError("[bundles] " + bundle + ": part layout " + layout + " is damaged (" + why +
                                  ")");
}

// Relies on steps 0 to 3 being done: the locked bundles were loaded in steps 0 to 2, and the pool
// bundles in steps 1 and 3.
void Step4() {
  for (std::string_view name : LockedBundles()) {
    GameLib::LockAssetbundleForever(std::string(name));
    Trace("  lock " + std::string(name));
  }
  // The report is kept in the shared state so that it outlives this step. The reference below
  // points into that optional, so it must not be reassigned while the loop reads it.
  State().tables = TableLoader::LoadAll();
  const TableLoader::LoadReport& report = *State().tables;
  Trace("  tables decoded: " + std::to_string(report.tables.size()) + ", with problems " +
        std::to_string(report.problems()));
  for (const TableLoader::TableResult& t : report.tables) {
    Trace("    " + std::string(t.table) + ": " + std::to_string(t.rows) + " rows" +
          (t.problem.empty() ? "" : " (" + t.problem + ")"));
  }
  ReportDamagedLayouts();
  LoadAssetbundlePrefab();
  GameLib::ChangeChineseString();
  Trace("  fixed texts: simplified Chinese");
  Host().Get<host::AppTools>().InitAllShader();
  Trace("  shaders initialised");
}

// Maps a screen's registry name to the GameValue slot that holds its handle. LoadOnce dereferences
// the result unchecked, so a name added to AlwaysLoadedViews needs a branch here as well.
host::ViewHandle* SlotOf(std::string_view view) {
  auto& s = GameValue::Get().TableStaticBLL;
  if (view == "View_AnchorTop") return &s.AnchorTopBLL;
  if (view == "View_Searching") return &s.Searching;
  if (view == "View_Chat") return &s.ChatBLL;
  if (view == "View_ChatMini") return &s.ChatMiniBLL;
  if (view == "View_NoticePublic") return &s.NoticePublic;
  if (view == "View_DataMemory") return &s.DataMemoryBLL;
  if (view == "View_TeamUI") return &s.TeamUI;
  return nullptr;
}

void LoadOnce() {
  for (std::string_view view : AlwaysLoadedViews()) {
    // The handle is stored even when it is empty, so the slot shows that the screen did not open.
    // The remaining screens are still tried.
    host::ViewHandle opened = GameLib::LoadView(std::string(view));
    *SlotOf(view) = opened;
    if (!opened) {
      Trace("  screen " + std::string(view) + " MISSING");
      Client::Current().ReportError("ScriptFramework._LoadAssetbundle(5): always-loaded screen " +
                                    std::string(view) + " did not open");
      continue;
    }
    // Hidden only after the slot is filled; the handle stays in GameValue, so the screen can be
    // reached later without loading it again.
    GameLib::SetGameObjectActive(opened->gameObject(), false);
    Trace("  screen " + std::string(view) + " created hidden");
  }
}

void ReportAnalytics(std::string_view event) {
  GameFunction::SendDataAmbush(event);
}

// Runs when the user confirms the box. The SDK is told only after an SDK login and with the
// Android bridge present; the logout event goes out in both cases, and before QuitGame because the
// application may be ending after that.
void ConfirmQuit() {
  if (GameLib::State().isSdkLogin) {
    if (auto* android = Host().Find<host::AndroidManager>()) {
      Trace("quit box: confirm, channel SDK told (HostExitSure)");
      android->CallJava(std::string(host::AndroidCall::HostExitSure));
    }
  }
  Trace("quit box: analytics PlayerLogout");
  ReportAnalytics(host::AmbushEvent::PlayerLogout);
  QuitGame();
}

}  // namespace

ScriptFrameworkState& State() {
  return Client::Current().Get<ScriptFrameworkState>();
}

// The lists are static, so the returned reference stays valid. Steps 4 and 5 load no bundles of
// their own and get the empty list, as does a number out of range.
const std::vector<std::string_view>& BundlesOfStep(int step) {
  static const std::vector<std::string_view> steps[4] = {
      {ND::Shader, ND::Font, ND::Shared_Res_All},
      {ND::Shared_Car, ND::Shared_Effect, ND::Sound_Shared, ND::Sound_Mavo},
      {ND::Atlas_Public_Border, ND::Atlas_Public_Button},
      {ND::Data_Xml, ND::Pool_Effect_UI_Shared},
  };
  static const std::vector<std::string_view> none;
  return step >= 0 && step < 4 ? steps[step] : none;
}

// Each of these is also listed in steps 0 to 2, so it has been through loading before step 4 locks
// it. Keep that so when adding one.
const std::vector<std::string_view>& LockedBundles() {
  static const std::vector<std::string_view> locked = {ND::Shader,
                                                       ND::Font,
                                                       ND::Shared_Car,
                                                       ND::Shared_Effect,
                                                       ND::Atlas_Public_Border,
                                                       ND::Atlas_Public_Button};
  return locked;
}

const std::vector<std::string_view>& AlwaysLoadedViews() {
  static const std::vector<std::string_view> views = {
      "View_AnchorTop",    "View_Searching",  "View_Chat",  "View_ChatMini",
      "View_NoticePublic", "View_DataMemory", "View_TeamUI"};
  return views;
}

// Only records that standby was reached. The bundle steps do not test this flag; their order check
// begins with step 0.
void _Standby() {
  Entry("ScriptFramework._Standby", [] {
    GameLib::Print("ScriptFramework._Standby()", 1);
    State().standby = true;
    Trace("_Standby: " + std::to_string(RequireManager::Loaded().size()) + " modules loaded");
  });
}

void _InitGameData() {
  Entry("ScriptFramework._InitGameData", [] {
    Host().Get<host::TimeService>().setTargetFrameRate(30);
    State().gameDataInitialised = true;
    Trace("_InitGameData: 30 frames per second");
  });
}

void _InitData_ShaderChange() {
  Entry("ScriptFramework._InitData_ShaderChange", [] {
    host::ShaderChangeTable& table = Host().Get<host::AppTools>().tableData_ShaderChange();
    for (const GameData::ShaderPair& pair : GameData::ShaderChange) {
      table.Add(std::string(pair.key), std::string(pair.value));
    }
    State().shaderListHanded = true;
    Trace("_InitData_ShaderChange: " + std::to_string(GameData::ShaderChange.size()) + " replacements");
  });
}

void _LoadAssetbundle(int step) {
  // Tested before Entry, so a number that is no step neither loads the modules nor reports an
  // error.
  if (step < 0 || step > 5) return;  // not a step: nothing
  Entry("ScriptFramework._LoadAssetbundle", [step] {
    ScriptFrameworkState& s = State();
    std::string call = "_LoadAssetbundle(" + std::to_string(step) + ")";
    // With step 2 done, a call for 2 or lower counts as repeated, 4 is refused because it needs
    // step 3, and only 3 passes. The starting value -1 lets step 0 through by the same rule.
    if (s.lastBundleStep >= step) CalledAgain(call);
    if (s.lastBundleStep != step - 1) OutOfOrder(call, "bundle step " + std::to_string(step - 1));
    Trace(call);
    if (step <= 3) {
      LoadStepBundles(step);
    } else if (step == 4) {
      Step4();
    } else {
      LoadOnce();
    }
    // Set last, so a step that throws does not count as done. If step 4 throws, the value stays 3
    // and step 4 may be called again, which repeats its work from the first lock.
    s.lastBundleStep = step;
  });
}

void _StartGame() {
  Entry("ScriptFramework._StartGame", [] {
    ScriptFrameworkState& s = State();
    if (s.lastBundleStep < 5) OutOfOrder("_StartGame", "bundle step 5");
    if (s.gameStarted) CalledAgain("_StartGame");
    // The sound manager comes before the flag: if creating it throws, gameStarted stays false and
    // the call can be repeated. An error further down leaves the flag set, and a repeat is then
    // refused.
    ManagerSoundBLL::New();
    s.gameStarted = true;
    Trace("_StartGame: sound manager created");
    auto& tools = Host().Get<host::ScriptTools>();
    auto* android = Host().Find<host::AndroidManager>();
    if (tools.platform() != host::RuntimePlatform::Android || !android) {
      Trace("  not Android: battery and wifi levels stay at their defaults");
      return;
    }
    host::AndroidManager_Model& model = android->attrModel();
    GameValue& gv = GameValue::Get();
    // Takes the levels the bridge already holds, since the actions installed below report only
    // later changes. These first values are stored without calling the change slots.
    gv.iBatteryValue = ToLevel(model.strBatteryLevel);
    gv.iWifiLevel = ToLevel(model.strWifiStrength);
    // The host calls this action later, outside any Entry, so it needs an edge of its own. It
    // captures nothing and finds GameValue afresh on each call.
    model.action_SetBatteryLevel = [](const std::string& text) {
      HostEdge("ScriptFramework.Action_SetBatteryValue", [&] { Action_SetBatteryValue(text); });
    };
    model.action_SetWifiLevel = [](const std::string& text) {
      HostEdge("ScriptFramework.Action_SetWifiLevel", [&] { Action_SetWifiLevel(text); });
    };
    Trace("  battery " + LevelText(gv.iBatteryValue) + ", wifi " + LevelText(gv.iWifiLevel) +
          "; battery and wifi actions installed");
  });
}

void _LoadFirstView(const std::string& viewName) {
  Entry("ScriptFramework._LoadFirstView", [&] {
    ScriptFrameworkState& s = State();
    if (!s.gameStarted) OutOfOrder("_LoadFirstView(" + viewName + ")", "_StartGame");
    // Recorded before loading, so firstView names the screen that was asked for, even if LoadView
    // throws.
    s.firstView = viewName;
    Trace("_LoadFirstView: " + viewName);
    GameLib::LoadView(viewName);
  });
}

void _OnPauseEvent(bool paused) {
  Entry("ScriptFramework._OnPauseEvent", [paused] {
    if (paused) {
      Trace("pause: sound manager, then network");
      ManagerSoundBLL::OnApplicationPause();
      Network::OnApplicationPause();
    } else {
      Trace("resume: sound manager, then network");
      ManagerSoundBLL::OnApplicationResume();
      Network::OnApplicationResume();
    }
  });
}

void _OnApplicationFocus(bool focus) {
  Entry("ScriptFramework._OnApplicationFocus", [focus] {
    GameLib::Print(std::string("ScriptFramework._OnApplicationFocus() ") + (focus ? "true" : "false"), 1);
  });
}

// The work is empty, but Entry still loads the shared modules if they are not loaded yet.
void _DebugTools() {
  Entry("ScriptFramework._DebugTools", [] {});
}

// Without an SDK login or an Android bridge the box opens at once. Otherwise the SDK is asked
// first, and the box waits for its answer.
void Exit_Sdk() {
  Entry("ScriptFramework.Exit_Sdk", [] {
    auto* android = Host().Find<host::AndroidManager>();
    if (!GameLib::State().isSdkLogin || !android) {
      Trace("back key: quit box");
      ShowMessageBox_QuitGame();
      return;
    }
    Trace("back key: channel SDK asked to exit (HostExit)");
    // The quit box opens when the SDK answers, whatever the answer says; the answer itself
    // is never printed (it may carry account data).
    android->scriptfunction = [](const std::string& answer) {
      HostEdge("ScriptFramework.ShowMessageBox_QuitGame", [&] { ShowMessageBox_QuitGame(answer); });
    };
    // Sent only after the handler is in place, so even an immediate answer finds it.
    android->CallJava(std::string(host::AndroidCall::HostExit));
  });
}

// The music stops only if ApplicationQuit returns, so nothing essential should depend on the
// second call.
void QuitGame() {
  Trace("quit: ApplicationQuit, then music stop");
  Host().Get<host::ScriptTools>().ApplicationQuit();
  ManagerSoundBLL::BackMusic_Stop();
}

void ShowMessageBox_QuitGame(const std::string& /*ignored*/) {
  GameValue& gv = GameValue::Get();
  // A repeated back key or a second SDK answer ends here instead of stacking another box. The flag
  // is only read in this function, not set.
  if (gv.IsHaveEsc) {
    Trace("quit box: already open");
    return;
  }
  const TextData& text = TextData::Get();
  // Starts from the default two-button record and overrides only what differs. Left is confirm and
  // right is cancel, and the callbacks below must match those labels.
  MessageBoxDataPtr record = GameLib::GetMessageBoxDefaultData(
      static_cast<int>(GameData::MessageBoxType::Button_YESNO), "提示", std::string(text.STR_QuitGame));
  using Key = GameData::MessageBoxKey;
  record->Set(Key::labelText_Left, host::Value(text.STR_Confirm));
  record->Set(Key::labelText_Right, host::Value(text.STR_Cancel));
  record->Set(Key::isPlayQuitAnimation, host::Value(false));
  record->callback_Left = [](const host::Value&) { ConfirmQuit(); };
  // Cancel and the close button change nothing.
  auto cancel = [](const host::Value&) { Trace("quit box: closed without quitting"); };
  record->callback_Right = cancel;
  record->callback_X = cancel;
  Trace("quit box: shown");
  GameLib::ShowMessageBoxEsc(record);
}

// The new level is stored before the slot is called, so a screen that reads GameValue from its
// slot sees the new value. A text such as "abc" empties the old level rather than keeping it.
void Action_SetBatteryValue(const std::string& text) {
  GameValue& gv = GameValue::Get();
  gv.iBatteryValue = ToLevel(text);
  Trace("battery " + LevelText(gv.iBatteryValue));
  // The slot is copied first, so a handler that clears or replaces the delegate does not destroy
  // the function that is still running.
  if (auto slot = gv.delegate_updateBatteryValue) slot();
}

void Action_SetWifiLevel(const std::string& text) {
  GameValue& gv = GameValue::Get();
  gv.iWifiLevel = ToLevel(text);
  Trace("wifi " + LevelText(gv.iWifiLevel));
  // Called from a copy for the same reason as the battery slot, and also when the level is empty,
  // so the display can react to that.
  if (auto slot = gv.delegate_updateWifiLevel) slot();
}

}  // namespace paddock::ScriptFramework
