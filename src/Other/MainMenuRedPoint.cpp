/*
 * Asks the server for the data behind the hub's red dots, turns the replies into flags in
 * GameValue and draws the dots from those flags. A chain queues senders in GameTableLink;
 * ReceivePack hands each reply to a parser, which stores the packet, updates its flag and calls
 * NextLink to let the next request go. InitData has to register the receivers before a chain
 * starts, since without them these replies would not move it on. Close drops the receivers and the
 * hub and abandons a chain still running.
 */
#include "Other/MainMenuRedPoint.h"

#include <algorithm>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Other/GameTableLink.h"
#include "Other/PublicFriendData.h"
#include "Tools/SeasonSubsidiary/SeasonSubsidiaryCtl.h"
#include "View/Active/ActiveData.h"
#include "View/ChatMini/ChatMiniBLL.h"
#include "View/MainMenu/MainMenuModel.h"
#include "View/MainMenu/MainMenuParams.h"
#include "View/Season/SeasonBLL.h"
#include "View/Task/AchiveData.h"
#include "View/Task/TaskData.h"
#include "host/Race.h"

namespace paddock::MainMenuRedPoint {

namespace P = Protocal;
namespace F = FieldName;

namespace {

// Achievements and tasks share MAIN_REQUEST, so five entries serve six kinds of reply. The friend
// replies are absent because PublicFriendData receives those itself.
constexpr int kMains[] = {P::MAIN_REQUEST, P::MAIN_MAIL, P::MAIN_SEASON, P::MAIN_Activity, P::MAIN_DAILYLOG};

GameValue::DataRed& Stored() {
  return GameValue::Get().enumDataRed;
}
GameValue::HaveRed& Flags() {
  return GameValue::Get().enumHaveRed;
}

void Debug(const std::string& text) {
  GameLib::Print("MainMenuRedPoint " + text, 3);
}

// Whether a record of the list waits for its claim (status 3: finished, reward not taken).
template <class Record, class Status>
bool HasComplete(const std::vector<Record>& records, Status status) {
  // The status is read through a callback because the record types keep it in different places:
  // directly in AchiveData, but inside the nested task of TaskRecord.
  return std::any_of(records.begin(), records.end(), [&](const Record& r) { return status(r) == 3; });
}

void Send(int main, int sub, host::NetPacketPtr packet = nullptr) {
  Network::GSend(packet ? packet : host::NetPacket::New(), main, sub);
}

}  // namespace

MainMenuRedPointState& State() {
  return Client::Current().Get<MainMenuRedPointState>();
}

void InitData() {
  auto& st = State();
  st.achiveCount = 0;
  st.receivers.clear();  // a repeated start keeps one registration per message
  for (int main : kMains)
    st.receivers.push_back(Network::SubscribeMsgCallback(main, HandlerKey::Of(&ReceivePack), &ReceivePack));
}

void InitData(MainMenuModel& hub) {
  // The hub is kept as a plain pointer that Draw follows, so Close has to run before the hub is
  // destroyed.
  State().hub = &hub;
  auto it = hub.objRed.find("friend");
  PublicFriendData::InitApply(true, it != hub.objRed.end() ? it->second : nullptr);
  InitData();
}

void Close() {
  // Does nothing when no client exists, since the state to clear belongs to it.
  Client* c = Client::CurrentOrNull();
  if (!c) return;
  auto& st = c->Get<MainMenuRedPointState>();
  st.achiveCount = 0;
  st.receivers.clear();
  st.hub = nullptr;
  if (GameTableLink::Running(st.chain)) {
    // The request in flight is the one after those sent; a friend one still gets its answer.
    const size_t inFlight = st.chainLinks - GameTableLink::Pending();
    // With ten links and nine pending, the first is in flight; 1 is within the four friend links,
    // so one late answer is expected. With five pending, the fifth, mail, is in flight; its
    // receiver was cleared above, so its reply will not call NextLink and the count is 0.
    GameTableLink::Abandon(st.chain, inFlight <= st.friendLinks ? 1 : 0);
  }
}

// ---------------------------------------------------------------------------------------------
// Senders

void SendRequestLetterMsg() {
  // Only the stored reply is dropped; the Mail flag keeps its last value until Parse_MailBoxData
  // sets it again.
  Stored().Mail = nullptr;
  Send(P::MAIN_MAIL, P::MAIL_GetInboxMail);
}

void GetSignInData() {
  Send(P::MAIN_DAILYLOG, P::DAILYLOG_RequestStatus);
}

void SendSeasonMsg() {
  Stored().Season = nullptr;
  Send(P::MAIN_SEASON, P::SEASON_INFORMATION_REQUEST);
}

void GetAchiveData() {
  // The reply can come in several parts, and GetAchiveList only adds packets and raises the flag.
  // Counter, flag and list therefore have to start clean here, or results of an earlier request
  // would mix in.
  State().achiveCount = 0;
  Flags().Achive = false;
  Stored().Achive.clear();
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnPlayerId());
  Send(P::MAIN_REQUEST, P::REQUEST_GetAchiList, p);
}

