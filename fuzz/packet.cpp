// Fuzzes the stand-in wire: the frame reader (stream and datagram), the packet codec and the
// dispatch of whatever decodes, through the receivers and a screen callback that reads every
// field with the packet view, the task, achievement, activity and leaderboard list readers and the
// role reply's copy. Decoded packets must re-encode to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Framework/Client.h"
#include "Logic/Network.h"
#include "Logic/PacketReader.h"
#include "View/Active/ActiveData.h"
#include "View/Ranking/RankingBLL.h"
#include "View/Ranking/RankingData.h"
#include "View/Task/AchiveData.h"
#include "View/Task/TaskData.h"
#include "host/Items.h"
#include "sim/SimHost.h"
#include "sim/SimNet.h"
#include "sim/SimNetCodec.h"

namespace {

void Touch(const paddock::PacketReader& r, int depth) {
  if (!r.valid() || depth > 4) return;
  // The task and achievement records, as the list packets carry them.
  (void)paddock::ReadTaskRecords(r);
  (void)paddock::ReadAchiveRecords(r);
  (void)paddock::ReadAchiveStatus(r);
  (void)paddock::ActivityListPacket::Read(r);
  (void)paddock::ReadRankList(r, 100);
  (void)paddock::ReadQualifyingList(r, 100);
  host::PersonInfoData viewed;
  paddock::RankingBLL::CopyOtherRoleInfo(r, viewed);
  for (auto& [key, value] : r.packet()->fields()) {
    (void)r.Int(key);
    (void)r.ToNumber(key);
    (void)r.AsText(key);
    (void)r.Flag(key);
    (void)r.Ints(key);
    (void)r.Texts(key);
    for (auto& e : r.Records(key)) Touch(e, depth + 1);
    for (auto& e : r.Probe(key, 0, 8)) Touch(e, depth + 1);
    Touch(r.Packet(key), depth + 1);
  }
}

void CheckRoundTrip(const sim::codec::Item& item) {
  if (item.problem != sim::codec::Problem::None) return;
  std::string once, twice;
  if (!sim::codec::Encode(item.main, item.sub, *item.packet, once)) return;  // e.g. over the limit
  auto again = sim::codec::DecodeDatagram(once);
  if (again.problem != sim::codec::Problem::None) std::abort();
  if (!sim::codec::Encode(again.main, again.sub, *again.packet, twice) || once != twice) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks how the stream is cut, so frames also arrive in pieces.
  size_t step = size ? (static_cast<unsigned char>(bytes[0]) % 17) + 1 : 1;

  sim::codec::FrameReader reader(4096);
  for (size_t at = 0; at < size; at += step) {
    for (auto& item : reader.Feed(bytes.substr(at, step))) CheckRoundTrip(item);
  }
  for (auto& item : reader.Close()) CheckRoundTrip(item);
  CheckRoundTrip(sim::codec::DecodeDatagram(bytes));

  sim::Host host;
  paddock::Client client(host);
  paddock::HostEdge("fuzz", [&] {
    paddock::Network::Start();
    for (int main : {10, 21, 27, 29, 60, 100, 104, 110}) {
      paddock::Network::AddMsgCallback(
          main, paddock::HandlerKey::Tagged(nullptr, "fuzz"),
          [](const paddock::PacketPtr& p) { Touch(paddock::PacketReader(p), 0); });
    }
    auto& net = static_cast<sim::SimNetManager&>(host.Get<host::NetManager>());
    net.SetTrace(false);
    net.DeliverBytes(bytes);
    host.RunFrames(2);
  });
  return 0;
}
