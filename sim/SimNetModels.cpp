/*
 * Reads equip replies into the own player's record and builds the outgoing account and
 * story-career packets. The senders fill a packet with named fields and pass it to
 * NetManager::GSend with a main and a sub id. The story-career requests are recorded before the
 * link is checked, so they can be read back even when nothing was sent, while the role login
 * connects the link itself.
 */
#include "sim/SimNetModels.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "host/Items.h"
#include "host/Race.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::BackPackModel, BackPackModel);
PADDOCK_SIM_COMPONENT(host::ShoppingMallReceiveData, ShoppingMallReceiveData);
PADDOCK_SIM_COMPONENT(host::ThroughDefinesRecord, ThroughDefinesRecord);
PADDOCK_SIM_COMPONENT(host::ThroughSend, ThroughSend);
PADDOCK_SIM_COMPONENT(host::ThroughAction, ThroughAction);
PADDOCK_SIM_COMPONENT(host::AccountSend, AccountSend);

void BackPackModel::ResponseEquip(const host::NetPacket& p) {
  calls.push_back({"equip", p.protocolSub});
  ReadItems(p);
  auto& global = host_.Get<host::GlobalData>();
  // Without a player record the bag has still been read; only the outfit and glamour are dropped.
  if (!global.playerInfo) return;
  const host::Value& clothes = p.GetField("clothes");
  // A reply whose "clothes" is not text leaves the worn outfit as it was.
  if (clothes.isString())
    global.playerInfo->PlayerClothes = host::GlobalDefines::OutfitArray(clothes.asString());
  // The test is whether a number is present, so a glamour of 0 is stored too.
  if (auto glamour = p.GetField("Glamour").toInt()) global.playerInfo->Glamour = *glamour;
}

void AccountSend::RoleActorLogin(int64_t accountId, int64_t playerId) {
  auto& net = host_.Get<host::NetManager>();
  auto& link = net.GateWay();
  if (!link.IsConnected()) link.Connect();  // sent as soon as the new connection is up
  auto p = host::NetPacket::New();
  p->SetFieldInt(paddock::FieldName::accountId, accountId);
  p->SetFieldInt(paddock::FieldName::playerId, playerId);
  net.GSend(p, paddock::Protocal::MAIN_ACCOUNT, paddock::Protocal::ACCOUNT_RoleActorLogin);
}

void AccountSend::CreateRoleActor(const std::string& nickname, int sex, int outfit) {
  auto p = host::NetPacket::New();
  p->SetField("nickname", nickname);
  p->SetFieldInt(paddock::FieldName::sex, sex);
  p->SetFieldInt("clothIndex", outfit);
  host_.Get<host::NetManager>().GSend(p, paddock::Protocal::MAIN_ACCOUNT,
                                      paddock::Protocal::ACCOUNT_CreateRoleActor);
}

void ThroughSend::ThroughRequestAISend(int64_t chapter, int64_t level) {
  // Recorded ahead of the link check, so an offline request still counts.
  opponentRequests.push_back({chapter, level});
  auto& net = host_->Get<host::NetManager>();
  if (!net.GateWay().IsConnected()) return;
  auto p = host::NetPacket::New();
  p->SetFieldInt(paddock::FieldName::SectionID, chapter);
  p->SetFieldInt(paddock::FieldName::LevelID, level);
  net.GSend(p, paddock::Protocal::MAIN_PVE, kOpponentsRequestSub);
}

void ThroughSend::ThroughRequestScoreSend(int64_t kind, int64_t chapter, int64_t level, int64_t stars,
                                          int64_t extra) {
  // One row per report, in parameter order: kind, chapter, level, stars, extra.
  scoreReports.push_back({kind, chapter, level, stars, extra});
  auto& net = host_->Get<host::NetManager>();
  if (!net.GateWay().IsConnected()) return;
  auto p = host::NetPacket::New();
  p->SetFieldInt("kind", kind);
  p->SetFieldInt(paddock::FieldName::SectionID, chapter);
  p->SetFieldInt(paddock::FieldName::LevelID, level);
  p->SetFieldInt(paddock::FieldName::PVEStar, stars);
  p->SetFieldInt("extra", extra);
  net.GSend(p, paddock::Protocal::MAIN_PVE, kScoreRequestSub);
}

void ThroughSend::ThroughMainSend(int kind) {
  sends.push_back(kind);
  auto& net = host_->Get<host::NetManager>();
  // The section list request carries no fields; `kind` is only recorded, not sent.
  if (net.GateWay().IsConnected()) net.GSend(host::NetPacket::New(), paddock::Protocal::MAIN_PVE, 1);
}

}  // namespace sim
