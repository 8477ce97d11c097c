/*
 * Builds two address notices from LinkScript and pushes them after the caller's delay. No request
 * handler is installed here, so each goes out only when called for. The script is read during the
 * call, not when the delay ends, so addresses must be set beforehand.
 */
#include "sim/Server/ServerLink.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"

namespace sim::server {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

void HandOverToGameServer(GameServer& server, double delay) {
  auto& st = server.State<LinkScript>();
  auto p = host::NetPacket::New();
  p->SetField(F::SI_ADDR, st.gameAddr);
  p->SetFieldInt(F::SI_PORT, st.gamePort);
  server.Push(P::MAIN_IPD, P::IPD_GetGameServerInfoOK, p, delay);
}

void AnnounceRaceRoom(GameServer& server, double delay) {
  auto& st = server.State<LinkScript>();
  auto p = host::NetPacket::New();
  p->SetField(F::SI_ADDR, st.roomAddr);
  p->SetFieldInt(F::SI_PORT, st.roomPort);
  p->SetFieldInt(F::SI_PORT_UDP, st.roomUdpPort);
  p->SetFieldInt(F::session, st.roomSession);
  server.Push(P::MAIN_IPD, P::IPD_RoomAddressNotice, p, delay);
}

}  // namespace sim::server
