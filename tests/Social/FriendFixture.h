// The friend screen opened on a started client (as the hub opens it), with its opening chain
// answered; helpers to press its controls and read its rows.
#pragma once

#include <cstdio>
#include <string>

#include "Social/SocialFixture.h"
#include "View/Friend/FriendBLL.h"

namespace paddock::test {

class FriendScreenTest : public SocialTest {
 protected:
  using M = FriendModel;
  // Opens the screen; with `settle` the opening chain is answered too.
  void OpenFriend(bool settle = true);
  FriendBLL* screen() { return FriendBLL::Current(); }
  M& m() { return *FriendBLL::CurrentModel(); }
  // Presses the control object (a click through the host).
  bool Press(host::GameObject* control, double seconds = 1);
  bool Click(int id, double seconds = 1);
  static std::string RowName(size_t row) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "prefab_%03zu", row);
    return digits;
  }
  host::GameObject* Row(host::GameObject* grid, size_t row) {
    return grid ? grid->FindChild(RowName(row)) : nullptr;
  }
  host::GameObject* PageRow(const std::string& key, size_t row) { return Row(m().gridCenter[key], row); }
  static host::GameObject* RowPart(host::GameObject* row, size_t part) {
    return row ? row->GetOrCreate<host::ObjectCollector>()->At(part) : nullptr;
  }
  static std::string Text(host::GameObject* obj) {
    return obj ? obj->GetOrCreate<host::UILabel>()->text : std::string("<none>");
  }
  // Button n (from 1) of a row.
  static host::GameObject* RowButton(host::GameObject* row, size_t n) {
    host::GameObject* holder = RowPart(row, M::kRowButtons);
    return holder ? holder->FindChild("button_" + std::to_string(n)) : nullptr;
  }
  static std::string Caption(host::GameObject* button) { return Text(RowPart(button, M::kButtonLabel)); }
  // Shown rows of a grid.
  static size_t Shown(host::GameObject* grid);
  // Role-info requests (10-82) sent since the index, and the last one's player.
  int RoleAsks(size_t from) const;
  int64_t LastRoleAsked();
};

}  // namespace paddock::test