void GetTaskData() {
  // Same clean start as for achievements, as GetTaskList also gathers its result over several
  // packets.
  State().taskCount = 0;
  Flags().Task = false;
  Stored().Task.clear();
  Send(P::MAIN_REQUEST, P::REQUEST_RequestList);
}

void SendActiveMsg() {
  Stored().Active = nullptr;
  SendActivityList();
}

// ---------------------------------------------------------------------------------------------
// Replies

void ReceivePack(const PacketPtr& packet) {
  if (!packet) return;
  const int main = packet->protocolMain, sub = packet->protocolSub;
  // A subscription covers a whole main number, so the sub number must match too; other messages of
  // the same group fall through without touching the chain.
  if (main == P::MAIN_REQUEST && sub == P::REQUEST_GetAchiListOK) {
    GetAchiveList(packet);
  } else if (main == P::MAIN_REQUEST && sub == P::REQUEST_ResponseListOk) {
    GetTaskList(packet);
  } else if (main == P::MAIN_MAIL && sub == P::MAIL_GetInboxMailOk) {
    Parse_MailBoxData(packet);
  } else if (main == P::MAIN_SEASON && sub == P::SEASON_INFORMATION_OK) {
    Parse_SeasonData(packet);
  } else if (main == P::MAIN_Activity && sub == P::ACTIVITY_ResponseListOk) {
    Parse_ActiveData(packet);
  } else if (main == P::MAIN_DAILYLOG && sub == P::DAILYLOG_ResponseStatusOk) {
    Parse_SignInData(packet);
  }
}

void GetAchiveList(const PacketPtr& packet) {
  auto& st = State();
  ++st.achiveCount;
  PacketReader r(packet);
  // Once one part has raised the flag, the records of later parts are not read, but those parts
  // are still stored and counted.
  if (!Flags().Achive &&
      HasComplete(ReadAchiveRecords(r), [](const AchiveData& a) { return a.achiveItem_Status; }))
    Flags().Achive = true;
  Stored().Achive.push_back(packet);
  // With a part count of 3, the first two packets leave the chain waiting; the third resets the
  // counter and moves it on.
  if (r.ToInt(F::receivePkgCount) <= st.achiveCount) {
    st.achiveCount = 0;
    GameTableLink::NextLink();
  }
}

void GetTaskList(const PacketPtr& packet) {
  auto& st = State();
  ++st.taskCount;
  PacketReader r(packet);
  // Every record counts, whatever its jump text says.
  if (!Flags().Task && HasComplete(ReadTaskRecords(r), [](const TaskRecord& t) { return t.task.status; }))
    Flags().Task = true;
  Stored().Task.push_back(packet);
  // The task list always comes in three parts, whatever the parts say.
  if (st.taskCount >= kTaskPackets) {
    st.taskCount = 0;
    GameTableLink::NextLink();
  }
}

void Parse_MailBoxData(const PacketPtr& packet) {
  Stored().Mail = packet;
  bool unread = false;
  for (const PacketReader& m : PacketReader(packet).Records(F::Mail_MailList)) {
    // A mail without the read field does not count as unread: only an explicit 0 raises the dot,
    // and one such mail is enough.
    if (m.valid() && m.Has(F::Mail_IsRead) && m.ToInt(F::Mail_IsRead, -1) == 0) {
      unread = true;
      break;
    }
  }
  Flags().Mail = unread;
  // Called last, because with an empty queue it runs the finishing function at once, and that must
  // find the new flag and packet in place.
  GameTableLink::NextLink();
}

void Parse_SeasonData(const PacketPtr& packet) {
  const SeasonInformation info = SeasonInformation::Read(PacketReader(packet));
  const int64_t taken = static_cast<int64_t>(info.SeasonRewardList.size());
  bool running = GameFunction::CheckIsInSeasonTime(info.CurSeason);
  // The award check weighs level, tickets and the length of the reward list, together with whether
  // the season is in its time window.
  Flags().Season = SeasonBLL::IsHaveAwardToGet(info.PlayerSeasonLv, info.SeasonTickets, taken, running);
  Stored().Season = packet;
  auto& season = GameValue::Get().SeasonData;
  season.SeasonTickets = info.SeasonTickets;
  season.PlayerSeasonLv = info.PlayerSeasonLv;
  GameTableLink::NextLink();
}

