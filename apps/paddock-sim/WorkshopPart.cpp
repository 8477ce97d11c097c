// Session part (garage workshop): back into the garage, a part made from a recipe, a
// component joined from two parts, the component installed on the car with its before and
// after columns, and the car upgraded by one star step; the packets (main-sub), the toasts
// and each success panel as the player sees them. The starting car counts as grade B for this
// visit, so the benches admit it.
#include <cstdio>
#include <functional>
#include <string>

#include "Framework/Collector.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "GarageWalk.h"
#include "HallWalk.h"
#include "Session.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "host/Items.h"
#include "host/Ui.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimModels.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::Entry;
using paddock::GarageBLL;
using paddock::GarageModel;

std::string Text(host::GameObject* o) {
  auto* l = o ? o->GetComponent<host::UILabel>() : nullptr;
  return l ? l->text : std::string();
}

std::string Sprite(host::GameObject* o) {
  auto* s = o ? o->GetComponent<host::UISprite>() : nullptr;
  return s ? s->spriteName : std::string();
}

std::string Texture(host::GameObject* o) {
  auto* t = o ? o->GetComponent<host::UITexture>() : nullptr;
  return t ? t->mainTexture : std::string();
}

// The shown attribute rows: name and bar fill.
template <class Rows>
std::string RowsOf(const Rows& rows) {
  std::string out;
  for (host::GameObject* row : rows) {
    if (!row || !row->activeSelf()) continue;
    // A compared row shows its falling or rising pair: the new value after the arrow.
    const char* mark = Entry(row, 2)->activeSelf() ? " down " : Entry(row, 3)->activeSelf() ? " up " : " ";
    host::GameObject* shown = Entry(row, 1);
    if (Entry(row, 2)->activeSelf()) shown = Entry(Entry(row, 2), 0);
    if (Entry(row, 3)->activeSelf()) shown = Entry(row, 3);
    auto* bar = shown->GetComponent<host::UISprite>();
    char fill[32];
    std::snprintf(fill, sizeof fill, "%.2f", bar ? bar->fillAmount : 0.0);
    out += " " + Text(Entry(row, 0)) + mark + fill;
  }
  return out.empty() ? " none" : out;
}

int LitOf(host::GameObject* stars) {
  int n = 0;
  for (size_t i = 0; i < 5; ++i) n += Sprite(Entry(stars, i)) == "cheku_003";
  return n;
}

