// Session part of the common popups, once the way in has reached the lobby: the top bar's
// balances from the server, a system broadcast scrolling through the banner, the help popup,
// a reward drop in the tips popup, a ticket bought in the one-item buy dialog, a car reveal
// and a map-challenge change of map with its ghost upload.
#include <string>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "RewardPopup.h"
#include "Session.h"
#include "View/AnchorTop/AnchorTopBLL.h"
#include "View/NoticePublic/NoticePublicBLL.h"
#include "View/PublicBuy/PublicBuyBLL.h"
#include "View/PublicEffect/PublicEffectBLL.h"
#include "View/TipsItem/TipsItemBLL.h"
#include "host/Net.h"
#include "host/Popups.h"
#include "host/Race.h"
#include "sim/Server/Popups.h"
#include "sim/SimPopups.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
namespace GF = paddock::GameFunction;
namespace P = paddock::Protocal;

// Runs frames until done() holds, at most `seconds` of real time.
template <class F>
bool RunUntil(sim::Host& host, const F& done, double seconds) {
  // Each pass advances the host by 0.1 and counts the same amount in t, so the limit is host time:
  // 5 seconds gives about 50 steps. The condition is tested before each step and once more after
  // the last one, so a limit of zero still tests it once without moving the clock.
  for (double t = 0; t < seconds; t += 0.1) {
    if (done()) return true;
    host.Advance(0.1);
  }
  return done();
}

// Gives an empty string when the top bar screen is not found, so callers can append the result
// without a check of their own.
std::string Balances() {
  auto* top = GL::FindScreen<paddock::AnchorTopBLL>("View_AnchorTop");
  return top ? "gold " + top->state()->labelGold->text + ", diamonds " + top->state()->labelDiamond->text
             : "";
}

// The bar is shown first, then the server pushes the balances, and half a second passes before the
// labels are read. The printed numbers are therefore what the bar displays, not values taken
// straight from the server.
void TopBar(Session& s) {
  GF::ShowHideAnchorTop(true);
  sim::PushBalances(s.host.Get<sim::GameServer>());
  s.host.Advance(0.5);
  if (auto* top = GL::FindScreen<paddock::AnchorTopBLL>("View_AnchorTop")) {
    s.out.Line("top bar: gold " + top->state()->labelGold->text + ", diamonds " +
               top->state()->labelDiamond->text);
  }
}

// Sends the message through the simulated server's push, so it takes the same route as a real
// broadcast packet. If the banner is missing or still idle 0.2 seconds later, this prints one line
// and leaves, because there is no scrolling to time.
void Broadcast(Session& s) {
  auto p = host::NetPacket::New();
  p->SetField(paddock::FieldName::Chat_SystemMsg_msg,
              "<ColorStart:ffd200>周末双倍经验<ColorEnd:0>活动开始了");
  s.host.Get<sim::GameServer>().Push(P::Main_Chat, P::CHAT_SystemMsgBack, p);
  s.host.Advance(0.2);
  auto* banner = GL::FindScreen<paddock::NoticePublicBLL>("View_NoticePublic");
  if (!banner || banner->state()->iState == paddock::NoticePublicModel::Idle) {
    s.out.Line("banner: no broadcast on show");
    return;
  }
  s.out.Line("banner: " + banner->state()->label->text);
  // Taken just after the text is read, so the duration covers the scroll from here until the
  // banner turns idle. The cast further down drops the fraction: 7.9 seconds prints as 7.
  double start = s.host.realtimeSinceStartup();
  RunUntil(
      s.host, [banner] { return banner->state()->iState == paddock::NoticePublicModel::Idle; }, 30);
  s.out.Item("scrolled for " + std::to_string(static_cast<int>(s.host.realtimeSinceStartup() - start)) +
             " s, banner hidden again");
}

// The closing line is printed by the callback, not here. Since the click comes after the popup
// line, the transcript shows the popup before its closing.
void Help(Session& s) {
  GF::HelpWindow(nullptr, "赛季详情", "赛季持续四周，结束时按段位发放奖励。",
                 [&s] { s.out.Item("help closed"); });
  s.out.Line("help popup: 赛季详情");
  sim::ViewManager::Of(s.host).Click("View_DetailHelp", 1);
}

void Rewards(Session& s) {
  host::ValueList items;
  // Builds three rewards whose count is ten times the id: 1 with 10, 2 with 20 and 3 with 30.
  for (int64_t id : {1, 2, 3}) {
    host::Value r;
    r.set("id", id);
    r.set("count", id * 10);
    items.push_back(r);
  }
  GF::TipsItemWindow(nullptr, host::Value(items), [&s] { s.out.Item("rewards taken"); });
  auto* tips = GL::FindScreen<paddock::TipsItemBLL>("View_TipsItem");
  if (!tips) return;
  // The popup holds doNotClick for a while after it opens. The close click has to come after that
  // flag drops, and the wait for it is limited to 10 seconds.
  RunUntil(
      s.host, [tips] { return !tips->state()->doNotClick; }, 10);
  s.out.Line("rewards: " + ShownRewards(*tips));
  sim::ViewManager::Of(s.host).Click("View_TipsItem", paddock::TipsItemBLL::close);
}

