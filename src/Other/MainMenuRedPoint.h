// The lobby hub's red-point chain: the list requests of friends, mail, sign-in, season,
// achievements, tasks and activities, sent strictly one after another through the request
// chain; their replies kept in GameValue's enumDataRed with the flags in enumHaveRed; and the
// end of the chain that draws the hub's dots (FinishedLink). The friend requests belong to the
// friend store; the other six and their parsers live here.
//
// The parsers are registered while the hub is open (InitData / Close), so a sign-in or
// activity screen opened over the hub that asks again has its replies parsed here too.
#pragma once

#include <cstdint>
#include <functional>

#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "Tools/TimeCounter.h"
#include "host/GameObject.h"
#include "host/Script.h"

namespace paddock {

class MainMenuModel;

struct MainMenuRedPointState {
  int achiveCount = 0;  // achievement reply packets counted since the request
  int taskCount = 0;
  int activeCount = 0;
  Subscriptions receivers;
  MainMenuModel* hub = nullptr;  // the open hub's controls, for its dots
  // The chain started here last, and how many of its first requests the friend store answers
  // (its receiver outlives the hub's).
  uint64_t chain = 0;
  size_t chainLinks = 0;
  size_t friendLinks = 0;
};

namespace MainMenuRedPoint {

MainMenuRedPointState& State();

// Labels of the requests (log texts only).
inline constexpr const char* kLabelFriend = "好友列表27-1";
inline constexpr const char* kLabelApply = "好友申请列表27-11";
inline constexpr const char* kLabelRecent = "最近列表27-23";
inline constexpr const char* kLabelShield = "屏蔽黑名单列表27-31";
inline constexpr const char* kLabelMail = "邮件38-1";
inline constexpr const char* kLabelSign = "七日签到89-1";
inline constexpr const char* kLabelSeason = "赛季104-1";
inline constexpr const char* kLabelAchive = "成就75-41";
inline constexpr const char* kLabelTask = "任务75-1";
inline constexpr const char* kLabelActive = "活动86-11";
// Task lists always come in this many packets.
inline constexpr int kTaskPackets = 3;

// Registers ReceivePack for the task, mail, season, activity and sign-in messages.
void InitData();
// The hub's start: its dots are kept for drawing, the friend-application dot goes to the
// friend store, then InitData.
void InitData(MainMenuModel& hub);
// Removes the registrations and forgets the hub; a chain started here that still runs ends
// with them (its answers would reach no parser), and its wait goes.
void Close();

// The six senders (each but the sign-in one first empties its stored reply).
void SendRequestLetterMsg();
void GetSignInData();
void SendSeasonMsg();
void GetAchiveData();
void GetTaskData();
void SendActiveMsg();

void ReceivePack(const PacketPtr& packet);
void GetAchiveList(const PacketPtr& packet);
void GetTaskList(const PacketPtr& packet);
void Parse_MailBoxData(const PacketPtr& packet);
void Parse_SeasonData(const PacketPtr& packet);
void Parse_SignInData(const PacketPtr& packet);
void Parse_ActiveData(const PacketPtr& packet);

// The hub's chain: the four friend lists and mail, then sign-in, season, achievements, tasks
// and activities while GameLib's isRedPointCheck is on; `finished` runs at its end, always
// on a later frame (after the last reply).
void StartHubChain(std::function<void()> finished);
// The same for the hub, which keeps the returned handle (empty: the chain is no timer).
TimeCounter::Handle StartChain(std::function<void()> finished);
// The one-request chains the hub hands to the sign-in and activity screens as CallBackRed.
std::function<void()> SignInCallBackRed(std::function<void()> finished);
std::function<void()> ActiveCallBackRed(std::function<void()> finished);
// The parameter record of a screen opened over the hub with its CallBackRed (the loose entry
// "CallBackRed"), and what such a screen reads back (an empty function when none was given).
inline constexpr const char* kCallBackRed = "CallBackRed";
host::ViewParamsPtr CallBackRedParams(std::function<void()> callBackRed);
std::function<void()> CallBackRedOf(const host::ViewParamsPtr& params);

// What the end of the chain draws on the hub (any of them may be absent).
struct HubRedDots {
  host::GameObject* seasonOut = nullptr;
  host::GameObject* seasonIn = nullptr;
  host::GameObject* mail = nullptr;
  host::GameObject* activity = nullptr;
  host::GameObject* taskOut = nullptr;
  host::GameObject* taskIn = nullptr;
  host::GameObject* sign = nullptr;
  host::GameObject* phone = nullptr;
  host::GameObject* signButton = nullptr;  // the sign-in entry itself
};
// The end of the chain, in order: the dots, the sign-in entry, the application flag while
// friends are closed, the phone dot, the hub's guide start, the mini chat's private mark.
void FinishedLink(const HubRedDots& dots);
// The dots part of it (everything but the guide start) on the open hub; the hub's own
// FinishedLink runs this and then its guide start. Nothing without an open hub.
void Draw();
void DrawDots(const HubRedDots& dots);
// Whether the sign-in entry shows: hidden when the kept sign-in reply's "diffdays" is above 7
// (no kept reply or no "diffdays" reads as 0), else while unlock code "30" is open.
bool SignButtonShown();
// The phone dot's rule: the application flag (cleared while code "10" is closed), mail or
// activities.
bool GetPhoneRedCurr();

}  // namespace MainMenuRedPoint
}  // namespace paddock
