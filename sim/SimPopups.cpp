#include "sim/SimPopups.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::MapRankData, SimMapRankData);
PADDOCK_SIM_COMPONENT(host::ShadowFileManager, SimShadowFileManager);
PADDOCK_SIM_COMPONENT(host::ShopDataManager, SimShopDataManager);
PADDOCK_SIM_COMPONENT(host::ZoneConfig, SimZoneConfig);
PADDOCK_SIM_COMPONENT(host::RaceScoreRecord, SimRaceScoreRecord);

void SimShadowFileManager::ScriptRequestUpload(const std::string& uploadId, host::ShadowRankingType type,
                                               const std::string& buffer,
                                               std::function<void(host::HttpStatus)> answer) {
  uploads.push_back({uploadId, type, buffer});
  if (neverAnswer || !answer) return;
  host::HttpStatus status = answerStatus;
  host_.Schedule(answerDelay, true, [answer = std::move(answer), status] { answer(status); });
}

SimShopDataManager::SimShopDataManager(Host&) {
  host::ShopRecord ticket;
  ticket.m_templateId = 1;
  ticket.ShopItemList = {{101, 1, 20}, {102, 5, 90}, {103, 10, 160}};
  records[1] = ticket;
}

const host::ShopRecord* SimShopDataManager::GetItemInfoByTemplateId(int64_t templateId) const {
  asked.push_back(templateId);
  auto it = records.find(templateId);
  return it == records.end() ? nullptr : &it->second;
}

SimZoneConfig::SimZoneConfig(Host&) {
  text =
      "[ffd200]公告[-]\n"
      "欢迎来到赛车世界\n"
      "1. 每周五晚开放地图挑战赛。\n"
      "2. 赛季奖励将在赛季结束后通过邮件发放。\n"
      "3. 请勿相信任何索要密码的信息。";
}

}  // namespace sim
