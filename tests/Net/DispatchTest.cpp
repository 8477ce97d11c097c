/*
 * Follows a received packet from Network::OnSocket() to the receivers of its main id, and from
 * there through _RunMsgCallback() to the screen callbacks. The mark in num records that the packet
 * was offered, which keeps a second receiver from running the callbacks again. Other tests cover
 * registration and removal, also while callbacks run, clients nested in one another, and the login
 * slots. Registrations belong to the running client, so the two tables that register callbacks
 * make a fresh host and client for each case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Dal/LoginDal.h"
#include "Dal/MenuDal.h"
#include "Framework/GameLib.h"
#include "Net/NetFixture.h"

namespace paddock::test {
namespace {

// Appears as 82 in the log texts expected below, so a change of this id has to be carried over to
// them.
constexpr int kFree = Protocal::MAIN_RACE_RECORD;  // no receiver of its own

class DispatchTest : public NetTest {};

TEST_F(DispatchTest, PacketsWithoutReceiversAreDroppedWithOneLine) {
  Network::OnSocket(999, Packet(999, 1));
  EXPECT_TRUE(host.LogContains("brocast 999 has no event."));
  Network::OnSocket(999, nullptr);  // a host that hands over nothing stops nothing
}

TEST_F(DispatchTest, TheOfferIsMadeAtMostOnce) {
  struct Case {
    const char* name;
    int registered;  // 0: key never used, 1: one callback, -1: key emptied again
    int markBefore;
    std::optional<bool> result;
    int calls;
    bool missingLine;
  };
  // A mark above 0 gives nullopt and stays as it was. Otherwise the packet gets marked even if
  // nobody listens, and the result tells whether a callback ran. An emptied key gives false like
  // an unused one, but without the log line, because the key itself is still known.
  const Case cases[] = {
      {"no key", 0, 0, false, 0, true},
      {"emptied key", -1, 0, false, 0, false},
      {"one callback", 1, 0, true, 1, false},
      {"offered before", 1, Network::kOfferMark, std::nullopt, 0, false},
      {"any mark above 0", 1, 5, std::nullopt, 0, false},
  };
  for (const Case& c : cases) {
    sim::Host h;
    Client cl(h);
    int calls = 0;
    // The address of calls and the tag together identify the registration, so the removal below
    // has to pass the same key.
    HandlerKey key = HandlerKey::Tagged(&calls, "cb");
    if (c.registered != 0) Network::AddMsgCallback(kFree, key, [&](const PacketPtr&) { ++calls; });
    if (c.registered < 0) Network::RemoveMsgCallback(kFree, key);
    auto p = Packet(kFree, 1);
    p->num = c.markBefore;
    EXPECT_EQ(Network::_RunMsgCallback(p), c.result) << c.name;
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_EQ(p->num, c.markBefore > 0 ? c.markBefore : Network::kOfferMark) << c.name;
    EXPECT_EQ(h.LogContains("MsgCallbacks brocast " + std::to_string(kFree) + " has no event."),
              c.missingLine)
        << c.name;
  }
}

TEST_F(DispatchTest, TwoReceiversOfferingOnePacketRunTheCallbacksOnce) {
  std::vector<std::string> seen;
  // The tags must differ: both receivers have a null owner, and an equal key would be refused as
  // already registered.
  for (const char* name : {"first", "second"}) {
    Network::AddListener(kFree, HandlerKey::Tagged(nullptr, name), [&seen, name](const PacketPtr& p) {
      // The callback runs inside this call, so "cb" is recorded before "first taken". The second
      // receiver gets nullopt because the first one's offer left its mark on the shared packet.
      auto taken = Network::_RunMsgCallback(p);
      seen.push_back(std::string(name) + (taken ? (*taken ? " taken" : " untaken") : " offered before"));
    });
  }
  Network::AddMsgCallback(kFree, HandlerKey::Tagged(nullptr, "screen"),
                          [&](const PacketPtr&) { seen.push_back("cb"); });
  server().Push(kFree, 2, nullptr);
  host.RunFrames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"cb", "first taken", "second offered before"}));
}

// A receiver that only offers (the friend one) whose offer the packet path makes itself: every
// way a packet can meet it must end as the receiver's own call would.
TEST_F(DispatchTest, AnOfferingReceiverEndsAsItsOwnCallWould) {
  constexpr int kFriend = Protocal::MAIN_FRIEND, kMail = Protocal::MAIN_MAIL;
  struct Case {
    const char* name;
    bool debug;
    bool besideAnother;  // a second receiver on the friend id
    bool removed;        // the friend receiver taken off
    int arrivedAs;       // the packet's own main id
    int markBefore;
    int friendCalls, mailCalls;
  };
  const Case cases[] = {
      {"alone", false, false, false, kFriend, 0, 1, 0},
      {"alone, debugging", true, false, false, kFriend, 0, 1, 0},
      {"offered before", false, false, false, kFriend, 5, 0, 0},
      {"beside another receiver", false, true, false, kFriend, 0, 1, 0},
      {"beside another, debugging", true, true, false, kFriend, 0, 1, 0},
      {"under another id", false, false, false, kMail, 0, 0, 1},
      {"taken off", false, false, true, kFriend, 0, 0, 0},
  };
  for (const Case& c : cases) {
    sim::Host h;
    Client cl(h);
    // Starting the network registers the client's regular receivers, among them the friend one
    // that the "taken off" case removes again.
    StartNetwork(h);
    GameLib::State().DebugMode = c.debug;
    int friendCalls = 0, mailCalls = 0, otherReceiver = 0;
    Network::AddMsgCallback(kFriend, HandlerKey::Tagged(&friendCalls, "screen"),
                            [&](const PacketPtr&) { ++friendCalls; });
    Network::AddMsgCallback(kMail, HandlerKey::Tagged(&mailCalls, "screen"),
                            [&](const PacketPtr&) { ++mailCalls; });
    if (c.besideAnother)
      Network::AddListener(kFriend, HandlerKey::Tagged(&otherReceiver, "r"), [&](const PacketPtr& p) {
        EXPECT_EQ(p->num, Network::kOfferMark) << "the receiver registered first offered it";
        ++otherReceiver;
      });
    if (c.removed) Network::RemoveListener(kFriend, &MenuDal::Receive_Friend);
    auto p = NetTest::Packet(c.arrivedAs, 7);
    p->num = c.markBefore;
    // In the "under another id" case the packet comes in on the friend id but carries the mail id.
    // The offer goes by the packet's own id, so the mail callback runs and the friend callback
    // does not.
    Network::OnSocket(kFriend, p);
    EXPECT_EQ(friendCalls, c.friendCalls) << c.name;
    EXPECT_EQ(mailCalls, c.mailCalls) << c.name;
    EXPECT_EQ(otherReceiver, c.besideAnother ? 1 : 0) << c.name;
    // A mark set beforehand is kept, so 5 stays 5. With the friend receiver taken off nobody makes
    // the offer, and the mark stays 0.
    EXPECT_EQ(p->num, c.markBefore > 0 ? c.markBefore : c.removed ? 0 : Network::kOfferMark) << c.name;
    // The receiver's log line is expected in debug mode and must be absent otherwise; the 7 in it
    // is the sub id given to the packet above.
    EXPECT_EQ(h.LogContains("MenuDal.Receive_Friend() " + std::to_string(c.arrivedAs) + "-7"), c.debug)
        << c.name;
  }
  // Known by its function as any receiver: a second registration is refused.
  Network::AddListener(kFriend, &MenuDal::Receive_Friend);
  EXPECT_TRUE(host.LogContains("event 27has already add listener"));
}

// A client made inside another takes the packets while it lives, and gives them back when it goes.
TEST_F(DispatchTest, PacketsGoToTheRunningClient) {
  std::vector<std::string> seen;
  auto screen = [&seen](const char* who) {
    Network::AddMsgCallback(Protocal::MAIN_FRIEND, HandlerKey::Tagged(nullptr, who),
                            [&seen, who](const PacketPtr&) { seen.push_back(who); });
  };
  screen("outer");
  Network::OnSocket(Protocal::MAIN_FRIEND, Packet(Protocal::MAIN_FRIEND, 1));
  {
    // The block bounds the inner client's life. At its end inner goes before its host h, and the
    // outer client receives again with the callback it registered at the start, without
    // registering anew.
    sim::Host h;
    Client inner(h);
    Network::OnSocket(Protocal::MAIN_FRIEND, Packet(Protocal::MAIN_FRIEND, 1));  // not started: dropped
    StartNetwork(h);
    screen("inner");
    Network::OnSocket(Protocal::MAIN_FRIEND, Packet(Protocal::MAIN_FRIEND, 1));
  }
  Network::OnSocket(Protocal::MAIN_FRIEND, Packet(Protocal::MAIN_FRIEND, 1));
  EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner", "outer"}));
}

TEST_F(DispatchTest, RegistrationRules) {
  struct Screen {
    int hits = 0;
    void Receive(const PacketPtr&) { ++hits; }
  } a, b;
  // Owner and method together are the identity: a second registration for a is refused, while b
  // with the same method is accepted.
  EXPECT_TRUE(Network::AddMsgCallback(kFree, &a, &Screen::Receive));
  EXPECT_FALSE(Network::AddMsgCallback(kFree, &a, &Screen::Receive));
  EXPECT_TRUE(host.LogContains("MsgCallbacks event 82has already add listener"));
  EXPECT_TRUE(Network::AddMsgCallback(kFree, &b, &Screen::Receive));
  Network::_RunMsgCallback(Packet(kFree, 1));
  // One hit for a and one for b; a duplicate stored in spite of the refusal would make it 3.
  EXPECT_EQ(a.hits + b.hits, 2);
  Network::RemoveMsgCallback(kFree, &a, &Screen::Receive);  // one removal clears the one registration
  Network::_RunMsgCallback(Packet(kFree, 1));
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 2);

  auto receiver = [](const PacketPtr&) {};
  Network::AddListener(kFree, HandlerKey::Tagged(nullptr, "r"), receiver);
  Network::AddListener(kFree, HandlerKey::Tagged(nullptr, "r"), receiver);
  EXPECT_TRUE(host.LogContains("event 82has already add listener"));

  // Removal from a key that never had a registration stops with the system's text.
  const std::pair<std::function<void()>, const char*> stops[] = {
      {[] { Network::RemoveMsgCallback(55, HandlerKey::Tagged(nullptr, "x")); },
       "MsgCallbacks remove 55 has no event."},
      {[] { Network::RemoveListener(56, HandlerKey::Tagged(nullptr, "x")); }, "remove 56 has no event."},
      {[] { Network::AddMsgCallback(57, HandlerKey::Tagged(nullptr, "x"), nullptr); },
       "MsgCallbacks.AddListener() handler parameter in addlistener function has to be function, nil not "
       "right"},
  };
  // HostEdge returns false when the function was stopped, and the reason must then stand in the
  // log. Removing from an unused key is such a stop, unlike RemoveAllMsgCallback below, which
  // tolerates it.
  for (auto& [fn, text] : stops) {
    EXPECT_FALSE(HostEdge("test", fn));
    EXPECT_TRUE(host.LogContains(text)) << text;
  }
  Network::RemoveAllMsgCallback(kFree);
  Network::RemoveAllMsgCallback(58);  // never used: ignored
  // The result is false and not nullopt, because the packet is new and the emptied key is still
  // known.
  EXPECT_EQ(Network::_RunMsgCallback(Packet(kFree, 1)), false);
}

TEST_F(DispatchTest, ACallbackMayCloseItsScreenWhileTheKeyFires) {
  struct Screen {
    std::vector<std::string>* log;
    std::string name;
    Subscription sub;
  };
  std::vector<std::string> log;
  auto first = std::make_unique<Screen>(Screen{&log, "first", {}});
  auto second = std::make_unique<Screen>(Screen{&log, "second", {}});
  // Destroying a Screen ends its Subscription, so the first callback removes its own registration
  // while it runs. It still uses the captured second after that, so the dispatcher has to keep the
  // running function alive until it returns.
  first->sub =
      Network::SubscribeMsgCallback(kFree, HandlerKey::Tagged(first.get(), "r"), [&](const PacketPtr&) {
        log.push_back("first");
        first.reset();   // closes itself...
        second.reset();  // ...and the screen after it
      });
  second->sub = Network::SubscribeMsgCallback(kFree, HandlerKey::Tagged(second.get(), "r"),
                                              [&](const PacketPtr&) { log.push_back("second"); });
  EXPECT_EQ(Network::_RunMsgCallback(Packet(kFree, 1)), true);
  // The second callback was registered when the key began to fire, but its screen was gone before
  // its turn, so it must be skipped.
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_EQ(Network::_RunMsgCallback(Packet(kFree, 1)), false);  // both gone, the key stays
}

TEST_F(DispatchTest, LoginSlotsArePerMainId) {
  std::vector<std::string> seen;
  LoginDal::AddCallback(Protocal::MAIN_ACCOUNT, [&](const PacketPtr&) { seen.push_back("login screen"); });
  // A main id has one slot, and a later callback replaces the earlier one with a log line, where
  // AddMsgCallback refuses a duplicate key and keeps the first. Hence "login screen" does not
  // appear in seen.
  LoginDal::AddCallback(Protocal::MAIN_ACCOUNT, [&](const PacketPtr&) { seen.push_back("sex screen"); });
  EXPECT_TRUE(host.LogContains("LoginDal.AddCallback() iProtocolMain: 10 has already add callback!~"));
  LoginDal::AddCallback(Protocal::MAIN_ERROR, [&](const PacketPtr& p) {
    seen.push_back("error " + std::to_string(p->protocolSub));
    LoginDal::RemoveCallback(Protocal::MAIN_ERROR);  // a slot may empty itself while it runs
  });
  server().Push(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_LoginOK, nullptr);
  server().Push(Protocal::MAIN_ERROR, Protocal::ERROR_COMMON, nullptr);
  // The first error packet emptied the slot, so this one finds no callback and "error 100" is
  // recorded once.
  server().Push(Protocal::MAIN_ERROR, Protocal::ERROR_COMMON, nullptr);
  host.RunFrames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"sex screen", "error 100"}));
  {
    // The Slot object holds the registration for its lifetime: the packet inside the block is
    // recorded, the one sent after it is not.
    LoginDal::Slot held(Protocal::MAIN_CDKEY, [&](const PacketPtr&) { seen.push_back("cdkey"); });
    Network::OnSocket(Protocal::MAIN_CDKEY, Packet(Protocal::MAIN_CDKEY, 1));
  }
  Network::OnSocket(Protocal::MAIN_CDKEY, Packet(Protocal::MAIN_CDKEY, 1));
  LoginDal::RemoveCallback(Protocal::MAIN_ACCOUNT);  // from either screen: the slot is empty
  Network::OnSocket(Protocal::MAIN_ACCOUNT, Packet(Protocal::MAIN_ACCOUNT, 1));
  EXPECT_EQ(seen, (std::vector<std::string>{"sex screen", "error 100", "cdkey"}));
}

}  // namespace
}  // namespace paddock::test
