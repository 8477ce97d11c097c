// Session part (garage car features): for this visit the garage holds more cars (over five
// owned, one timed out, one not owned) and pendants of two types. Into the garage: the
// change-car list, a refused and a granted change of car, the paint room with a colour
// painted, the pendant room with a pendant fitted, the line-up on screen D with five cars
// chosen and saved; out, and in again to find the line-up on its stands; then the car driven
// before is driven again and the garage's stock is as it was. The packets (main-sub), toasts,
// driven car and stands as the player sees them.
#include <functional>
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

bool CarFeatures(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  GarageOpening opening(s, "the garage's cars");
  if (!opening) return true;
  // The garage of this visit, and what is put back after it.
  auto& server = s.host.Get<sim::GameServer>();
  auto& lobby = server.State<sim::LobbyServer>();
  auto& stock = server.State<sim::GarageInventoryServer>();
  const auto cars = lobby.cars;
  const auto pendants = stock.lists[10];
  const int64_t driven = lobby.drivenCar;
  auto add = [&](int64_t id, bool owned, int64_t endTime, int star) {
    for (auto& c : lobby.cars)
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
    lobby.cars.push_back(car);
  };
  add(1004, true, 0, 7);
  add(1003, true, 0, 3);
  add(1001, true, 0, 0);
  add(300, true, 0, 12);
  add(1005, true, 0, 1);
  add(1002, true, 1, 25);  // timed out long ago
  add(1006, false, 0, 0);
  stock.lists[10].push_back(sim::GarageInventoryServer::Item(2021, 1));
  s.out.Line("for this visit the garage holds " + std::to_string(lobby.cars.size()) +
             " cars (one timed out, one not owned) and pendants of two types");

  PacketTrace& trace = opening.trace();
  auto toasts = std::make_shared<Toasts>();
  s.host.AddLogSink([toasts](std::string_view line) { toasts->Take(line); });
  auto boxed = [&] { return NetErrorBoxUp(s); };
  // Nothing is tapped under the network-error box: its only way on is the logout.
  auto under = [] { return paddock::GameValue::Get().table_tempValue.isShowMsgBox_NetError; };
  auto press = [&](host::GameObject* control, double settle = 1.5) {
    if (under()) return;
    if (control) views.ClickObject(*control);
    s.host.Advance(settle);
    sim::RunUntil(s.host, Ready, 5);
  };
  auto tap = [&](host::GameObject* item, double settle = 1.5) {
    if (under()) return;
    auto* c = item ? item->GetComponent<host::ScriptFramework_Controller>() : nullptr;
    if (c && Garage()) Garage()->_OnClick_Controller(*c);
    s.host.Advance(settle);
    sim::RunUntil(s.host, Ready, 5);
  };
  auto open = [&]() -> bool {
    // The overlay of the hub's request chain takes the taps until it goes.
    if (!sim::RunUntil(s.host, HubReady, 10)) return false;
    trace.on = true;
    Hub()->Click_Garage();
    if (!sim::RunUntil(
            s.host, [] { return Garage() != nullptr; }, 15))
      return false;
    sim::RunUntil(
        s.host,
        [] { return Ready() && Garage()->state()->transformCar && Garage()->state()->tableData_GuaJian; },
        10);
    return Garage() != nullptr;
  };
  auto leave = [&]() -> bool {
    sim::RunUntil(s.host, Ready, 5);
    if (under()) return false;
    if (Garage()) press(Garage()->state()->btn_Back_UIRoot2D_Main, 0);
    return sim::RunUntil(
        s.host, [] { return HubReady() && Garage() == nullptr; }, 15);
  };
  auto line = [&](const std::string& what) {
    s.out.Item(what + "; sent:" + PacketTrace::Join(trace.sent) +
               "; received:" + PacketTrace::Join(trace.received) + "; toasts:" + toasts->Join());
  };

  if (!open()) {
    s.out.Line("the garage did not open");
    return false;
  }
  PacketTrace::Join(trace.sent);
  PacketTrace::Join(trace.received);
  toasts->Join();
  s.out.Line("garage open; driven car " + DrivenCar(s));

  // The change of car: the list, the timed-out car refused, the grade A car driven.
  if (boxed()) return false;
  const GarageModel* m = Garage()->state();
  press(m->btn_ChangeCar);
  std::string items;
  std::vector<host::GameObject*> list;
  for (const auto& item : m->grid_ChangeCar->children()) {
    list.push_back(item.get());
    auto* pieces = item->GetComponent<host::ObjectCollector>();
    auto* c = item->GetComponent<host::ScriptFramework_Controller>();
    items += " " + c->paramString + ":" + Text(pieces->At(1)) +
             (pieces->At(8)->activeSelf() ? "(not available)" : "");
  }
  s.out.Item("change-car list:" + items);
  auto pick = [&](int64_t id) -> host::GameObject* {
    for (host::GameObject* item : list) {
      const host::ValueList* cars =
          item->GetComponent<host::ScriptFramework_Controller>()->table_data.asList();
      if (cars && !cars->empty() && (*cars)[0]["car_id"].toInt() == id) return item;
    }
    return nullptr;
  };
  for (int64_t id : {int64_t{1002}, int64_t{1004}}) {
    if (boxed() || !Garage()) return false;
    tap(pick(id));
    s.out.Item("sample " + std::to_string(id) + ": position " + m->labelNumber_UIRoot3D1_Main->text);
    press(m->btn_ChangeCar_Sure);
    line("confirm " + std::to_string(id) + ": driven car " + DrivenCar(s));
  }
  if (boxed() || !Garage()) return false;
  press(m->btn_Back_UIRoot2D_Main);
  s.out.Item("back: the car on lift A is " + m->labelName_UIRoot3D1_Main->text + ", " +
             m->labelNumber_UIRoot3D1_Main->text);

  // Paint: colour 3 on the grade A car.
  if (boxed() || !Garage()) return false;
  press(m->btn_Paint);
  s.out.Item("paint room, price " + m->label_Paint_Price->text);
  press(m->colorGroup->gameObject->Find("Color_3"));
  press(m->btn_Paint_Sure);
  line("painted: stored colour " + std::to_string(m->carShowCurr ? m->carShowCurr->car_color : 0));
  if (boxed() || !Garage()) return false;
  press(m->btn_Back_UIRoot2D_Main);

  // A pendant on the grade A car.
  if (boxed() || !Garage()) return false;
  press(m->btn_NewRefit_collector_UIRoot2D_Main);
  std::string listed;
  for (const auto& item : m->grid_Gua->children())
    listed += " " + Text(item->GetComponent<host::ObjectCollector>()->At(3));
  s.out.Item("pendant room:" + (listed.empty() ? std::string(" empty") : listed));
  if (!m->grid_Gua->children().empty()) tap(m->grid_Gua->children().front().get());
  std::string fitted;
  for (const auto& p : m->carShowCurr ? m->carShowCurr->PendantSolt : std::vector<host::CarSlot>{})
    fitted += " " + std::to_string(p.ChipId);
  line("fitted:" + (fitted.empty() ? std::string(" none") : fitted));
  if (boxed() || !Garage()) return false;
  press(m->btn_Back_UIRoot2D_Main);

  // The line-up: screen D from A, the chooser, five cars saved.
  if (boxed() || !Garage()) return false;
  press(m->btn_XiuXian, 4);
  s.out.Item("screen D: stands" + Stands(*m) + "; chooser " +
             (m->btn_ShouCang_Choose->activeSelf() ? "shown" : "hidden"));
  press(m->btn_ShouCang_Choose);
  std::vector<host::GameObject*> chooser;
  for (const auto& item : m->grid_ShouCang->children())
    if (item->name() != "a") chooser.push_back(item.get());
  for (size_t i : {size_t{5}, size_t{1}, size_t{3}, size_t{0}})
    tap(i < chooser.size() ? chooser[i] : nullptr, 0);
  press(m->btn_ShouCang_Save);
  for (size_t i : {size_t{4}}) tap(i < chooser.size() ? chooser[i] : nullptr, 0);
  press(m->btn_ShouCang_Save, 4);
  line("line-up saved: stands" + Stands(*m));
  if (boxed() || !Garage()) return false;
  press(m->btn_DA);
  if (boxed()) return false;
  if (!leave()) {
    s.out.Line("the hub did not open again");
    return false;
  }
  s.out.Item("back in the hub");

  // The next visit: the line-up again; the car driven before is driven again.
  if (boxed()) return false;
  if (!open()) {
    s.out.Line("the garage did not open again");
    return false;
  }
  m = Garage()->state();
  PacketTrace::Join(trace.sent);
  PacketTrace::Join(trace.received);
  toasts->Join();
  press(m->btn_XiuXian, 4);
  if (boxed()) return false;
  s.out.Item("next visit, screen D: stands" + Stands(*m));
  press(m->btn_DA);
  press(m->btn_ChangeCar);
  list.clear();
  for (const auto& item : m->grid_ChangeCar->children()) list.push_back(item.get());
  tap(pick(driven));
  press(m->btn_ChangeCar_Sure);
  press(m->btn_Back_UIRoot2D_Main);
  if (boxed()) return false;
  line("driven again: " + DrivenCar(s));
  if (boxed() || !leave()) return false;
  lobby.cars = cars;
  stock.lists[10] = pendants;
  s.out.Line("back in the hub; the garage's stock as before the visit");
  return true;
}

PADDOCK_SIM_SESSION_PART(376, "the garage's cars", CarFeatures);

}  // namespace
}  // namespace simapp
