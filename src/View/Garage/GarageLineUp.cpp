/*
 * Fills the turntable's stands with cars, turns the table by one stand and runs the chooser that
 * saves a line-up. An entry into screen D or a save sets table_Car_Id and the counters; LoadNext
 * and OnCarLoadOver then hand over to each other, one car a round, until EndFill runs the waiting
 * camera move. fill_ tells a current load from one whose line-up was replaced, and loading_ with
 * restart_ keeps two loads from overlapping. The chooser's picks lie in table_SelectItem, whose
 * order becomes the order of the stands. A turn also rotates table_ZhanTaiParent, so a later fill
 * starts at another stand.
 */
#include "View/Garage/GarageLineUp.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Framework/Collector.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Tools/CarGenerateTools.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"
#include "host/Analytics.h"
#include "host/Garage.h"
#include "host/Items.h"
#include "host/Race.h"
#include "host/Time.h"
#include "host/Ui.h"

namespace paddock {

namespace {

namespace AE = host::AmbushEvent;
using G = GarageModel;

using namespace GarageDraw;
// The turn's step of 72 degrees is 360 / 5, and the save toast and the choose button's test also
// spell out five, so this count can't change alone.
constexpr int kStands = 5;

// Returns a reference, so the fallback for a missing view model is a static empty list that
// outlives the call.
const std::vector<std::shared_ptr<host::CarVO>>& OwnCars() {
  static const std::vector<std::shared_ptr<host::CarVO>> none;
  auto* garage = Host().Find<host::GarageViewModel>();
  return garage ? garage->OwnCarList : none;
}

// Null when the id is not among the owned cars, as a line-up saved on the device may name a car
// the player no longer has.
std::shared_ptr<host::CarVO> OwnCar(int64_t id) {
  for (const auto& car : OwnCars())
    if (car && car->car_id == id) return car;
  return nullptr;
}

// The order mark of a chooser item: the parent of its order-number label.
host::GameObject* Mark(host::GameObject* item) {
  host::GameObject* label = Entry(item, 4);
  // A label hanging directly under the item has no mark of its own; returning its parent there
  // would make hiding the mark hide the whole item.
  return label && label->parent() != item ? label->parent() : nullptr;
}

}  // namespace

GarageModel& GarageLineUp::M() {
  return bll_.M();
}

// The player id comes first, so players sharing a device keep separate line-ups: player 42's third
// stand is "42Index3".
std::string GarageLineUp::PrefKey(int n) {
  return std::to_string(OwnPlayerId()) + "Index" + std::to_string(n);
}

// ---------------------------------------------------------------------------------------------
// Filling the stands

void GarageLineUp::Click_ScreenA2D(std::function<void(GarageLock::Hold)> play) {
  EnterScreenD(true, std::move(play));
}

void GarageLineUp::Click_ScreenC2D(std::function<void(GarageLock::Hold)> play) {
  EnterScreenD(false, std::move(play));
}

void GarageLineUp::EnterScreenD(bool fromA, std::function<void(GarageLock::Hold)> play) {
  GarageModel& m = M();
  // The hold is taken before the first load and travels inside onFilled_, so the clicks stay
  // locked through loading and on into the camera move.
  GarageLock::Hold hold = bll_.Lock();
  const size_t owned = OwnCars().size();
  Show(m.btn_ShouCang_Choose, fromA ? owned >= 5 : owned > 5);
  // Caps the fill at the owned count: with three owned cars only the first three entries are
  // loaded, with eight the first five.
  m.NeedLoadCarNum = static_cast<int>(std::min<size_t>(owned, kStands));
  if (!firstStand_) firstStand_ = m.table_ZhanTaiParent[0].get();
  // A model on the first stand means the showcase was filled before, so the camera moves at once.
  // The pointer is kept from the first entry because turning changes which stand is at index 0.
  if (firstStand_ && !firstStand_->children().empty()) return play(std::move(hold));
  m.NowLoadCarNum = 1;
  m.table_Car_Id.clear();
  // Stand 1's preference alone decides: zero means no saved line-up, and the owned cars are taken
  // in list order.
  if (GameLib::PlayerPrefs_GetInt(PrefKey(1), 0) != 0) {
    for (int n = 1; n <= kStands; ++n) m.table_Car_Id.push_back(GameLib::PlayerPrefs_GetInt(PrefKey(n), 0));
  } else {
    for (const auto& car : OwnCars())
      if (car) m.table_Car_Id.push_back(car->car_id);
  }
  ++fill_;
  onFilled_ = [play = std::move(play), hold = std::move(hold)]() mutable { play(std::move(hold)); };
  // One load at a time: a load still under way for an earlier fill hands over when it lands.
  if (loading_) {
    // The old load can't be called back. Its callback sees an outdated fill number, destroys its
    // model and starts this fill.
    restart_ = true;
  } else {
    LoadNext();
  }
}

void GarageLineUp::LoadNext() {
  GarageModel& m = M();
  while (m.NowLoadCarNum <= m.NeedLoadCarNum) {
    const size_t i = static_cast<size_t>(m.NowLoadCarNum - 1);
    const int64_t id = i < m.table_Car_Id.size() ? m.table_Car_Id[i] : 0;
    host::GameObject* stand = i < m.table_ZhanTaiParent.size() ? m.table_ZhanTaiParent[i].get() : nullptr;
    // An empty or missing entry leaves its stand empty, and no load is asked for it.
    if (id <= 0 || !stand) {
      ++m.NowLoadCarNum;
      continue;
    }
    // Set before the call, so that a callback running inside LoadCar could clear it and go on; set
    // afterwards, it would stay true with nothing loading.
    loading_ = true;
    const uint64_t fill = fill_;
    CarGenerateTools::LoadCar(id, true, false,
                              bll_.Bind([this, fill](const host::GameObjectPtr& model, const host::Value&) {
                                OnCarLoadOver(model, fill);
                              }),
                              {}, "", stand, true);
    // The loop goes no further here; OnCarLoadOver advances the counter and calls LoadNext again.
    return;
  }
  EndFill();
}

void GarageLineUp::OnCarLoadOver(const host::GameObjectPtr& model, uint64_t fill) {
  GarageModel& m = M();
  loading_ = false;
  // table_Car_Id and NowLoadCarNum already belong to the newer fill, so this branch must leave
  // before they are read or advanced.
  if (fill != fill_) {
    // A newer line-up was saved while this car loaded: it goes, and the newer fill starts.
    if (model) model->Destroy();
    if (std::exchange(restart_, false)) LoadNext();
    return;
  }
  const size_t i = static_cast<size_t>(m.NowLoadCarNum - 1);
  const int64_t id = i < m.table_Car_Id.size() ? m.table_Car_Id[i] : 0;
  if (model && model->parent()) {
    if (std::shared_ptr<host::CarVO> car = OwnCar(id)) {
      // The stand takes the first three digits of the car id as its name, so 12345 gives "123".
      model->parent()->setName(std::to_string(id).substr(0, 3));
      GameLib::LoadPartInfo(model, model->name(), std::to_string(OwnPlayerId()), car.get());
    }
  } else {
    GameLib::PrintRed("GarageBLL.OnCarLoadOver_ShouCang() car " + std::to_string(id) + " did not load");
  }
  // A failed load advances too, so one missing car leaves its stand empty instead of stopping the
  // fill and holding back the camera move.
  ++m.NowLoadCarNum;
  LoadNext();
}

void GarageLineUp::EndFill() {
  // The callback is taken out before it runs, so it runs once, and a new one set while it runs is
  // not wiped.
  if (auto done = std::exchange(onFilled_, nullptr)) done();
}

// ---------------------------------------------------------------------------------------------
// Turning

void GarageLineUp::OnClick_ShouCang_Turn(bool left) {
  GarageModel& m = M();
  host::GameObject* table = m.obj_Map_PDK_CheKu.get();
  // The stand order below changes at the click, not at the end of the tween, so a second click
  // during a turn has to be ignored or the order would run ahead of the table.
  if (m.isRolating || !table) return;
  m.isRolating = true;
  const host::Vector3 now = host::ReportedEulerAngles(*table);
  double target = left ? now.y + 72 : now.y - 72;
  // Brings the target back to at most 180, then keeps it off zero on the side the turn comes from.
  // A left turn from 288 gives 360, then 0, then -0.5; a right turn from 72 gives 0, then 0.5.
  if (target > 180) target -= 360;
  if (target > -5 && target < 5) target = left ? -0.5 : 0.5;
  // A right turn from rest heads for about -72, so the table first steps to -0.5 to start on the
  // same side of zero. The tween reads its start after this.
  if (!left && now.y > -1 && now.y < 1) table->localEulerAngles = {-90, -0.5, 0};
  const bool had = table->GetComponent<host::TweenRotation>() != nullptr;
  auto& tween = table->AddComponent<host::TweenRotation>();
  const host::Vector3 at = host::ReportedEulerAngles(*table);
  tween.from = table->localEulerAngles;
  tween.to = {at.x, target, at.z};
  tween.duration = 0.8;
  tween.style = host::UITweener::Style::Once;
  // The table keeps its tween between turns, so the callback is added on the first turn only.
  if (!had) tween.AddOnFinished(bll_.Bind([this] { OnRolationOver(); }));
  tween.PlayForward(Host().Get<host::TimeService>());
  // Left moves the first stand to the end, 0 1 2 3 4 becoming 1 2 3 4 0; right moves the last to
  // the front, giving 4 0 1 2 3.
  auto& order = m.table_ZhanTaiParent;
  if (left) {
    std::rotate(order.begin(), order.begin() + 1, order.end());
  } else {
    std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());
  }
}

