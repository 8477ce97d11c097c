/*
 * Answers the popups' host requests from scripted data. A request is first recorded; ghost and
 * upload answers then come from a host timer whose delay and outcome the test sets, while shop,
 * notice and label calls answer at once. Ghost answers reach the client through GameFunction or
 * through the race logic's Send. The label tools split a text into blocks and estimate the height
 * each needs, and EffectClock hands the engine clock to shown effects.
 */
#include "sim/SimPopups.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "sim/SimRace.h"
#include "sim/SimViewManager.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::MapRankData, SimMapRankData);
PADDOCK_SIM_COMPONENT(host::ShadowFileManager, SimShadowFileManager);
PADDOCK_SIM_COMPONENT(host::ShopDataManager, SimShopDataManager);
PADDOCK_SIM_COMPONENT(host::ZoneConfig, SimZoneConfig);
PADDOCK_SIM_COMPONENT(host::RaceScoreRecord, SimRaceScoreRecord);
PADDOCK_SIM_COMPONENT(host::PopupTools, SimPopupTools);

SimMapRankData::~SimMapRankData() {
  // The fetch callback captures `this`, so no timer may outlive the object. Ids stay in the list
  // after firing, so those of finished timers are passed to Cancel as well.
  for (uint64_t t : timers_) host_.Cancel(t);
}

void SimMapRankData::RequestShadowList(host::ShadowRankingType type, int64_t mapId) {
  listRequests.push_back({type, mapId});
  if (listNever) return;
  // The delay is counted in frames at 30 per second, so the default of 2 frames is about 0.067
  // seconds.
  timers_.push_back(host_.Schedule(listFrames / 30.0, true, [] {
    // The client may have gone between the request and the timer.
    if (!paddock::Client::CurrentOrNull()) return;
    paddock::HostEdge("GameFunction.OverShadowsData", [] { paddock::GameFunction::OverShadowsData(); });
  }));
}

bool SimMapRankData::GetShadow(host::ShadowRankingType, int64_t mapId, int64_t playerId) {
  // The key is (map, player), the reverse of the pairs kept in `fetches`.
  return ghosts.count({mapId, playerId}) != 0;
}

void SimMapRankData::StartRecordRace(int64_t playerId, int64_t mapId) {
  fetches.push_back({playerId, mapId});
  auto it = ghosts.find({mapId, playerId});
  if (fetchNever || it == ghosts.end()) return;
  // Copied now, so the answer carries the ghost as it was when asked for, even if the store's
  // entry changes or is erased before the timer fires.
  const Ghost g = it->second;
  timers_.push_back(host_.Schedule(fetchFrames / 30.0, true, [this, g, playerId, mapId] {
    host::Record record{{"PlayerId", g.PlayerId},
                        {"RecordFilebyte", g.RecordFilebyte},
                        {"PlayerName", g.PlayerName},
                        {"PetId", g.PetId},
                        {"appearMyString", g.appearMyString},
                        {"appearIndex", g.appearIndex},
                        {"sex", g.sex},
                        {"CarId", g.CarId},
                        {"carColor", g.carColor}};
    // Send belongs to RaceLogic; with no race manager, or one of another type, the fetch goes
    // unanswered.
    auto* race = dynamic_cast<RaceLogic*>(host_.Find<host::RaceManager>());
    if (!race) return;
    race->Send(
        host::HostActionType::ShadowStartRace,
        host::Record{
            {"shadow_item", host::Value(std::move(record))}, {"player_id", playerId}, {"map_id", mapId}});
  }));
}

void SimShadowFileManager::ScriptRequestUpload(const std::string& uploadId, host::ShadowRankingType type,
                                               const std::string& buffer,
                                               std::function<void(host::HttpStatus)> answer) {
  uploads.push_back({uploadId, type, buffer});
  if (neverAnswer || !answer) return;
  // Taken at the time of the request: changing answerStatus afterwards affects later uploads only.
  host::HttpStatus status = answerStatus;
  host_.Schedule(answerDelay, true, [answer = std::move(answer), status] { answer(status); });
}

SimShopDataManager::SimShopDataManager(Host&) {
  Record ticket;
  ticket.m_templateId = 1;
  ticket.mainItemType = 4;
  ticket.ShopItemList = {{101, 1, 20, 1, -2, 0}, {102, 5, 90, 1, -2, 0}, {103, 10, 160, 1, -2, 0}};
  // Lookups go by the map key, so it has to match m_templateId.
  records[1] = ticket;
}

const host::ShopRecord* SimShopDataManager::GetItemInfoByTemplateId(int64_t templateId) const {
  // Misses are recorded too; `asked` is mutable because this method is const.
  asked.push_back(templateId);
  auto it = records.find(templateId);
  // The pointer refers into the map and stays valid until that record is erased.
  return it == records.end() ? nullptr : &it->second;
}

