// Session part (garage car features): for this visit the garage holds more cars (over five
// owned, one timed out, one not owned) and pendants of two types. Into the garage: the
// change-car list, a refused and a granted change of car, the paint room with a colour
// painted, the pendant room with a pendant fitted, the line-up on screen D with five cars
// chosen and saved; out, and in again to find the line-up on its stands; then the car driven
// before is driven again and the garage's stock is as it was. The packets (main-sub), toasts,
// driven car and stands as the player sees them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "GarageWalk.h"
#include "HallWalk.h"
#include "Session.h"
#include "View/Garage/GarageBLL.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "host/Items.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Ui.h"
#include "sim/Server/GarageInventory.h"
#include "sim/Server/Lobby.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

using paddock::GarageBLL;
using paddock::GarageModel;
using G = paddock::GarageModel;

std::string Text(const host::GameObject* o) {
  auto* l = o ? o->GetComponent<host::UILabel>() : nullptr;
  return l ? l->text : std::string();
}

// The toasts the log showed since the last call.
struct Toasts {
  std::vector<std::string> seen;
  void Take(std::string_view line) {
    constexpr std::string_view kToast = "[view] toast ";
    if (line.rfind(kToast, 0) == 0) seen.emplace_back(line.substr(kToast.size()));
  }
  std::string Join() {
    std::string out;
    for (const auto& t : seen) out += " \"" + t + "\"";
    seen.clear();
    return out.empty() ? " none" : out;
  }
};

std::string DrivenCar(Session& s) {
  auto& global = s.host.Get<host::GlobalData>();
  return global.playerInfo && global.playerInfo->currentCar
             ? std::to_string(global.playerInfo->currentCar->car_id)
             : std::string("none");
}

// The car ids on the five stands in their current order (0 for an empty stand).
std::string Stands(const GarageModel& m) {
  std::string out;
  for (const auto& stand : m.table_ZhanTaiParent) {
    const host::CarView* view = stand && !stand->children().empty()
                                    ? stand->children().back()->GetComponent<host::CarView>()
                                    : nullptr;
    out += " " + (view ? std::to_string(view->CarId) : std::string("0"));
  }
  return out;
}

// The garage of this visit: more cars and a second pendant type, and what is put back after
// it.
class VisitStock {
 public:
  explicit VisitStock(Session& s)
      : lobby_(s.host.Get<sim::GameServer>().State<sim::LobbyServer>()),
        stock_(s.host.Get<sim::GameServer>().State<sim::GarageInventoryServer>()),
        cars_(lobby_.cars),
        pendants_(stock_.lists[G::kPendants]),
        driven_(lobby_.drivenCar) {
    Add(1004, true, 0, 7);
    Add(1003, true, 0, 3);
    Add(1001, true, 0, 0);
    Add(300, true, 0, 12);
    Add(1005, true, 0, 1);
    Add(1002, true, 1, 25);  // timed out long ago
    Add(1006, false, 0, 0);
    stock_.lists[G::kPendants].push_back(sim::GarageInventoryServer::Item(2021, 1));
    s.out.Line("for this visit the garage holds " + std::to_string(lobby_.cars.size()) +
               " cars (one timed out, one not owned) and pendants of two types");
  }
  // The car driven before the visit.
  int64_t driven() const { return driven_; }
  void Restore() {
    lobby_.cars = cars_;
    stock_.lists[G::kPendants] = pendants_;
  }

 private:
  void Add(int64_t id, bool owned, int64_t endTime, int star) {
    for (auto& c : lobby_.cars)
      if (c.id == id) {
        c.owned = owned;
        c.endTime = endTime;
        c.starLevel = star;
        return;
      }
    sim::GarageCar car;
    car.id = id;
    car.owned = owned;
    car.endTime = endTime;
    car.starLevel = star;
    car.levels = {4, 4, 4, 4, 4, 4};
    lobby_.cars.push_back(car);
  }

  sim::LobbyServer& lobby_;
  sim::GarageInventoryServer& stock_;
  const std::vector<sim::GarageCar> cars_;
  const std::vector<sim::InventoryEntry> pendants_;
  const int64_t driven_;
};

// The taps of the visit and what they showed: each step returns false when the session stops.
class CarVisit {
 public:
  CarVisit(Session& s, PacketTrace& trace) : s_(s), views_(sim::ViewManager::Of(s.host)), trace_(trace) {
    s.host.AddLogSink([toasts = toasts_](std::string_view line) { toasts->Take(line); });
  }