void GarageLineUp::OnRolationOver() {
  GarageModel& m = M();
  m.isRolating = false;
  host::GameObject* table = m.obj_Map_PDK_CheKu.get();
  if (!table) return;
  const double y = host::ReportedEulerAngles(*table).y;
  // A left turn back to the start ends at -0.5, which reads as 359.5; snapping it to 0 keeps the
  // offset from being carried into the next turn.
  if (y > 350 && y < 360) table->localEulerAngles = {-90, 0, 0};
}

// ---------------------------------------------------------------------------------------------
// The chooser

void GarageLineUp::InitList_ShouCangBackPack() {
  GarageModel& m = M();
  GameFunction::ShowHideAnchorTop(true);
  // Each opening starts with no picks, so the marks and the save button's tint left from the last
  // visit are reset as well.
  m.table_SelectItem.clear();
  GarageCarDisplay::Tint(M().btn_ShouCang_Save, false);
  for (const Item& item : items_) Show(Mark(item.obj.get()), false);
  if (host::GameObject* scroll = m.scrollView_ShouCang) {
    // A SpringPanel still running would go on pulling the list towards its old target, so it is
    // removed before the offset and position are set.
    scroll->RemoveComponent<host::SpringPanel>();
    if (auto* panel = scroll->GetOrCreate<host::UIPanel>()) panel->clipOffset = {0, 12};
    scroll->localPosition = {490, -58, 0};
  }
  // The items are built once a visit.
  if (m.grid_ShouCang && m.item_ShouCang && m.grid_ShouCang->children().empty()) {
    const auto& own = OwnCars();
    auto* utils = Host().Find<host::UtilsEx>();
    for (size_t i = 0; i < own.size(); ++i) {
      const std::shared_ptr<host::CarVO>& car = own[i];
      if (!car) continue;
      host::GameObjectPtr obj = GameLib::CreateObject(*m.item_ShouCang, std::to_string(i), m.grid_ShouCang);
      if (!obj) continue;
      Show(Entry(obj.get(), 0), false);
      SetSprite(Entry(obj.get(), 1), "rank_" + Grade(car->car_id));
      SetText(Entry(obj.get(), 2), utils ? utils->GetLeftTime(car->end_time, false) : std::string());
      SetText(Entry(obj.get(), 3), car->CarName);
      Show(Mark(obj.get()), false);
      if (const host::TemplateItemInfo* t = GameFunction::TemplateOf(car->car_id)) DrawIcon(Entry(obj.get(), 5), t->m_pic);
      if (auto* control = obj->GetOrCreate<host::ScriptFramework_Controller>()) {
        control->paramInt = G::type_ShouCangBackPack_SelectItem;
        control->table_data = host::Value(host::ValueList{car->ToValue()});
      }
      if (m.script_bll) m.script_bll->AddController(*obj);
      obj->localScale = {1, 1, 1};
      obj->SetActive(true);
      items_.push_back({obj, car});
    }
    if (m.item_ShouCangEnd) {
      if (host::GameObjectPtr end = GameLib::CreateObject(*m.item_ShouCangEnd, "a", m.grid_ShouCang)) {
        end->localScale = {1, 1, 1};
        end->SetActive(true);
      }
    }
    if (auto* grid = m.grid_ShouCang->GetOrCreate<host::UIGrid>()) grid->Reposition();
  }
  Show(m.objShouCangBackPack, true);
}