void BuyTicket(Session& s) {
  auto& slots = GF::CallDelegate();
  // The slot is emptied before this part's handler goes in, so a handler set earlier does not
  // answer the purchase as well.
  slots.Clear(GF::Slot::CallBackBuy);
  slots.Set(GF::Slot::CallBackBuy, [&s](const host::ValueList& args) {
    // An empty argument list prints a question mark, which keeps args[0] from being read when
    // there is nothing in it.
    s.out.Item("tickets bought: " + (args.empty() ? std::string("?") : args[0].toDebugString()));
    return host::Value();
  });
  GL::LoadView("View_PublicBuy");
  auto* buy = GL::FindScreen<paddock::PublicBuyBLL>("View_PublicBuy");
  if (!buy) return;
  std::string offers;
  // Lists the offers that are switched on and puts a comma before each one but the first. Offers
  // labelled 1 at 10 and 5 at 45 come out as "1 for 10, 5 for 45".
  for (auto& o : buy->state()->offers) {
    if (!o.object->activeSelf()) continue;
    offers += (offers.empty() ? "" : ", ") + o.labelCount->text + " for " + o.labelPrice->text;
  }
  s.out.Line("buy dialog: " + buy->state()->labelName->text + " (" + offers + ")");
  auto& views = sim::ViewManager::Of(s.host);
  // Index 1 is the second offer, so the dialog must hold at least two. It is selected before the
  // buy button is clicked, because the purchase goes by the current selection.
  views.ClickObject(*buy->state()->offers[1].object);
  views.Click("View_PublicBuy", paddock::PublicBuyBLL::buy);
  RunUntil(
      s.host, [&views] { return !views.IsOpen("View_PublicBuy"); }, 5);
  // The dialog can close before the new balance has reached the labels, so half a second more
  // passes before the top bar is read.
  s.host.Advance(0.5);
  s.out.Item("top bar: " + Balances());
}

void CarReveal(Session& s) {
  auto me = s.host.Get<host::GlobalData>().playerInfo;
  // Uses the player's current car, or car 300 when there is no player record or no current car, so
  // the reveal always has an id to show.
  int64_t carId = me && me->currentCar ? me->currentCar->car_id : 300;
  host::Value info;
  info.set("carId", carId);
  GF::ShowPublicEffect(
      nullptr, host::Value("purchaseVehicle"), [&s] { s.out.Item("reveal closed"); }, info);
  auto* effect = GL::FindScreen<paddock::PublicEffectBLL>("View_PublicEffect");
  if (!effect) return;
  // The car object is read only after 2 seconds, which gives it time to load. A null car at that
  // point is printed as not loaded and the popup is closed all the same.
  s.host.Advance(2);
  auto car = effect->state()->car;
  s.out.Line("car reveal: car " + std::to_string(carId) + (car ? " shown as " + car->name() : " not loaded"));
  sim::ViewManager::Of(s.host).Click("View_PublicEffect", paddock::PublicEffectBLL::close);
}

void MapChange(Session& s) {
  auto record = s.host.Get<host::RaceScoreRecord>().raceScoreData();
  // Fill these fields before the popup call below, because the record is turned into the popup's
  // argument there. The example moves from map 101 at rank 4 to map 102 at rank 9, and the
  // transcript lines further down print from the same record.
  record->RaceMode = 5;
  record->old_map_id = 101;
  record->new_map_id = 102;
  record->old_ranking = 4;
  record->new_ranking = 9;
  record->old_score = 64000;
  record->new_score = 62000;
  record->my_best_score = 64000;
  record->server_best_Score = 60000;
  GF::ShowPublicEffect(
      nullptr, host::Value("mapChallengeRnakChange"), [&s] { s.out.Item("ghost list refreshed"); },
      paddock::RaceScoreToValue(*record));
  auto* effect = GL::FindScreen<paddock::PublicEffectBLL>("View_PublicEffect");
  if (!effect) return;
  s.out.Line("rank change: change of map " + std::to_string(record->old_map_id) + " -> " +
             std::to_string(record->new_map_id) + ", confirmed");
  auto& views = sim::ViewManager::Of(s.host);
  views.Click("View_PublicEffect", paddock::PublicEffectBLL::up_rank);
  // Gives the popup up to 5 seconds to close after the confirmation, so that the upload and save
  // counts below are read after its work and not in the middle of it.
  RunUntil(
      s.host, [&views] { return !views.IsOpen("View_PublicEffect"); }, 5);
  // These casts are unchecked: they hold only while the host's two services are the simulator's
  // own classes, which record the uploads and saved entries counted here.
  auto& files = static_cast<sim::SimShadowFileManager&>(s.host.Get<host::ShadowFileManager>());
  auto& kept = static_cast<sim::SimMapRankData&>(s.host.Get<host::MapRankData>());
  s.out.Item("new rank " + std::to_string(record->new_ranking) + " on map " +
             std::to_string(record->new_map_id) + ", ghosts uploaded " +
             std::to_string(files.uploads.size()) + ", kept " + std::to_string(kept.saved.size()));
}

// Help, rewards and the car reveal run with or without a server link; the other four steps need
// one. Keep TopBar ahead of BuyTicket, since it shows the bar whose balances BuyTicket prints at
// the end.
bool CommonPopups(Session& s) {
  if (!GL::FindView("View_AnchorTop")) return true;  // the start-up did not get this far
  sim::PlayEffectsOnClock(s.host);
  bool online = s.host.Get<host::NetManager>().GateWay().IsConnected();
  if (online) {
    TopBar(s);
    Broadcast(s);
  }
  Help(s);
  Rewards(s);
  CarReveal(s);
  if (online) {
    BuyTicket(s);
    MapChange(s);
  } else {
    s.out.Line("no server link: the top bar, banner, buy dialog and rank change are left out");
  }
  return true;
}

PADDOCK_SIM_SESSION_PART(270, "common popups", CommonPopups);

}  // namespace
}  // namespace simapp