void Parse_SignInData(const PacketPtr& packet) {
  PacketReader r(packet);
  // The dot needs the field to be present with value 0; a missing field turns it off.
  Flags().Sign = r.Has(F::Tixing_state) && r.ToNumber(F::Tixing_state, -1) == 0;
  Stored().Sign = packet;
  GameTableLink::NextLink();
}

void Parse_ActiveData(const PacketPtr& packet) {
  auto& st = State();
  ++st.activeCount;
  // Each part replaces the one before, so only the last packet stays here, unlike the achievement
  // and task lists.
  Stored().Active = packet;
  PacketReader r(packet);
  auto& store = GameData::Get().ActivityConentTable;
  // A reply without a part count is complete by itself: it turns the dot off, resets the counters
  // and lets the chain go on.
  if (!r.Has(F::receivePkgCount)) {
    store.activityDataIndex = 0;
    Flags().Active = false;
    st.activeCount = 0;
    GameTableLink::NextLink();
    return;
  }
  const int64_t parts = r.ToInt(F::receivePkgCount);
  store.activityDataAllCount = parts;

  const ActivityListPacket list = ActivityListPacket::Read(r);
  // A problem is only logged; the boxes that could be read are still used below.
  if (!list.problem.empty()) Debug("activity list packet: " + list.problem);
  auto* memory = Host().Find<host::ActivitySceneViewModel>();
  for (const ActivityListBox& read : list.boxes) {
    for (const host::ActivityActPtr& act : read.acts) {
      // A claimable award is enough by itself. The box's own red point counts only if the scene
      // view model exists and agrees.
      const bool red = act->awardState == host::AwardState::CanGet ||
                       (read.box->redPoint && memory && memory->ShouldBoxShowRedPoint(*read.box));
      if (red) {
        Flags().Active = true;
        break;
      }
    }
  }
  if (parts <= st.activeCount) {
    st.activeCount = 0;
    GameTableLink::NextLink();
  }
}

// ---------------------------------------------------------------------------------------------
// Chains

namespace {

void Started(uint64_t chain, size_t friendLinks) {
  auto& st = State();
  st.chain = chain;
  // Has to be taken before StartSend, which removes the first request from the queue. Close
  // subtracts the pending count from this total to find the link in flight.
  st.chainLinks = GameTableLink::Pending();
  st.friendLinks = friendLinks;
  GameTableLink::StartSend();
}

}  // namespace

void StartHubChain(std::function<void()> finished) {
  const uint64_t chain = GameTableLink::InitTable(std::move(finished));
  // The four friend requests have to stay in front, because Close treats the first friendLinks
  // links as the ones still answered after the receivers are gone.
  GameTableLink::Add(&PublicFriendData::FriendSend, kLabelFriend);
  GameTableLink::Add(&PublicFriendData::ApplyListSend, kLabelApply);
  GameTableLink::Add(&PublicFriendData::RecentSend, kLabelRecent);
  GameTableLink::Add(&PublicFriendData::ShieldListSend, kLabelShield);
  GameTableLink::Add(&SendRequestLetterMsg, kLabelMail);
  // With the check off, the chain ends after mail, giving five links instead of ten.
  if (GameLib::State().isRedPointCheck) {
    GameTableLink::Add(&GetSignInData, kLabelSign);
    GameTableLink::Add(&SendSeasonMsg, kLabelSeason);
    GameTableLink::Add(&GetAchiveData, kLabelAchive);
    GameTableLink::Add(&GetTaskData, kLabelTask);
    GameTableLink::Add(&SendActiveMsg, kLabelActive);
  }
  // Must equal the number of friend requests added at the front.
  Started(chain, 4);
}

TimeCounter::Handle StartChain(std::function<void()> finished) {
  StartHubChain(std::move(finished));
  // The chain has already started and no timer is involved, so the handle is empty.
  return TimeCounter::Handle();
}

std::function<void()> SignInCallBackRed(std::function<void()> finished) {
  return [finished = std::move(finished)] {
    // The finishing function is copied, not moved, so the returned function can be run again and
    // again.
    const uint64_t chain = GameTableLink::InitTable(finished);
    GameTableLink::Add(&GetSignInData, kLabelSign);
    // No friend links, so Close expects no late answer for this chain.
    Started(chain, 0);
  };
}

std::function<void()> ActiveCallBackRed(std::function<void()> finished) {
  return [finished = std::move(finished)] {
    const uint64_t chain = GameTableLink::InitTable(finished);
    GameTableLink::Add(&SendActiveMsg, kLabelActive);
    Started(chain, 0);
  };
}