void GarageLineUp::Redraw() {
  GarageModel& m = M();
  // All marks go first, since an item just dropped from the picks is not reached by the loop
  // below.
  for (const Item& item : items_) Show(Mark(item.obj.get()), false);
  for (size_t i = 0; i < m.table_SelectItem.size(); ++i) {
    host::GameObject* item = m.table_SelectItem[i].get();
    Show(Mark(item), true);
    SetText(Entry(item, 4), std::to_string(i + 1));
  }
  GarageCarDisplay::Tint(m.btn_ShouCang_Save, m.table_SelectItem.size() == kStands);
}

void GarageLineUp::OnClick_ShouCangBackPack_SelectItem(host::ScriptFramework_Controller& control) {
  GarageModel& m = M();
  host::GameObject* obj = control.gameObject;
  auto known =
      std::find_if(items_.begin(), items_.end(), [obj](const Item& i) { return i.obj.get() == obj; });
  if (known == items_.end()) {
    GameLib::PrintRed(
        "GarageBLL.OnClick_ShouCangBackPack_SelectItem() the control is no item of the chooser");
    return;
  }
  auto& chosen = m.table_SelectItem;
  auto at = std::find_if(chosen.begin(), chosen.end(),
                         [obj](const host::GameObjectPtr& c) { return c.get() == obj; });
  // A second click takes a pick back, and the later ones move up: with A, B, C chosen, dropping A
  // leaves B as 1 and C as 2. This is tested before the limit, so a full line-up can still be
  // changed.
  if (at != chosen.end()) {
    chosen.erase(at);
  } else if (chosen.size() >= kStands) {
    return GarageBLL::Toast("展示车辆数量已达上限");
  } else {
    chosen.push_back(known->obj);
  }
  Redraw();
}

