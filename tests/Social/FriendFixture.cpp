/*
 * Drives the friend screen through the simulated host and reads back what it shows and sends.
 * Opening loads the view and runs a frame so that the screen exists; presses then let time pass,
 * so requests and answers are through before the caller checks.
 */
#include "Social/FriendFixture.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "sim/SimEngine.h"

namespace paddock::test {

void FriendScreenTest::OpenFriend(bool settle) {
  sim::SimEngine::Of(host).ActivateScene("Map_PDK_DaTing");  // the hub's scene, where it opens
  GameLib::LoadView("View_Friend", nullptr, false);
  host.RunFrames(1);
  ASSERT_NE(screen(), nullptr);
  if (settle) Seconds(1);
}

bool FriendScreenTest::Press(host::GameObject* control, double seconds) {
  if (!control) return false;
  // The result is taken before time passes, since handling the click may remove the control.
  const bool clicked = views().ClickObject(*control);
  Seconds(seconds);
  return clicked;
}

bool FriendScreenTest::Click(int id, double seconds) {
  const bool clicked = views().Click("View_Friend", id);
  Seconds(seconds);
  return clicked;
}

size_t FriendScreenTest::Shown(host::GameObject* grid) {
  size_t n = 0;
  if (grid)
    for (const auto& row : grid->children()) n += row->activeSelf() && !row->destroyed();
  return n;
}

int FriendScreenTest::RoleAsks(size_t from) const {
  // Requests lists packets as main and sub number joined by a dash, so the key is built the same
  // way.
  const std::string key =
      std::to_string(Protocal::MAIN_ACCOUNT) + "-" + std::to_string(Protocal::ACCOUNT_GetOtherRoleInfo);
  int n = 0;
  for (const std::string& r : Requests(from)) n += r == key;
  return n;
}

int64_t FriendScreenTest::LastRoleAsked() {
  const host::NetPacket* p = LastSent(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_GetOtherRoleInfo);
  return p ? p->GetField(FieldName::otherPlayerId).asInt() : 0;
}

}  // namespace paddock::test
