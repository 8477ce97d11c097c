// Session part (garage): from the hub into the garage over its scene; the packets of the
// opening, the driven car on its lift; the four camera screens around the garage; the
// workshop rooms with their titles and backpack tabs; a grade gate; and back to the hub. The
// garage's controls follow the story progress, which this part sets for its own visit.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Framework/GameLib.h"
#include "GarageWalk.h"
#include "HallWalk.h"
#include "Session.h"
#include "Tools/SceneLoader.h"
#include "View/Garage/GarageBLL.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "host/Items.h"
#include "host/Models.h"
#include "host/Ui.h"
#include "sim/SimGarage.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::GarageBLL;
using paddock::GarageModel;
using G = paddock::GarageModel;

std::string Screen(const GarageModel& m) {
  return std::string(1, static_cast<char>('A' + m.iScreenIndex - 1));
}

std::string Room(const GarageModel& m) {
  return std::string(GarageModel::RoomKey(m.Current_Room_ID)) + " \"" + m.label_NameBig->text + "\"";
}

// The driven car on its lift and the stock the replies brought.
void PrintCarAndStock(Session& s, const GarageModel& m) {
  if (m.carShowCurr && m.transformCar) {
    auto* garage = s.host.Find<host::GarageViewModel>();
    auto* config = s.host.Find<host::CarItemConfig>();
    const host::CarConfigInfo* info =
        config ? config->GetCarConfigInfoByCarId(m.carShowCurr->car_id) : nullptr;
    s.out.Item("driven car: " + m.labelName_UIRoot3D1_Main->text + " (grade " +
               (info ? info->m_carQuality : "?") + "), time left " + m.labelTime_UIRoot3D1_Main->text + ", " +
               m.labelNumber_UIRoot3D1_Main->text + " cars, on lift A; " +
               std::to_string(garage ? garage->OwnCarList.size() : 0) + " owned");
  } else {
    s.out.Item("no car on the lift");
  }
  auto held = [](const std::optional<paddock::GarageInventoryList>& l) {
    return std::to_string(l ? l->size() : 0);
  };
  s.out.Item("stock: " + held(m.tableData_LingJian) + " materials, " + held(m.tableData_PeiJian) +
             " parts, " + held(m.tableData_BuJian) + " components, " + held(m.tableData_GuaJian) +
             " pendants");
}

// One move between camera screens, and where it left the camera and the car.
void Move(Session& s, const GarageModel& m, host::GameObject* control, const char* what) {
  if (!control || !sim::ViewManager::Of(s.host).ClickObject(*control)) {
    s.out.Item(std::string(what) + ": not shown");
    return;
  }
  sim::RunUntil(
      s.host,
      [&] { return Ready() && m.table_screen[static_cast<size_t>(m.iScreenIndex - 1)]->activeSelf(); }, 5);
  s.host.Advance(0.6);
  const bool onB = m.transformCar && m.transformCar->parent() == m.table_anim_diPanB.trans_carParent.get();
  s.out.Item(std::string(what) + ": camera screen " + Screen(m) + ", " +
             (!m.transformCar ? "no car"
              : onB           ? "the car on lift B"
                              : "the car on lift A"));
}

// Around the garage: A to B (the car goes to lift B), B to C, C to D (the showcase), D to A.
bool AroundTheGarage(Session& s, const GarageModel& m) {
  const std::pair<host::GameObject*, const char*> moves[] = {
      {m.btn_Refit, "refit"}, {m.btn_BC, "B to C"}, {m.btn_CD, "C to D"}, {m.btn_DA, "D to A"}};
  for (const auto& [control, what] : moves) {
    if (NetErrorBoxUp(s)) return false;
    Move(s, m, control, what);
  }
  return true;
}

void Press(Session& s, host::GameObject* control) {
  if (control) sim::ViewManager::Of(s.host).ClickObject(*control);
  s.host.RunFrames(2);
}