host::ViewParamsPtr CallBackRedParams(std::function<void()> callBackRed) {
  auto params = std::make_shared<host::ViewParams>();
  // The function is wrapped as a callable value under the key that CallBackRedOf reads, so it
  // survives the trip through generic view parameters.
  params->table.set(kCallBackRed,
                    host::Value(host::Callable([fn = std::move(callBackRed)](const host::ValueList&) {
                      if (fn) fn();
                      return host::Value();
                    })));
  return params;
}

std::function<void()> CallBackRedOf(const host::ViewParamsPtr& params) {
  if (!params) return {};
  // Hub popups carry the function in a typed field, which wins over the table slot. Null
  // parameters or a slot that cannot be called give an empty function, so callers have to test the
  // result.
  if (auto hub = std::dynamic_pointer_cast<HubPopupParams>(params)) return hub->CallBackRed;
  const host::Value& slot = params->table[kCallBackRed];
  if (!slot.isCallable()) return {};
  // Captures a copy of the value, so the function does not depend on the parameters staying alive.
  return [slot] { slot.call(); };
}

// ---------------------------------------------------------------------------------------------
// End of the chain

bool SignButtonShown() {
  int64_t days = 0;
  if (const PacketPtr& sign = Stored().Sign) days = PacketReader(sign).ToInt("diffdays");
  // Day 7 still passes and day 8 hides the button. Without a stored sign-in reply days stays 0, so
  // only unlock code "30" decides.
  if (days > 7) return false;
  return GameLib::IsShowNewFuncitonByCode("30");
}

bool GetPhoneRedCurr() {
  auto& f = Flags();
  // This changes state as well: while code "10" is closed the Apply flag itself is cleared, not
  // just ignored for the phone dot.
  if (!GameLib::IsShowNewFuncitonByCode("10")) f.Apply = false;
  return f.Apply || f.Mail || f.Active;
}

void DrawDots(const HubRedDots& dots) {
  auto& f = Flags();
  GameLib::SetGameObjectActive(dots.seasonOut, f.Season);
  GameLib::SetGameObjectActive(dots.seasonIn, f.Season);
  GameLib::SetGameObjectActive(dots.mail, f.Mail);
  GameLib::SetGameObjectActive(dots.activity, f.Active);
  // Tasks and achievements share their dots, so either flag lights both the outer and the inner
  // one.
  GameLib::SetGameObjectActive(dots.taskOut, f.Task || f.Achive);
  GameLib::SetGameObjectActive(dots.taskIn, f.Task || f.Achive);
  GameLib::SetGameObjectActive(dots.sign, f.Sign);
  GameLib::SetGameObjectActive(dots.signButton, SignButtonShown());
  GameLib::SetGameObjectActive(dots.phone, GetPhoneRedCurr());
}

void Draw() {
  MainMenuModel* hub = State().hub;
  // After Close there is no hub, and drawing is skipped.
  if (!hub) return;
  auto dot = [hub](const char* key) -> host::GameObject* {
    auto it = hub->objRed.find(key);
    return it == hub->objRed.end() ? nullptr : it->second;
  };
  // The phone entry stays null here because that dot has extra conditions and is set separately
  // below.
  HubRedDots dots{dot("seasonOut"), dot("seasonIn"), dot("mail"), dot("activity"), dot("taskOut"),
                  dot("taskIn"),    dot("sign"),     nullptr,     hub->btnSign};
  DrawDots(dots);
  // The phone dot also stays off while an inner screen or a close-up is up.
  hub->phoneRedCurr = GetPhoneRedCurr();
  GameLib::SetGameObjectActive(dot("phone"), hub->phoneRedCurr && !hub->inScreenMark && !hub->lockedTX);
  // Runs after GetPhoneRedCurr, so an Apply flag cleared there also hides the friend dot.
  if (auto it = hub->objRed.find("friend"); it != hub->objRed.end())
    GameLib::SetGameObjectActive(it->second, Flags().Apply);
  ChatMiniBLL::GetNotReaded();
}

void FinishedLink(const HubRedDots& dots) {
  DrawDots(dots);
  auto& f = Flags();
  auto& slot = GameValue::Get().table_action.action_daTing_ViewFinalOver;
  if (slot) {
    // The slot is emptied before the call, so the action fires once, and one it installs for later
    // is not wiped.
    auto fire = std::exchange(slot, nullptr);
    fire();
  }
  ChatMiniBLL::GetNotReaded();
  Debug("FinishedLink season " + std::to_string(f.Season) + " mail " + std::to_string(f.Mail) + " active " +
        std::to_string(f.Active) + " task " + std::to_string(f.Task) + " achive " + std::to_string(f.Achive) +
        " sign " + std::to_string(f.Sign) + " apply " + std::to_string(f.Apply));
}

}  // namespace paddock::MainMenuRedPoint
