/*
 * Turns guide steps into host values and back, and walks such a list one step at a time for the
 * overlay. OnInit resets the client's shared state and calls Enter, which puts a step on show and
 * installs Advance as the continue action. Advance enters the next step or, before a WaitTrigger
 * step, parks until TriggerContinue enters it. Running past the last step or entering a QuitGuid
 * step ends in Close. Objects switched on for a step are recorded in the state, so that the next
 * step, the wait and OnDestroy can hide them again.
 */
#include "Tools/GuideLeast.h"

#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "host/Engine.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_NewGuide", NewGuidBLL_Least);

namespace {

host::Value TargetToValue(const GuideTarget& t) {
  host::Record r;
  if (t.objMove) r["objMove"] = host::Value(t.objMove);
  if (t.objCamera) r["objCamera"] = host::Value(t.objCamera);
  if (t.objBorderParent) r["objBorderParent"] = host::Value(t.objBorderParent);
  r["iBorderType"] = static_cast<int>(t.iBorderType);
  return host::Value(std::move(r));
}

GuideTarget TargetFromValue(const host::Value& v) {
  GuideTarget t;
  t.objMove = v["objMove"].asObject();
  t.objCamera = v["objCamera"].asObject();
  t.objBorderParent = v["objBorderParent"].asObject();
  // Only the number of Box gives Box; every other number becomes Circle, so no invalid enum value
  // gets into a target.
  t.iBorderType = v["iBorderType"].asInt() == static_cast<int>(GameData::GuideBorderType::Box)
                      ? GameData::GuideBorderType::Box
                      : GameData::GuideBorderType::Circle;
  return t;
}

// Needs enum values that run from zero without gaps, with count one past the highest. For a count
// of 4, the number 3 is taken, while 4 and -1 give the default.
template <class E>
E EnumFrom(const host::Value& v, E def, int count) {
  int64_t n = v.asInt(static_cast<int>(def));
  return n >= 0 && n < count ? static_cast<E>(n) : def;
}

std::string PlayerKey() {
  return PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_CurrentGuideCode);
}

// Only appends to shownObjects, so Enter calls HideShown first. Paths that are not found under the
// lobby root are skipped without a log line.
void ShowObjects(GuideLeastState& st, const GuideStep& step) {
  if (step.table_showObjects.empty()) return;
  auto* engine = Host().Find<host::Engine>();
  host::GameObject* root = engine ? engine->SceneRoot().FindChild(NewGuidBLL::kLobbyObjects) : nullptr;
  if (!root) {
    GameLib::Print(std::string("NewGuidBLL: no ") + NewGuidBLL::kLobbyObjects + " in the scene");
    return;
  }
  for (const std::string& path : step.table_showObjects) {
    if (host::GameObject* o = root->Find(path)) {
      o->SetActive(true);
      st.shownObjects.push_back(o->self());
    }
  }
}

void HideShown(GuideLeastState& st) {
  for (auto& o : st.shownObjects)
    if (o) o->SetActive(false);
  st.shownObjects.clear();
}

// The continue action is cleared even when no view is found, so a tap can't advance a guide that
// has ended.
void Close() {
  auto& gv = GameValue::Get();
  gv.table_action.action_guideContinue = nullptr;
  if (auto view = GameLib::FindView("View_NewGuide")) GameLib::ReleaseView(view);
}

void Advance();

void Enter(int index) {
  auto& st = NewGuidBLL::State();
  // Tested before the state is touched: an index outside the list closes the overlay and leaves
  // the current step and the entered list as they were.
  if (index < 0 || index >= static_cast<int>(st.steps.size())) {
    Close();
    return;
  }
  HideShown(st);
  st.current = index;
  st.waitTrigger = false;
  st.entered.push_back(index);
  // A copy, so the step stays whole even if the calls below lead to a change of the step list.
  const GuideStep step = st.steps[static_cast<size_t>(index)];
  // The start code is saved before the end code is compared. A step with 5 for both saves 5, finds
  // 5, logs nothing and then stores -1.
  if (step.iStartGuideCode > 0) GameLib::PlayerPrefs_Set(PlayerKey(), step.iStartGuideCode);
  if (step.iEndGuideCode > 0) {
    int64_t saved = GameLib::GetCurrentGuideCode();
    if (saved != step.iEndGuideCode) {
      GameLib::Print_Force("NewGuidBLL: guide " + std::to_string(step.iEndGuideCode) + " ends, but " +
                           (saved == -1 ? std::string("no code") : "code " + std::to_string(saved)) +
                           " was saved");
    }
    GameLib::PlayerPrefs_Set(PlayerKey(), int64_t{-1});
  }
  // Comes after the code handling, so a closing step can still save or clear a code, and before
  // ShowObjects, so its own objects are not shown.
  if (step.itype == GameData::GuideType::QuitGuid) {
    Close();
    return;
  }
  ShowObjects(st, step);
  GameValue::Get().table_action.action_guideContinue = [] { Advance(); };
}

// The step on show was done: the next one starts now, or waits for its trigger.
void Advance() {
  auto& st = NewGuidBLL::State();
  int next = st.current + 1;
  if (next >= static_cast<int>(st.steps.size())) {
    Close();
    return;
  }
  // The type of the next step decides, not that of the step on show. With the types Click,
  // WaitTrigger, Click, continuing from step 0 parks with current still 0, TriggerContinue enters
  // step 1, and continuing from there enters step 2 at once.
  if (st.steps[static_cast<size_t>(next)].iContinueType == GameData::GuideContinueType::WaitTrigger) {
    HideShown(st);
    st.waitTrigger = true;
    // Until the trigger, a tap advances nothing.
    GameValue::Get().table_action.action_guideContinue = nullptr;
    return;
  }
  Enter(next);
}

}  // namespace

