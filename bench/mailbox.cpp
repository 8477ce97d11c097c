// The mailbox on a started client: reading a large kept inbox and building its rows at
// opening, and matching a take-all reply's items to their mails. Time per mail.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Support/Boot.h"
#include "View/MailBox/MailBoxBLL.h"
#include "View/MailBox/MailRecords.h"
#include "host/Net.h"
#include "sim/Server/Rewards.h"
#include "sim/SimHost.h"

namespace {

// Measures two mailbox costs against the number of mails. One loads the mailbox screen over an
// inbox packet stored beforehand and checks the mail count as soon as the load returns; the other
// hands a packet of parallel lists straight to the matching code, with no screen involved. Both
// build their data once, ahead of the timed loop, and count mails as the items processed.
std::vector<sim::ServerMail> Mails(int64_t n) {
  std::vector<sim::ServerMail> out;
  // Mail 3 carries the attachment text, is dated three days before kNow and has its flag set; mail
  // 8 has no attachments, is dated kNow itself and has the flag clear.
  for (int64_t i = 1; i <= n; ++i)
    out.push_back({i, "邮件 " + std::to_string(i), "正文", i % 2 ? "2:500;3:20" : "",
                   sim::RewardServer::kNow - (i % 8) * sim::RewardServer::kDay, i % 3 == 0, 0});
  return out;
}

void BM_InboxReadAndRows(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  paddock::test::RunStartUp(host);
  paddock::GameValue::Get().enumDataRed.Mail = sim::server::InboxPacket(Mails(state.range(0)));
  for (auto _ : state) {
    paddock::GameLib::LoadView("View_MailBox");
    auto* box = paddock::GameLib::FindScreen<paddock::MailBoxBLL>("View_MailBox");
    if (!box || box->state()->tableMails.size() != static_cast<size_t>(state.range(0))) {
      state.SkipWithError("the mailbox did not list the inbox");
      break;
    }
    // Release and drain stay off the clock, so the figure covers the opening alone.
    state.PauseTiming();
    paddock::GameLib::ReleaseView(paddock::GameLib::FindView("View_MailBox"));
    host.Drain();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InboxReadAndRows)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TakeAllMatch(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  const int64_t n = state.range(0);
  std::vector<int64_t> mailIds, ids, counts, lefts, from;
  for (int64_t i = 1; i <= n; ++i) {
    mailIds.push_back(i);
    for (int64_t k = 0; k < 3; ++k) {
      ids.push_back(k + 1);
      counts.push_back(10 * k);
      lefts.push_back(0);
      // With n = 100, the first three entries name mail 100 while mailIds starts at 1, so walking
      // both in step does not pair them up.
      from.push_back(n + 1 - i);  // items listed in the opposite order of the mails
    }
  }
  auto p = host::NetPacket::New();
  p->SetField("mailIds", host::NetPacket::IntList(mailIds));
  p->SetField("templateIds", host::NetPacket::IntList(ids));
  p->SetField("counts", host::NetPacket::IntList(counts));
  p->SetField("timeLefts", host::NetPacket::IntList(lefts));
  p->SetField("fromMails", host::NetPacket::IntList(from));
  for (auto _ : state) {
    paddock::MailRecords::TakeAll t = paddock::MailRecords::MatchTakeAll(paddock::PacketReader(p));
    if (t.rewards.empty()) {
      state.SkipWithError("take-all matched no reward");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TakeAllMatch)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
