/*
 * Routes calls for the searching bar and the notice banner to whichever function is set in the
 * matching slot. With the slot empty, the call is counted and handled by the small fallback here.
 * Slots and counts live together in the current client's state.
 */
#include "Other/LoginLobbyLeast.h"

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"

namespace paddock {

namespace {
struct LeastState {
  LoginLobbyServices services;
  LoginLobbyLeast::Counts counts;
};
LeastState& S() {
  return Client::Current().Get<LeastState>();
}
}  // namespace

namespace LoginLobbyLeast {

LoginLobbyServices& Services() {
  return S().services;
}
Counts& Ran() {
  return S().counts;
}

void Receive_Searching(const host::NetPacketPtr& packet) {
  // A filled slot returns before the counter, so the counts cover fallback runs only.
  if (auto& f = Services().Receive_Searching) return f(packet);
  ++Ran().receiveSearching;
  GameLib::PrintRed("SearchingBLL.Receive_Searching() match found (no searching screen yet)");
}

void ShowRaceCamera() {
  if (auto& f = Services().ShowRaceCamera) return f();
  ++Ran().showRaceCamera;
}

void SetSelfActived(bool on, bool startCount) {
  if (auto& f = Services().SetSelfActived) return f(on, startCount);
  ++Ran().setSelfActived;
  auto& gv = GameValue::Get();
  gv.isMiniSearching = on;
  // The search flag is set even when no bar is bound; startCount matters only to the slot.
  if (gv.TableStaticBLL.Searching) {
    if (auto root = gv.TableStaticBLL.Searching->gameObject()) root->SetActive(on);
  }
}

void NoticePublic_InitText(const std::string& text) {
  if (auto& f = Services().NoticePublic_InitText) return f(text);
  ++Ran().noticeText;
}

}  // namespace LoginLobbyLeast
}  // namespace paddock
