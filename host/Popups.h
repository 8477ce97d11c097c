// Host parts the common popups use: the effect-end, fill and tab-group components of
// the UI kit, the ghost-file manager and map-rank record, the shop catalogue, the zone
// configuration, the race-score record, and the members of the application tools that lay out
// announcement texts and format lap times. The stand-ins live in sim/SimPopups*.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/GameObject.h"
#include "host/Race.h"
#include "host/Time.h"
#include "host/Ui.h"

namespace host {

// ---------------------------------------------------------------------------------------------
// UI components

// The end of an effect: an effect given an action runs it once when it has played to its end.
// Timing needs the engine's clock (game time), as for the engine's animations: with `clock`
// set the effect ends `length` seconds after it got its action; without one it plays until
// the host reports its end (PlayedToEnd).
struct EffectParent : Component {
  TimeService* clock = nullptr;
  double length = 1.5;  // seconds

  void SetAction(std::function<void()> fn, std::string label) {
    action = std::move(fn);
    actionLabel = std::move(label);
    ++setCount;
    ++actionsGiven;
    Start();
  }
  // Schedules the end on the clock, once, when there is an action to run.
  void Start() {
    if (!clock || !action || scheduled_) return;
    scheduled_ = true;
    std::weak_ptr<int> alive = alive_;
    clock->Schedule(length, false, [this, alive] {
      if (alive.expired() || (gameObject && gameObject->destroyed())) return;
      PlayedToEnd();
    });
  }
  // The effect has played to its end: runs the action at most once.
  bool PlayedToEnd() {
    if (!action) return false;
    auto fn = std::exchange(action, nullptr);
    fn();
    return true;
  }
  bool hasAction() const { return static_cast<bool>(action); }
  bool scheduled() const { return scheduled_; }

  std::function<void()> action;
  std::string actionLabel;
  int setCount = 0;
  // Actions given to any effect so far: a clock handed to effects need only look for them
  // when it moved.
  static inline uint64_t actionsGiven = 0;

 private:
  bool scheduled_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Clip events (AnimationFunction) are the engine's: host/Engine.h.

// The fill amount of an arc or a bar (0 empty, 1 full).
struct AnimationAssist : Component {
  double fillAmount = 1;
};

// A tab group: exactly one of its tabs is marked.
struct CheckedBox : Component {
  // Marks tab `number` (numbered as the view numbers its tabs) and unmarks the others.
  void ClickShowOne(int number) {
    marked = number;
    calls.push_back(number);
  }
  int marked = 0;  // 0: none marked yet
  std::vector<int> calls;

  // The same group keyed by object names: the marks (`listObject`) and the plain looks under
  // them (`listBackObject`). ClickShowOne shows the mark of that name and hides the other
  // marks; ClickHideOne hides the plain look of that name and shows the other plain looks.
  ObjectList listObject;
  ObjectList listBackObject;
  std::string markedName;  // the last name shown
  void ClickShowOne(const std::string& name) {
    markedName = name;
    ShowOnly(listObject, name, true);
  }
  void ClickHideOne(const std::string& name) { ShowOnly(listBackObject, name, false); }
  // Takes the object out of the group.
  void RemoveChecked(const GameObject* obj) {
    for (ObjectList* list : {&listObject, &listBackObject})
      std::erase_if(*list, [obj](const GameObjectPtr& o) { return o.get() == obj; });
  }
  // Hides every mark.
  void ClickAllHide() {
    markedName.clear();
    for (const auto& o : listObject)
      if (o) o->SetActive(false);
  }

 private:
  static void ShowOnly(const ObjectList& list, const std::string& name, bool on) {
    for (const auto& o : list)
      if (o) o->SetActive(o->name() == name ? on : !on);
  }
};

// ---------------------------------------------------------------------------------------------
// Ghost recordings of map-challenge races

enum class HttpStatus { Success, Failed, Timeout };
enum class ShadowRankingType { Total };

// The recorded ghost of the latest challenge race and the ghosts kept on the device.
class MapRankData {
 public:
  virtual ~MapRankData() = default;
  virtual std::string MapRankRecordBuffer() const = 0;
  // Empties the ghost buffer (a ranked run records into it from its start).
  virtual void ClearMapRankRecordBuffer() = 0;
  // Keeps an uploaded ghost locally.
  virtual void SaveShadow(ShadowRankingType type, const std::string& buffer) = 0;
  // Asks for the ghost list of a map; when it is in the host calls OverShadowsData.
  virtual void RequestShadowList(ShadowRankingType type, int64_t mapId) = 0;
  // Whether that player's ghost of that map is in the store.
  virtual bool GetShadow(ShadowRankingType type, int64_t mapId, int64_t playerId) = 0;
  // Fetches that ghost and starts its replay (the host answers with its ShadowStartRace action).
  virtual void StartRecordRace(int64_t playerId, int64_t mapId) = 0;

