// What the application and blacklist panels share: a row's text buttons made (or found again)
// under its holder, and a row taken out of the window.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/GameObject.h"
#include "host/Script.h"
#include "host/Ui.h"

namespace paddock {

class FriendModel;

struct FriendPanelRows {
  struct Row {
    std::weak_ptr<host::GameObject> obj;
    std::weak_ptr<host::GameObject> holder;
    std::map<std::string, std::weak_ptr<host::GameObject>> buttons;  // by action key
  };
  std::map<int64_t, Row> rows;  // by player id
  int rowCount = 0;

  // The panel's buttons of the row with the page key's action keys and labels, each with the
  // button id and the player's id and name; one more row counted.
  std::vector<host::GameObject*> AddButtons(FriendModel& model, const std::string& key, int buttonId,
                                            int64_t id, const std::string& name,
                                            host::ObjectCollector& rowParts, host::GameObject& row,
                                            bool createdNow);
  // The row of that player: its buttons, its click target and itself gone, one row less.
  bool Remove(int64_t id, host::ScriptFramework_BLL* screen);
  // The buttons of every row gone (the window keeps the rows for its own clean-up).
  void ClearButtons(host::GameObject* window, host::ScriptFramework_BLL* screen);
};

}  // namespace paddock
