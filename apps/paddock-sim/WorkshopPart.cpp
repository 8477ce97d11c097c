// Session part (garage workshop): back into the garage, a part made from a recipe, a
// component joined from two parts, the component installed on the car with its before and
// after columns, and the car upgraded by one star step; the packets (main-sub), the toasts
// and each success panel as the player sees them. The starting car counts as grade B for this
// visit, so the benches admit it.
#include <cstdio>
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

// The workshop's benches, one step each, and what they showed.
class Benches {
 public:
  Benches(Session& s, GarageBLL& g, PacketTrace& trace)
      : s_(s), views_(sim::ViewManager::Of(s.host)), trace_(trace), m_(*g.state()), w_(g.workshop()) {}

  // A part: the tyre kind, its second recipe.
  void MakePart() {
    Press(m_.btn_ZuZhuangJian);
    Press(m_.btn_ZhiZaoPeiJian);
    auto& making = w_.making();
    Press(making.btnKinds[2]);
    std::string recipes;
    for (size_t i = 1; i < 7; ++i)
      if (making.btnKinds[i]->activeSelf()) recipes += " " + Text(making.btnKinds[i]->Find("Normal"));
    s_.out.Item("making room " + Text(making.labelTitle) + ":" + recipes);
    Press(making.btnKinds[2]);
    std::string needs;
    for (host::GameObject* slot : making.materialSlots)
      if (slot->activeSelf()) needs += " " + Text(Entry(slot, 1));
    s_.out.Item("recipe " + Text(making.btnKinds[2]->Find("Normal")) + ": materials" + needs + ", price " +
                Text(making.labelPrice));
    Press(making.btnZuZhuang);
    Settle();
    Packets();
    Made();
  }

  // A component from two tyre parts.
  void JoinComponent() {
    Press(m_.btn_Back_UIRoot2D_Main);
    Press(m_.btn_Back_UIRoot2D_Main);
    Press(m_.btn_ZhiZaoBuJian);
    Press(m_.table_btnBuJian[2]);
    for (size_t slot = 0; slot < 2; ++slot) {
      Press(m_.table_Collector_btnBuJian[slot]);
      if (m_.backPackEntries.empty()) {
        s_.out.Item("no part for slot " + std::to_string(slot + 1));
        continue;
      }
      Press(m_.backPackEntries.front().obj.get());
    }
    Press(w_.making().btnHeCheng);
    Settle();
    Packets();
    Made();
  }

  // Installed on the car.
  void InstallComponent() {
    Press(m_.btn_Back_UIRoot2D_Main);
    Press(m_.btn_Back_UIRoot2D_Main);
    Press(m_.btn_ZhiZaoJian);
    Press(m_.btn_AnZhuangBuJian);
    Press(m_.table_btnBuJian[2]);
    auto& install = w_.install();
    std::string kinds;
    for (host::GameObject* b : m_.table_btnBuJian) kinds += b->activeSelf() ? "+" : "-";
    s_.out.Item("install bench: kinds " + kinds + ", installed " + Texture(install.frame) +
                ", rows:" + RowsOf(install.table_obj_Shuxing));
    Press(install.btnXuanZe);
    if (!m_.backPackEntries.empty()) Press(m_.backPackEntries.back().obj.get());
    s_.out.Item("preview rows:" + RowsOf(install.table_obj_Shuxing));
    Press(m_.btn_AnZhuang_BackPack);
    Settle();
    Packets();
    s_.out.Item("install success: before" + RowsOf(install.table_objleftShuxing_AnZhuangChengGong) +
                "; after" + RowsOf(install.table_objrightShuxing_AnZhuangChengGong));
    Press(m_.btn_Sure_collector_UIRoot2D_Main);
    s_.out.Item("install bench: installed " + Texture(install.frame) + ", " +
                std::to_string(LitOf(install.stars)) + " stars, experience " + Text(install.expLabel));
  }