// The backpack of a room, opened on its tab, and closed again.
void Bag(Session& s, const GarageModel& m, const char* tab) {
  Press(s, m.btn_BackPack_collector_UIRoot2D_Main);
  std::string names;
  for (const auto& e : m.backPackEntries) {
    auto* label = e.obj->GetComponent<host::ObjectCollector>()->At(3)->GetComponent<host::UILabel>();
    names += " " + label->text;
  }
  s.out.Item(std::string("  backpack, ") + tab + ":" + (names.empty() ? " empty" : names));
  Press(s, m.btn_Back_UIRoot2D_Main);
}

// The workshop rooms and their backpack tabs.
bool Rooms(Session& s, const GarageModel& m, PacketTrace& trace) {
  const std::function<void()> steps[] = {
      [&] {
        Press(s, m.btn_ZhiZaoJian);
        s.out.Item("room " + Room(m));
        Bag(s, m, "components");
      },
      [&] {
        Press(s, m.btn_ShengJiCheLiang);
        s.out.Item("upgrade car: room " + Room(m));
        Press(s, m.btn_Back_UIRoot2D_Main);
      },
      [&] {
        Press(s, m.btn_ZuZhuangJian);
        s.out.Item("room " + Room(m));
        Bag(s, m, "materials");
      },
      [&] {
        Press(s, m.btn_ZhiZaoPeiJian);
        s.out.Item("room " + Room(m));
        Press(s, m.btn_Back_UIRoot2D_Main);
      },
      [&] {
        Press(s, m.btn_ZhiZaoBuJian);
        s.out.Item("room " + Room(m));
        Bag(s, m, "parts");
      },
      [&] {
        Press(s, m.btn_Back_UIRoot2D_Main);
        s.out.Item("back: room " + Room(m));
      },
      [&] {
        Press(s, m.btn_Back_UIRoot2D_Main);
        s.out.Item("back: room " + Room(m));
        s.out.Item("sent:" + PacketTrace::Join(trace.sent));
      },
  };
  for (const auto& step : steps) {
    if (NetErrorBoxUp(s)) return false;
    step();
  }
  return true;
}

bool GarageVisit(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  GarageOpening opening(s, "the garage");
  if (!opening) return true;
  s.out.Line("story progress 3-5 for the garage's controls");
  PacketTrace& trace = opening.trace();
  trace.on = true;

  if (!EnterGarage(s.host)) {
    s.out.Line("the garage did not open");
    return false;
  }
  const GarageModel& m = *Garage()->state();
  s.out.Line("garage open over " + paddock::SceneLoader::GetActiveScene() + "; room " + Room(m));
  s.out.Item("sent:" + PacketTrace::Join(trace.sent));
  s.out.Item("received:" + PacketTrace::Join(trace.received));
  PrintCarAndStock(s, m);
  if (!AroundTheGarage(s, m) || !Rooms(s, m, trace)) return false;

  // Out to the hub (a click during the lock would be dropped: it waits for the lock to go).
  sim::RunUntil(s.host, Ready, 5);
  if (NetErrorBoxUp(s)) return false;
  Press(s, m.btn_Back_UIRoot2D_Main);
  if (!sim::RunUntil(s.host, HubReady, 15)) {
    s.out.Line("the hub did not open again");
    return false;
  }
  s.host.Advance(2);
  s.out.Line("back in the hub over " + paddock::SceneLoader::GetActiveScene() + "; garage " +
             (views.IsOpen(GarageBLL::kViewName) ? "still open" : "closed"));
  return true;
}

// The garage's prefab carries its panels' packaged visibility and its bars' labels.
bool GaragePrefab(Session& s) {
  sim::UseGaragePrefab(s.host);
  return true;
}

PADDOCK_SIM_SESSION_PART(192, "garage prefab", GaragePrefab);
PADDOCK_SIM_SESSION_PART(375, "the garage", GarageVisit);

}  // namespace
}  // namespace simapp
