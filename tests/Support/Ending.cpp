/*
 * Turns the client's state into a Sight and decides from it whether a session may end there. Look
 * joins the client's own flags with the open screens in top-first order. StuckWatch calls it from
 * the host's Update frames until a wait outlasts the limit, so a watch sees only what happens
 * after it is made. Judge asks the watch first and then looks for itself; it may advance the host
 * and press the box's button, so the session is changed by being judged.
 */
#include "Support/Ending.h"

#include <algorithm>
#include <set>

#include "ConfigTables/game_view_data.pb.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScriptFramework.h"
#include "Logic/Network.h"
#include "View/MessageBox/MessageBoxBLL.h"
#include "host/Net.h"
#include "host/Script.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimTools.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

namespace {

// Screens that are never a place to go on from: the always-loaded ones, the waits, toasts.
bool NoPlace(const std::string& view) {
  static const std::set<std::string, std::less<>> waits = {"View_Sloading", "View_Loading",
                                                           "View_SMessageBox"};
  if (waits.count(view)) return true;
  const auto& kept = ScriptFramework::AlwaysLoadedViews();
  return std::find(kept.begin(), kept.end(), view) != kept.end();
}

// Screens of the way in, which make their own link.
bool WayIn(const std::string& view) {
  return view == "View_Preload" || view == "View_Notice" || view == "View_Login";
}

// A handle can stay set after its screen was released, so being non-null is not enough.
bool Live(const host::ViewHandle& view) {
  return view && !view->released();
}

// Stops at the first controller whose object still exists and is active through all its parents; a
// screen with every control hidden counts as having none.
bool HasControl(host::GameObject& root) {
  for (auto* c : root.GetComponentsInChildren<host::ScriptFramework_Controller>()) {
    if (c->gameObject && !c->gameObject->destroyed() && c->gameObject->activeInHierarchy()) return true;
  }
  return false;
}

double Seconds(int64_t micros) {
  return static_cast<double>(micros) / 1e6;
}

std::string Fixed(double seconds) {
  return std::to_string(static_cast<int64_t>(seconds)) + " s";
}

}  // namespace

std::vector<std::string> ShownTopFirst(sim::Host& host) {
  auto& views = sim::ViewManager::Of(host);
  struct Shown {
    std::string name;
    int rank;
    size_t order;
  };
  std::vector<Shown> shown;
  std::vector<std::string> open = views.OpenViewNames();
  for (size_t i = 0; i < open.size(); ++i) {
    host::ViewHandle view = views.FindView(open[i]);
    host::GameObjectPtr root = view ? view->gameObject() : nullptr;
    if (!root || !root->activeInHierarchy()) continue;
    const pb::game_view_data* row = GameLib::GetViewData(open[i]);
    // Doubling the depth leaves an odd rank free for View_Loading: at depth 5 it ranks 11, over
    // the other screens of depth 5 (10) and under those of depth 6 (12). A view with no registry
    // row counts as depth 0.
    int rank = 2 * (row ? row->cameradepth() : 0) + (open[i] == "View_Loading" ? 1 : 0);
    shown.push_back({open[i], rank, i});
  }
  std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
    return a.rank != b.rank ? a.rank > b.rank : a.order > b.order;
  });
  std::vector<std::string> names;
  for (Shown& s : shown) names.push_back(std::move(s.name));
  return names;
}

Sight Look(sim::Host& host, bool withPlace) {
  Sight s;
  if (!Client::CurrentOrNull()) return s;
  auto& gv = GameValue::Get();
  s.overlay = Live(gv.table_data_sloading.script_bll);
  s.loading = gv.table_tempValue.isShowLoading || Live(gv.table_data_loading.script_bll);
  // The flag alone does not prove the box is up: the message box must be showing the very record
  // the network state refers to. An expired record or another message gives false.
  if (gv.table_tempValue.isShowMsgBox_NetError) {
    auto record = Network::State().netErrorBox.lock();
    auto* box = GameLib::FindScreen<MessageBoxBLL>("View_MessageBox");
    s.netBox = record && box && box->current() == record;
  }
  s.linkUp = host.Get<host::NetManager>().GateWay().IsConnected();
  // A standing box still needs the screen order for `boxCovered`, even when the caller wants no
  // place.
  if (!s.netBox && !withPlace) return s;
  const std::vector<std::string> shown = ShownTopFirst(host);
  if (s.netBox) {
    auto box = std::find(shown.begin(), shown.end(), "View_MessageBox");
    // Only screens ahead of the box in the top-first list cover it: View_Sloading before
    // View_MessageBox gives true, after it false.
    s.boxCovered = std::any_of(
        shown.begin(), box, [](const std::string& v) { return v == "View_Sloading" || v == "View_Loading"; });
  }
  if (!withPlace) return s;
  auto& views = sim::ViewManager::Of(host);
  for (const std::string& name : shown) {
    // This test has to precede NoPlace, which also matches View_Loading and would pass on to the
    // screens beneath. Popups ranked above it were already tried.
    if (name == "View_Loading") break;  // it covers the full screens under it
    if (NoPlace(name)) continue;
    host::ViewHandle view = views.FindView(name);
    // The in-race view: the host's race is what the player plays there.
    if (!HasControl(*view->gameObject()) && view != gv.table_object_gameMain.script_bll_gameMain) continue;
    s.place = name;
    break;
  }
  return s;
}

