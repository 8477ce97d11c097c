/*
 * Takes the player from the qualifying lobby through matching and a room to the race. The buttons
 * send empty requests, and the answers and pushes come back through CallBack_Rank and
 * CallBack_QualifyingMatch, which hand the known ones to a Parse method. The usual order is a
 * match answer of 0, then the room push, then the start push; StartGame refuses a start when no
 * room was built. The room data lives in the host's season record, while isRoomView, the countdown
 * and its timer handle live in the model. roomWatch_ covers the waits between these steps.
 */
#include "View/QualifyingMatch/QualifyingMatchBLL.h"

#include <algorithm>
#include <memory>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Logic/PacketReader.h"
#include "View/Loading/LoadingParams.h"
#include "host/Models.h"
#include "host/Scene.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_QualifyingMatch", QualifyingMatchBLL);

namespace {

namespace P = Protocal;
namespace F = FieldName;

void Report(const std::string& text) {
  GameLib::PrintRed("QualifyingMatchBLL." + text, GameLib::Shown::Always);
}

// Entry i of a parallel list, or the default when the list is shorter.
template <class T>
T At(const std::vector<T>& list, size_t i, T def = T()) {
  return i < list.size() ? list[i] : def;
}

// The room's racers as the push lists them, one list per field.
struct RoomLists {
  explicit RoomLists(const PacketReader& r)
      : playerIds(r.Ints("playerIds")),
        playerNames(r.Texts("playerNames")),
        isLocks(r.Ints("isLocks")),
        carIds(r.Ints("carIds")),
        carEndTimes(r.Ints("carEndTimes")),
        sexs(r.Ints("sexs")),
        integrals(r.Ints("integrals")),
        vipLevels(r.Ints("vipLevels")),
        isRobots(r.Ints("isRobots")),
        levels(r.Ints("levels")),
        behaviorIds(r.Ints("behaviorIds")),
        guildLogos(r.Ints("guildLogos")),
        rankLogos(r.Ints("rankLogos")),
        glamours(r.Ints("glamours")),
        zoneids(r.Ints("zoneids")),
        memShips(r.Ints("memShips")),
        petIds(r.Ints("petIds")),
        nobleGrades(r.Ints("nobleGrades")),
        nobleLevels(r.Ints("nobleLevels")),
        qualifyRanks(r.Ints("qualifyRanks")) {
    // Read by the room but not used.
    (void)r.Ints("hyuns");
    (void)r.Ints("appears");
    (void)r.Ints("driverLevels");
  }
  // The most entries any list holds.
  size_t Entries() const {
    // The lists may differ in length, and the longest decides: 4 names with 6 player ids give 6.
    // Names are counted apart because they are strings and the others integers.
    size_t n = playerNames.size();
    for (const auto* l : {&playerIds, &isLocks, &carIds, &carEndTimes, &sexs, &integrals, &vipLevels,
                          &isRobots, &levels, &behaviorIds, &guildLogos, &rankLogos, &glamours, &zoneids,
                          &memShips, &petIds, &nobleGrades, &nobleLevels, &qualifyRanks})
      n = std::max(n, l->size());
    return n;
  }
  // Builds seat i from entry i of each list. A list that is too short gives a default, so a seat
  // can be built from uneven lists: male for the sex, 1 for the level, and 0, false or empty text
  // elsewhere. A lock value of 1 means ready.
  host::RoomMember Member(size_t i) const {
    host::RoomMember seat;
    seat.isReady = At(isLocks, i) == 1;
    host::PlayerInfo& p = seat.Player;
    p.PlayerId = At(playerIds, i);
    p.PlayerName = At(playerNames, i);
    p.currentCar = std::make_shared<host::CarVO>();
    p.currentCar->car_id = At(carIds, i);
    p.currentCar->end_time = At(carEndTimes, i);
    p.Sex = static_cast<int>(At(sexs, i, static_cast<int64_t>(host::SexMale)));
    p.integral = At(integrals, i);
    p.VipLevel = At(vipLevels, i);
    p.SvipGrade = At(nobleGrades, i);
    p.Sviplevel = At(nobleLevels, i);
    p.Level = At(levels, i, static_cast<int64_t>(1));
    p.IsRobot = At(isRobots, i) == 1;
    p.RobotId = At(behaviorIds, i);
    p.GuildID = At(guildLogos, i);
    p.rankLogo = At(rankLogos, i);
    p.Glamour = At(glamours, i);
    p.ServerId = At(zoneids, i);
    p.MembershipLevel = At(memShips, i);
    p.petId = At(petIds, i);
    p.qualifyRank = At(qualifyRanks, i);
    return seat;
  }

