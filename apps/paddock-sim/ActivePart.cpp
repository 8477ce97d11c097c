// Session part of the activity screen, from the lobby hub's phone panel: the tabs, boxes and
// the selected box drawn after the catalogue came in three packets, a tab and a box picked, a
// reward claimed (its reward popup and the redraw), a locked jump, the close that redraws the
// hub's red point, and a second opening that asks only for the states.
#include <string>

#include "Common/Protocal.h"
#include "Data/GameData.h"
#include "Framework/GameLib.h"
#include "HallWalk.h"
#include "RewardPopup.h"
#include "Session.h"
#include "View/Active/ActiveBLL.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/TipsItem/TipsItemBLL.h"
#include "sim/Server/GameServer.h"
#include "sim/SimActivity.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
namespace P = paddock::Protocal;
using paddock::ActiveBLL;
using M = paddock::ActiveModel;

// The one spelling of the view's name, shared by the lookup in Active() and the close click in
// Close(), so the two cannot drift apart.
constexpr const char* kActive = "View_Active";

// Looks the screen up anew on each call instead of keeping a pointer, so a closed screen shows up
// as null; Close() waits for exactly that. Code that dereferences the result relies on an earlier
// successful wait.
ActiveBLL* Active() {
  return GL::FindScreen<ActiveBLL>(kActive);
}

// Tests activeInHierarchy, so an object under a hidden parent counts as hidden too. Null counts as
// not shown, which lets callers pass in a failed lookup directly.
bool Shown(host::GameObject* o) {
  return o && o->activeInHierarchy();
}

// A part without a label gives empty text instead of ending the walk, so the gap appears in the
// printed line.
std::string LabelOf(host::GameObject* obj, size_t k) {
  auto* l = M::PartAs<host::UILabel>(obj, k);
  return l ? l->text : std::string();
}

// One build alone is not enough: activityDataIndex must also read 0 before the screen counts as
// drawn. The null test comes first, as builds() is read through the pointer.
bool Drawn() {
  return Active() && Active()->builds() > 0 &&
         paddock::GameData::Get().ActivityConentTable.activityDataIndex == 0;
}

// Reads the labels, sprites and active flags of the live objects, not the tables behind them, so
// the output is what was really drawn. The screen must be open, since the state is dereferenced at
// once.
void PrintScreen(Session& s) {
  const M& m = *Active()->state();
  std::string tabs = "tabs:";
  for (auto& tab : m.Top_Grid->children()) {
    tabs += " " + LabelOf(tab.get(), 0);
    if (Shown(M::Part(tab.get(), 3))) tabs += " (red)";
    if (Shown(M::Part(tab.get(), 2))) tabs += " [selected]";
    tabs += ";";
  }
  s.out.Item(tabs);
  std::string boxes = "boxes:";
  for (auto& row : m.Left_Grid->children()) {
    // The slots of a box differ from those of a tab: here 2 is the red point and 4 the selection,
    // while a tab has them at 3 and 2. Slot 5 holds the corner picture, printed by sprite name.
    auto* corner = M::PartAs<host::UISprite>(row.get(), 5);
    boxes += " " + LabelOf(row.get(), 0) + " " + (corner ? corner->spriteName : "?");
    if (Shown(M::Part(row.get(), 2))) boxes += " (red)";
    if (Shown(M::Part(row.get(), 4))) boxes += " [selected]";
    boxes += ";";
  }
  s.out.Item(boxes);
  if (Shown(m.JumpButtton)) s.out.Item("jump button: " + m.label->text);
  if (Shown(m.JumpTemplate)) {
    // The banner can be visible before it has a texture of its own; its name is then printed as
    // empty text.
    host::UITexture* own = m.texVC ? m.texVC->OwnTexture() : nullptr;
    s.out.Item("banner " + (own ? own->mainTexture : std::string()) + ", button: " + m.label_Jump->text);
  }
  for (auto& child : m.Center_Table->children()) {
    host::GameObject* c = child.get();
    if (!Shown(c)) continue;
    // Children are told apart by object name, so the strings must match the objects' spelling,
    // "Conent" included. Whatever else is shown is taken for an act row and read through the act's
    // slots.
    if (c->name() == "Time") {
      s.out.Item("time " + LabelOf(c, 0));
    } else if (c->name() == "Conent") {
      for (auto& line : M::Part(c, 1)->children())
        if (auto* l = line->GetComponent<host::UILabel>()) s.out.Item("description " + l->text);
    } else {
      host::GameObject* holder = M::Part(c, 1);
      std::string line = "act " + LabelOf(c, 3) + " " + LabelOf(c, 0);
      // Pairs a child position in the holder with the word to print. Position 2 has no word, so an
      // act showing just that child gets no mark. The size test below keeps a holder with two
      // children from being read at position 3.
      const std::pair<size_t, const char*> marks[] = {{0, "claim"}, {1, "claimed"}, {3, "waiting"}};
      for (auto [k, what] : marks)
        if (k < holder->children().size() && Shown(holder->children()[k].get()))
          line += std::string(" [") + what + "]";
      line += ", rewards:";
      for (auto& cell : M::Part(c, 2)->children()) {
        auto* icon = M::PartAs<host::UITexture>(cell.get(), 0);
        // A reward without an icon or with an unset texture prints "?", so with a count label of 5
        // it reads "? x5".
        line += " " + (icon && !icon->mainTexture.empty() ? icon->mainTexture : std::string("?")) + " x" +
                LabelOf(cell.get(), 1);
      }
      s.out.Item(line);
    }
  }
}