host::Value ToValue(const std::vector<GuideStep>& steps) {
  host::ValueList list;
  for (const GuideStep& s : steps) {
    host::Record r;
    r["itype"] = static_cast<int>(s.itype);
    host::ValueList targets;
    for (const GuideTarget& t : s.table_moveObjectGroup) targets.push_back(TargetToValue(t));
    r["table_moveObjectGroup"] = host::Value(std::move(targets));
    r["iContinueType"] = static_cast<int>(s.iContinueType);
    r["IsHuiTui"] = s.IsHuiTui;
    // Codes of zero or less mean none and get no key in the record.
    if (s.iStartGuideCode > 0) r["iStartGuideCode"] = static_cast<long long>(s.iStartGuideCode);
    if (s.iEndGuideCode > 0) r["iEndGuideCode"] = static_cast<long long>(s.iEndGuideCode);
    r["isTiaoZhuan"] = s.isTiaoZhuan;
    if (s.OldLocalPosition) {
      r["OldLocalPosition"] =
          host::Value(host::ValueList{s.OldLocalPosition->x, s.OldLocalPosition->y, s.OldLocalPosition->z});
    }
    host::ValueList shown;
    for (const auto& p : s.table_showObjects) shown.push_back(p);
    r["table_showObjects"] = host::Value(std::move(shown));
    list.push_back(host::Value(std::move(r)));
  }
  return host::Value(std::move(list));
}

std::vector<GuideStep> StepsFromValue(const host::Value& value) {
  std::vector<GuideStep> out;
  const host::ValueList* list = value.asList();
  if (!list) return out;
  for (const host::Value& v : *list) {
    GuideStep s;
    // The 4 and the 2 below are the sizes of the accepted ranges. They must grow when a value is
    // added to the end of either enum, or that value would be read back as the default.
    s.itype = EnumFrom(v["itype"], GameData::GuideType::BlackScreen, 4);
    if (const host::ValueList* targets = v["table_moveObjectGroup"].asList())
      for (const host::Value& t : *targets) s.table_moveObjectGroup.push_back(TargetFromValue(t));
    s.iContinueType = EnumFrom(v["iContinueType"], GameData::GuideContinueType::Click, 2);
    s.IsHuiTui = v["IsHuiTui"].asBool();
    s.iStartGuideCode = v["iStartGuideCode"].asInt();
    s.iEndGuideCode = v["iEndGuideCode"].asInt();
    s.isTiaoZhuan = v["isTiaoZhuan"].asBool();
    // A position is taken only from a list of exactly three entries; with a different length the
    // optional stays empty.
    if (const host::ValueList* p = v["OldLocalPosition"].asList(); p && p->size() == 3)
      s.OldLocalPosition = host::Vector3{(*p)[0].asNumber(), (*p)[1].asNumber(), (*p)[2].asNumber()};
    if (const host::ValueList* shown = v["table_showObjects"].asList())
      for (const host::Value& p : *shown)
        if (p.isString()) s.table_showObjects.push_back(p.asString());
    out.push_back(std::move(s));
  }
  return out;
}

namespace NewGuidBLL {

GuideLeastState& State() {
  return Client::Current().Get<GuideLeastState>();
}

void TriggerContinue() {
  auto& st = State();
  if (!st.waitTrigger) {
    GameLib::Print("NewGuidBLL.TriggerContinue: no step waits for its trigger");
    return;
  }
  // While a step waits, current still names the finished one, so the waiting step is the one after
  // it. Enter clears waitTrigger, which makes a second trigger log and do nothing.
  Enter(st.current + 1);
}

std::vector<GuideTarget> CurrentTargets() {
  auto& st = State();
  // The flag has to be tested as well as the index, because during a wait current still points at
  // the finished step, whose targets must not be lifted any more.
  if (st.current < 0 || st.waitTrigger || st.current >= static_cast<int>(st.steps.size())) return {};
  return st.steps[static_cast<size_t>(st.current)].table_moveObjectGroup;
}

}  // namespace NewGuidBLL

void NewGuidBLL_Least::OnInit() {
  auto& st = NewGuidBLL::State();
  // Must run before the reset below, which drops the handles of objects an earlier opening may
  // have left on show.
  HideShown(st);
  st = GuideLeastState{{}, -1, false, {}, {}, st.generation + 1};
  st.steps = StepsFromValue(tableParams ? tableParams->table : host::Value());
  GameValue::Get().isShowGuide = true;
  if (st.steps.empty()) {
    GameLib::Print("NewGuidBLL: an empty step list");
    GameLib::AttachAction(Bind([] { Close(); }));
    return;
  }
  // The first step is entered whatever its continue type, since only Advance looks at that.
  Enter(0);
}

void NewGuidBLL_Least::OnDestroy() {
  // Without a current client there is no state left to reset, so the teardown ends here.
  Client* c = Client::CurrentOrNull();
  if (!c) return;
  auto& st = c->Get<GuideLeastState>();
  HideShown(st);
  // The step list, the entered list and the generation are kept, so they can still be read after
  // the overlay has closed.
  st.current = -1;
  st.waitTrigger = false;
  auto& gv = c->Get<GameValue>();
  gv.isShowGuide = false;
  gv.table_action.action_guideContinue = nullptr;
}

}  // namespace paddock
