/*
 * Runs the start-up work of the shared modules once per client. Load walks the fixed list and, for
 * each name, does the built-in work, then the work registered through OnLoad, then records the
 * name. The list and the registered work are shared by the whole process, while the loaded flag
 * and the record live in the client's State, so another client runs the same work again for
 * itself.
 */
#include "Framework/RequireManager.h"

#include <map>

#include "Data/GameData.h"
#include "Data/TextData.h"
#include "Framework/Client.h"
#include "Framework/GameValue.h"

namespace paddock::RequireManager {

namespace {

struct State {
  bool loaded = false;
  std::vector<std::string> modules;
};

// A function-local static is built on first use, so registrations made by static initialisers in
// other source files work whatever order those files initialise in. std::less<> lets Load search
// by string_view without building a string.
std::map<std::string, std::vector<std::function<void()>>, std::less<>>& Hooks() {
  static std::map<std::string, std::vector<std::function<void()>>, std::less<>> hooks;
  return hooks;
}

// What loading a module does by itself; most modules only define functions and constants.
void BuiltIn(std::string_view name) {
  Client& c = Client::Current();
  if (name == "TextData_cn" || name == "TextData") {
    c.Get<TextData>();  // empty until start-up step 4 selects the Chinese table
  } else if (name == "GameData") {
    c.Get<GameData>();
  } else if (name == "GameValue") {
    c.Get<GameValue>();
  } else if (name == "SLoadingTools") {
    // Writes to the GameValue record, so GameValue has to stand earlier in the order.
    GameValue::Get().iSloadingCounter = 0;
  }
}

}  // namespace

const std::vector<Module>& LoadOrder() {
  static const std::vector<Module> order = {
      {"protocal", "Common/"},
      {"GameProtocal", "Common/"},
      {"util", "platform"},
      {"story_info_pb", "ConfigTables/"},
      {"story_effect_info_pb", "ConfigTables/"},
      {"story_npc_info_pb", "ConfigTables/"},
      {"text_info_pb", "ConfigTables/"},
      {"car_info_pb", "ConfigTables/"},
      {"item_guaparts_pb", "ConfigTables/"},
      {"color_info_pb", "ConfigTables/"},
      {"PartsEditor_pb", "ConfigTables/"},
      {"show_before_game_pb", "ConfigTables/"},
      {"show_before_map_pb", "ConfigTables/"},
      {"role_uvani_info_pb", "ConfigTables/"},
      {"role_uvani_mouth_info_pb", "ConfigTables/"},
      {"item_attparts_pb", "ConfigTables/"},
      {"item_buparts_pb", "ConfigTables/"},
      {"item_lingparts_pb", "ConfigTables/"},
      {"item_peiparts_hc_pb", "ConfigTables/"},
      {"item_peiparts_pb", "ConfigTables/"},
      {"season_rank_pb", "ConfigTables/"},
      {"season_award_pb", "ConfigTables/"},
      {"season_time_pb", "ConfigTables/"},
      {"season_buyexp_pb", "ConfigTables/"},
      {"game_view_data_pb", "ConfigTables/"},
      {"goto_other_view_pb", "ConfigTables/"},
      {"season_hintinfo_pdk_pb", "ConfigTables/"},
      {"item_animations_pb", "ConfigTables/"},
      {"unlock_view_pb", "ConfigTables/"},
      {"map_challenge_pb", "ConfigTables/"},
      {"item_buparts_sj_pb", "ConfigTables/"},
      {"TextData_cn", "Data/"},
      {"TextData", "Data/"},
      {"TextInfoKey", "Data/"},
      {"PlayerPrefsKey", "Data/"},
      {"TimeCounter", "Tools/"},
      {"SceneLoader", "Tools/"},
      {"StoryManager", "Tools/"},
      {"CarGenerateTools", "Tools/"},
      {"RoleGenerateTools", "Tools/"},
      {"QueueLoaderTools", "Tools/"},
      {"FieldName", "Data/"},
      {"ABPath", "Data/"},
      {"GameData", "Data/"},
      {"GameDataTools", "Data/"},
      {"GameValue", "Framework/"},
      {"MessageBoxBLL", "View/MessageBox/"},
      {"SLoadingTools", "Tools/"},
      {"ManagerSoundBLL", "Other/"},
      {"LoginDal", "Dal/"},
      {"GameServerDal", "Dal/"},
      {"PveSectionDal", "Dal/"},
      {"MenuDal", "Dal/"},
      {"Network", "Logic/"},
      {"GameFinished", "Framework/"},
      {"GameFunction", "Framework/"},
      {"GameLib", "Framework/"},
      {"events", "Framework/"},
      {"msgCallbacks", "Framework/"},
      {"GameTableLink", "Other/"},
      {"PublicChatData", "Other/"},
      {"PublicFriendData", "Other/"},
      {"PublicTeamData", "Other/"},
      {"PublicBaseLowHigh", "Other/"},
      {"FriendTimeToRefresh", "Other/"},
  };
  return order;
}

// Returns true only so that a static variable's initialiser can make the call. Work added after a
// client has loaded does not run for that client, and a name absent from LoadOrder is never looked
// up.
bool OnLoad(std::string_view module, std::function<void()> work) {
  Hooks()[std::string(module)].push_back(std::move(work));
  return true;
}

void Load() {
  State& s = Client::Current().Get<State>();
  if (s.loaded) return;
  // Set before any work runs, so work that calls Load again returns at once instead of recursing;
  // IsLoaded is therefore already true while modules are still loading.
  s.loaded = true;
  for (const Module& m : LoadOrder()) {
    BuiltIn(m.name);
    if (auto it = Hooks().find(m.name); it != Hooks().end()) {
      // Work must not register more work for the module now loading, since growing this vector
      // would invalidate the loop.
      for (auto& work : it->second) work();
    }
    // Recorded after its work, so Loaded read from inside that work lists only the earlier
    // modules.
    s.modules.emplace_back(m.name);
  }
}

bool IsLoaded() {
  return Client::Current().Get<State>().loaded;
}

const std::vector<std::string>& Loaded() {
  return Client::Current().Get<State>().modules;
}

}  // namespace paddock::RequireManager
