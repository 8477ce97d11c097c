// GameLib: the facade every screen and store calls. Screens are opened and closed by registry
// name, boxes and toasts go through its shared slots, and the small utilities (printing, texts,
// UTF-8, preferences, scene graph, unlock test, role report) live here. All of it works on the
// current client; its own state is GameLibState.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "host/Script.h"
#include "host/Time.h"
#include "host/Value.h"
#include "host/ViewManager.h"

namespace paddock {

// The role report handed to the channel SDK, twelve texts in this order.
struct RoleInfoSdk {
  std::string DoType = "1";
  std::string RoleId;
  std::string RoleName = "test112";
  std::string ServerId = "1";
  std::string ServerName = "区服名称";
  std::string RoleLevel = "0";
  std::string VipLevel = "0";
  std::string PartyName = "公会名称";
  std::string RoleCreateTime = "10位数时间戳";
  std::string BalanceLevelOne = "100";
  std::string BalanceLevelTwo = "100";
  std::string SumPay = "0";
};

// Module flags and the facade's private state, one per client.
struct GameLibState {
  bool DebugMode = false;          // Print and PrintError print nothing while false
  bool isSdkLogin = true;          // the build logs in through the channel SDK
  bool isSkipWalk_DaTing = false;  // the lobby never plays its first-entry walk-in
  bool isRedPointCheck = true;     // the lobby's red-point chain asks for everything
  std::string strPath_GameBefore = "Custom/Race/Prefabs/";
  double fRotateRate = -1;

  RoleInfoSdk table_roleInfoSdk;

  // The shared per-frame ticker: one callback slot for the whole program.
  std::function<void()> tickerSlot;
  double tickerElapsed = 0;
  double tickerDelay = 0;
  // Per-frame functions by (event, name) -> listener token.
  std::map<std::pair<host::FrameEvent, std::string>, uint64_t> updateFunctions;
};

namespace GameLib {

GameLibState& State();

// --- debug printing ---
// The author tag of index 1 to 8; any other index gets the "no name" tag.
std::string GetAuthorName(int index);
// Prints only while DebugMode is set; the same line as Print_Force.
void Print(std::string_view text, int author = 0, std::string_view color = {},
           const host::ValueList& extras = {});
// Always prints: "text----by [tag] - Script[seconds]", or with a colour
// "<color=c>text</color>----by [tag] - Script[seconds]"; then one line per extra value.
void Print_Force(std::string_view text, int author = 0, std::string_view color = {},
                 const host::ValueList& extras = {});
// While DebugMode is set: the text and " -[from GameLib.PrintError()]" to the error console.
void PrintError(std::string_view text);
// A formatted line, always.
void PrintFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A dump of a record or list: banners, one line per key; nested tables one level deep.
void PrintTable(const host::Value& table, int author = 0, std::string_view caption = "unknow");
// Like PrintTable, nested tables by recursion below depth 5.
void PrintTablNew(const host::Value& table, int author = 0, std::string_view caption = "unknow",
                  int depth = 0);
void PrintTrace(std::string_view text, int author = 0);

// --- screens ---
// Closes the screen (with returnFirst the host returns to the previous screen first); the host
// then calls its _Destroy. A closed or absent screen is ignored.
void ReleaseView(host::ScriptFramework_BLL* view, bool returnFirst = false);
void ReleaseView(const host::ViewHandle& view, bool returnFirst = false);
// The click-sound rule every screen runs before it dispatches a click: the control's own sound
// when it names one, else the default click, and only when the control asks for a sound.
void PlayControllerSound(const host::ScriptFramework_Controller& controller);

}  // namespace GameLib
}  // namespace paddock