  // The car one star step up.
  void UpgradeCar() {
    Press(m_.btn_Back_UIRoot2D_Main);
    Press(m_.btn_ShengJiCheLiang);
    const auto& up = w_.upgrade();
    std::string mats;
    for (host::GameObject* slot : up.materialSlots)
      if (slot->activeSelf()) mats += " " + Text(Entry(slot, 1));
    s_.out.Item("upgrade page: " + Text(up.upgrade.name) + " " + Sprite(up.upgrade.badge) + ", " +
                std::to_string(LitOf(up.upgrade.stars)) + " stars " + Sprite(up.upgrade.band) +
                ", materials" + mats + ", price " + Text(up.labelPrice));
    Press(up.btn_ShengJi_UIRoot2D_MakeUp);
    s_.out.Item("comparison: " + Text(up.left.name) + " " + std::to_string(LitOf(up.left.stars)) +
                " stars -> " + Text(up.right.name) + " " + Sprite(up.right.badge) + " " +
                std::to_string(LitOf(up.right.stars)) + " stars " + Sprite(up.right.band));
    Press(up.btnCompareSure);
    Settle();
    Packets();
    s_.out.Item("upgrade success: " + Text(up.success.name) + " " + Sprite(up.success.badge) + ", " +
                std::to_string(LitOf(up.success.stars)) + " stars " + Sprite(up.success.band) + "; room " +
                std::string(GarageModel::RoomKey(m_.Current_Room_ID)));
    Press(m_.btn_Sure_collector_UIRoot2D_Main);
  }

  // Back through the rooms to the garage, and out.
  void Out() {
    for (int i = 0; i < 4 && m_.Current_Room_ID != GarageModel::CheKu; ++i) Press(m_.btn_Back_UIRoot2D_Main);
    Press(m_.btn_Back_UIRoot2D_Main);
  }

 private:
  void Press(host::GameObject* control) {
    sim::RunUntil(s_.host, Ready, 5);
    if (control) views_.ClickObject(*control);
    s_.host.RunFrames(2);
  }
  void Settle() {
    s_.host.Advance(1);
    sim::RunUntil(s_.host, Ready, 5);
    s_.host.Advance(0.5);
  }
  void Packets() {
    s_.out.Item("sent:" + PacketTrace::Join(trace_.sent) +
                "; received:" + PacketTrace::Join(trace_.received));
  }
  // The success panel of a making, then its confirm.
  void Made() {
    const auto& a = w_.attributes();
    s_.out.Item("success panel: " + Text(a.labelName) + " (" + Text(a.labelRemark) + "), " +
                (a.sprite_Level_UIRoot2D_ZuZhuangChengGong->activeSelf()
                     ? "badge " + Texture(a.sprite_Level_UIRoot2D_ZuZhuangChengGong) + ", "
                     : std::string()) +
                "rows:" + RowsOf(a.rows));
    Press(m_.btn_Sure_collector_UIRoot2D_Main);
  }

  Session& s_;
  sim::ViewManager& views_;
  PacketTrace& trace_;
  const GarageModel& m_;
  paddock::GarageWorkshop& w_;
};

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
  Benches benches(s, *Garage(), opening.trace());
  opening.trace().on = true;

  // The network-error box covers the garage: its only way on is the logout, and the player
  // reaches nothing under it.
  auto boxed = [&] {
    if (!paddock::GameValue::Get().table_tempValue.isShowMsgBox_NetError) return false;
    config.Set(start);
    s.out.Line("the network-error box is over the garage");
    return true;
  };
  for (void (Benches::*step)() :
       {&Benches::MakePart, &Benches::JoinComponent, &Benches::InstallComponent, &Benches::UpgradeCar}) {
    if (boxed()) return false;
    (benches.*step)();
  }
  if (boxed()) return false;
  benches.Out();
  if (!sim::RunUntil(s.host, HubReady, 15)) {
    s.out.Line("the hub did not open again");
    return false;
  }
  s.host.Advance(2);
  config.Set(start);
  s.out.Line("back in the hub; garage " +
             std::string(views.IsOpen(GarageBLL::kViewName) ? "still open" : "closed"));
  return true;
}

PADDOCK_SIM_SESSION_PART(388, "the garage workshop", WorkshopVisit);

}  // namespace
}  // namespace simapp
