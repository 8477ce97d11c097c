// Stand-ins for the host parts of the common popups: ghost files and map-rank record, shop
// catalogue, zone configuration and race-score record. Each records what it was asked and is
// scriptable per test; the defaults serve paddock-sim.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Popups.h"
#include "sim/SimHost.h"

namespace sim {

class SimMapRankData : public host::MapRankData {
 public:
  explicit SimMapRankData(Host&) {}
  std::string MapRankRecordBuffer() const override { return buffer; }
  void SaveShadow(host::ShadowRankingType type, const std::string& data) override {
    saved.push_back({type, data});
  }
  void RequestShadowList(host::ShadowRankingType type, int64_t mapId) override {
    listRequests.push_back({type, mapId});
  }

  struct Saved {
    host::ShadowRankingType type;
    std::string buffer;
  };
  struct ListRequest {
    host::ShadowRankingType type;
    int64_t mapId;
  };
  std::string buffer = "ghost:v1:0000";  // the recorded ghost of the latest race
  std::vector<Saved> saved;
  std::vector<ListRequest> listRequests;
};

// Answers each upload after `answerDelay` seconds of real time with `answerStatus`, or never
// when `neverAnswer` is set.
class SimShadowFileManager : public host::ShadowFileManager {
 public:
  explicit SimShadowFileManager(Host& host) : host_(host) {}
  void ScriptRequestUpload(const std::string& uploadId, host::ShadowRankingType type,
                           const std::string& buffer, std::function<void(host::HttpStatus)> answer) override;

  struct Upload {
    std::string uploadId;
    host::ShadowRankingType type;
    std::string buffer;
  };
  std::vector<Upload> uploads;
  host::HttpStatus answerStatus = host::HttpStatus::Success;
  double answerDelay = 0.5;
  bool neverAnswer = false;

 private:
  Host& host_;
};

// The catalogue sells the map-challenge ticket (template 1) in three offers by default.
class SimShopDataManager : public host::ShopDataManager {
 public:
  explicit SimShopDataManager(Host&);
  const host::ShopRecord* GetItemInfoByTemplateId(int64_t templateId) const override;

  std::map<int64_t, host::ShopRecord> records;
  mutable std::vector<int64_t> asked;
};

class SimZoneConfig : public host::ZoneConfig {
 public:
  explicit SimZoneConfig(Host&);
  std::string NoticeText() const override { return text; }
  std::string text;
};

class SimRaceScoreRecord : public host::RaceScoreRecord {
 public:
  explicit SimRaceScoreRecord(Host&) : record(std::make_shared<host::RaceScoreData>()) {}
  std::shared_ptr<host::RaceScoreData> raceScoreData() override { return record; }
  std::shared_ptr<host::RaceScoreData> record;
};

}  // namespace sim
