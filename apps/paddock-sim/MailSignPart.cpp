// Session part (mailbox, sign-in and wardrobe): from the hub's phone panel into the mailbox;
// its rows with send time, days left and attachment marker; a mail opened, its attachments
// taken into the reward popup, a mail without attachments deleted, back to the hub; then the
// seven-day sign-in over the hub, its days and big rewards, today signed (the car effect or
// the reward popup), and its close, after which the hub asks for the status again and redraws
// its dot; then the home room's wardrobe: the clothes listed, one put on, the sex changed and
// the driver rebuilt, back to the room and the hall.
#include <string>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "HallWalk.h"
#include "RewardPopup.h"
#include "Session.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "View/BackPack/BackPackBLL.h"
#include "View/Home/HomeBLL.h"
#include "View/MailBox/MailBoxBLL.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/PublicEffect/PublicEffectBLL.h"
#include "View/SignIn/SignInBLL.h"
#include "View/TipsItem/TipsItemBLL.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::MailBoxBLL;
using paddock::MailBoxModel;
using paddock::SignInBLL;
using paddock::SignInModel;

constexpr const char* kMail = "View_MailBox";
constexpr const char* kSign = "View_SignIn";

// Null while the mailbox is not open. The helpers below dereference the result without a check, so
// they may run only after MailWalk has seen the screen open.
MailBoxBLL* Mail() {
  return GL::FindScreen<MailBoxBLL>(kMail);
}
SignInBLL* Sign() {
  return GL::FindScreen<SignInBLL>(kSign);
}

// A null object counts as hidden, so optional pieces need no check by the caller. Only the
// object's own flag is read; a hidden parent does not change the answer.
bool Shown(const host::GameObject* o) {
  return o && o->activeSelf();
}

// An entry without a label gives an empty text, so a row with a gap still prints.
std::string Text(host::GameObject* row, size_t k) {
  auto* label = paddock::EntryAs<host::UILabel>(row, k);
  return label ? label->text : std::string();
}

// Waits on the strict HubReady(), which also wants the wait overlay gone, and returns false when
// the time runs out. The next walk can then tap the hub at once.
bool HubIdle(Session& s, double seconds) {
  return sim::RunUntil(
      s.host, [] { return HubReady(); }, seconds);
}

// Prefab_table and tableMails are read with the same index, so row k must belong to mail k.
void PrintRows(Session& s) {
  const MailBoxModel& m = *Mail()->state();
  if (m.tableMails.empty()) s.out.Item("no mail: " + m.TiShi_label->text);
  // On screen the last mail of the list comes first.
  for (size_t k = m.tableMails.size(); k-- > 0;) {
    // Counting down with k-- > 0 visits 2, 1, 0 for three mails and ends at once for none, without
    // wrapping the unsigned index. A mail whose row is null or hidden is left out.
    host::GameObject* row = m.Prefab_table[k].get();
    if (!Shown(row)) continue;
    s.out.Item("mail " + row->name() + " " + Text(row, MailBoxModel::kTitle) + ", sent " +
               Text(row, MailBoxModel::kTime) + ", " + Text(row, MailBoxModel::kDays) + " days left" +
               (Shown(paddock::Entry(row, MailBoxModel::kMarker)) ? ", attachments" : "") +
               (m.tableMails[k].isRead == 0 ? ", unread" : ""));
  }
}

// Opens the first mail by list index that fits, which is the lowest fitting one on screen. False
// means that no mail fits or that the fitting one took no click; later mails are not tried in its
// place.
bool OpenMail(Session& s, bool withAttachments) {
  const MailBoxModel& m = *Mail()->state();
  for (size_t k = 0; k < m.tableMails.size(); ++k) {
    // Equal values mean a mismatch: with attachments wanted (true), an empty annex (true) is
    // skipped; with none wanted (false), a filled annex (false) is skipped.
    if (m.tableMails[k].annex.empty() == withAttachments) continue;
    host::GameObject* row = m.Prefab_table[k].get();
    if (!row || !sim::ViewManager::Of(s.host).ClickObject(*row)) return false;
    // The text and the buttons are read after the click, as they belong to the opened mail. An
    // empty get label means that the delete label is the one to print.
    s.out.Item("opened mail " + row->name() + ": " + m.message_label->text +
               (Shown(m.MailBox_Fujian) ? " | attachments: " + m.FujianContent->text : "") + " | button " +
               (m.get_label->text.empty() ? m.del_label->text : m.get_label->text));
    return true;
  }
  return false;
}

