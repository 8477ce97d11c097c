// The chapter screen's controls, picked from the object list in this order: the back button
// (Button_Close), the chapter list's scroll panel, its grid, its tab group, the level grid
// (holding the six level slots "Content_1" to "Content_6"), the chapter-tab prefab and the
// two guide cameras; and the state of one opening.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Other/PublicBaseLowHigh.h"
#include "Tools/ReplyWatch.h"
#include "host/Popups.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

class PVESectionModel : public Model {
 public:
  PVESectionModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                  const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Id { close = 1, section = 3, card = 4 };
  static constexpr int kSlots = 6;
  static constexpr int kMaxTabs = 7;
  static constexpr double kTabHeight = 100;

  // One level slot: a card with its title, name, three stars, icon, mode badge and marker.
  struct Slot {
    host::GameObject* root = nullptr;  // the card, also its click target
    host::UILabel* title = nullptr;
    host::UILabel* name = nullptr;
    host::GameObject* starGroup = nullptr;
    std::array<host::UISprite*, 3> stars{};
    host::UITexture* icon = nullptr;
    host::UISprite* mode = nullptr;
    host::GameObject* marker = nullptr;
  };

  host::GameObject* buttonClose = nullptr;
  host::GameObject* chapterPanel = nullptr;
  host::GameObject* chapterGrid = nullptr;
  host::CheckedBox* tabs = nullptr;
  host::GameObject* levelGrid = nullptr;
  host::GameObject* tabPrefab = nullptr;
  host::GameObject* guideCamera1 = nullptr;
  host::GameObject* guideCamera2 = nullptr;
  std::array<Slot, kSlots> slots;

  // State of this opening.
  int64_t currentChapter = 1;
  std::vector<host::SectionIndex> sections;
  // The level numbers drawn for the current chapter, in slot order.
  std::vector<int64_t> drawnLevels;
  int64_t tappedLevel = 0;
  std::pair<int64_t, int64_t> nextLevel{0, 0};  // (0, 0): none
  std::array<host::GameObjectPtr, kSlots> markers;
  std::vector<host::GameObjectPtr> tabObjects;
  std::unique_ptr<PublicBaseLowHigh> backdrop;
  Subscription callback;
  // The details need no answer to go on; a lost link while they are out still ends in the box.
  ReplyWatch detailsWatch{ReplyWatch::Raise::OnLostLink};
};

}  // namespace paddock
