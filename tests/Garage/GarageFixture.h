// A started client logged in as far as the garage needs (the own player with a car, the
// story progress that opens every garage control, the logic link to the stand-in server),
// with the garage scene loaded and the garage opened on request, and helpers to press its
// controls, feed it replies and read back what it shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Support/SimFixture.h"
#include "View/Garage/GarageBLL.h"
#include "host/Net.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/GarageInventory.h"
#include "sim/Server/Lobby.h"
#include "sim/SimAnalytics.h"
#include "sim/SimGarage.h"
#include "sim/SimItems.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class GarageTest : public SimTest {
 protected:
  static constexpr int64_t kPlayerId = 880001;
  using G = GarageModel;

  void SetUp() override;

  // Loads the garage scene and opens the garage; `settle` seconds let the replies and the car
  // model come in.
  void OpenGarage(double settle = 2);
  // Releases the garage and its scene, so the next opening builds the scene again.
  void CloseGarage();
  // The car list the server sends: these cars (grades A to D are 1004 to 1001), the first driven.
  void Cars(std::vector<int64_t> ids);

  GarageBLL* Garage() { return GameLib::FindScreen<GarageBLL>(GarageBLL::kViewName); }
  GarageModel& M() { return Garage()->M(); }
  bool Open(const std::string& view) { return views().IsOpen(view); }

  // Presses a control of the garage with that id (and text parameter) as the host does.
  void Press(int id, const std::string& param = {});
  // Delivers a reply to the garage through the network entry, as the server would.
  void Reply(int main, int sub, host::NetPacketPtr packet);
  host::NetPacketPtr Packet(std::initializer_list<std::pair<const char*, host::Value>> fields);

  bool Toasted(const std::string& text) const { return host.LogContains("[view] toast " + text); }
  int Toasts() const;
  const std::vector<std::string>& Events() { return sim::Analytics(host).events(); }
  int Clicks() const;  // default click sounds played
  std::string SpriteOf(const host::GameObject* o) const;
  std::string TextOf(const host::GameObject* o) const;
  std::string TextureOf(const host::GameObject* o) const;
  double FillOf(const host::GameObject* o) const;
  // Requests the server received since `from`, as "main-sub".
  std::vector<std::string> Requests(size_t from = 0) const;

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  sim::LobbyServer& lobby() { return server().State<sim::LobbyServer>(); }
  sim::GarageInventoryServer& stock() { return server().State<sim::GarageInventoryServer>(); }
  sim::GarageScene& scene() { return sim::GarageScene::Of(host); }
  sim::GarageViewModel& cars() {
    return static_cast<sim::GarageViewModel&>(host.Get<host::GarageViewModel>());
  }
  std::shared_ptr<host::PlayerInfo> me;

 private:
  std::vector<host::GameObjectPtr> pressed_;  // controls made for presses live as long as the test
};

}  // namespace paddock::test
