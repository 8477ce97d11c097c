/*
 * Puts a car's model on lift A, fills its info panel, and moves the garage camera round a ring of
 * four screens. A load empties the lift and holds the click lock until the model callback comes; a
 * generation counter tells whether that callback still counts. A camera move checks its clips,
 * hides the old screen, steps the screen index, and leaves it to a delayed callback to show the
 * new screen and run the guide's continuation. Moves between lifts carry the loaded car along, so
 * they work on the same model pointer that a load replaces.
 */
#include "View/Garage/GarageCarDisplay.h"

#include <utility>

#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Other/PublicBaseLowHigh.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameAniCtl.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"
#include "View/NewGuid/NewGuidBLL.h"
#include "host/Engine.h"
#include "host/Garage.h"
#include "host/Items.h"
#include "host/Race.h"
#include "host/ScriptError.h"
#include "host/Ui.h"

namespace paddock {

namespace {

// The guide's continuation a move stored, known by its tag.
// It reaches only the overlay that was open when the move started.
struct GuideHandOver {
  // Compared by pointer, not by value: each move makes a new tag holding 0, so equal contents say
  // nothing about which move stored the slot.
  std::shared_ptr<const int> tag;
  // The initializer runs when a move builds this object with only a tag, so the continuation is
  // fetched at the start of the move and not when it is called.
  std::function<void()> next = NewGuidBLL::ContinueHook();
  void operator()() const { next(); }
};

}  // namespace

GarageModel& GarageCarDisplay::M() {
  return bll_.M();
}

// ---------------------------------------------------------------------------------------------
// The shown car

void GarageCarDisplay::Parse_GarageData(const host::NetPacket& packet) {
  // The packet gives only the result; the car itself is read from the garage view model, which
  // must hold the new driven car by now.
  if (packet.GetField(FieldName::Garage_Result).toInt() == 1) {
    GarageBLL::Toast("获取车辆列表失败");
    return;
  }
  auto* garage = Host().Find<host::GarageViewModel>();
  std::shared_ptr<host::CarVO> driven = garage ? garage->DrivingCar : nullptr;
  if (!driven) {
    GameLib::PrintRed("GarageBLL.Parse_GarageData() the car list names no driven car",
                      GameLib::Shown::Always);
    return;
  }
  // Shown and driven car become the same record, so a reply also ends the showing of another car.
  M().carShowCurr = driven;
  M().carDrivingCurr = driven;
  Draw_Data(*driven);
  LoadCar(driven);
}

// Does not touch carShowCurr, which lets the change-car list preview a car and later return to the
// shown one. A null car returns before the present model is destroyed; a car with a bad id still
// redraws the panel and empties the lift.
void GarageCarDisplay::LoadCar(const std::shared_ptr<host::CarVO>& car) {
  GarageModel& m = M();
  if (!car) return;
  Draw_Data(*car);
  if (m.transformCar) {
    m.transformCar->Destroy();
    m.transformCar.reset();
  }
  CarGenerateTools::SetParentTransform(m.carParent);
  // Counted before the id is checked, so a refused request also outdates the load under way. With
  // load 4 pending, a car with id 0 raises the counter to 5, and the model of load 4 is destroyed
  // when it arrives.
  const uint64_t generation = ++loadGeneration_;
  loadHold_.reset();  // a newer load replaces the one still under way
  if (car->car_id <= 0) {
    GameLib::PrintRed("GarageBLL.LoadCar() CarId is wrong: " + std::to_string(car->car_id),
                      GameLib::Shown::Always);
    return;
  }
  if (!m.carParent) {
    // Opened without the garage scene (its opening named what is missing): no lift to stand on.
    GameLib::Print("GarageBLL.LoadCar() there is no car holder for car " + std::to_string(car->car_id));
    return;
  }
  // Kept in a local first because the callback may run inside the LoadCar call below, before there
  // is anything to park in loadHold_.
  GarageLock::Hold hold = bll_.Lock();
  CarGenerateTools::LoadCar(
      car->car_id, true, false,
      bll_.Bind([this, generation, car](const host::GameObjectPtr& model, const host::Value&) {
        if (generation != loadGeneration_) {
          if (model) model->Destroy();  // a car no longer asked for
          return;
        }
        // Tells the code after the LoadCar call that this load has already finished.
        loadDone_ = generation;
        OnCarLoadOver(model, car);
      }),
      {}, "", m.carParent.get(), true);
  // Parks the lock only while the model is still to come. Had the callback already run, nothing
  // would take the hold out of loadHold_ again and the clicks would stay locked until the next
  // load.
  if (loadDone_ != generation) loadHold_ = std::move(hold);
}

void GarageCarDisplay::OnCarLoadOver(const host::GameObjectPtr& model,
                                     const std::shared_ptr<host::CarVO>& car) {
  GarageModel& m = M();
  // Taken out before the model is checked, so a failed load unlocks the clicks too. It is null
  // when the callback ran inside the LoadCar call.
  GarageLock::Hold hold = std::exchange(loadHold_, nullptr);  // unlocked when this returns
  if (!model) {
    GameLib::PrintRed("GarageBLL.OnCarLoadOver() the car model did not load", GameLib::Shown::Always);
    return;
  }
  m.transformCar = model;
  GameFunction::ResetTransform(*model, m.table_anim_diPanA.trans_carParent.get());
  auto& engine = Host().Get<host::Engine>();
  engine.SetLayer(*model, engine.NameToLayer(GameValue::Get().CAR_MODEL), true);
  GameAniCtl::Start_CarAnimation(model, m.transform);
  GameLib::LoadPartInfo(model, model->name(), std::to_string(OwnPlayerId()), car.get());
}

void GarageCarDisplay::Draw_Data(const host::CarVO& car) {
  GarageModel& m = M();
  m.labelName_UIRoot3D1_Main->text = car.CarName;
  if (car.IsHave) {
    // Only an owned car has a time left; the end time of other cars is not read.
    auto* utils = Host().Find<host::UtilsEx>();
    m.labelTime_UIRoot3D1_Main->text = utils ? utils->GetLeftTime(car.end_time, false) : std::string();
  } else {
    m.labelTime_UIRoot3D1_Main->text = "暂未拥有";
  }
  auto* refit = Host().Find<host::RefitUtily>();
  const auto& labels = GameValue::Get().tblText;
  // Bars count from 0 but GetPerformance takes numbers from 1, so bar 0 asks for number 1 with the
  // first performance type. Without RefitUtily the bars keep their values and only the labels are
  // written.
  for (size_t i = 0; i < m.table_Performance.size(); ++i) {
    host::GameObject* bar = m.table_Performance[i];
    if (!bar) continue;
    if (refit) {
      std::vector<double> values =
          refit->GetPerformance(car, static_cast<int>(i + 1), GarageModel::table_PerformanceType[i], 0, 0);
      if (auto* progress = bar->GetOrCreate<host::UIProgressBar>(); progress && !values.empty())
        progress->value = values.front();
    }
    if (host::GameObject* label = bar->FindChild("Label")) {
      if (auto* text = label->GetOrCreate<host::UILabel>()) text->text = labels[i];
    }
  }
  // The tints follow carShowCurr, which can differ from the car drawn here while the change-car
  // list previews one.
  TintButtons();
}

void GarageCarDisplay::Tint(host::GameObject* button, bool white) {
  if (!button) return;
  const double v = white ? 1 : kGrey;
  const host::Color c{v, v, v, 1};
  if (auto* sprite = button->GetOrCreate<host::UISprite>()) sprite->color = c;
  // Only the first child is looked at for a label, so the button's child order matters.
  if (!button->children().empty()) {
    if (auto* label = button->children().front()->GetOrCreate<host::UILabel>()) label->color = c;
  }
}

void GarageCarDisplay::TintButtons() {
  GarageModel& m = M();
  // Without a shown car or its configuration the grade is empty, which ends in the last branch
  // with both buttons grey.
  const std::string grade = m.carShowCurr ? GarageDraw::Grade(m.carShowCurr->car_id) : std::string();
  if (grade == "A" || grade == "B") {
    Tint(m.btn_Paint, true);
    // Grade B gets paint but no pendants, and grade A needs at least one pendant in the list.
    // While the list pointer is null, the pendant button keeps its tint.
    if (m.tableData_GuaJian)
      Tint(m.btn_NewRefit_collector_UIRoot2D_Main, grade == "A" && !m.tableData_GuaJian->empty());
  } else {
    Tint(m.btn_Paint, false);
    Tint(m.btn_NewRefit_collector_UIRoot2D_Main, false);
  }
}

// ---------------------------------------------------------------------------------------------
// Camera screens

void GarageCarDisplay::Click_ScreenA2B() {
  // The step counts from the current screen index, so the first letter of the clip must be the
  // screen on show: A is 1, and one step on gives B, 2.
  PlayScreenAnimation("Camer_CK_A_B", 1);
}
void GarageCarDisplay::Click_ScreenB2C() {
  PlayScreenAnimation("Camer_CK_B_C", 1);
}
void GarageCarDisplay::Click_ScreenD2A() {
  // 4 + 1 passes the end of the ring and wraps to screen 1.
  PlayScreenAnimation("Camer_CK_D_A", 1);
}
void GarageCarDisplay::Click_ScreenD2C() {
  PlayScreenAnimation("Camer_CK_D_C", -1);
}
void GarageCarDisplay::Click_ScreenC2B() {
  PlayScreenAnimation("Camer_CK_C_B", -1);
}
void GarageCarDisplay::Click_ScreenB2A() {
  PlayScreenAnimation("Camer_CK_B_A", -1);
}
// The two moves into the showcase fill it first (the clicks locked from here until the clip ran).
void GarageCarDisplay::Click_ScreenC2D() {
  bll_.lineUp().Click_ScreenC2D(
      bll_.Bind([this](GarageLock::Hold hold) { PlayScreenAnimation("Camer_CK_C_D", 1, std::move(hold)); }));
}
void GarageCarDisplay::Click_ScreenA2D() {
  // Stepping back from screen 1 gives 0, which wraps to 4, the showcase.
  bll_.lineUp().Click_ScreenA2D(
      bll_.Bind([this](GarageLock::Hold hold) { PlayScreenAnimation("Camer_CK_A_D", -1, std::move(hold)); }));
}

const host::AnimationClip& GarageCarDisplay::ClipOrStop(host::Animation* anim, const std::string& clip,
                                                        const char* fn) {
  // A missing animation counts as a missing clip, so callers can use the result without a null
  // check.
  const host::AnimationClip* c = anim ? anim->GetClip(clip) : nullptr;
  if (!c) throw host::ScriptError(std::string(fn) + " Can not get animation clip!~ " + clip);
  return *c;
}

void GarageCarDisplay::PlayScreenAnimation(const std::string& clip, int step, GarageLock::Hold hold) {
  GarageModel& m = M();
  if (!m.animCamera) {
    // Opened without the garage scene (its opening named what is missing): no camera to move.
    GameLib::PrintRed("GarageBLL.PlayScreenAnimation() there is no garage camera for " + clip);
    return;
  }
  // Every clip is looked up before anything changes: a missing one leaves the screen as it was
  // (and the hold of the caller goes with this call).
  const double length = ClipOrStop(m.animCamera, clip, "GarageBLL.PlayScreenAnimation()").length;
  const int old = m.iScreenIndex;
  int next = old + step;
  if (next < 1) next = 4;
  if (next > 4) next = 1;
  GarageModel::Lift* from = nullptr;
  GarageModel::Lift* to = nullptr;
  bool playOpen = true;
  // Only moves that end on screen 1 or 2 hand the car over. The source lift plays its opening just
  // between 1 and 2; coming from 3 or 4 the car changes lifts without that wait.
  if ((old == 1 && next == 2) || (old == 3 && next == 2)) {
    from = &m.table_anim_diPanA;
    to = &m.table_anim_diPanB;
    playOpen = old == 1;
  } else if ((old == 2 && next == 1) || (old == 4 && next == 1)) {
    from = &m.table_anim_diPanB;
    to = &m.table_anim_diPanA;
    playOpen = old == 2;
  }
  // PlayDiPanAnimation would throw for the same clip, but only after the screens below were hidden
  // and the index changed.
  if (from) ClipOrStop(from->anim, from->strAnimOpen, "GarageBLL.PlayDiPanAnimation()");

  Show(m.table_screen[static_cast<size_t>(old - 1)], false);
  // Entry 4 is shared by the four screens: it is hidden during a move and shown again whichever
  // screen comes next.
  Show(m.table_screen[4], false);
  Show(m.obj_UIRoot3D1, false);
  if (m.baseLowHigh) m.baseLowHigh->HideActived();
  // Changed before the clip runs, so code that asks for the screen during the move gets the
  // destination.
  m.iScreenIndex = next;
  if (from) PlayDiPanAnimation(*from, *to, playOpen);

  if (GameLib::Guide_Continue()) {
    handOverTag_ = std::make_shared<const int>(0);
    GameValue::Get().table_action.action_garage_onScreenAnimFinished = GuideHandOver{handOverTag_};
  }
  m.animCamera->Play(clip);
  // The lambda's captures are const, so the hold sits behind a shared pointer to let the callback
  // release it at a chosen moment.
  auto held = std::make_shared<GarageLock::Hold>(std::move(hold));
  GameLib::CallDelay(bll_.Bind([this, held] {
    // Unlocked before the guide continues, so the continuation does not start under this move's
    // lock.
    held->reset();
    GarageModel& m = M();
    const size_t screen = static_cast<size_t>(m.iScreenIndex - 1);
    Show(m.table_screen[screen], true);
    Show(m.table_screen[4], true);
    if (m.iScreenIndex == 1) {
      Show(m.obj_UIRoot3D1, true);
      if (m.baseLowHigh) m.baseLowHigh->SetBaseHighType(GameValue::BackFullType::LongArc);
    }
    auto& slot = GameValue::Get().table_action.action_garage_onScreenAnimFinished;
    // The slot is emptied before the call; a continuation that stores a new function there keeps
    // it.
    if (auto fn = std::exchange(slot, nullptr)) fn();
  }),
                     length);
}

void GarageCarDisplay::PutCarOn(GarageModel::Lift& lift) {
  GarageModel& m = M();
  if (!m.transformCar || !lift.trans_carParent) return;
  m.transformCar->SetParent(lift.trans_carParent.get());
  // Zeroed after the new parent is set, so the values are relative to the lift's holder and the
  // car stands at its origin.
  m.transformCar->localPosition = {};
  m.transformCar->localEulerAngles = {};
}

void GarageCarDisplay::PlayDiPanAnimation(GarageModel::Lift& from, GarageModel::Lift& to, bool playOpen) {
  const host::AnimationClip& open = ClipOrStop(from.anim, from.strAnimOpen, "GarageBLL.PlayDiPanAnimation()");
  double delay = 0;
  if (playOpen) {
    PutCarOn(from);
    from.anim->Play(from.strAnimOpen);
    delay = open.length;
  }
  // The target lift is captured by reference and used after the delay, so it must be a lift of the
  // garage model and never a local copy.
  GameLib::CallDelay(bll_.Bind([this, &to] {
    PutCarOn(to);
    if (to.anim) to.anim->Play(to.strAnimClose);
  }),
                     delay);
}

void GarageCarDisplay::DropGuideHandOver() {
  auto& slot = GameValue::Get().table_action.action_garage_onScreenAnimFinished;
  // target gives null when the slot holds another kind of function, so a continuation stored by
  // other code is left alone.
  const GuideHandOver* ours = slot ? slot.target<GuideHandOver>() : nullptr;
  if (ours && ours->tag == handOverTag_) slot = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Arms

void GarageCarDisplay::PlayAnimation_ShouBi(GarageModel::Arm& arm, std::function<void()> callback,
                                            bool lock) {
  // Without an open clip the delay stays 0 and the callback is still scheduled, so a missing
  // animation does not stall the caller.
  double delay = 0;
  if (arm.anim && arm.anim->HasClip(arm.strAnimOpen)) {
    delay = arm.anim->GetClip(arm.strAnimOpen)->length;
    arm.anim->Play(arm.strAnimOpen);
  }
  auto held = std::make_shared<GarageLock::Hold>(lock ? bll_.Lock() : nullptr);
  GameLib::CallDelay(bll_.Bind([&arm, held, callback = std::move(callback)] {
    // Idle clip, unlock, then callback: the callback starts without this arm's lock and can take
    // one of its own.
    if (arm.anim) arm.anim->Play(arm.strAnimIdle);
    held->reset();
    if (callback) callback();
  }),
                     delay);
}

}  // namespace paddock
