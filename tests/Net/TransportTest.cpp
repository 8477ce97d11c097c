/*
 * Runs the client's network layer against the simulated server, from the bytes of a frame up to
 * the listeners. The server echoes a number from each request, and a listener records every answer
 * along with its arrival time. Messages move only while frames run, so a test sends, advances the
 * host and then reads what arrived, which link errors came up and what the server counted.
 * Scripted rules and raw bytes stand in for slow, failing and broken servers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/GameProtocal.h"
#include "Common/Protocal.h"
#include "Net/NetFixture.h"
#include "sim/SimNetCodec.h"

namespace paddock::test {
namespace {

// Race records have no receiver of their own, so these tests listen there themselves.
constexpr int kMain = Protocal::MAIN_RACE_RECORD;
constexpr int kAsk = Protocal::RACE_RequestRecordList;
constexpr int kAnswer = Protocal::RACE_ResponseRecordList;

struct Arrival {
  int sub;
  double at;
  PacketPtr packet;
};

// Copies n from the request into the answer as echo, so a test can tell which request an answer
// belongs to.
void InstallEcho(sim::GameServer& server) {
  server.On(kMain, kAsk, [](const sim::ServerRequest& r, sim::Replies& out) {
    auto answer = host::NetPacket::New();
    answer->SetFieldInt("echo", r.packet->GetField("n").asInt());
    out.Send(kMain, kAnswer, answer);
  });
}

// The vector's address is part of the handler's key, so listeners that fill different vectors
// count as different handlers.
void Listen(sim::Host& h, std::vector<Arrival>& into) {
  Network::AddListener(kMain, HandlerKey::Tagged(&into, "listen"), [&h, &into](const PacketPtr& p) {
    into.push_back({p->protocolSub, h.realtimeSinceStartup(), p});
  });
}

void Ask(int n = 1) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("n", n);
  Network::GSend(p, kMain, kAsk);
}

class TransportTest : public NetTest {
 protected:
  void SetUp() override {
    // The base has to run first, because the lines below use its host, server and link.
    NetTest::SetUp();
    Listen(host, arrived);
    InstallEcho(server());
    link().AddAction_OnNetError([this](int e) { linkErrors.push_back(e); });
  }
  std::vector<Arrival> arrived;
  std::vector<int> linkErrors;
};

TEST_F(TransportTest, RequestsTravelAsBytesAndAnswersComeOnALaterFrame) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("n", 5);
  p->SetField("ids", host::NetPacket::IntList({3, 4}));
  Network::GSend(p, kMain, kAsk);
  EXPECT_EQ(server().Count(kMain, kAsk), 0);  // nothing moves inside the call
  host.RunFrames(1);
  ASSERT_EQ(server().Count(kMain, kAsk), 1);
  const sim::ServerRequest& got = *server().Last(kMain, kAsk);
  EXPECT_NE(got.packet, p);  // decoded from bytes, not handed over
  EXPECT_EQ(got.packet->GetField("ids").asList()->size(), 2u);
  EXPECT_EQ(got.endpoint, "10.0.0.1:8001");
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(arrived[0].packet->GetField("echo").asInt(), 5);
  EXPECT_EQ(arrived[0].packet->num, 0);
  EXPECT_TRUE(host.LogContains("[net] -> 82-1 RACE_RequestRecordList"));
  EXPECT_TRUE(host.LogContains("[net] <- 82-2 RACE_ResponseRecordList"));
}

TEST_F(TransportTest, ScriptedAnswers) {
  struct Case {
    const char* name;
    sim::ServerRule rule;
    int asks;
    std::vector<int> subs;  // what reached the client within 10 s
    double firstAt;         // seconds after the first ask, -1 when nothing came
    std::vector<int> errors;
    const char* problem;
  };
  sim::ServerRule delayed;
  delayed.delay = 2;
  sim::ServerRule dropped;
  dropped.drop = true;
  sim::ServerRule onceDropped;
  onceDropped.drop = true;
  // The rule is spent on the first ask, so the second one gets the normal echo.
  onceDropped.times = 1;
  sim::ServerRule failing;
  failing.errorCode = 7;
  failing.errorText = "不行";
  sim::ServerRule hangUp;
  hangUp.disconnect = true;
  sim::ServerRule cut;
  cut.disconnect = true;
  // A frame opens with 14 bytes of header: the 10 that the broken frame test below keeps, then a
  // 4-byte length. Cutting after 20 bytes leaves 6 of the body, which is the 6 in the expected
  // problem text.
  cut.cutAfter = 20;
  sim::ServerRule other;
  // Sub 9 is sent first but held back for a second, so 8 overtakes it and the client sees {8, 9}.
  // This function answers in place of the echo, so kAnswer is not among them.
  other.answer = [](const sim::ServerRequest&, sim::Replies& out) {
    out.Send(kMain, 9, nullptr, 1);
    out.Send(kMain, 8, nullptr);
  };
  const Case cases[] = {
      {"delay", delayed, 1, {kAnswer}, 2.0, {}, nullptr},
      {"drop", dropped, 2, {}, -1, {}, nullptr},
      {"drop once", onceDropped, 2, {kAnswer}, 0.0, {}, nullptr},
      {"error code", failing, 1, {}, -1, {}, nullptr},
      {"hang up", hangUp, 1, {}, -1, {GameProtocal::Response_Disconnect}, nullptr},
      {"hang up mid-frame",
       cut,
       1,
       {},
       -1,
       {GameProtocal::Response_Disconnect},
       "truncated frame 82-2 (6 of"},
      {"other answer", other, 1, {8, 9}, 0.0, {}, nullptr},
  };
  for (const Case& c : cases) {
    // A fresh world per case, so one case's link state cannot leak into the next.
    sim::Host h;
    Client cl(h);
    StartNetwork(h);
    auto& server = h.Get<sim::GameServer>();
    auto& net = static_cast<sim::SimNetManager&>(h.Get<host::NetManager>());
    // The fixture's echo and listeners belong to another host, so this world needs its own.
    InstallEcho(server);
    std::vector<Arrival> got;
    std::vector<PacketPtr> errors;
    std::vector<int> linkErrors;
    Listen(h, got);
    Network::AddListener(Protocal::MAIN_ERROR, HandlerKey::Tagged(&errors, "e"),
                         [&](const PacketPtr& p) { errors.push_back(p); });
    net.GateWay().AddAction_OnNetError([&](int e) { linkErrors.push_back(e); });
    server.Script(kMain, kAsk, c.rule);
    double start = h.realtimeSinceStartup();
    for (int i = 0; i < c.asks; ++i) Ask(i);
    h.Advance(10);
    std::vector<int> subs;
    for (auto& a : got) subs.push_back(a.sub);
    EXPECT_EQ(subs, c.subs) << c.name;
    // The tolerance is a little more than one frame. For a delay of 2 s the answer is expected at
    // about 2.033 s, give or take 0.034.
    if (c.firstAt >= 0 && !got.empty()) {
      // One frame to reach the server, the answer's own delay, back on that frame's pump.
      EXPECT_NEAR(got[0].at - start, c.firstAt + 1 / 30.0, 1 / 29.0) << c.name;
    }
    EXPECT_EQ(linkErrors, c.errors) << c.name;
    // A scripted error comes back under MAIN_ERROR and not as the answer, so the list of subs
    // stays empty while errors gets one packet.
    if (c.rule.errorCode) {
      ASSERT_EQ(errors.size(), 1u) << c.name;
      EXPECT_EQ(errors[0]->protocolSub, Protocal::ERROR_COMMON);
      EXPECT_EQ(errors[0]->GetField("rtCode").asInt(), 7);
      EXPECT_EQ(errors[0]->GetField("rtMsg").asString(), "不行");
    }
    if (c.problem) {
      ASSERT_EQ(net.problems().size(), 1u) << c.name;
      EXPECT_NE(net.problems()[0].find(c.problem), std::string::npos) << net.problems()[0];
    } else {
      EXPECT_TRUE(net.problems().empty()) << c.name;
    }
  }
}

TEST_F(TransportTest, ConnectOutcomesReachTheOneShotCallbacks) {
  std::vector<std::string> seen;
  server().Refuse("10.9.9.9", 1);
  Network::SetUrl_Logic("10.9.9.9", 1, "GameServer");
  Network::Connect_Logic([&] { seen.push_back("ok"); },
                         [&](int e) { seen.push_back("fail " + std::to_string(e)); });
  host.RunFrames(2);
  EXPECT_FALSE(link().IsConnected());
  Network::SetUrl_Logic("10.0.0.2", 9002, "GameServer");
  Network::Connect_Logic([&] { seen.push_back("ok"); },
                         [&](int e) { seen.push_back("fail " + std::to_string(e)); });
  host.RunFrames(2);
  EXPECT_TRUE(link().IsConnected());
  EXPECT_EQ(link().ServerType, "GameServer");
  // Each callback runs once: a later hang-up finds the failure slot already used.
  server().Disconnect();
  host.RunFrames(2);
  // The refused attempt gives -5 and the second attempt ok. The hang-up then gives -3 through the
  // failure callback that the good connect had left unused.
  EXPECT_EQ(seen, (std::vector<std::string>{"fail -5", "ok", "fail -3"}));
  server().Disconnect();
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TransportTest, NothingTravelsOnAClosedLinkAndAnswersDieWithTheirLink) {
  // One use only: the first answer is held for a second, while the ask at the end of the test is
  // answered without delay.
  server().Script(kMain, kAsk, {.times = 1, .delay = 1});
  Ask();
  host.RunFrames(2);  // the server has it; its answer is due in a second
  Network::Disconnect_Logic();
  Ask();  // dropped: not connected
  EXPECT_EQ(net().problems().size(), 1u);
  link().Connect();  // a new connection does not get the old answer
  host.Advance(3);
  EXPECT_TRUE(arrived.empty());
  // Only the first ask got through; the one made on the closed link shows up as the single problem
  // above.
  EXPECT_EQ(server().Count(kMain, kAsk), 1);
  // Sent while connecting: held until the link is up.
  Network::Disconnect_Logic();
  link().Connect();
  Ask(9);
  host.RunFrames(3);
  ASSERT_EQ(arrived.size(), 1u);
  // The 9 shows that this answers the last ask, since the earlier ones sent 1.
  EXPECT_EQ(arrived[0].packet->GetField("echo").asInt(), 9);
}

TEST_F(TransportTest, BrokenFramesFromTheServerAreDroppedOneReportEach) {
  auto good = host::NetPacket::New();
  good->SetFieldInt("echo", 1);
  std::string frame = sim::codec::Encode(kMain, kAnswer, *good);
  // Keeps the first 10 bytes of a good frame and replaces the length with ff ff ff 00, lowest byte
  // first, which is 16777215. The count of 4 is needed because the literal ends in a zero byte,
  // where a plain C string would stop.
  std::string oversized = frame.substr(0, 10) + std::string("\xff\xff\xff\x00", 4);
  server().PushBytes("xx" + frame + oversized);
  host.RunFrames(1);
  server().Disconnect();  // the oversized body never ends: reported once when the link closes
  host.RunFrames(1);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(net().problems(), (std::vector<std::string>{"dropped garbage on the link (2 bytes)",
                                                        "dropped oversized frame 82-2 (16777215 bytes)"}));
}

TEST_F(TransportTest, PerMessageRouteGetsEachNoticeOnceBeforeTheReceivers) {
  std::vector<std::string> order;
  // The second registration must not add a second call, so "notify" is expected only once.
  for (int i = 0; i < 2; ++i) {  // set up again, as every start screen does
    link().OnNotify(kMain, kAnswer, [&](const PacketPtr& p) {
      order.push_back("notify");
      EXPECT_EQ(p->protocolSub, kAnswer);
    });
  }
  Network::AddListener(kMain, HandlerKey::Tagged(this, "order"),
                       [&](const PacketPtr&) { order.push_back("receiver"); });
  // A push without a body still arrives as a packet that carries its sub id, so the route can
  // check it.
  server().Push(kMain, kAnswer, nullptr);
  host.RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"notify", "receiver"}));
}

}  // namespace
}  // namespace paddock::test
