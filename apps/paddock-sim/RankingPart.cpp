// Session part of the leaderboards, from the lobby hub's rank entry: the level board with the
// own place and its change, its top rows and the first place's car and driver; the qualifying
// and race-count boards; a row's card over the hidden board and back; and back to the hub.
#include <string>

#include "Common/Protocal.h"
#include "Framework/GameLib.h"
#include "HallWalk.h"
#include "Session.h"
#include "Tools/SLoadingTools.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "View/Ranking/RankingBLL.h"
#include "host/Items.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::PersonalInfoBLL;
using paddock::RankingBLL;
using M = paddock::RankingModel;

constexpr const char* kRanking = "View_Ranking";
// Upper limit for the rows PrintBoard describes; a shorter board prints just the rows it has.
constexpr size_t kTopRows = 3;

RankingBLL* Board() {
  return GL::FindScreen<RankingBLL>(kRanking);
}

// True once the board exists, has finished loading its data and no loading overlay is open. The
// null test has to stay first, because the second test reads the board's state.
bool Settled() {
  return Board() && !Board()->state()->Loading() && !paddock::SLoadingTools::IsOpen();
}

// A part that is missing or is not a label gives an empty string, so a line can be put together
// without checking each column.
std::string LabelOf(host::GameObject* row, size_t k) {
  auto* l = M::PartAs<host::UILabel>(row, k);
  return l ? l->text : std::string();
}

bool Shown(host::GameObject* o) {
  return o && o->activeInHierarchy();
}

// Reads the board without a null check, so call it only after Settled has held. The header counts
// the data rows, while the loop goes through the row objects that were built for them.
void PrintBoard(Session& s, const char* board) {
  const M& m = *Board()->state();
  s.out.Line(std::string(board) + " board: " + std::to_string(m.rows.size()) + " rows, own place " +
             m.Lable_MyRank->text + ", " + m.Lable_UpOrDown->text);
  for (size_t i = 0; i < kTopRows && i < m.rowObjects->list.size(); ++i) {
    host::GameObject* row = m.rowObjects->list[i].get();
    std::string line = LabelOf(row, M::kPlace) + ". " + LabelOf(row, M::kName) + " " +
                       LabelOf(row, M::kCaption) + " " + LabelOf(row, M::kValue) + ", frame " +
                       LabelOf(row, M::kFrameLevel);
    if (auto* plate = M::PartAs<host::UISprite>(row, M::kPlate); plate && Shown(plate->gameObject))
      line += ", " + plate->spriteName;
    // The highlighted row is held weakly. If it no longer exists, lock gives null, which matches
    // no row here, and nothing is marked as selected.
    if (m.highlighted.lock().get() == row) line += " [selected]";
    if (!Shown(M::Part(row, M::kCard))) line += " (no card)";
    s.out.Item(line);
  }
  const auto& person = s.host.Get<host::PersonInfoData>();
  std::string stage = "stage: " + person.m_otherName;
  // The car is mentioned only when its data is set and an object stands under Root_Car, so data
  // without a model on the stage is left out.
  if (m.carShowCurr && !m.Root_Car->children().empty())
    stage += ", car " + std::to_string(m.carShowCurr->car_id) + " with " +
             std::to_string(m.carShowCurr->PendantSolt.size()) + " pendants";
  if (!m.Root_Role->children().empty()) stage += ", driver " + m.Root_Role->children().front()->name();
  s.out.Item(stage);
}

// Takes two clicks: the first goes into the area's inner screen, the second hits the rank entry
// there. The wait between them is not checked by itself; if the entry was not reached, the board
// never settles and the last wait returns false.
bool OpenFromHub(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  // The rank entry is in area A's inner screen.
  if (!OutToHallArea(s, "A")) return false;
  views.ClickObject(*Hub()->state()->btnPaiHangBang);
  sim::RunUntil(
      s.host, [] { return Hub() && Hub()->state()->inScreenMark; }, 3);
  if (Hub()) views.ClickObject(*Hub()->state()->objArea["A_TX"]->Find("Button_PaiHangBang"));
  return sim::RunUntil(s.host, Settled, 5);
}

// Clicks a tab, waits up to 5 seconds for the board to settle and only then prints it, so the rows
// belong to a finished load. A timeout prints a line and returns false, which ends the walk.
bool SwitchTo(Session& s, int button, const char* board) {
  s.out.Line(std::string("player opens the ") + board + " board");
  sim::ViewManager::Of(s.host).Click(kRanking, button);
  if (!sim::RunUntil(s.host, Settled, 5)) {
    s.out.Line(std::string("the ") + board + " board did not settle");
    return false;
  }
  PrintBoard(s, board);
  return true;
}

bool CardAndBack(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  // Index 1 is the second row, so the board needs at least two. The name is printed before the
  // click, while the board is still the screen in front.
  host::GameObject* row = Board()->state()->rowObjects->list.at(1).get();
  s.out.Line("player opens the card of " + LabelOf(row, M::kName));
  views.ClickObject(*M::Part(row, M::kCard));
  // Waits for the card's car table to be filled and the loading overlay to be gone, not just for
  // the card to exist, so that its labels are ready to print.
  if (!sim::RunUntil(
          s.host,
          [] {
            return PlayerCard() && !PlayerCard()->view().tableCars.empty() &&
                   !paddock::SLoadingTools::IsOpen();
          },
          5)) {
    s.out.Item("the card did not open");
    return false;
  }
  // This refers to data inside the open card, so it is read before the close click. Afterwards
  // PlayerCard() is asked again, and null then means the card has closed.
  const paddock::PersonalInfoModel& m = PlayerCard()->view();
  s.out.Item("card of " + m.labelName->text + " (" + m.labelId->text + ") open, board " +
             (Board()->state()->gameObject->activeSelf() ? "shown" : "hidden"));
  views.Click(PersonalInfoBLL::kViewName, paddock::PersonalInfoModel::close);
  s.host.RunFrames(2);
  s.out.Item(std::string("card ") + (PlayerCard() ? "still open" : "closed") + ", board " +
             (Board()->state()->gameObject->activeSelf() ? "shown" : "hidden"));
  return Board() != nullptr;
}

bool RankingWalk(Session& s) {
  if (!sim::RunUntil(
          s.host, [] { return HubReady(); }, 30)) {
    s.out.Line("no hub to start from");
    return false;
  }
  // The network-error box can cover the board and keep it from settling, so the message tells that
  // case apart from a board that did not open.
  if (!OpenFromHub(s)) {
    s.out.Line(NetErrorBoxUp(s) ? "the leaderboard is under the network-error box"
                                : "the leaderboard did not open");
    return false;
  }
  PrintBoard(s, "level");
  // The order matters for the transcript: the level board is printed as it opens, then the two
  // tabs, and the card is opened from the race-count board because that is the last one shown.
  if (!SwitchTo(s, M::Button_Qualifying, "qualifying")) return false;
  if (!SwitchTo(s, M::Button_Career, "race-count")) return false;
  if (!CardAndBack(s)) return false;
  sim::ViewManager::Of(s.host).Click(kRanking, M::Button_Close);
  // The hub asks for its lists again on its way in; the next part starts from a settled hub.
  if (!sim::RunUntil(
          s.host, [] { return !Board() && HubReady(); }, 10)) {
    s.out.Line("no way back to the hub");
    return false;
  }
  s.host.Advance(1);
  s.out.Line("back in the hub");
  return true;
}

PADDOCK_SIM_SESSION_PART(383, "leaderboards", RankingWalk);

}  // namespace
}  // namespace simapp