  // What the map challenge's replies fill in.
  int64_t mapId = 0;
  int64_t playerBestScore = 0;
  int64_t playerRank = 0;
  int64_t playerRankScore = 0;
  int64_t playerRankChange = 0;
  int64_t RankMapId = 0;
  int64_t RankMapScore = 0;
  int64_t RankMapRank = 0;
};

// Uploads a ghost over HTTP once the game server granted an upload id, and answers with the
// transfer's status (later, on the script thread).
class ShadowFileManager {
 public:
  virtual ~ShadowFileManager() = default;
  virtual void ScriptRequestUpload(const std::string& uploadId, ShadowRankingType type,
                                   const std::string& buffer, std::function<void(HttpStatus)> answer) = 0;
};

// ---------------------------------------------------------------------------------------------
// Shop catalogue

// One price option of a goods: its shop entry, quantity and price, the item template it
// sells, the currency's item template (-1 gold, -2 diamond, -12 ticket) and the validity in
// hours (0 for good).
struct ShopItem {
  int64_t m_shopItemId = 0;
  int64_t m_count = 0;
  int64_t m_currencyNeeded = 0;
  int64_t m_templateId = 0;
  int64_t m_currencyType = -2;
  int64_t m_validDate = 0;
};

struct ShopRecord {
  int64_t m_templateId = 0;
  std::vector<ShopItem> ShopItemList;  // the item's offers, zero-based
};

class ShopDataManager {
 public:
  virtual ~ShopDataManager() = default;
  // The shop record of an item template, or null when the shop does not sell it.
  virtual const ShopRecord* GetItemInfoByTemplateId(int64_t templateId) const = 0;
};

// ---------------------------------------------------------------------------------------------
// Zone configuration and race score (records of the host's global data)

class ZoneConfig {
 public:
  virtual ~ZoneConfig() = default;
  virtual std::string NoticeText() const = 0;  // the game announcement
  // Refreshes the zone configuration, then calls `done` once (the login waits for it).
  virtual void RequestServerList(std::function<void()> done) {
    ++serverListRequests;
    if (done) done();
  }
  int serverListRequests = 0;
};

// The map-challenge result of the latest race: lap times in milliseconds (smaller is better),
// rankings from 1, a map id of 0 when the player has no entry in the current period.
struct RaceScoreData {
  int64_t RaceMode = 0;
  int64_t old_map_id = 0;
  int64_t new_map_id = 0;
  int64_t old_ranking = 0;
  int64_t new_ranking = 0;
  int64_t old_score = 0;
  int64_t new_score = 0;
  int64_t my_best_score = 0;
  int64_t server_best_Score = 0;
  bool is_end = false;
  std::string BeatPlayer;
  int64_t BeatScore = 0;
  friend bool operator==(const RaceScoreData&, const RaceScoreData&) = default;
};

// Where the host keeps its race-score record (one per run, filled by the challenge result).
class RaceScoreRecord {
 public:
  virtual ~RaceScoreRecord() = default;
  virtual std::shared_ptr<RaceScoreData> raceScoreData() = 0;
  // The room header of the latest map-challenge race (its roomData).
  RoomHallVo roomData;
};

// ---------------------------------------------------------------------------------------------
// Members of the host's application tools (AppTools) that the popups use

// One piece of a marked-up text as the label tools cut it.
struct LabelContent {
  std::string text;  // may hold line breaks and the inline colour codes
};

// A row of the host's activeness-box table.
struct ActivityBoxRow {
  int64_t id = 0;
  int64_t activity_needed = 0;
  int64_t activity_type = 0;
  int64_t rewardbox_id = 0;
  std::string activity_icon;
};

class PopupTools {
 public:
  virtual ~PopupTools() = default;
  // The label contents of a marked-up text, in order: paragraphs separated by empty lines.
  virtual std::vector<LabelContent> GetLablecontent(const std::string& text) = 0;
  // Draws one content into a label. wrap: lines wrap at the label's width; fitHeight: the
  // label's height becomes the height of its printed lines.
  virtual void CreateBasicItemLabel(const LabelContent& content, UILabel& label, bool wrap,
                                    bool fitHeight) = 0;
  // The text of a lap time given in milliseconds ("01:23.456"; a negative time gets a "-").
  virtual std::string GetScoreStringFromMSec(int64_t msec) = 0;
  // The activeness-box table, zero-based, in its order.
  virtual std::vector<ActivityBoxRow> GetActivityBoxTable() = 0;
};

}  // namespace host