// The control of the screen with that id and text, shown.
host::GameObject* Control(int id, const std::string& param) {
  // Id and text are both needed, as the boxes share one id and differ by text, such as "3" for the
  // third. Being shown is part of the match, so a hidden control with the same pair does not end
  // the search.
  for (host::ScriptFramework_Controller* c :
       Active()->state()->gameObject->GetComponentsInChildren<host::ScriptFramework_Controller>())
    if (c->paramInt == id && c->paramString == param && Shown(c->gameObject)) return c->gameObject;
  return nullptr;
}

bool Click(Session& s, int id, const std::string& param) {
  host::GameObject* control = Control(id, param);
  if (!control) {
    s.out.Line("no control " + std::to_string(id) + " " + param);
    return false;
  }
  sim::ViewManager::Of(s.host).ClickObject(*control);
  // Lets the screen react before the caller prints it.
  s.host.RunFrames(2);
  return true;
}

std::string LastToast(Session& s) {
  const std::string mark = "[view] toast ";
  const auto& log = s.host.log();
  // Walks from the newest entry back, so the latest toast wins. rfind with position 0 is a prefix
  // test: "[view] toast Hi" becomes "toast: Hi".
  for (auto it = log.rbegin(); it != log.rend(); ++it)
    if (it->rfind(mark, 0) == 0) return "toast: " + it->substr(mark.size());
  return "no toast";
}

bool OpenFromHub(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  // The phone stands in area A of the hall.
  if (!OutToHallArea(s, "A")) return false;
  // The phone panel has to be up before its activity button can be clicked, hence this order and
  // the two frames in between.
  if (host::GameObject* box = Hub()->state()->boxPhone) views.ClickObject(*box);
  s.host.RunFrames(2);
  views.Click("View_MainMenu", paddock::MainMenuModel::active);
  return sim::RunUntil(s.host, Drawn, 5);
}

// The requests of the activity main id since `from`, as "main-sub".
std::string Asked(Session& s, size_t from) {
  // `from` is a length of this same list noted before the action, so the loop starts at the first
  // request the action caused. With none of this main id the result is empty.
  const auto& received = s.host.Get<sim::GameServer>().received();
  std::string out;
  for (size_t i = from; i < received.size(); ++i)
    if (received[i].main == P::MAIN_Activity)
      out +=
          (out.empty() ? "" : " ") + std::to_string(received[i].main) + "-" + std::to_string(received[i].sub);
  return out;
}