  bool Open() {
    // The overlay of the hub's request chain takes the taps until it goes.
    if (!sim::RunUntil(s_.host, HubReady, 10)) return false;
    trace_.on = true;
    if (!EnterGarage(s_.host) || !Garage()) return false;
    m_ = Garage()->state();
    return true;
  }

  // What the opening sent, received and showed is not printed.
  void Forget() {
    PacketTrace::Join(trace_.sent);
    PacketTrace::Join(trace_.received);
    toasts_->Join();
  }

  // The change of car: the list, the timed-out car refused, the grade A car driven.
  bool ChangeCars() {
    if (Boxed()) return false;
    Press(m_->btn_ChangeCar);
    std::string items;
    ListCars();
    for (host::GameObject* item : list_) {
      auto* pieces = item->GetComponent<host::ObjectCollector>();
      auto* c = item->GetComponent<host::ScriptFramework_Controller>();
      items += " " + c->paramString + ":" + Text(pieces->At(1)) +
               (pieces->At(8)->activeSelf() ? "(not available)" : "");
    }
    s_.out.Item("change-car list:" + items);
    for (int64_t id : {int64_t{1002}, int64_t{1004}}) {
      if (Boxed() || !Garage()) return false;
      Tap(Pick(id));
      s_.out.Item("sample " + std::to_string(id) + ": position " + m_->labelNumber_UIRoot3D1_Main->text);
      Press(m_->btn_ChangeCar_Sure);
      Line("confirm " + std::to_string(id) + ": driven car " + DrivenCar(s_));
    }
    if (Boxed() || !Garage()) return false;
    Press(m_->btn_Back_UIRoot2D_Main);
    s_.out.Item("back: the car on lift A is " + m_->labelName_UIRoot3D1_Main->text + ", " +
                m_->labelNumber_UIRoot3D1_Main->text);
    return true;
  }

  // Paint: colour 3 on the grade A car.
  bool Paint() {
    if (Boxed() || !Garage()) return false;
    Press(m_->btn_Paint);
    s_.out.Item("paint room, price " + m_->label_Paint_Price->text);
    Press(m_->colorGroup->gameObject->Find("Color_3"));
    Press(m_->btn_Paint_Sure);
    Line("painted: stored colour " + std::to_string(m_->carShowCurr ? m_->carShowCurr->car_color : 0));
    return Back();
  }

  // A pendant on the grade A car.
  bool Pendant() {
    if (Boxed() || !Garage()) return false;
    Press(m_->btn_NewRefit_collector_UIRoot2D_Main);
    std::string listed;
    for (const auto& item : m_->grid_Gua->children())
      listed += " " + Text(item->GetComponent<host::ObjectCollector>()->At(3));
    s_.out.Item("pendant room:" + (listed.empty() ? std::string(" empty") : listed));
    if (!m_->grid_Gua->children().empty()) Tap(m_->grid_Gua->children().front().get());
    std::string fitted;
    for (const auto& p : m_->carShowCurr ? m_->carShowCurr->PendantSolt : std::vector<host::CarSlot>{})
      fitted += " " + std::to_string(p.ChipId);
    Line("fitted:" + (fitted.empty() ? std::string(" none") : fitted));
    return Back();
  }

  // The line-up: screen D from A, the chooser, five cars saved; then out to the hub.
  bool LineUp() {
    if (Boxed() || !Garage()) return false;
    Press(m_->btn_XiuXian, 4);
    s_.out.Item("screen D: stands" + Stands(*m_) + "; chooser " +
                (m_->btn_ShouCang_Choose->activeSelf() ? "shown" : "hidden"));
    Press(m_->btn_ShouCang_Choose);
    std::vector<host::GameObject*> chooser;
    for (const auto& item : m_->grid_ShouCang->children())
      if (item->name() != "a") chooser.push_back(item.get());
    for (size_t i : {size_t{5}, size_t{1}, size_t{3}, size_t{0}})
      Tap(i < chooser.size() ? chooser[i] : nullptr, 0);
    Press(m_->btn_ShouCang_Save);
    for (size_t i : {size_t{4}}) Tap(i < chooser.size() ? chooser[i] : nullptr, 0);
    Press(m_->btn_ShouCang_Save, 4);
    Line("line-up saved: stands" + Stands(*m_));
    if (Boxed() || !Garage()) return false;
    Press(m_->btn_DA);
    if (Boxed()) return false;
    if (!Leave()) {
      s_.out.Line("the hub did not open again");
      return false;
    }
    s_.out.Item("back in the hub");
    return true;
  }