std::string Sight::Describe() const {
  std::string text = place.empty() ? "nothing to tap" : "on " + place;
  if (netBox) text += boxCovered ? ", the network-error box under a wait" : ", the network-error box";
  if (overlay) text += ", the wait overlay";
  if (loading) text += ", a loading screen";
  text += linkUp ? ", the link up" : ", the link down";
  return text;
}

StuckWatch::StuckWatch(sim::Host& host, double limitSeconds)
    : host_(host), limitMicros_(static_cast<int64_t>(limitSeconds * 1e6)) {
  // The callback holds `this`, so the destructor has to remove it, and the host must outlive the
  // watch.
  listener_ = host_.AddFrameListener(host::FrameEvent::Update, [this] { Sample(); });
}

StuckWatch::~StuckWatch() {
  host_.RemoveFrameListener(listener_);
}

void StuckWatch::Sample() {
  // Once tripped, the first report stands and later frames leave it alone.
  if (tripped() || !Client::CurrentOrNull()) return;
  Sight s = Look(host_, false);
  if (s.netBox && !s.boxCovered && !boxAt_) boxAt_ = host_.realtimeSinceStartup();
  // A box the player can reach ends the wait's count, as does a frame with no wait; a covered box
  // does not. The next wait counts from zero.
  if (!(s.overlay || s.loading) || (s.netBox && !s.boxCovered)) {
    since_.reset();
    return;
  }
  const int64_t now = host_.realMicros();
  // One count runs across both kinds of wait: an overlay from 10 s that gives way to a loading
  // screen at 40 s, with no free frame between, trips just after 70 s at a limit of 60, and the
  // text names the loading screen.
  if (!since_) since_ = now;
  if (now - *since_ > limitMicros_) {
    what_ = std::string(s.overlay ? "the wait overlay" : "a loading screen") + " up with no box from " +
            Fixed(Seconds(*since_)) + " to " + Fixed(Seconds(now)) + " (" + Look(host_).Describe() + ")";
  }
}

Ending Judge(sim::Host& host, const StuckWatch& watch, bool completed, std::optional<double> faultAt) {
  // A tripped watch outweighs completion: a session that finished after a wait overstayed still
  // fails.
  if (watch.tripped()) return {false, "stuck: " + watch.what()};
  if (completed) return {true, "completed"};
  if (faultAt) {
    // Waits in half-second steps, so a watch that trips ends the loop early. If the settle time
    // has already passed, nothing is advanced.
    while (host.realtimeSinceStartup() < *faultAt + kFaultSettleSeconds && !watch.tripped())
      host.Advance(0.5);
    if (watch.tripped()) return {false, "stuck: " + watch.what()};
  }
  Sight s = Look(host);
  const std::string at = " at " + Fixed(host.realtimeSinceStartup());
  if (s.netBox) {
    if (s.boxCovered) return {false, "the network-error box under a wait" + at + " (" + s.Describe() + ")"};
    auto& views = sim::ViewManager::Of(host);
    // Login screens opened earlier in the session must not pass for the logout, so only history
    // from this point on counts. It is kept as an index because the history grows during the run,
    // which could invalidate an iterator.
    const size_t before = views.openedHistory().size();
    views.Click("View_MessageBox", static_cast<int>(BoxButton::Middle));
    // The logout ends at the login screen (on the channel SDK's road the SDK may log in again
    // at once).
    bool out = sim::RunUntil(
        host,
        [&] {
          const auto& h = views.openedHistory();
          return std::any_of(h.begin() + static_cast<std::ptrdiff_t>(before), h.end(),
                             [](const std::string& v) { return v == "View_Preload" || v == "View_Login"; });
        },
        30);
    if (!out)
      return {false,
              "the network-error box" + at + ": its confirm did not log out (" + Look(host).Describe() + ")"};
    // Prefers the time the watch first saw the box uncovered; the time of judging stands in when
    // it never did.
    const std::string from = watch.boxAt() ? " from " + Fixed(*watch.boxAt()) : at;
    return {true, "the network-error box" + from + ", its confirm back at the login screen"};
  }
  // Here a wait of any length fails, even one far below the watch's limit, and even if a popup
  // above it offers a control.
  if (s.overlay || s.loading) return {false, "stuck" + at + ": " + s.Describe()};
  if (s.place.empty()) return {false, "stuck" + at + ": nothing on screen to tap (" + s.Describe() + ")"};
  if (!s.linkUp && !WayIn(s.place))
    return {false, "stuck" + at + ": the link lost with no box (" + s.Describe() + ")"};
  return {true, "the player can go on" + at + " (" + s.Describe() + ")"};
}

std::set<std::string> PrefKeys(sim::Host& host) {
  std::set<std::string> keys;
  for (const auto& [key, value] : sim::ScriptTools(host).prefs()) keys.insert(key);
  return keys;
}

// Compares keys only, so changed values and new keys go unnoticed: with `before` {a, b, c}, {a, d}
// on the device and `mayGo` {b}, the result is " c".
std::string LostPrefs(sim::Host& host, const std::set<std::string>& before,
                      const std::set<std::string>& mayGo) {
  const auto& prefs = sim::ScriptTools(host).prefs();
  std::string lost;
  for (const std::string& key : before)
    if (!prefs.count(key) && !mayGo.count(key)) lost += " " + key;
  return lost;
}

}  // namespace paddock::test