void GarageLineUp::OnClick_ShouCangBackPack_Save() {
  GarageModel& m = M();
  // Refused before anything is written, so the saved line-up and the cars on the stands stay as
  // they were.
  if (m.table_SelectItem.size() != kStands) {
    GameFunction::SendDataAmbush(AE::CheKu_CollectDisplayFailed);
    return GarageBLL::Toast("必须选满5辆赛车，才能保存阵容");
  }
  m.table_Car_Id.clear();
  for (int n = 1; n <= kStands; ++n) {
    const host::GameObject* obj = m.table_SelectItem[static_cast<size_t>(n - 1)].get();
    auto item =
        std::find_if(items_.begin(), items_.end(), [obj](const Item& i) { return i.obj.get() == obj; });
    const int64_t id = item != items_.end() && item->car ? item->car->car_id : 0;
    GameLib::PlayerPrefs_Set(PrefKey(n), id);
    m.table_Car_Id.push_back(id);
  }
  Show(m.objShouCangBackPack, false);
  GameFunction::ShowHideAnchorTop(false);
  for (const auto& stand : m.table_ZhanTaiParent) {
    if (!stand) continue;
    // The list is copied, so the loop holds even if Destroy takes a model out of the stand's
    // children.
    const host::ObjectList models = stand->children();
    for (const auto& model : models) model->Destroy();
  }
  m.NowLoadCarNum = 1;
  m.NeedLoadCarNum = kStands;
  // The fill after a save ends without a camera move and takes no lock.
  ++fill_;
  // This also drops the camera move of an entry whose fill was still running, together with the
  // hold stored in it.
  onFilled_ = nullptr;
  if (loading_) {
    restart_ = true;
  } else {
    LoadNext();
  }
  GameFunction::SendDataAmbush(AE::CheKu_CollectDisplaySuccess);
}

}  // namespace paddock