// Claims one act of the current tab and follows it through the popup. The search does not stop at
// a match, so with several claimable acts the last one found is used. Having nothing to claim
// still returns true and the walk goes on.
bool ClaimFirst(Session& s) {
  host::GameObject* claim = nullptr;
  for (host::ScriptFramework_Controller* c :
       Active()->state()->Center_Table->GetComponentsInChildren<host::ScriptFramework_Controller>())
    if (c->paramInt == M::Click_GetAward && Shown(c->gameObject)) claim = c->gameObject;
  if (!claim) {
    s.out.Line("nothing to claim");
    return true;
  }
  s.out.Line("player claims an act");
  sim::ViewManager::Of(s.host).ClickObject(*claim);
  if (!sim::RunUntil(
          s.host, [] { return GL::FindScreen<paddock::TipsItemBLL>("View_TipsItem") != nullptr; }, 3)) {
    s.out.Item("no reward popup");
    return false;
  }
  auto* tips = GL::FindScreen<paddock::TipsItemBLL>("View_TipsItem");
  // The popup is left alone until doNotClick clears, because the close click comes next. The
  // result of this wait is not used.
  sim::RunUntil(
      s.host, [tips] { return !tips->state()->doNotClick; }, 10);
  s.out.Item("rewards: " + ShownRewards(*tips));
  // Noted just before the popup closes, so a higher count afterwards can only come from the close:
  // 4 before and 5 after prints as redrawn.
  const int builds = Active()->builds();
  sim::ViewManager::Of(s.host).Click("View_TipsItem", paddock::TipsItemBLL::close);
  s.host.RunFrames(2);
  s.out.Line(Active()->builds() > builds ? "redrawn after the reward popup" : "not redrawn");
  PrintScreen(s);
  return true;
}

// The close button, then the hub's own red-point answers.
bool Close(Session& s) {
  sim::ViewManager::Of(s.host).Click(kActive, M::Close);
  // Three things must hold: the activity screen is gone, the hub is found, and the hub is no
  // longer locked, so that the next walk through the hall can begin.
  if (!sim::RunUntil(
          s.host, [] { return !Active() && Hub() && !Hub()->state()->isLocked; }, 5)) {
    s.out.Line("no way back to the hub");
    return false;
  }
  s.host.Advance(1);
  return true;
}

bool ActiveWalk(Session& s) {
  if (!sim::RunUntil(
          s.host, [] { return HubReady(); }, 30)) {
    s.out.Line("no hub to start from");
    return false;
  }
  // The mark is taken before the screen is opened, so the printed requests are those of this
  // opening; the later marks work the same way.
  size_t from = s.host.Get<sim::GameServer>().received().size();
  if (!OpenFromHub(s)) {
    s.out.Line("the activity screen was not drawn");
    return false;
  }
  auto& views = sim::ViewManager::Of(s.host);
  s.out.Line(std::string("activity screen drawn, hub ") +
             (views.IsOpen("View_MainMenu") ? "still open" : "closed") + "; asked " + Asked(s, from));
  PrintScreen(s);

  s.out.Line("player picks the third box");
  if (!Click(s, M::Click_LeftActiveButton, "3")) return false;
  PrintScreen(s);

  s.out.Line("player picks the second tab");
  if (!Click(s, M::Click_TopCatalogue, "2")) return false;
  PrintScreen(s);
  if (!ClaimFirst(s)) return false;

  s.out.Line("player picks the third box and its jump");
  if (!Click(s, M::Click_LeftActiveButton, "3")) return false;
  s.host.RunFrames(3);  // the banner picture
  PrintScreen(s);
  // The jump's text depends on the activity picked, so it is read from the screen's state instead
  // of being written here. If no such control is shown, the walk continues without a jump.
  if (host::GameObject* jump =
          Control(M::Jump_ViewButton, Active()->state()->JumpButtonController_Texture->paramString)) {
    views.ClickObject(*jump);
    s.host.RunFrames(2);
    s.out.Item(LastToast(s));
    // A jump that is not locked leads away from the screen. The walk then ends as a success,
    // because the steps below need the activity screen to be open.
    if (!Active()) {
      s.out.Line("the jump left the activity screen");
      return true;
    }
  }

  from = s.host.Get<sim::GameServer>().received().size();
  if (!Close(s)) return false;
  s.out.Line(std::string("back in the hub, activity red point ") +
             (Shown(Hub()->state()->objRed["activity"]) ? "on" : "off") + "; asked " + Asked(s, from));

  from = s.host.Get<sim::GameServer>().received().size();
  if (!OpenFromHub(s)) {
    s.out.Line("the activity screen was not drawn again");
    return false;
  }
  s.out.Line("activity screen opened again; asked " + Asked(s, from));
  PrintScreen(s);
  if (!Close(s)) return false;
  s.out.Line("back in the hub");
  return true;
}

// The activity screen's prefab hides what the screen shows, as the packaged one does.
bool ActivePrefab(Session& s) {
  sim::UseActivePrefab(s.host);
  return true;
}

PADDOCK_SIM_SESSION_PART(194, "activity screen prefab", ActivePrefab);
PADDOCK_SIM_SESSION_PART(382, "activities", ActiveWalk);

}  // namespace
}  // namespace simapp