  std::vector<int64_t> playerIds;
  std::vector<std::string> playerNames;
  std::vector<int64_t> isLocks, carIds, carEndTimes, sexs, integrals, vipLevels, isRobots, levels,
      behaviorIds, guildLogos, rankLogos, glamours, zoneids, memShips, petIds, nobleGrades, nobleLevels,
      qualifyRanks;
};

}  // namespace

void QualifyingMatchBLL::Init_MsgCallback() {
  rankCallback_ = Network::SubscribeMsgCallback<&QualifyingMatchBLL::CallBack_Rank>(P::MAIN_RANK, this);
  qualifyingCallback_ =
      Network::SubscribeMsgCallback<&QualifyingMatchBLL::CallBack_QualifyingMatch>(P::MAIN_QUALIFYING, this);
}

// Opens in the match view, with the room hidden until Parse_RoomInfo swaps the two, and asks for
// the rank list and the season's base info.
void QualifyingMatchBLL::Init_View() {
  QualifyingMatchModel& m = *model;
  GameLib::SetGameObjectActive(m.viewValue["match"], true);
  GameLib::SetGameObjectActive(m.viewValue["room"], false);
  Request(P::MAIN_RANK, P::RANK_RequestGlobalRankList);
  Request(P::MAIN_QUALIFYING, P::QUALIFYING_RequestBaseInfo);
  SetButtonActive(false);
}

// The subscriptions go first, then the reply and room waits, then the countdown, so that none of
// them outlives the screen.
void QualifyingMatchBLL::OnDestroy() {
  rankCallback_.Reset();
  qualifyingCallback_.Reset();
  replies_.Reset();
  roomWatch_.Stop();
  ResetCount();
}

void QualifyingMatchBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case QualifyingMatchModel::close:
      Click_BackMain();
      break;
    case QualifyingMatchModel::match:
      Click_Match();
      break;
    case QualifyingMatchModel::cancel:
    case QualifyingMatchModel::cancelX:
      Click_Cancel();
      break;
    default:  // rank, locked, change, rule, rewards and record do nothing
      break;
  }
}

void QualifyingMatchBLL::Click_BackMain() {
  if (roomWatch_.LinkLost()) return;
  GameLib::LoadView("View_MainMenu", script_bll, true);
}

void QualifyingMatchBLL::Click_Match() {
  Request(P::MAIN_QUALIFYING, P::QUALIFYING_RequestMatch);
}

void QualifyingMatchBLL::Click_Cancel() {
  if (roomWatch_.LinkLost()) return;
  Request(P::MAIN_QUALIFYING, P::QUALIFYING_RequestCancelMatch);
}

// Sends a packet with no fields and tells replies_ about it. Each kind of request sent here needs
// its response to call Answered, so a new one must also be added to the first switch in
// CallBack_QualifyingMatch or to CallBack_Rank.
void QualifyingMatchBLL::Request(int main, int sub) {
  Network::GSend(host::NetPacket::New(), main, sub);
  replies_.Sent();
}

void QualifyingMatchBLL::CallBack_Rank(const PacketPtr& packet) {
  // MAIN_RANK also carries other answers, such as the rank-change check used by the effect popup;
  // those must not count as a reply to this screen.
  if (!packet || packet->protocolSub != P::RANK_ResponseGlobalRankList) return;
  replies_.Answered();
  Parse_RankData(packet);
}

void QualifyingMatchBLL::CallBack_QualifyingMatch(const PacketPtr& packet) {
  if (!packet) return;
  // This first switch holds the answers to this screen's own requests. The room and start pushes
  // are left out, because no request waits for them and they must not settle a reply that is still
  // outstanding.
  switch (packet->protocolSub) {
    case P::QUALIFYING_ResponseBaseInfo:
    case P::QUALIFYING_ResponseMatch:
    case P::QUALIFYING_ResponseCancelMatch:
      replies_.Answered();
      break;
    default:
      break;
  }
  switch (packet->protocolSub) {
    case P::QUALIFYING_ResponseBaseInfo:
      Parse_QualifyingMatchData(packet);
      break;
    case P::QUALIFYING_ResponseMatch:
      Parse_ResponseMatch(packet);
      break;
    case P::QUALIFYING_ResponseCancelMatch:
      Parse_ResponseCancelMatch(packet);
      break;
    case P::QUALIFYING_SendRoomInfo:
      Parse_RoomInfo(packet);
      break;
    case P::QUALIFYING_SendGameStart:
      Parse_GameStart(packet);
      break;
    default:
      break;
  }
}

