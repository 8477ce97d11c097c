// ScriptFramework: where the host enters the system. Start-up runs through fixed entry points
// in a fixed order (standby, game data, the shader list, bundle steps 0 to 5, the start of the
// game, the first screen); later the host calls in for pause and resume, focus and the back
// key. Every entry point is a host edge: an error is reported, never thrown into the host.
//
// Order: bundle step n needs step n-1 (and each step runs once), _StartGame needs step 5 and
// _LoadFirstView needs _StartGame; a call out of order reports a clear error and does nothing.
// A bundle step outside 0 to 5 is ignored.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Framework/TableLoader.h"

namespace paddock {

struct ScriptFrameworkState {
  bool standby = false;
  bool gameDataInitialised = false;
  bool shaderListHanded = false;
  int lastBundleStep = -1;  // the last bundle step done
  bool gameStarted = false;
  std::optional<std::string> firstView;
  // What start-up and the application events did, one readable line each, in order; the
  // observer (when set) sees each line as it is added.
  std::vector<std::string> trace;
  std::function<void(const std::string&)> onTrace;
  // The table pass of step 4.
  std::optional<TableLoader::LoadReport> tables;
};

namespace ScriptFramework {

ScriptFrameworkState& State();

// --- entry points the host calls ---
void _Standby();
void _InitGameData();
void _InitData_ShaderChange();
void _LoadAssetbundle(int step);
void _StartGame();
void _LoadFirstView(const std::string& viewName);
void _OnPauseEvent(bool paused);
void _OnApplicationFocus(bool focus);
void _DebugTools();
// The device's back key: leads to the quit box.
void Exit_Sdk();

// --- used inside the system ---
// Asks the host to quit, then stops the background music.
void QuitGame();
// Opens the quit box unless one is open; the argument (the SDK's answer) is ignored.
void ShowMessageBox_QuitGame(const std::string& ignored = {});
// The Android bridge's actions: a new level as text; a text that is no number stores an
// empty level. The screen's change slot, when set, is called either way.
void Action_SetBatteryValue(const std::string& text);
void Action_SetWifiLevel(const std::string& text);

// The bundles of each step 0 to 3, in load order; the six locked at step 4; the seven
// always-loaded screens of step 5 by registry name, in opening order.
const std::vector<std::string_view>& BundlesOfStep(int step);
const std::vector<std::string_view>& LockedBundles();
const std::vector<std::string_view>& AlwaysLoadedViews();

}  // namespace ScriptFramework
}  // namespace paddock