SimZoneConfig::SimZoneConfig(Host&) {
  // Blank lines separate the blocks that GetLablecontent returns, five for this text; the single
  // break inside item 2 keeps it one block.
  text =
      "[ffd200]公告[-]\n"
      "\n"
      "欢迎来到赛车世界\n"
      "\n"
      "1. 每周五晚开放地图挑战赛。\n"
      "\n"
      "2. 赛季奖励将在赛季结束后通过邮件发放，\n请留意邮箱。\n"
      "\n"
      "3. 请勿相信任何索要密码的信息。";
}

SimPopupTools::SimPopupTools(Host&) {
  activityBoxes = {
      {1, 30, 1, 9001, "box_daily_1"}, {2, 60, 1, 9002, "box_daily_2"}, {3, 100, 2, 9003, "box_week_1"}};
}

// Gathers lines until a blank one closes the block, so "a\nb\n\nc" gives "a\nb" and "c".
std::vector<host::LabelContent> SimPopupTools::GetLablecontent(const std::string& text) {
  std::vector<host::LabelContent> out;
  std::string current;
  size_t pos = 0;
  auto flush = [&] {
    while (!current.empty() && current.back() == '\n') current.pop_back();
    // Several blank lines in a row therefore add no empty blocks.
    if (!current.empty()) out.push_back({current});
    current.clear();
  };
  // With `<=` an empty text passes through once and yields an empty list.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    // Accepts text with CR LF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) {
      flush();
    } else {
      current += line;
      current += '\n';
    }
    // Must leave before the next step: npos + 1 wraps to 0 and would start the text again.
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  // The last block usually has no blank line after it to close it.
  flush();
  return out;
}

void SimPopupTools::CreateBasicItemLabel(const host::LabelContent& content, host::UILabel& label, bool wrap,
                                         bool fitHeight) {
  // Keeps the label's address, not a copy, so it may be followed only while the label lives.
  drawn.push_back({content.text, &label, wrap, fitHeight});
  label.text = content.text;
  if (!fitHeight) return;
  // Printed lines: the content's own breaks, each wrapped at the label's width when asked.
  int lines = 0;
  size_t pos = 0;
  for (;;) {
    size_t nl = content.text.find('\n', pos);
    // Measuring on a copy uses the label's own font settings and leaves its full text alone.
    host::UILabel probe = label;
    probe.text = content.text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    double width = probe.printedSize().x;
    int pieces = 1;
    // Rounds up to whole lines: a width of 250 in a label 100 wide gives 349 / 100, cut to 3.
    if (wrap && label.width > 0 && width > label.width)
      pieces = static_cast<int>((width + label.width - 1) / label.width);
    lines += pieces;
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  // Three lines at font size 20 and spacing 4 make a height of 72; an empty text still counts as
  // one line.
  label.height = lines * (label.fontSize + label.spacingY);
}

// Minutes, seconds and milliseconds: 83456 becomes "01:23.456" and -1500 becomes "-00:01.500".
// Minutes are not wrapped, so long times simply grow wider.
std::string SimPopupTools::GetScoreStringFromMSec(int64_t msec) {
  std::string sign = msec < 0 ? "-" : "";
  int64_t v = std::llabs(msec);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld.%03lld", static_cast<long long>(v / 60000),
                static_cast<long long>(v / 1000 % 60), static_cast<long long>(v % 1000));
  return sign + buf;
}

namespace {
// One walk of the screens in a frame in which an effect was given an action (only such an
// effect has an end to schedule), however often it is turned on.
struct EffectClock {
  explicit EffectClock(Host& host) {
    host.AddFrameListener(host::FrameEvent::LateUpdate, [&host, this] {
      if (seen && *seen == host::EffectParent::actionsGiven) return;
      // Stored before the walk, so a count that changes while effects start is noticed on the next
      // frame.
      seen = host::EffectParent::actionsGiven;
      for (auto* effect : ViewManager::Of(host).uiRoot().GetComponentsInChildren<host::EffectParent>()) {
        // An effect that already has a clock was started earlier and must not be started again.
        if (effect->clock) continue;
        effect->clock = &host;
        effect->Start();
      }
    });
  }
  std::optional<uint64_t> seen;  // none: the first frame looks
};
PADDOCK_SIM_COMPONENT(EffectClock, EffectClock);
}  // namespace

void PlayEffectsOnClock(Host& host) {
  // Called for its side effect: constructing the component registers the frame listener.
  host.Get<EffectClock>();
}

}  // namespace sim