void QualifyingMatchBLL::Parse_RankData(const PacketPtr& packet) {
  // The global rank list is asked for but neither shown nor kept.
  PacketReader r(packet);
  (void)r.Texts(F::regions);
  (void)r.Texts(F::icons);
  (void)r.Texts(F::names);
  (void)r.Ints(F::votes);
  (void)r.Ints(F::rankChanges);
}

void QualifyingMatchBLL::Parse_QualifyingMatchData(const PacketPtr& packet) {
  host::MathData* season = model->seasonData;
  if (!season) {
    Report("Parse_QualifyingMatchData() the host has no qualifying record");
    return;
  }
  PacketReader r(packet);
  season->SeasonRank = r.ToInt(F::ranking);
  season->BeginTime = r.ToInt(F::beginTime);
  season->EndTime = r.ToInt(F::endTime);
  season->BeginDayTime = r.ToInt(F::openTime);
  season->EndDayTime = r.ToInt(F::closeTime);
}

void QualifyingMatchBLL::Parse_ResponseMatch(const PacketPtr& packet) {
  // A missing result reads as -1, a refusal. The code is kept in the season record either way, but
  // the cancel button and the wait for a room need a 0.
  const int64_t result = PacketReader(packet).ToInt(F::result, -1);
  if (host::MathData* season = model->seasonData) season->MatchSeasonResultCode = result;
  if (result != 0) return;
  SetButtonActive(true);
  roomWatch_.Await();
}

void QualifyingMatchBLL::Parse_ResponseCancelMatch(const PacketPtr&) {
  if (host::MathData* season = model->seasonData) season->QualifyingRoomData.roomId = -1;
  SetButtonActive(false);
  // A room already formed still starts.
  if (!model->isRoomView) roomWatch_.Stop();
}

void QualifyingMatchBLL::Parse_RoomInfo(const PacketPtr& packet) {
  QualifyingMatchModel& m = *model;
  if (!m.seasonData) {
    Report("Parse_RoomInfo() the host has no qualifying record");
    return;
  }
  PacketReader r(packet);
  host::QualifyingRoomRecord& room = m.seasonData->QualifyingRoomData;
  // These fields are taken from each room push, even once the room is shown, so StartGame looks up
  // the latest map id.
  room.roomId = r.ToInt(F::roomId);
  room.mapId = r.ToInt(F::mapId);
  room.carId = r.ToInt(F::CarId);
  m.mapId = room.mapId;
  m.mapInfo = Host().Get<host::MapConfig>().GetMap(m.mapId);
  // A repeated push stops here; going on would add the player items a second time and start the
  // countdown afresh.
  if (m.isRoomView) return;

  // The count never sizes the room beyond the entries the lists hold, nor beyond six seats.
  const RoomLists lists(r);
  const int64_t wanted = r.ToInt(F::playerNum);
  // With playerNum 8 and a longest list of 4, held is 4 and the room gets 4 seats; a playerNum of
  // 3 stays 3, and -1 becomes 0. A changed count is reported.
  const int64_t held =
      static_cast<int64_t>(std::min<size_t>(lists.Entries(), QualifyingMatchModel::kMaxRacers));
  m.playerCount = std::clamp<int64_t>(wanted, 0, held);
  if (wanted != m.playerCount)
    Report("Parse_RoomInfo() playerNum " + std::to_string(wanted) + " held to " +
           std::to_string(m.playerCount));
  room.InitPlayerArray(static_cast<size_t>(m.playerCount));
  for (size_t i = 0; i < room.playerList.size(); ++i) room.playerList[i] = lists.Member(i);

  m.isRoomView = true;
  roomWatch_.Await();  // the start is pushed next
  // The countdown state is set before the timer is added and before ShowRoomInfo, which prints
  // timerCount at once.
  m.isRun = true;
  m.timerCount = QualifyingMatchModel::kCountdown;
  m.iSecondKey = TimeCounter::Handle(TimeCounter::Add(
      1, Bind([this](const host::ValueList&) { Draw_Seconds(); }), host::Value(host::Record{}), true, -1));
  GameLib::SetGameObjectActive(m.viewValue["match"], false);
  GameLib::SetGameObjectActive(m.viewValue["room"], true);
  ShowRoomInfo();
}

