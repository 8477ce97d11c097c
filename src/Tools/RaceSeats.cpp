/*
 * Builds the seat record by copying chosen fields from the own player record, so fields not listed
 * here keep their defaults and a newly needed one must be added.
 */
#include "Tools/RaceSeats.h"

#include "Framework/Client.h"
#include "Framework/ScreenHelpers.h"

namespace paddock::RaceSeats {

host::PlayerInfo OwnSeatPlayer() {
  host::PlayerInfo p;
  const auto& me = Me();
  if (!me) return p;
  p.PlayerId = me->PlayerId;
  p.RobotId = me->RobotId;
  p.PlayerName = me->PlayerName;
  p.currentCar = me->currentCar;
  p.petId = me->petId;
  p.SvipGrade = me->SvipGrade;
  p.Sviplevel = me->Sviplevel;
  p.PartnerPrivilegesPlayerInfo = me->PartnerPrivilegesPlayerInfo;
  p.PlayerClothes = me->PlayerClothes;
  return p;
}

}  // namespace paddock::RaceSeats
