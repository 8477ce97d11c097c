#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Net/BootFixture.h"
#include "Other/GameTableLink.h"
#include "Tools/SLoadingTools.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

// Three requests of a main id no store takes (the friend store closes waits of its own).
const int kAsks[] = {1, 11, 23};

struct Trace {
  std::vector<std::string> events;  // "send 1", "answer 2", "finish", in order
};

// A mail screen: each list request answered by the server goes back to the chain.
void Install(sim::Host& host, Trace& trace) {
  auto& server = host.Get<sim::GameServer>();
  for (int sub : kAsks) {
    server.On(P::MAIN_MAIL, sub, [sub](const sim::ServerRequest&, sim::Replies& out) {
      auto p = host::NetPacket::New();
      p->SetFieldInt("ask", sub);
      out.Send(P::MAIN_MAIL, sub + 100, p);
    });
  }
  Network::AddMsgCallback(P::MAIN_MAIL, HandlerKey::Tagged(&trace, "mail"), [&trace](const PacketPtr& p) {
    trace.events.push_back("answer " + std::to_string(p->GetField("ask").asInt()));
    GameTableLink::NextLink();
  });
}

void Chain(Trace& trace) {
  GameTableLink::InitTable([&trace] {
    trace.events.push_back(std::string("finish, overlay ") + (SLoadingTools::IsOpen() ? "up" : "down"));
  });
  for (int sub : kAsks) {
    GameTableLink::Add(
        [sub, &trace] {
          trace.events.push_back("send " + std::to_string(sub));
          Network::GSend(host::NetPacket::New(), P::MAIN_MAIL, sub);
        },
        "邮件列表协议38-" + std::to_string(sub));
  }
  GameTableLink::StartSend();
}

TEST(Chain, RequestsGoOutOneAfterAnother) {
  struct Case {
    const char* name;
    std::vector<sim::ServerRule> rules;  // for the first, second and third request
    std::vector<std::string> events;
    bool overlayUp;
    int count;
    int netErrors;  // within 30 s
  };
  sim::ServerRule answer, drop{.drop = true}, twice;
  twice.answer = [](const sim::ServerRequest& r, sim::Replies& out) {
    auto p = host::NetPacket::New();
    p->SetFieldInt("ask", r.sub);
    out.Send(P::MAIN_MAIL, r.sub + 100, p);
    out.Send(P::MAIN_MAIL, r.sub + 100, p, 0.5);
  };
  const Case cases[] = {
      {"all answered",
       {answer, answer, answer},
       {"send 1", "answer 1", "send 11", "answer 11", "send 23", "answer 23", "finish, overlay up"},
       false,
       0,
       0},
      {"second never answered",
       {answer, drop, answer},
       {"send 1", "answer 1", "send 11"},
       false,  // the time-out's network error takes its wait off
       0,
       1},
      {"first answered twice",
       {twice, answer, answer},
       {"send 1", "answer 1", "send 11", "answer 11", "send 23", "answer 23", "finish, overlay up",
        "answer 1"},
       false,
       -1,  // the stray answer's finishing step takes one wait too many
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootWorld w;
    Trace trace;
    Install(w.host, trace);
    auto& server = w.host.Get<sim::GameServer>();
    for (size_t i = 0; i < c.rules.size(); ++i) {
      sim::ServerRule r = c.rules[i];
      r.times = 1;
      server.Script(P::MAIN_MAIL, kAsks[i], r);
    }
    Chain(trace);
    w.host.Advance(30);
    EXPECT_EQ(trace.events, c.events);
    EXPECT_EQ(SLoadingTools::IsOpen(), c.overlayUp);
    EXPECT_EQ(SLoadingTools::Count(), c.count);
    EXPECT_EQ(CountLog(w.host, "Network.OnNetError_Logic()"), c.netErrors);
  }
}

class ChainTest : public BootTest {};

TEST_F(ChainTest, EmptyChainsAndLoneAnswers) {
  int finished = 0;
  GameTableLink::InitTable([&] { ++finished; });
  GameTableLink::StartSend();
  EXPECT_FALSE(SLoadingTools::IsOpen());
  EXPECT_EQ(finished, 0);
  // A screen that sends one such request alone: its own Show, the answer's NextLink.
  SLoadingTools::Show("alone");
  GameTableLink::InitTable();
  GameTableLink::NextLink();
  EXPECT_FALSE(SLoadingTools::IsOpen());
  EXPECT_EQ(SLoadingTools::Count(), 0);
  EXPECT_TRUE(host.LogContains("NextLink 已经没有函数了 重置 关闭遮挡loading"));
}

TEST_F(ChainTest, AChainStartedByTheFinishingFunctionSurvives) {
  std::vector<std::string> sent;
  auto send = [&](const char* what) { return [&sent, what] { sent.push_back(what); }; };
  GameTableLink::InitTable([&] {
    GameTableLink::InitTable();
    GameTableLink::Add(send("b1"), "b1");
    GameTableLink::Add(send("b2"), "b2");
    GameTableLink::StartSend();
  });
  GameTableLink::Add(send("a1"), "a1");
  GameTableLink::StartSend();
  GameTableLink::NextLink();  // a1's answer: finishes the first chain, which starts the second
  EXPECT_EQ(sent, (std::vector<std::string>{"a1", "b1"}));
  EXPECT_TRUE(SLoadingTools::IsOpen());
  GameTableLink::NextLink();
  GameTableLink::NextLink();
  EXPECT_EQ(sent, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_FALSE(SLoadingTools::IsOpen());
  EXPECT_EQ(SLoadingTools::Count(), 0);
}

}  // namespace
}  // namespace paddock::test
