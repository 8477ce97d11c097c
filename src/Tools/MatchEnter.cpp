/*
 * Carries an online race from matchmaking to its room. BuildRoom only reads the notice into a
 * Room, and Apply then writes that Room into the host's record and the shared game values, so
 * nothing shared changes until Apply runs. The other functions open the matchmaking screens and
 * cancel a search, using the mode values and the mini-search flag kept in GameValue.
 */
#include "Tools/MatchEnter.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"
#include "Other/PublicTeamData.h"
#include "View/PVPMatch/PVPMatchParams.h"
#include "View/PVPSearching/PVPSearchingBLL.h"
#include "View/PVPSearching/PVPSearchingParams.h"
#include "View/Searching/SearchingBLL.h"
#include "host/Engine.h"
#include "host/RaceRoom.h"

namespace paddock::MatchEnter {

namespace F = FieldName;

Room BuildRoom(const PacketReader& notice) {
  Room room;
  host::RoomHallVo& h = room.header;
  h.roomId = notice.ToInt(F::roomId);
  h.quickMatchStatus = true;
  h.raceMode = host::RaceMode::PVP;
  h.gameMode = static_cast<int64_t>(host::GameModeIntToEnum(notice.ToInt(F::gameMode)));
  // A notice without a room mode counts as a single room, so its seats keep the key order and
  // teamIndex stays empty.
  h.roomMode = static_cast<int64_t>(
      notice.Has(F::roomMode) ? host::RoomModeIntToEnum(notice.ToInt(F::roomMode)) : host::RoomMode::Single);
  h.playerNum = notice.ToInt(F::playerNum);
  h.mapId = notice.ToInt(F::mapId);
  room.team = h.roomMode != static_cast<int64_t>(host::RoomMode::Single);

  std::vector<host::RoomMember> team0, team1;
  std::vector<GameValue::TeamSeat> index0, index1;
  PacketReader list = notice.Packet(F::seatList);
  // Missing keys are skipped. In a team room with _1 in team 1, _2 in team 0 and _3 in team 2, the
  // seats become _2, _1, while names takes in all three.
  for (int k = 1; k <= 6; ++k) {
    PacketReader s = list.Packet("_" + std::to_string(k));
    if (!s.valid()) continue;
    host::RoomMember seat;
    seat.serverSeatIndex = s.ToInt(F::seatIndex);
    // The server counts seats from one and the client from zero, so server seat 3 is client seat
    // 2.
    seat.clienSeatIndex = seat.serverSeatIndex - 1;
    // The flag may come as a boolean or as a number, so either form is accepted, here and for
    // roomReady.
    seat.isLock = s.Flag(F::isLock) || s.ToInt(F::isLock) != 0;
    if (seat.isLock) {
      seat.isEmpty = true;
    } else {
      seat.isReady = s.Flag(F::roomReady) || s.ToInt(F::roomReady) != 0;
      host::BuildPlayerData(seat.Player, *s.packet());
    }
    seat.avatar = s.AsText(F::avatar);
    seat.appearString = s.AsText(F::appearString);
    seat.appearIndex = s.ToInt(F::appearIndex, 1);
    seat.iSex = s.ToInt("playerSex", host::SexMale);
    const int64_t playerId = s.ToInt(F::playerId);
    const int64_t team = s.ToInt(F::team);
    seat.team = team;
    // Filled before the team is looked at, so locked seats and seats of other teams are named too.
    // Seats that share a player id share one entry, and the last one read wins.
    room.names[playerId] = {playerId, s.AsText("playerName"), team};
    if (!room.team) {
      room.seats.push_back(std::move(seat));
    } else if (team == 0) {
      index0.push_back({playerId, team});
      team0.push_back(std::move(seat));
    } else if (team == 1) {
      index1.push_back({playerId, team});
      team1.push_back(std::move(seat));
    }
  }
  // Seats and team entries are joined in the same order, which keeps teamIndex[i] describing
  // seats[i].
  if (room.team) {
    room.seats = std::move(team0);
    room.seats.insert(room.seats.end(), team1.begin(), team1.end());
    room.teamIndex = std::move(index0);
    room.teamIndex.insert(room.teamIndex.end(), index1.begin(), index1.end());
  }
  return room;
}

// Every game mode other than QuickSpeed gets the item-race label.
std::string ModeText(bool team, int64_t gameMode) {
  const bool speed = gameMode == static_cast<int64_t>(GameValue::GameTypeEnum::QuickSpeed);
  if (team) return speed ? "组队竞速模式" : "组队道具模式";
  return speed ? "个人竞速模式" : "个人道具模式";
}

void Apply(const Room& room) {
  auto& global = Host().Get<host::GlobalData>();
  host::RoomHallVo header;
  host::RoomDataCopy(room.header, header);
  global.RoomDataTmp.roomHallVo = header;
  global.RoomDataTmp.members = room.seats;
  GameValue& gv = GameValue::Get();
  gv.TablePlayerName = room.names;
  gv.TableTeamIndex = room.teamIndex;
  // The cast needs GameTypeEnum to number the modes as the room header does; ModeText relies on
  // the same match.
  gv.GameModeCurr = static_cast<GameValue::GameTypeEnum>(room.header.gameMode);
  gv.enumModeText = ModeText(room.team, room.header.gameMode);
}

void OpenMatchmaking(host::ScriptFramework_BLL* caller) {
  // Read before the bar is hidden, so the choice of screen can't depend on what SetSelfActived
  // does to the flag. The count it returns is handed on to the full searching screen.
  const bool searching = GameValue::Get().isMiniSearching;
  const int64_t count = SearchingBLL::SetSelfActived(false);
  if (searching) {
    auto params = std::make_shared<PVPSearchingParams>();
    params->mini = false;
    params->count = count;
    GameLib::LoadView("View_PVPSearching", caller, true, params);
  } else {
    GameLib::LoadView("View_PVPMatch", caller, true, std::make_shared<PVPMatchParams>());
  }
}

void SendCancel() {
  GameValue& gv = GameValue::Get();
  auto packet = host::NetPacket::New();
  packet->SetFieldInt(F::playerId, OwnPlayerId());
  packet->SetFieldInt(F::roomMode, static_cast<int64_t>(gv.RoomModeCurr));
  packet->SetFieldInt(F::gameMode, static_cast<int64_t>(gv.GameModeCurr));
  Network::GSend(packet, Protocal::MAIN_ROOM, Protocal::ROOM_NewCancelMatch);
  // The open searching screen stays until the answer; it watches for it.
  if (auto* searching = GameLib::FindScreen<PVPSearchingBLL>(PVPSearchingBLL::kViewName))
    searching->CancelSent();
}

void CancelByRule() {
  // Only the member flag blocks the cancel, so a captain and a player without a team both reach
  // SendCancel.
  TeamMembership team = PublicTeamData::IsHaveTeam(OwnPlayerId());
  if (team.member) {
    GameLib::ShowSMessageBox("只有队长能取消匹配");
    return;
  }
  SendCancel();
}

}  // namespace paddock::MatchEnter
