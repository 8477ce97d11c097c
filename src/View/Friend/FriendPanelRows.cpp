/*
 * Keeps a table of panel rows by player id, with weak references to the row, its button holder and
 * its buttons, plus a running count. AddButtons enters a row and fills its buttons, Remove takes
 * one row out entirely, and ClearButtons empties the holders but leaves the table and the count.
 * The model and the screen are passed in by the caller, so nothing here outlives them by pointer.
 */
#include "View/Friend/FriendPanelRows.h"

#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "View/Friend/FriendModel.h"

namespace paddock {

namespace {
constexpr double kButtonWidth = 126;
}

std::vector<host::GameObject*> FriendPanelRows::AddButtons(FriendModel& m, const std::string& key,
                                                           int buttonId, int64_t id, const std::string& name,
                                                           host::ObjectCollector& rowParts,
                                                           host::GameObject& row, bool createdNow) {
  std::vector<host::GameObject*> made;
  // The new entry replaces an older one for the same id. The reference stays valid through the
  // call because std::map does not move its nodes.
  Row& state = rows[id] = Row{row.self(), {}, {}};
  host::GameObject* holder = rowParts.At(FriendModel::kRowButtons);
  if (!holder) return made;
  state.holder = holder->self();
  const auto& keys = m.buttonKey[key];
  const auto& labels = m.buttonText[key];
  for (size_t n = 1; n <= keys.size(); ++n) {
    const std::string buttonName = "button_" + std::to_string(n);
    host::GameObject* button = nullptr;
    if (createdNow) {
      button = m.prefabApply ? GameLib::CreateObject(*m.prefabApply, buttonName, holder).get() : nullptr;
    } else {
      button = holder->FindChild(buttonName);
    }
    if (!button) {
      // A missing button is logged and skipped, and the remaining keys are still handled.
      GameLib::Print("该按钮不存在");
      continue;
    }
    button->SetActive(true);
    const std::string& action = keys[n - 1];
    auto* parts = button->GetOrCreate<host::ObjectCollector>();
    if (host::UILabel* label = GameFunction::GetUILabel(parts->At(FriendModel::kButtonLabel)))
      label->text = n <= labels.size() ? labels[n - 1] : "";
    auto* control = button->GetOrCreate<host::ScriptFramework_Controller>();
    control->paramInt = buttonId;
    control->paramString = action;
    // This record is what the panel's click handler later reads: whom the button is about and
    // which action it stands for.
    control->table_data = host::Value(host::Record{{"id", id}, {"name", name}, {"paramKey", action}});
    if (m.script_bll) m.script_bll->AddController(*button);
    state.buttons[action] = button->self();
    made.push_back(button);
  }
  GameLib::RefreshGrid(holder, 0, kButtonWidth, 0);
  ++rowCount;
  return made;
}

// Returns false and changes nothing for an unknown id, so callers can use the result to decide
// whether their own tables follow. Buttons go first, then the row, then the entry.
bool FriendPanelRows::Remove(int64_t id, host::ScriptFramework_BLL* screen) {
  auto it = rows.find(id);
  if (it == rows.end()) return false;
  if (host::GameObjectPtr holder = it->second.holder.lock())
    GameLib::ClearTransformChild(holder.get(), screen);
  // Someone else may still hold an object that is already destroyed, so a successful lock is not
  // enough.
  if (host::GameObjectPtr row = it->second.obj.lock(); row && !row->destroyed())
    GameLib::DelControllerAndTransform(row.get(), screen);
  rows.erase(it);
  --rowCount;
  return true;
}

// Does nothing without a window or when it has no children.
void FriendPanelRows::ClearButtons(host::GameObject* window, host::ScriptFramework_BLL* screen) {
  if (!window || window->children().empty()) return;
  for (auto& [id, row] : rows)
    if (host::GameObjectPtr holder = row.holder.lock()) GameLib::ClearTransformChild(holder.get(), screen);
  // With the holders forgotten, a second call finds no buttons to clear.
  for (auto& [id, row] : rows) row.holder.reset();
}

}  // namespace paddock
