// The row-building operations of player lists: friend and recent rows with their three buttons,
// the reconciliation of a list with the rows already under a parent, and the padded row names.
#include <cstdio>

#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/Screen.h"
#include "Other/PublicFriendData.h"
#include "Other/SocialShared.h"
#include "host/Script.h"

namespace paddock::PublicFriendData {

namespace {

// Positions in a row prefab's collector, and in a button prefab's.
enum RowPart : size_t {
  // These must match the order of the parts in the row prefab's collector. Position 4 has no name
  // here.
  kNameObject = 1,
  kName = 2,
  kLevel = 3,
  kStatus = 5,
  kButtons = 6,
  kHead = 7,
  kBorder = 8
};
constexpr size_t kButtonIcon = 2;

// Null when the object has no collector, so callers need not test for that separately.
host::GameObject* PartOf(host::GameObject& obj, size_t index) {
  auto* collector = obj.GetOrCreate<host::ObjectCollector>();
  return collector ? collector->At(index) : nullptr;
}

// Passes null through, so a missing part and a missing widget look the same and one test in
// FillRow covers both.
template <class T>
T* WidgetOf(host::GameObject* obj) {
  return obj ? obj->GetOrCreate<T>() : nullptr;
}

host::ScriptFramework_Controller& ControlOf(host::GameObject& obj) {
  return obj.AddComponent<host::ScriptFramework_Controller>();
}

// Fills one row from a friend record. i counts from 1 and n is the length of the whole list. A
// missing part is skipped rather than stopping the row, and without a screen the controls are set
// up but not registered.
void FillRow(host::GameObject& row, size_t i, size_t n, const host::FriendVO& p, int buttonId,
             host::GameObject* buttonPrefab, host::ScriptFramework_BLL* screen) {
  const std::string idText = std::to_string(p.id);
  if (auto* name = WidgetOf<host::UILabel>(PartOf(row, kName))) name->text = p.name;
  auto* head = WidgetOf<host::UITexture>(PartOf(row, kHead));
  HeadIconInfo info{p.id, static_cast<int>(p.sex), p.avatar, p.appearString, p.appearIndex};
  if (head) GameFunction::HeadIcon(info, head);
  auto* border = WidgetOf<host::UITexture>(PartOf(row, kBorder));
  // The call that sets the border also yields the text for the level label, so it has to come
  // before the label is filled.
  HeadBorder badge = GameFunction::SetHeadBroderTexture(
      "PublicFriendData", p.level, border, false,
      border && border->gameObject ? border->gameObject->parent() : nullptr, host::Vector3{0, -55, 0}, 16);
  if (auto* level = WidgetOf<host::UILabel>(PartOf(row, kLevel))) level->text = badge.text;
  // Without a known status the label keeps the text it has in the prefab.
  if (const char* status = StatusText(p.status)) {
    if (auto* label = WidgetOf<host::UILabel>(PartOf(row, kStatus))) label->text = status;
  }

  auto& control = ControlOf(row);
  control.paramInt = buttonId;
  if (screen) screen->AddController(row);
  if (host::GameObject* nameObject = PartOf(row, kNameObject)) nameObject->setName(idText);
  control.paramString = idText;
  // A click on the row itself carries just id and name; the buttons below add their key and the
  // full record.
  control.table_data = host::Value(host::Record{{"id", p.id}, {"name", p.name}});

  host::GameObject* buttons = PartOf(row, kButtons);
  std::vector<host::GameObject*> made;
  if (buttons && buttonPrefab) {
    // Built once and given to all three buttons.
    const host::Value record = ToValue(p);
    for (size_t j = 0; j < 3; ++j) {
      host::GameObjectPtr button =
          GameLib::CreateObject(*buttonPrefab, "button_" + std::to_string(j + 1), buttons);
      if (!button) continue;
      button->SetActive(true);
      if (auto* icon = WidgetOf<host::UISprite>(PartOf(*button, kButtonIcon)))
        icon->spriteName = FriendButtonKey.sprites[j];
      auto& c = ControlOf(*button);
      // The buttons share the row's paramInt, so paramString is what tells detail, team and chat
      // apart.
      c.paramInt = buttonId;
      c.paramString = FriendButtonKey.keys[j];
      c.table_data = host::Value(host::Record{
          {"id", p.id}, {"name", p.name}, {"paramKey", FriendButtonKey.keys[j]}, {"info", record}});
      if (screen) screen->AddController(*button);
      made.push_back(button.get());
    }
    // Arranged once, after the loop, when all the buttons exist.
    GameLib::RefreshGrid(buttons, 0, 78, 0);
  }

  // More rows than fit: the row, its head and its buttons drag the list.
  const auto count = static_cast<int64_t>(n);
  GameFunction::SetDragScrollViewActive(&row, count, 4);
  if (head && head->gameObject) GameFunction::SetDragScrollViewActive(head->gameObject, count, 4);
  for (host::GameObject* b : made) GameFunction::SetDragScrollViewActive(b, count, 4);

  row.SetActive(true);
  // Rows are 114 apart going down: row 1 sits at 0, row 3 at -228. The cast comes before the minus
  // sign because negating an unsigned value would wrap round to a huge number.
  row.localPosition = {0, -static_cast<double>(i - 1) * 114, 0};
}

std::map<std::string, host::GameObjectPtr> DrawList(const std::vector<host::FriendVOPtr>& list,
                                                    const char* prefix, host::GameObject* rowPrefab,
                                                    host::GameObject* buttonPrefab, host::GameObject& parent,
                                                    host::ScriptFramework_BLL* screen, int buttonId,
                                                    host::UILabel* empty, const char* emptyText) {
  std::map<std::string, host::GameObjectPtr> rows;
  // Old rows go first, with the screen passed along, so a redraw does not pile new rows on the old
  // ones.
  GameLib::ClearTransformChild(&parent, screen);
  const size_t n = list.size();
  for (size_t i = 1; i <= n; ++i) {
    const host::FriendVOPtr& p = list[i - 1];
    // A skipped record still uses up its position: with the second of three missing, rows stand at
    // 0 and -228 with a gap between.
    if (!p || !rowPrefab) continue;
    host::GameObjectPtr row = GameLib::CreateObject(*rowPrefab, prefix + std::to_string(i), &parent);
    if (!row) continue;
    FillRow(*row, i, n, *p, buttonId, buttonPrefab, screen);
    // If two records share an id, both rows are drawn but the map keeps the later one.
    rows[std::to_string(p->id)] = row;
  }
  // Judged by the list, not by the rows made: a list with records clears the label even if no row
  // could be created.
  if (empty) empty->text = n == 0 ? emptyText : "";
  return rows;
}

}  // namespace

// Returns literals, so the pointer stays valid without being freed. The hex code in brackets
// colours the label text and [-] ends the colour. Null comes back for an empty status and for a
// value outside the three cases.
const char* StatusText(const std::optional<host::InviteDefine>& status) {
  if (!status) return nullptr;
  switch (*status) {
    case host::InviteDefine::STATUS_OFF_LINE:
      return "[949898]离线[-]";
    case host::InviteDefine::STATUS_ON_GAME:
      return "[FF0000]游戏中[-]";
    case host::InviteDefine::STATUS_ON_LINE:
      return "[4AE7AF]在线[-]";
  }
  return nullptr;
}

const char* StateName(enumState state) {
  switch (state) {
    case enumState::BothZero:
      return "BothZero";
    case enumState::DataEqualToPrefab:
      return "DataEqualToPrefab";
    case enumState::DataGreaterThanPrefab:
      return "DataGreaterThanPrefab";
    case enumState::None:
      return "None";
    case enumState::PrefabFirst:
      return "PrefabFirst";
    case enumState::PrefabGreaterThanData:
      return "PrefabGreaterThanData";
  }
  // Reached only by a value outside the enum, since the switch covers each named state.
  return "None";
}

FriendRows DrawFriends(host::GameObject* rowPrefab, host::GameObject* buttonPrefab,
                       host::GameObject* friendsParent, host::GameObject* recentParent, const Model& model,
                       FriendRowIds ids, host::UILabel* emptyFriends, host::UILabel* emptyRecent) {
  FriendRows rows;
  // Only logged: the old rows under the given parents are still cleared and no new ones are made.
  if (!rowPrefab) Social::Debug("PublicFriendData.DrawFriends() no row prefab");
  // Draws from the tables as they stand and sends no request, so the lists must have arrived
  // before this is called.
  const auto& st = State();
  if (friendsParent)
    rows.friends = DrawList(st.TableIndexFriend, "Good_", rowPrefab, buttonPrefab, *friendsParent,
                            model.script_bll, ids.prefab_good, emptyFriends, "好友列表空");
  if (recentParent)
    rows.recent = DrawList(st.TableIndexRecent, "Recent_", rowPrefab, buttonPrefab, *recentParent,
                           model.script_bll, ids.prefab_recent, emptyRecent, "最近匹配列表空");
  return rows;
}

// The order of the tests matters, because each later branch relies on the earlier ones having
// failed. With 5 data and 3 rows the state is DataGreaterThanPrefab and the loop count 5; with 2
// data and 5 rows it is PrefabGreaterThanData and the count 5.
std::optional<Reconciliation> JudgeFriendData(std::optional<size_t> dataCount, host::GameObject* parent) {
  const size_t d = dataCount.value_or(0);
  const size_t r = parent ? parent->children().size() : 0;
  Reconciliation out{enumState::None, d, r, d};
  if (!dataCount) {
    out.state = enumState::None;
  } else if (d == 0 && r == 0) {
    out.state = enumState::BothZero;
  } else if (d == r) {
    out.state = enumState::DataEqualToPrefab;
  } else if (d > 0 && r == 0) {
    out.state = enumState::PrefabFirst;
  } else if (r < d) {
    out.state = enumState::DataGreaterThanPrefab;
  } else if (d == 0) {
    // Rows exist but the given list is empty: treated like no list, so the rows are hidden below.
    out.state = enumState::None;
  } else {
    out.state = enumState::PrefabGreaterThanData;
    // The loop has to cover the existing rows, not just the data, so that JudgePrivateFriendHead
    // can hide the surplus ones.
    out.loopCount = r;
  }
  if (out.state == enumState::None || out.state == enumState::BothZero) {
    if (parent) {
      // Rows are hidden, not destroyed, so they still count as children the next time.
      for (const host::GameObjectPtr& child : parent->children()) child->SetActive(false);
    }
    return std::nullopt;
  }
  return out;
}

// Meant to be called with each index from 1 to the loop count and the state that JudgeFriendData
// gave. The flag is true only for a row created in this call.
std::pair<host::GameObject*, bool> JudgePrivateFriendHead(size_t index, size_t dataCount, enumState state,
                                                          host::GameObject* parent,
                                                          host::GameObject* rowPrefab) {
  if (!parent) return {nullptr, false};
  char digits[32];
  // At least three digits: 7 gives "prefab_007" and 1000 gives "prefab_1000". Rows are found again
  // by this name, so creating and finding must use the same form.
  std::snprintf(digits, sizeof digits, "%03zu", index);
  const std::string name = std::string("prefab_") + digits;
  auto create = [&]() -> std::pair<host::GameObject*, bool> {
    if (!rowPrefab) return {nullptr, false};
    host::GameObjectPtr row = GameLib::CreateObject(*rowPrefab, name, parent);
    return {row.get(), row != nullptr};
  };
  host::GameObject* child = parent->FindChild(name);
  switch (state) {
    case enumState::DataEqualToPrefab:
      // The child may be null when no row has that name, so the caller must test the pointer and
      // not rely on the flag.
      return {child, false};
    case enumState::DataGreaterThanPrefab:
      return child ? std::pair<host::GameObject*, bool>{child, false} : create();
    case enumState::PrefabGreaterThanData:
      // With 2 data and 5 rows, indexes 3 to 5 are hidden and give no row to fill.
      if (index > dataCount) {
        GameLib::SetGameObjectActive(child, false);
        return {nullptr, false};
      }
      return {child, false};
    case enumState::PrefabFirst:
      return create();
    default:
      return {nullptr, false};
  }
}

std::string GetPrefabName(int64_t number) {
  char digits[32];
  // The width is a minimum and counts a minus sign: 42 gives "prefab_00042", -42 gives
  // "prefab_-0042", and 123456 keeps its six digits.
  std::snprintf(digits, sizeof digits, "%05lld", static_cast<long long>(number));
  return std::string("prefab_") + digits;
}

}  // namespace paddock::PublicFriendData