// The same button takes or deletes, depending on the opened mail, so each half first opens a mail
// of the right kind. Having no such mail is reported and is no failure; a take without its reward
// popup is one and ends the part.
bool TakeAndDelete(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  if (!OpenMail(s, true)) {
    s.out.Item("no mail with attachments");
  } else {
    views.Click(kMail, MailBoxBLL::Button::ChooseDelOrGet);
    if (!sim::RunUntil(
            s.host, [&views] { return views.IsOpen("View_TipsItem"); }, 3)) {
      s.out.Line("no reward popup after the take");
      return false;
    }
    auto* tips = GL::FindScreen<paddock::TipsItemBLL>("View_TipsItem");
    // The popup reports through doNotClick that it does not take clicks yet, so the close below
    // has to wait for it.
    sim::RunUntil(
        s.host, [tips] { return !tips->state()->doNotClick; }, 10);
    s.out.Item("taken: " + ShownRewards(*tips));
    views.Click("View_TipsItem", paddock::TipsItemBLL::close);
    s.host.Advance(0.5);
    s.out.Item("button after the take: " + Mail()->state()->del_label->text);
  }
  if (!OpenMail(s, false)) {
    s.out.Item("no mail without attachments to delete");
    return true;
  }
  views.Click(kMail, MailBoxBLL::Button::ChooseDelOrGet);
  s.host.Advance(0.5);
  s.out.Item("after the delete:");
  PrintRows(s);
  return true;
}

// A mail entry that cannot be clicked, or a mailbox that does not open within 3 s, returns true so
// that the sign-in still gets its turn. False is kept for a hall that does not turn, a take
// without a popup and a hub that does not come back.
bool MailWalk(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  // The phone stands in area A of the hall.
  if (!OutToHallArea(s, "A")) return false;
  views.Click("View_MainMenu", paddock::MainMenuModel::phone);
  s.host.RunFrames(2);
  if (!views.Click("View_MainMenu", paddock::MainMenuModel::mail) ||
      !sim::RunUntil(
          s.host, [] { return Mail() != nullptr; }, 3)) {
    s.out.Line("the mail entry is closed");
    return true;
  }
  s.out.Line(std::string("mailbox open, hub ") + (views.IsOpen("View_MainMenu") ? "still open" : "closed"));
  PrintRows(s);
  if (!TakeAndDelete(s)) return false;
  views.Click(kMail, MailBoxBLL::Button::Close);
  if (!HubIdle(s, 10)) {
    s.out.Line("no way back to the hub from the mailbox");
    return false;
  }
  s.out.Line(std::string("back in the hub, mail dot ") +
             (paddock::GameValue::Get().enumHaveRed.Mail ? "on" : "off"));
  return true;
}

// The markers are tested in order and the first one shown wins, so a cell with both the signed and
// the today marker reads "signed". DayOf is dereferenced, so d must be a day the week has;
// SignWalk passes 1 to kDays and the current day.
std::string DayLine(const SignInModel& m, int64_t d) {
  host::GameObject* cell = m.CellOf(d);
  const char* state = Shown(paddock::Entry(cell, SignInModel::kSigned))   ? "signed"
                      : Shown(paddock::Entry(cell, SignInModel::kMissed)) ? "missed"
                      : Shown(paddock::Entry(cell, SignInModel::kToday))  ? "today"
                                                                          : "to come";
  const SignInModel::Day& day = *m.DayOf(d);
  return "day " + std::to_string(d) + " " + state + ": item " + std::to_string(day.itemId) + " x" +
         std::to_string(day.itemCount);
}