void QualifyingMatchBLL::ShowRoomInfo() {
  QualifyingMatchModel& m = *model;
  const host::QualifyingRoomRecord& room = m.seasonData->QualifyingRoomData;
  // Seats count from 1 in the item names and from 0 in the list, so player_1 shows playerList[0].
  // The second bound keeps the index inside the list should it be shorter than playerCount.
  for (int64_t i = 1; i <= m.playerCount && static_cast<size_t>(i) <= room.playerList.size(); ++i) {
    const host::PlayerInfo& p = room.playerList[static_cast<size_t>(i - 1)].Player;
    host::GameObjectPtr item =
        GameLib::CreateObject(*m.prefabPlayer, "player_" + std::to_string(i), m.gridPlayer);
    if (!item) continue;
    item->SetActive(true);
    GameFunction::GetUILabel(item->Find("Label_Name"))->text = p.PlayerName;
    GameFunction::GetUILabel(item->Find("Label_Level"))->text = "LV:" + std::to_string(p.Level);
    const int64_t carId = p.currentCar ? p.currentCar->car_id : 0;
    // Car 12 looks for Icon/car12, and the texture is set by the loaded object's name. With no
    // such icon the item keeps the picture it has.
    host::GameObjectPtr icon = GameFunction::LoadTextureAb(kOwner, "Icon/car" + std::to_string(carId));
    if (icon) GameFunction::GetUITexture(item->Find("Texture_Car"))->mainTexture = icon->name();
  }
  GameLib::RefreshGrid(m.gridPlayer, 3, 315, 280);
  // A map the host's table lacks leaves the title empty.
  m.labelTitle->text = m.mapInfo ? m.mapInfo->mapName : std::string();
  m.labelTime->text = GameFunction::GetTimeString(m.timerCount);
}

// Counts down to 0 and stays there: 1 becomes 0, and 0 remains 0. Reaching 0 starts nothing; the
// race begins with the server's start push.
void QualifyingMatchBLL::Draw_Seconds() {
  QualifyingMatchModel& m = *model;
  if (!m.isRun) return;
  m.timerCount = std::max<int64_t>(m.timerCount - 1, 0);
  m.labelTime->text = GameFunction::GetTimeString(m.timerCount);
}

// Match and cancel are shown in turn, never together, and the matching anchor follows cancel.
void QualifyingMatchBLL::SetButtonActive(bool matching) {
  QualifyingMatchModel& m = *model;
  GameLib::SetGameObjectActive(m.buttonMatch, !matching);
  GameLib::SetGameObjectActive(m.buttonCancel, matching);
  GameLib::SetGameObjectActive(m.anchorMatching, matching);
}

void QualifyingMatchBLL::Parse_GameStart(const PacketPtr&) {
  // The awaited push has come, so the watch ends before StartGame, which destroys this screen when
  // it goes through.
  roomWatch_.Stop();
  StartGame();
}

// Fills the host's race data from the room, puts up the loading card, destroys this screen and
// loads the map. The checks come first, so a start without a room or with an unknown map leaves
// the race data and the screen untouched.
void QualifyingMatchBLL::StartGame() {
  QualifyingMatchModel& m = *model;
  if (!m.seasonData || !m.isRoomView) {
    Report("StartGame() a start without a room: no race");
    return;
  }
  const host::QualifyingRoomRecord& room = m.seasonData->QualifyingRoomData;
  std::optional<host::MapRecord> map = Host().Get<host::MapConfig>().GetMap(room.mapId);
  if (!map) {
    Report("StartGame() the map " + std::to_string(room.mapId) + " is not in the map table: no race");
    return;
  }
  host::RoomData& race = Host().Get<host::GlobalData>().RoomDataTmp;
  host::RoomHallVo& header = race.roomHallVo;
  header.playerNum = 1;
  header.roomMode = static_cast<int64_t>(GameData::enumRoomMode::Single);
  header.gameMode = static_cast<int64_t>(GameData::enumGameMode::Speed);
  header.raceMode = host::RaceMode::QualifyingRace;
  header.mapId = room.mapId;
  header.mapLap = map->mapLap;
  race.members = room.playerList;
  m.seasonData->ClearSeason();

  auto card = std::make_shared<LoadingParams>();
  card->map_name = map->mapName;
  GameLib::LoadingShow(card);
  const int64_t mapId = room.mapId;
  // Nothing below reads the model: the map id and the map are locals, and neither callback
  // captures the screen, so both can run after it is gone.
  DestroySelf();
  // The race starts once the map scene is in, after this screen was released.
  GameFunction::LoadScene([] { GameFunction::LoadCommonRaceScene("QualifyingMatchBLL.StartGame()"); },
                          [](const host::Value& error) {
                            // The loading screen would stay for good: back to the hub.
                            Report("StartGame() the map did not load: " + error.toDebugString());
                            GameFunction::BackToMainMenu();
                          },
                          mapId, map);
}

// Sets the countdown back to its start value and drops the timer handle; with isRun false, a late
// tick would leave the label alone.
void QualifyingMatchBLL::ResetCount() {
  QualifyingMatchModel& m = *model;
  m.isRun = false;
  m.timerCount = QualifyingMatchModel::kCountdown;
  m.iSecondKey.Reset();
}

}  // namespace paddock
