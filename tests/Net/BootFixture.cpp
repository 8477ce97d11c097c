/*
 * Starts a client for the network tests with small probe screens in place of real ones, which
 * count or record what reaches them. Start-up runs first without the network, then the view table
 * is rebuilt so that its rows name the probes, and only then does the network start, so a screen
 * it opens is already a probe. The probes write to the ProbeCounts of the current client, so a new
 * client starts from zero.
 */
#include "Net/BootFixture.h"

#include "Common/Protocal.h"
#include "Data/Tables.h"
#include "Framework/GameLib.h"
#include "Framework/GameLibTypes.h"
#include "Framework/Screen.h"
#include "Framework/TableLoader.h"
#include "Support/Boot.h"
#include "Tools/SLoadingTools.h"

namespace paddock::test {

namespace {

// The wait overlay's screen as these tests see it; it reports its _Destroy as the real one must.
class OverlayProbe : public Screen {
 protected:
  // Openings only ever grow, while the open count falls again on destroy, so a test can tell a
  // reopened overlay from one that stayed up.
  void Init_MsgCallback() override {
    ++ProbeCounts::Get().overlayOpenings;
    ++ProbeCounts::Get().overlayOpen;
  }
  void OnDestroy() override {
    // A screen may be destroyed after its client is gone, and the counters are reached through the
    // current client.
    if (!Client::CurrentOrNull()) return;
    --ProbeCounts::Get().overlayOpen;
    if (hook()) SLoadingTools::OnViewDestroyed(script_bll);
  }
  virtual bool hook() const { return true; }
};

// Still lowers the open count on destroy, but leaves SLoadingTools untold, for tests of an overlay
// whose closing is not reported.
class MuteOverlayProbe : public OverlayProbe {
  bool hook() const override { return false; }
};

class PveResultProbe : public Screen {
 protected:
  void Init_MsgCallback() override {
    ++ProbeCounts::Get().pveResults;
    ProbeCounts::Get().lastPveParams = tableParams;
  }
};

class ToastProbe : public Screen {
 protected:
  void Init_MsgCallback() override {
    // The cast gives null for missing parameters or another type; a placeholder is stored then, so
    // the number of toasts stays right.
    auto* p = dynamic_cast<SMessageBoxParams*>(tableParams.get());
    ProbeCounts::Get().toasts.push_back(p ? p->text_info : "(no record)");
  }
};

// A screen with a packet callback held as a member, as screens hold theirs.
class FriendProbe : public Screen {
 protected:
  void Init_MsgCallback() override {
    sub_ = Network::SubscribeMsgCallback<&FriendProbe::Receive>(Protocal::MAIN_FRIEND, this);
  }
  // The subscription calls back on this object, so it must end before the screen goes.
  void OnDestroy() override { sub_.Reset(); }

 private:
  void Receive(const PacketPtr&) { ++ProbeCounts::Get().friendPackets; }
  Subscription sub_;
};

// Boot writes these names into the bundlename column, which is what leads from a table row to a
// probe class.
PADDOCK_REGISTER_SCREEN("View_NetOverlayProbe", OverlayProbe);
PADDOCK_REGISTER_SCREEN("View_NetMuteOverlayProbe", MuteOverlayProbe);
PADDOCK_REGISTER_SCREEN("View_NetFriendProbe", FriendProbe);
PADDOCK_REGISTER_SCREEN("View_NetToastProbe", ToastProbe);
PADDOCK_REGISTER_SCREEN("View_NetPveResultProbe", PveResultProbe);

}  // namespace

void Boot(sim::Host& host, bool overlayHook) {
  RunStartUp(host, false);  // the network starts once the probes are in the registry
  GameLib::State().DebugMode = true;
  // The registry again, two rows naming the probes.
  const std::pair<std::string, std::string> probes[] = {
      {"View_Sloading", overlayHook ? "View_NetOverlayProbe" : "View_NetMuteOverlayProbe"},
      {"View_PVEGameResult", "View_NetPveResultProbe"},
      {"View_SMessageBox", "View_NetToastProbe"},
      {"View_NetFriend", "View_NetFriendProbe"}};
  auto rows = std::make_shared<pb::game_view_data_ARRAY>();
  for (const auto& e : Tables::Get().ViewData) *rows->add_items() = *e.row;
  // The table entries hold raw pointers into the rows and are built from the keys, so one shared
  // owner keeps both alive as long as the table.
  auto owner =
      std::make_shared<std::pair<decltype(rows), std::vector<std::string>>>(rows, std::vector<std::string>{});
  auto& keys = owner->second;
  // Keys are taken before any renaming and stay in step with the rows by index: key View_Sloading
  // ends up on a row whose bundlename is View_NetOverlayProbe.
  for (const auto& r : rows->items()) keys.push_back(r.bundlename());
  for (const auto& [key, probe] : probes) {
    bool found = false;
    for (auto& r : *rows->mutable_items()) {
      if (r.bundlename() == key) {
        r.set_bundlename(probe);
        found = true;
      }
    }
    if (!found) {
      auto* r = rows->add_items();
      r->set_bundlename(probe);
      r->set_iscoin(-1);
      r->set_ischat(2);
      keys.push_back(key);
    }
    auto* self = rows->add_items();  // the probe under its own name too
    self->set_bundlename(probe);
    self->set_iscoin(-1);
    self->set_ischat(2);
    keys.push_back(probe);
  }
  // Built only after the last row and key are added, since a growing vector can move its strings.
  std::vector<TextTable<pb::game_view_data>::Entry> entries;
  keys.reserve(keys.size());
  for (int i = 0; i < rows->items_size(); ++i)
    entries.push_back({Text(keys[static_cast<size_t>(i)]), &rows->items(i)});
  Tables::Get().ViewData = TextTable<pb::game_view_data>(owner, std::move(entries));
  StartNetwork(host);
}

// Counts matching lines, so a line holding the text twice adds one.
int CountLog(const sim::Host& host, const std::string& text) {
  int n = 0;
  for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
  return n;
}

}  // namespace paddock::test