// Lists the week, signs today and prints the same day again, so that the two lines show the
// change. An entry that takes no click is no failure, but a week that does not load within 3 s is.
bool SignWalk(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  if (!views.Click("View_MainMenu", paddock::MainMenuModel::sign)) {
    s.out.Line("the sign-in entry is closed");
    return true;
  }
  if (!sim::RunUntil(
          s.host, [] { return Sign() && Sign()->state()->isInitOver; }, 3)) {
    s.out.Line("the sign-in shows no week");
    return false;
  }
  const SignInModel& m = *Sign()->state();
  s.out.Line("sign-in open over the hub, today is day " + std::to_string(m.receiveData.daySigned));
  for (int64_t d = 1; d <= SignInModel::kDays; ++d) s.out.Item(DayLine(m, d));
  for (host::GameObject* tip : m.tips) {
    const bool selected = Shown(paddock::Entry(tip, SignInModel::kSelected));
    s.out.Item(std::string(selected ? "selected " : "") + "big reward " +
               paddock::EntryAs<host::UILabel>(tip, SignInModel::kNormalText)->text);
  }
  // The car may still be missing after the wait; the line then says "none" and the walk goes on.
  sim::RunUntil(
      s.host, [] { return Sign()->car() != nullptr; }, 3);
  s.out.Item("car shown: " + (Sign()->car() ? Sign()->car()->name() : std::string("none")) + ", badge " +
             m.texture_caeLevel->mainTexture);
  // Without a cell for today there is nothing to tap, and the walk ends up in the "not signed"
  // branch.
  host::GameObject* today = m.CellOf(m.receiveData.daySigned);
  if (today) views.ClickObject(*today);
  s.host.Advance(0.5);
  // Signing can lead to the car effect or to the reward popup. Whichever is open has to be closed
  // here, before the sign-in's own close is clicked.
  if (views.IsOpen("View_PublicEffect")) {
    s.host.Advance(2);
    auto* effect = GL::FindScreen<paddock::PublicEffectBLL>("View_PublicEffect");
    auto car = effect ? effect->state()->car : nullptr;
    s.out.Item("signed: car effect " + (car ? car->name() : std::string("without a car")));
    views.Click("View_PublicEffect", paddock::PublicEffectBLL::close);
  } else if (auto* tips = GL::FindScreen<paddock::TipsItemBLL>("View_TipsItem")) {
    sim::RunUntil(
        s.host, [tips] { return !tips->state()->doNotClick; }, 10);
    s.out.Item("signed: " + ShownRewards(*tips));
    views.Click("View_TipsItem", paddock::TipsItemBLL::close);
  } else {
    s.out.Item("not signed");
  }
  s.host.Advance(0.5);
  // The screen is looked up again, because the clicks since then may have closed it.
  if (Sign()) s.out.Item(DayLine(*Sign()->state(), Sign()->state()->receiveData.daySigned));
  views.Click(kSign, SignInBLL::Button::type_Main_Close);
  if (!HubIdle(s, 5)) {
    s.out.Line("the hub did not come back after the sign-in");
    return false;
  }
  // This second gives the hub time to ask for the status again; read earlier, the dot could still
  // be the old one.
  s.host.Advance(1);
  s.out.Line(std::string("sign-in closed, sign dot ") +
             (paddock::GameValue::Get().enumHaveRed.Sign ? "on" : "off"));
  return true;
}

paddock::BackPackBLL* Wardrobe() {
  return GL::FindScreen<paddock::BackPackBLL>("View_BackPack_Home");
}

// Lists the rows as name and label, with the template id in place of a name when there is no
// template: a worn item 1204 with the label "7" reads " 1204 (7, worn)". The leading space lets
// callers append the list right after a colon.
std::string Rows(const paddock::LBackPackModel& m) {
  std::string out;
  for (const auto& r : m.rows) {
    host::UILabel* label = paddock::EntryAs<host::UILabel>(r.row.get(), paddock::LBackPackModel::kLabel);
    out += " " + (r.tmpl ? r.tmpl->m_itemName : std::to_string(r.item.BagItem_itemTemplateId)) + " (" +
           (label ? label->text : std::string()) + (r.item.IsPutOn ? ", worn" : "") + ")";
  }
  return out.empty() ? " none" : out;
}

// The driver is the stand's first child; an empty or missing stand gives "none".
std::string Driver(const paddock::LBackPackModel& m) {
  host::GameObject* stand = m.objStand.get();
  return stand && !stand->children().empty() ? stand->children().front()->name() : std::string("none");
}