bool WorkshopVisit(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  GarageOpening opening(s, "the workshop");
  if (!opening) return true;
  auto& config = sim::SimCarConfig::Of(s.host);
  const host::CarConfigInfo start = *config.GetCarConfigInfoByCarId(301);
  host::CarConfigInfo graded = start;
  graded.m_carQuality = "B";
  config.Set(graded);
  s.out.Line("story progress 3-5, and car 301 graded B for the workshop");
  PacketTrace& trace = opening.trace();

  Hub()->Click_Garage();
  if (!sim::RunUntil(
          s.host, [] { return Garage() != nullptr; }, 15)) {
    config.Set(start);
    s.out.Line("the garage did not open");
    return false;
  }
  // The car and the lists come with the replies; a garage without them still plays on.
  sim::RunUntil(
      s.host, [] { return Ready() && Garage()->state()->tableData_LingJian; }, 10);
  s.host.Advance(1);
  GarageBLL& g = *Garage();
  const GarageModel& m = *g.state();
  auto& w = g.workshop();
  trace.on = true;
  auto press = [&](host::GameObject* control) {
    sim::RunUntil(s.host, Ready, 5);
    if (control) views.ClickObject(*control);
    s.host.RunFrames(2);
  };
  auto settle = [&] {
    s.host.Advance(1);
    sim::RunUntil(s.host, Ready, 5);
    s.host.Advance(0.5);
  };
  auto packets = [&] {
    s.out.Item("sent:" + PacketTrace::Join(trace.sent) + "; received:" + PacketTrace::Join(trace.received));
  };
  auto made = [&] {
    const auto& a = w.attributes();
    s.out.Item("success panel: " + Text(a.labelName) + " (" + Text(a.labelRemark) + "), " +
               (a.sprite_Level_UIRoot2D_ZuZhuangChengGong->activeSelf()
                    ? "badge " + Texture(a.sprite_Level_UIRoot2D_ZuZhuangChengGong) + ", "
                    : std::string()) +
               "rows:" + RowsOf(a.rows));
    press(m.btn_Sure_collector_UIRoot2D_Main);
  };

  // The network-error box covers the garage: its only way on is the logout, and the player
  // reaches nothing under it.
  auto leave = [&] { config.Set(start); };
  auto boxed = [&] {
    if (!paddock::GameValue::Get().table_tempValue.isShowMsgBox_NetError) return false;
    leave();
    s.out.Line("the network-error box is over the garage");
    return true;
  };
  const std::function<void()> steps[] = {
      // A part: the tyre kind, its second recipe.
      [&] {
        press(m.btn_ZuZhuangJian);
        press(m.btn_ZhiZaoPeiJian);
        press(w.making().btnKinds[2]);
        std::string recipes;
        for (size_t i = 1; i < 7; ++i)
          if (w.making().btnKinds[i]->activeSelf())
            recipes += " " + Text(w.making().btnKinds[i]->Find("Normal"));
        s.out.Item("making room " + Text(w.making().labelTitle) + ":" + recipes);
        press(w.making().btnKinds[2]);
        std::string needs;
        for (host::GameObject* slot : w.making().materialSlots)
          if (slot->activeSelf()) needs += " " + Text(Entry(slot, 1));
        s.out.Item("recipe " + Text(w.making().btnKinds[2]->Find("Normal")) + ": materials" + needs +
                   ", price " + Text(w.making().labelPrice));
        press(w.making().btnZuZhuang);
        settle();
        packets();
        made();
      },
      // A component from two tyre parts.
      [&] {
        press(m.btn_Back_UIRoot2D_Main);
        press(m.btn_Back_UIRoot2D_Main);
        press(m.btn_ZhiZaoBuJian);
        press(m.table_btnBuJian[2]);
        for (size_t slot = 0; slot < 2; ++slot) {
          press(m.table_Collector_btnBuJian[slot]);
          if (m.backPackEntries.empty()) {
            s.out.Item("no part for slot " + std::to_string(slot + 1));
            continue;
          }
          press(m.backPackEntries.front().obj.get());
        }
        press(w.making().btnHeCheng);
        settle();
        packets();
        made();
      },
      // Installed on the car.
      [&] {
        press(m.btn_Back_UIRoot2D_Main);
        press(m.btn_Back_UIRoot2D_Main);
        press(m.btn_ZhiZaoJian);
        press(m.btn_AnZhuangBuJian);
        press(m.table_btnBuJian[2]);
        std::string kinds;
        for (host::GameObject* b : m.table_btnBuJian) kinds += b->activeSelf() ? "+" : "-";
        s.out.Item("install bench: kinds " + kinds + ", installed " + Texture(w.install().frame) +
                   ", rows:" + RowsOf(w.install().table_obj_Shuxing));
        press(w.install().btnXuanZe);
        if (!m.backPackEntries.empty()) press(m.backPackEntries.back().obj.get());
        s.out.Item("preview rows:" + RowsOf(w.install().table_obj_Shuxing));
        press(m.btn_AnZhuang_BackPack);
        settle();
        packets();
        s.out.Item("install success: before" + RowsOf(w.install().table_objleftShuxing_AnZhuangChengGong) +
                   "; after" + RowsOf(w.install().table_objrightShuxing_AnZhuangChengGong));
        press(m.btn_Sure_collector_UIRoot2D_Main);
        s.out.Item("install bench: installed " + Texture(w.install().frame) + ", " +
                   std::to_string(LitOf(w.install().stars)) + " stars, experience " +
                   Text(w.install().expLabel));
      },
      // The car one star step up.
      [&] {
        press(m.btn_Back_UIRoot2D_Main);
        press(m.btn_ShengJiCheLiang);
        const auto& up = w.upgrade();
        std::string mats;
        for (host::GameObject* slot : up.materialSlots)
          if (slot->activeSelf()) mats += " " + Text(Entry(slot, 1));
        s.out.Item("upgrade page: " + Text(up.upgrade.name) + " " + Sprite(up.upgrade.badge) + ", " +
                   std::to_string(LitOf(up.upgrade.stars)) + " stars " + Sprite(up.upgrade.band) +
                   ", materials" + mats + ", price " + Text(up.labelPrice));
        press(up.btn_ShengJi_UIRoot2D_MakeUp);
        s.out.Item("comparison: " + Text(up.left.name) + " " + std::to_string(LitOf(up.left.stars)) +
                   " stars -> " + Text(up.right.name) + " " + Sprite(up.right.badge) + " " +
                   std::to_string(LitOf(up.right.stars)) + " stars " + Sprite(up.right.band));
        press(up.btnCompareSure);
        settle();
        packets();
        s.out.Item("upgrade success: " + Text(up.success.name) + " " + Sprite(up.success.badge) + ", " +
                   std::to_string(LitOf(up.success.stars)) + " stars " + Sprite(up.success.band) + "; room " +
                   std::string(GarageModel::RoomKey(m.Current_Room_ID)));
        press(m.btn_Sure_collector_UIRoot2D_Main);
      },
  };
  for (const auto& step : steps) {
    if (boxed()) return false;
    step();
  }

  // Out to the hub.
  if (boxed()) return false;
  for (int i = 0; i < 4 && m.Current_Room_ID != GarageModel::CheKu; ++i) press(m.btn_Back_UIRoot2D_Main);
  press(m.btn_Back_UIRoot2D_Main);
  if (!sim::RunUntil(s.host, HubReady, 15)) {
    s.out.Line("the hub did not open again");
    return false;
  }
  s.host.Advance(2);
  leave();
  s.out.Line("back in the hub; garage " +
             std::string(views.IsOpen(GarageBLL::kViewName) ? "still open" : "closed"));
  return true;
}

PADDOCK_SIM_SESSION_PART(388, "the garage workshop", WorkshopVisit);

}  // namespace
}  // namespace simapp
