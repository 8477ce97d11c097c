// A client with the sample tables and the network connected to the stand-in server. Answers
// of the popups' main ids are offered to the screen callbacks as a receiver offers them (a
// packet is offered once, so the real receivers may offer it too).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/Screen.h"
#include "Framework/TableLoader.h"
#include "Logic/Network.h"
#include "Support/SimFixture.h"
#include "host/Engine.h"
#include "sim/Server/GameServer.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class PopupsTest : public SimTest {
 protected:
  void SetUp() override;

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  template <class T>
  T* Screen(const std::string& name) {
    return GameLib::FindScreen<T>(name);
  }
  bool Open(const std::string& name) { return views().IsOpen(name); }
  bool Click(const std::string& view, int id) { return views().Click(view, id); }
  // Lets the server's answers arrive.
  void Settle(double seconds = 1.0) { host.Advance(seconds); }
  // The texts of every toast opened so far, in order.
  std::vector<std::string> Toasts() const;
  std::string LastToast() const {
    auto t = Toasts();
    return t.empty() ? std::string() : t.back();
  }
  // Requests the client sent for a message.
  int Sent(int main, int sub) { return server().Count(main, sub); }
  // A clip with the given events on the object's animation, on the engine's clock.
  void AddClip(host::GameObject& obj, const std::string& clip, double length,
               const std::vector<host::AnimationEvent>& events = {});

 private:
  int offerTag_ = 0;
};

}  // namespace paddock::test