// Starts from an open hub and passes through the home room both ways, since the wardrobe is
// entered from there and closes back into it. Each screen is waited for before the next click, and
// the first one that fails to come ends the walk with false.
bool WardrobeWalk(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  using W = paddock::BackPackBLL;
  auto home = [] { return GL::FindScreen<paddock::HomeBLL>("View_Home"); };
  Hub()->Click_Home();
  if (!sim::RunUntil(
          s.host, [&] { return home() && !paddock::GameValue::Get().table_data_loading.script_bll; }, 10)) {
    s.out.Line("the home room did not open");
    return false;
  }
  // The same ten frames as in the home room walk, in which the driver comes onto the stand.
  s.host.RunFrames(10);
  views.Click("View_Home", paddock::HomeModel::type_Main_BackPack);
  // Besides the open screen, the wait asks for an Index_Main other than 0; the clothes are listed
  // only after that.
  if (!sim::RunUntil(
          s.host, [] { return Wardrobe() && Wardrobe()->state()->Index_Main != 0; }, 3)) {
    s.out.Line("the wardrobe did not open");
    return false;
  }
  const paddock::LBackPackModel& m = *Wardrobe()->state();
  s.out.Line("wardrobe open, glamour " + m.glamourLabel->text + ", driver " + Driver(m));
  s.out.Item("clothes:" + Rows(m));
  // Put on the first clothes not worn.
  for (size_t i = 0; i < m.rows.size(); ++i) {
    // Worn items are passed over and the loop ends after one click. If everything is worn, nothing
    // is clicked or printed.
    if (m.rows[i].item.IsPutOn) continue;
    views.ClickObject(*m.rows[i].row);
    s.host.Advance(1);
    s.out.Item("put on, clothes:" + Rows(*Wardrobe()->state()) + "; glamour " + m.glamourLabel->text);
    break;
  }
  auto* me = s.host.Get<host::GlobalData>().playerInfo.get();
  // The button for the other sex is chosen, so the click always asks for a change. Without player
  // data the driver is taken as male and the female button is clicked.
  const bool female = me && me->Sex == host::SexFemale;
  views.Click("View_BackPack_Home", female ? W::Button::type_Main_Male : W::Button::type_Main_Female);
  // The change is over when the screen is there, no answer is pending and the overlay is gone.
  // Reading the driver and the clothes earlier could still show the old ones.
  if (!sim::RunUntil(
          s.host, [] { return Wardrobe() && !Wardrobe()->sexPending() && !paddock::SLoadingTools::IsOpen(); },
          5)) {
    s.out.Line("the sex change did not end");
    return false;
  }
  s.host.RunFrames(10);
  // The sex is read again from the player data instead of being assumed from the button, so the
  // line tells what the host holds.
  s.out.Item(std::string("sex changed to ") + (me && me->Sex == host::SexFemale ? "female" : "male") +
             ", driver " + Driver(*Wardrobe()->state()) + ", clothes:" + Rows(*Wardrobe()->state()));
  views.Click("View_BackPack_Home", W::Button::type_Main_Close);
  if (!sim::RunUntil(
          s.host, [&] { return home() != nullptr; }, 3)) {
    s.out.Line("no way back to the home room");
    return false;
  }
  s.out.Line("back in the home room");
  views.Click("View_Home", paddock::HomeModel::type_Main_Close);
  if (!HubIdle(s, 15)) {
    s.out.Line("no way back to the hall");
    return false;
  }
  s.out.Line("back in the hub: " + paddock::SceneLoader::GetActiveScene());
  return true;
}

// The error box is checked before the first tap, since nothing under it may be tapped. The walks
// then run in a fixed order, each needing the hub that the one before came back to; the first
// false skips the rest.
bool MailAndSignIn(Session& s) {
  if (!HubIdle(s, 30)) {
    s.out.Line("no hub to start from");
    return false;
  }
  if (NetErrorBoxUp(s)) return false;
  return MailWalk(s) && SignWalk(s) && WardrobeWalk(s);
}

PADDOCK_SIM_SESSION_PART(395, "mailbox, sign-in and wardrobe", MailAndSignIn);

}  // namespace
}  // namespace simapp
