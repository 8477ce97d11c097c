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

// The ghost store. A ghost-list request is answered (OverShadowsData) `listFrames` frames
// later, or never with `listNever`; a ghost fetch answers with the ShadowStartRace action and
// the ghost's record `fetchFrames` frames later, or never with `fetchNever` (a ghost not in
// the store is never answered either). `ghosts` holds the ghosts in the store.
class SimMapRankData : public host::MapRankData {
 public:
  explicit SimMapRankData(Host& host) : host_(host) {}
  ~SimMapRankData() override;
  std::string MapRankRecordBuffer() const override { return buffer; }
  void ClearMapRankRecordBuffer() override {
    buffer.clear();
    ++bufferClears;
  }
  void SaveShadow(host::ShadowRankingType type, const std::string& data) override {
    saved.push_back({type, data});
  }
  void RequestShadowList(host::ShadowRankingType type, int64_t mapId) override;
  bool GetShadow(host::ShadowRankingType type, int64_t mapId, int64_t playerId) override;
  void StartRecordRace(int64_t playerId, int64_t mapId) override;

  struct Saved {
    host::ShadowRankingType type;
    std::string buffer;
  };
  struct ListRequest {
    host::ShadowRankingType type;
    int64_t mapId;
  };
  // A ghost of the store: what its ShadowStartRace hands over.
  struct Ghost {
    int64_t PlayerId = 0;
    std::string PlayerName;
    int64_t PetId = 0;
    std::string appearMyString;
    int64_t appearIndex = 1;
    int64_t sex = 1;
    int64_t CarId = 300;
    int64_t carColor = 0;
    std::string RecordFilebyte = "ghost-run";
  };
  std::string buffer = "ghost:v1:0000";  // the recorded ghost of the latest race
  int bufferClears = 0;
  std::vector<Saved> saved;
  std::vector<ListRequest> listRequests;
  std::vector<std::pair<int64_t, int64_t>> fetches;     // (player, map)
  std::map<std::pair<int64_t, int64_t>, Ghost> ghosts;  // by (map, player)
  int listFrames = 2;
  bool listNever = false;
  int fetchFrames = 3;
  bool fetchNever = false;

 private:
  Host& host_;
  std::vector<uint64_t> timers_;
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

// The one sim catalogue: the shop records by item template, and the goods the shop logic
// lists (sim/SimShop.h), in the discount answer's order. Before any answer it sells the
// map-challenge ticket (template 1, a prop) in three offers and lists nothing.
class SimShopDataManager : public host::ShopDataManager {
 public:
  explicit SimShopDataManager(Host&);
  const host::ShopRecord* GetItemInfoByTemplateId(int64_t templateId) const override;

  struct Record : host::ShopRecord {
    int64_t mainItemType = 0;  // the tab of goods without a template
  };
  std::map<int64_t, Record> records;
  std::vector<int64_t> onSale;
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

// The label tools, the lap-time text and the activeness-box table. Every drawn content is
// recorded with its flags.
class SimPopupTools : public host::PopupTools {
 public:
  explicit SimPopupTools(Host&);
  std::vector<host::LabelContent> GetLablecontent(const std::string& text) override;
  void CreateBasicItemLabel(const host::LabelContent& content, host::UILabel& label, bool wrap,
                            bool fitHeight) override;
  std::string GetScoreStringFromMSec(int64_t msec) override;
  std::vector<host::ActivityBoxRow> GetActivityBoxTable() override { return activityBoxes; }

  struct Drawn {
    std::string text;
    const host::UILabel* label;
    bool wrap;
    bool fitHeight;
  };
  std::vector<Drawn> drawn;
  std::vector<host::ActivityBoxRow> activityBoxes;
};

// Ends every effect shown under the view manager's screens on the engine clock: each frame it
// gives the clock to the effects that lack one, which then end after their length. paddock-sim
// turns it on; a test may too, or end an effect itself with PlayedToEnd.
void PlayEffectsOnClock(Host& host);

}  // namespace sim
