// The team bar's controls. Object list: 0 the team group (the show-one group of the three
// menus), 1 the menu entry prefab, then nine entries per member slot 1 to 3 (slot s from
// 2 + 9 * (s - 1)): its click control, name label, level frame texture, level label, head
// texture, captain mark, rank-grade texture, menu panel and the menu's grid.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Draw.h"
#include "Framework/Screen.h"
#include "host/Popups.h"
#include "host/Ui.h"

namespace paddock {

// One drawn member: the slot control's record.
struct TeamSlotRecord {
  bool isOpen = false;  // the slot's menu is open
  int index = 0;        // 1 to 3
  int64_t playerId = 0;
  std::string str_key;  // "team_" and the index
  std::string name;
  HeadIconInfo info;
  int64_t level = 0;
};

// A menu line: its key and caption.
struct TeamMenuEntry {
  const char* key;
  const char* caption;
};

class TeamUIModel : public Model {
 public:
  enum Id : int { team_1 = 11, team_2 = 12, team_3 = 13, prefab_item = 21 };
  static constexpr int kSlots = 3;
  enum Index : size_t { kTeamGroup = 0, kEntryPrefab = 1, kFirstSlot = 2, kSlotSize = 9 };
  enum SlotPart : size_t {
    kControl = 0,
    kName = 1,
    kFrame = 2,
    kLevel = 3,
    kHead = 4,
    kCaptain = 5,
    kRank = 6,
    kPanel = 7,
    kGrid = 8,
  };
  static constexpr double kEntryHeight = 40;

  // The menus (teamText): name and entries in display order.
  static const std::vector<TeamMenuEntry>& Menu(const std::string& name);

  TeamUIModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
              const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  struct Slot {
    host::GameObject* control = nullptr;
    host::UILabel* labelName = nullptr;
    host::UITexture* textureFrame = nullptr;
    host::UILabel* labelLevel = nullptr;
    host::UITexture* textureHead = nullptr;
    host::GameObject* objCaptain = nullptr;
    host::UITexture* textureRank = nullptr;
    host::GameObject* panel = nullptr;
    host::UIGrid* grid = nullptr;
    bool built = false;  // the menu's entries were built since the last draw
    std::optional<TeamSlotRecord> record;
  };

  host::GameObject* objTeamGroup = nullptr;
  host::CheckedBox* checkedBox = nullptr;
  host::GameObject* prefabItem = nullptr;
  std::array<Slot, kSlots> slots;

  int64_t captainIdCurr = 0;
  int64_t myId = 0;
};

}  // namespace paddock
