// The mini matching bar (View_Searching, always loaded) and the match-found handler with the
// online race entry: room and seats, the match-found effect, the loading card, the release of
// the screens, the race map, the pre-race showcase and its camera rig's drive-by.
//
// The entry is a chain of steps, each started by the end of the one before (effect end, map
// scene in, race ready, showcase ready, rig loaded, loading wipe, the rig's clip end). A map or
// rig that does not load ends the chain back in the lobby.
#pragma once

#include <cstdint>
#include <string>

#include "Framework/Screen.h"
#include "View/Searching/SearchingModel.h"
#include "host/Memory.h"
#include "host/Net.h"

namespace paddock {

class SearchingBLL : public ScreenOf<SearchingModel> {
 public:
  static constexpr const char* kViewName = "View_Searching";
  static constexpr const char* kOwner = "SearchingBLL";

  static SearchingState& State();
  // The open bar, or none before start-up created it.
  static SearchingBLL* Bar();

  // --- the bar ---
  // Shows (with the start count) or hides the bar; returns the count. Before the bar exists
  // only a log line and 0.
  static int64_t SetSelfActived(bool show, int64_t count = 0);
  static int64_t GetTimerCountCurr();
  static void TimerCount(int64_t count);
  static void Draw_Seconds();
  static void ResetCount();
  static void SetViewModelCurr(host::ScriptFramework_BLL* view);
  void Click_Enter();

  // --- the match-found notice and the race entry ---
  // A notice is ignored (with a log line) while this holds.
  static void Receive_Searching(const host::NetPacketPtr& packet);
  // A match is being entered (its effect still playing) or a race runs (the in-race view
  // stands from the entry step to the result).
  static bool EntryUnderWay();
  static void Click_Cancel();
  static void EnterGame();
  static void Call_Sccess();
  static void Call_Error(const host::Value& error);
  static void ShowRaceCamera();
  static void LoadingShowBack();
  static void Init_GameBeforeBllBack();
  static void InitCamera_GameBeforeBack(host::AssetBundlePtr bundle, const host::Value& userData);
  static void CallBegin();
  static void CallEnd();

  // The rig bundle of a map's path name.
  static std::string RigPath(const std::string& pathName);

  // --- the game flow's calls: the bar's own handling while it is open ---
  // The match-found notice; without the bar a debug line.
  static void OnMatchFound(const host::NetPacketPtr& packet);
  // The race camera is shown; without the bar nothing.
  static void OnRaceCamera();
  // Hides the bar; without it only the search flag is cleared.
  static void HideBar();

 protected:
  void Init_Data() override;
  void OnDestroy() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 private:
  static void EntryStep(uint64_t entry);
  static void DriveBy(uint64_t entry);
  static void EntryFailed(const std::string& why);
  void DrawLabels();
};

}  // namespace paddock