  // The next visit: the line-up again; the car driven before is driven again.
  bool NextVisit(int64_t driven) {
    if (Boxed()) return false;
    if (!Open()) {
      s_.out.Line("the garage did not open again");
      return false;
    }
    Forget();
    Press(m_->btn_XiuXian, 4);
    if (Boxed()) return false;
    s_.out.Item("next visit, screen D: stands" + Stands(*m_));
    Press(m_->btn_DA);
    Press(m_->btn_ChangeCar);
    ListCars();
    Tap(Pick(driven));
    Press(m_->btn_ChangeCar_Sure);
    Press(m_->btn_Back_UIRoot2D_Main);
    if (Boxed()) return false;
    Line("driven again: " + DrivenCar(s_));
    return !Boxed() && Leave();
  }

 private:
  bool Boxed() { return NetErrorBoxUp(s_); }
  // Nothing is tapped under the network-error box: its only way on is the logout.
  static bool Under() { return paddock::GameValue::Get().table_tempValue.isShowMsgBox_NetError; }

  void Press(host::GameObject* control, double settle = 1.5) {
    if (Under()) return;
    if (control) views_.ClickObject(*control);
    s_.host.Advance(settle);
    sim::RunUntil(s_.host, Ready, 5);
  }
  void Tap(host::GameObject* item, double settle = 1.5) {
    if (Under()) return;
    auto* c = item ? item->GetComponent<host::ScriptFramework_Controller>() : nullptr;
    if (c && Garage()) Garage()->_OnClick_Controller(*c);
    s_.host.Advance(settle);
    sim::RunUntil(s_.host, Ready, 5);
  }
  // Back out of a room.
  bool Back() {
    if (Boxed() || !Garage()) return false;
    Press(m_->btn_Back_UIRoot2D_Main);
    return true;
  }
  bool Leave() {
    sim::RunUntil(s_.host, Ready, 5);
    if (Under()) return false;
    if (Garage()) Press(Garage()->state()->btn_Back_UIRoot2D_Main, 0);
    return sim::RunUntil(
        s_.host, [] { return HubReady() && Garage() == nullptr; }, 15);
  }
  void Line(const std::string& what) {
    s_.out.Item(what + "; sent:" + PacketTrace::Join(trace_.sent) +
                "; received:" + PacketTrace::Join(trace_.received) + "; toasts:" + toasts_->Join());
  }

  // The entries of the change-car list as it stands.
  void ListCars() {
    list_.clear();
    for (const auto& item : m_->grid_ChangeCar->children()) list_.push_back(item.get());
  }
  host::GameObject* Pick(int64_t id) const {
    for (host::GameObject* item : list_) {
      const host::ValueList* cars =
          item->GetComponent<host::ScriptFramework_Controller>()->table_data.asList();
      if (cars && !cars->empty() && (*cars)[0]["car_id"].toInt() == id) return item;
    }
    return nullptr;
  }

  Session& s_;
  sim::ViewManager& views_;
  PacketTrace& trace_;
  std::shared_ptr<Toasts> toasts_ = std::make_shared<Toasts>();
  const GarageModel* m_ = nullptr;
  std::vector<host::GameObject*> list_;
};

bool CarFeatures(Session& s) {
  GarageOpening opening(s, "the garage's cars");
  if (!opening) return true;
  VisitStock stock(s);
  CarVisit visit(s, opening.trace());
  if (!visit.Open()) {
    s.out.Line("the garage did not open");
    return false;
  }
  visit.Forget();
  s.out.Line("garage open; driven car " + DrivenCar(s));
  if (!visit.ChangeCars() || !visit.Paint() || !visit.Pendant() || !visit.LineUp() ||
      !visit.NextVisit(stock.driven()))
    return false;
  stock.Restore();
  s.out.Line("back in the hub; the garage's stock as before the visit");
  return true;
}

PADDOCK_SIM_SESSION_PART(376, "the garage's cars", CarFeatures);

}  // namespace
}  // namespace simapp
