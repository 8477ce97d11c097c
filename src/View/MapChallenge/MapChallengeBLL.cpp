/*
 * Runs the map challenge screen: picks one of the maps in the current window, shows its
 * leaderboard and starts either a ranked run or a replay of a listed player's ghost. OnInit
 * chooses the map and asks for the ghost list; its arrival starts the server requests, whose
 * replies come through CallBack_Rank and draw the screen. The selected map, its table row, the
 * cost and the prize pool are shared by these steps, so a map has to be selected before shares and
 * rewards are drawn. Both kinds of run fill the host's global room data with one seat and end in
 * LoadRace.
 */
#include "View/MapChallenge/MapChallengeBLL.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Other/GameTableLink.h"
#include "Other/PublicTeamData.h"
#include "Tools/HubReturn.h"
#include "Tools/RaceSeats.h"
#include "Tools/SLoadingTools.h"
#include "View/MapChallenge/MapChallengeParams.h"
#include "View/PublicEffect/PublicEffectParams.h"
#include "host/Analytics.h"
#include "host/Net.h"
#include "host/RaceRoom.h"
#include "host/Tools.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_MapChallenge", MapChallengeBLL);

namespace {

namespace F = FieldName;
namespace P = Protocal;
// RequestShadows and DrawRows must use the same ranking type; with different ones the rows would
// look for ghosts in a list that was not requested.
constexpr auto kGhosts = host::ShadowRankingType::Total;

std::string Text(const host::Value& v) {
  // Nil becomes an empty text and a value of another type its debug form, so a list entry of an
  // unexpected type still yields something to show.
  return v.isString() ? v.asString() : v.isNil() ? std::string() : v.toDebugString();
}

int64_t Number(const std::vector<host::Value>& values, size_t i, int64_t def = 0) {
  // An index past the end and a value that is not an integer both give def. This lets a reply's
  // secondary lists be shorter than its id list.
  return i < values.size() ? values[i].toInt().value_or(def) : def;
}

std::string TextAt(const std::vector<host::Value>& values, size_t i) {
  return i < values.size() ? Text(values[i]) : std::string();
}

std::string TwoDigits(int n) {
  // Twelve bytes hold the longest 32-bit int, eleven characters with its sign, plus the
  // terminator. 1 becomes "01", and 10 stays "10".
  char buf[12];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// "date time" -> (date, time); a text without the blank is all date.
std::pair<std::string, std::string> SplitWindow(const std::string& text) {
  // Splits at the first blank only: "Monday 10:00" gives "Monday" and "10:00", and further blanks
  // would stay in the second part.
  auto at = text.find(' ');
  if (at == std::string::npos) return {text, ""};
  return {text.substr(0, at), text.substr(at + 1)};
}

host::UILabel* LabelIn(host::GameObject* root, const char* path) {
  return root ? GameFunction::GetUILabel(root->Find(path)) : nullptr;
}

int64_t TicketsInBag() {
  // A missing bag and a bag without the ticket template both count as 0 tickets.
  auto* bag = Host().Find<host::BackPackModel>();
  if (!bag) return 0;
  for (const auto& item : bag->BagPropsList)
    if (item.BagItem_itemTemplateId == MapChallengeModel::kTicketTemplate) return item.BagItem_count;
  return 0;
}

// The parameter record, typed or loose.
MapChallengeBLL::Entry EntryOf(const host::ViewParamsPtr& params) {
  MapChallengeBLL::Entry e;
  // The typed record wins when the cast succeeds; otherwise the same three fields are read by name
  // from the loose table. In both cases raceData stays empty unless a result was really passed,
  // and OnInit and ChooseMap test for that.
  if (auto typed = std::dynamic_pointer_cast<MapChallengeParams>(params)) {
    e.isShadowsRace = typed->isShadowsRace;
    e.isMapChallengeEnd = typed->isMapChallengeEnd;
    if (typed->raceData) e.raceData = *typed->raceData;
    return e;
  }
  const host::Value& loose = params ? params->table : host::NilValue();
  e.isShadowsRace = loose["isShadowsRace"].asBool();
  e.isMapChallengeEnd = loose["isMapChallengeEnd"].asBool();
  if (loose["raceData"].isRecord()) e.raceData = RaceScoreFromValue(loose["raceData"]);
  return e;
}

host::RoomHallVo ChallengeHeader(host::RaceMode mode, int64_t mapId, int64_t mapLap) {
  // The ranked run and the ghost replay share this header and differ only in raceMode: one player,
  // a single room, speed mode, and the lap count taken from the map record.
  host::RoomHallVo h;
  h.playerNum = 1;
  h.roomMode = static_cast<int64_t>(host::RoomMode::Single);
  h.gameMode = static_cast<int64_t>(host::GameMode::Speed);
  h.raceMode = mode;
  h.mapId = mapId;
  h.mapLap = mapLap;
  return h;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and release

void MapChallengeBLL::OnInit() {
  MapChallengeModel& m = *model;
  auto& gv = GameValue::Get();
  // Subscribed before the first request goes out, so that no reply can arrive without a handler.
  m.callback = Network::SubscribeMsgCallback<&MapChallengeBLL::CallBack_Rank>(P::MAIN_RANK, this);
  gv.challengeShadowInfo = {};
  m.backdrop = PublicBaseLowHigh::New(gameObject.get(), GameValue::BackFullType::BackTiled,
                                      GameValue::BackFullType::LongArc);
  m.noChallenge = false;
  auto& slots = GameFunction::CallDelegate();
  slots.Set(GameFunction::Slot::StartShadowsGame,
            DelegateSlots::Fn([start = Bind([this](const host::ValueList& args) {
                                 // Arguments the caller leaves out become nil values, so
                                 // StartShadowsGame always gets its three and can fall back to its
                                 // own defaults.
                                 auto arg = [&args](size_t i) {
                                   return i < args.size() ? args[i] : host::Value();
                                 };
                                 StartShadowsGame(arg(0), arg(1), arg(2));
                               })](const host::ValueList& args) {
              start(args);
              return host::Value();
            }));
  slots.Set(GameFunction::Slot::CallShadowsData, std::function<void()>(Bind([this] { OnShadowsData(); })));

  m.window = GameFunction::JudgeInLimitMapChallenge();
  // Without an open window the screen still opens, but empty: the dates are blank, the own panel
  // is hidden and noChallenge makes Click_Start refuse. The load callback has to run on this path
  // too, and no rows are built and no requests are sent.
  if (m.window.count == 0) {
    m.labelStart->text.clear();
    m.labelEnd->text.clear();
    GameLib::ShowSMessageBox(kNoPeriod);
    SLoadingTools::Dismiss();
    GameLib::SetGameObjectActive(m.panelOwn, false);
    m.noChallenge = true;
    GameLib::BLL_RunCallback(script_bll);
    return;
  }
  m.tickets = TicketsInBag();
  std::tie(m.startDate, m.startTime) = SplitWindow(m.window.startTime);
  std::tie(m.endDate, m.endTime) = SplitWindow(m.window.endTime);
  m.maps = host::AppTools::TranslateTableToList(m.window.mapsByPriority);
  // The map must be chosen before RequestShadows, which asks for the ghosts of model->mapId.
  const Entry entry = EntryOf(tableParams);
  ChooseMap(entry);
  // Back from a ranked run the rank change shows first; the ghost list follows its close.
  const bool effect = entry.isMapChallengeEnd && entry.raceData;
  if (effect)
    GameFunction::ShowPublicEffect(script_bll, host::Value("mapChallengeRnakChange"),
                                   Bind([this] { RequestShadows(); }), RaceScoreToValue(*entry.raceData));
  MakeRows();
  // The request is sent once per opening: here when no rank change is shown, otherwise from that
  // effect's callback. The rows exist by then in both cases.
  if (!effect) RequestShadows();
  GameLib::BLL_RunCallback(script_bll);
}

// The map to select: the result's new map after a ranked run, the replayed map after a
// replay, else the last one played while there is one, else the first of the list.
void MapChallengeBLL::ChooseMap(const Entry& entry) {
  MapChallengeModel& m = *model;
  const int64_t last = GameValue::Get().ChallengeMapId;
  int64_t chosen = last != 0 ? last : (m.maps.empty() ? 0 : m.maps.front().mapId);
  if (entry.isMapChallengeEnd && entry.raceData) {
    chosen = entry.raceData->new_map_id;
  } else if (entry.isShadowsRace) {
    chosen = last;
  }
  m.mapId = chosen;
  // Index 0 is the fallback for a player with no remembered map: Receive_ChallengeInfo then marks
  // the item at this position, the first of the list.
  m.mapIndex = 0;
}

void MapChallengeBLL::MakeRows() {
  MapChallengeModel& m = *model;
  // Rows are built once, hidden, and refilled by DrawRows for each map. Row r sits in slot r - 1
  // and r - 1 steps down, so row 3 is slot 2 at -2 * kRowStep. The control pointers are cached
  // here so that a redraw needs no searching.
  for (int r = 1; r <= MapChallengeModel::kRows; ++r) {
    host::GameObjectPtr obj = GameLib::CreateObject(*m.prefabRow, "rank_" + TwoDigits(r), m.rootRows,
                                                    {0, -MapChallengeModel::kRowStep * (r - 1), 0});
    // A row that could not be created keeps a null root, which DrawRows checks before using the
    // slot.
    if (!obj) continue;
    obj->SetActive(false);
    MapChallengeModel::Row& row = m.rows[static_cast<size_t>(r - 1)];
    row.root = obj;
    row.head = GameFunction::GetUITexture(obj->Find("Texture_Head"));
    row.sexMark = GameFunction::GetUISprite(obj->Find("Sprite_Sex"));
    row.name = LabelIn(obj.get(), "Label_Name");
    row.levelBadge = GameFunction::GetUITexture(obj->Find("Texture_Level"));
    row.levelText = LabelIn(obj.get(), "Label_Level");
    row.rank = LabelIn(obj.get(), "Label_Rank");
    row.medal = GameFunction::GetUISprite(obj->Find("Sprite_Medal"));
    row.share = LabelIn(obj.get(), "Label_Share");
    row.time = LabelIn(obj.get(), "Label_Time");
    row.play = obj->Find("Button_Play");
    row.playCount = LabelIn(obj.get(), "Label_PlayCount");
    row.noShadow = obj->Find("NoShadow");
  }
}

void MapChallengeBLL::OnDestroy() {
  // With the client already gone there are no slots or textures left to release through it.
  if (!Client::CurrentOrNull()) return;
  MapChallengeModel& m = *model;
  if (m.backdrop) {
    m.backdrop->Close();
    m.backdrop.reset();
  }
  m.callback.Reset();
  // Nothing reaches a closed screen: a ghost list or a ghost start that comes later finds
  // no slot.
  auto& slots = GameFunction::CallDelegate();
  slots.Clear(GameFunction::Slot::StartShadowsGame);
  slots.Clear(GameFunction::Slot::CallShadowsData);
  // This slot is set only when a purchase is opened from Click_Start, but its callback works on
  // this screen's model, so it is cleared with the others.
  slots.Clear(GameFunction::Slot::CallBackBuy);
  // Map icons and player pictures were loaded under kOwner, so releasing that one owner covers
  // them together.
  GameFunction::DelTextureAb(std::string(kOwner));
}

// ---------------------------------------------------------------------------------------------
// Ghost list and the leaderboard requests

void MapChallengeBLL::RequestShadows() {
  // The answer does not come back here but through the CallShadowsData slot, which leads to
  // OnShadowsData.
  if (auto* ghosts = Host().Find<host::MapRankData>()) {
    ghosts->RequestShadowList(kGhosts, model->mapId);
  } else {
    GameLib::PrintRed("MapChallengeBLL.RequestShadows 没有影子数据");
  }
}

void MapChallengeBLL::OnShadowsData() {
  // After a map click only the leaderboard changes, so the chain below is skipped. At the first
  // opening alone is false and all three requests run.
  if (model->alone) {
    RequestRankList();
    return;
  }
  // The order matters. The challenge info selects a map and finds its table row, and the
  // leaderboard, sent last, needs that row for the share percentages. Each reply handler calls
  // NextLink to move the chain on, so a handler that left it out would stall the opening.
  GameTableLink::InitTable([] { SLoadingTools::Dismiss(); });
  GameTableLink::Add(
      [] { Network::GSend(host::NetPacket::New(), P::MAIN_RANK, P::RANK_RequestChallengeInfo); },
      "地图挑战信息72-59");
  GameTableLink::Add(
      [] { Network::GSend(host::NetPacket::New(), P::MAIN_RANK, P::RANK_RequestBestMapScore); },
      "地图最佳成绩72-55");
  GameTableLink::Add(Bind([this] { RequestRankList(); }), "地图排行榜72-81");
  GameTableLink::StartSend();
}

void MapChallengeBLL::RequestRankList() {
  MapChallengeModel& m = *model;
  if (m.alone) SLoadingTools::Show();
  // Hiding the rows first keeps the previous map's ranking from standing under the new selection
  // while the reply is on its way.
  for (auto& row : m.rows) GameLib::SetGameObjectActive(row.root, false);
  if (auto* scroll = m.panelRank->GetOrCreate<host::UIScrollView>()) scroll->ResetPosition();
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::map_id, m.mapId);
  // Ranks count from 1, and the number asked for equals the number of row objects.
  p->SetFieldInt(F::start_rank, 1);
  p->SetFieldInt(F::count, MapChallengeModel::kRows);
  Network::GSend(p, P::MAIN_RANK, P::RANK_RequestChallengeRankList);
}

// ---------------------------------------------------------------------------------------------
// Replies

void MapChallengeBLL::CallBack_Rank(const PacketPtr& packet) {
  // Replies are told apart by their sub-protocol. The two information replies advance the request
  // chain here, the rank list does so at its own end, and the start reply is not part of the
  // chain.
  if (!packet) return;
  PacketReader r(packet);
  switch (packet->protocolSub) {
    case P::RANK_ChallengeInfoBack:
      Receive_ChallengeInfo();
      GameTableLink::NextLink();
      return;
    case P::RANK_ResponseBestMapScore:
      Receive_BestScore(r);
      GameTableLink::NextLink();
      return;
    case P::RANK_ChallengeRankListBack:
      return Receive_RankList(r);
    case P::RANK_ResponseStartChallenge:
      return Receive_StartChallenge(r);
    default:
      return;
  }
}

void MapChallengeBLL::Receive_ChallengeInfo() {
  MapChallengeModel& m = *model;
  // The reply carries nothing that is read here; it only triggers the drawing of the window that
  // OnInit stored. The time goes above the date.
  m.labelStart->text = m.startTime + "\n" + m.startDate;
  m.labelEnd->text = m.endTime + "\n" + m.endDate;
  // Old items and both mark lists are cleared together, since the lists hold marks that belong to
  // those items.
  for (auto& item : m.mapItems) item->Destroy();
  m.mapItems.clear();
  m.checkMaps->listObject.clear();
  m.checkMaps->listBackObject.clear();
  const int64_t last = GameValue::Get().ChallengeMapId;
  host::GameObject* remembered = nullptr;
  for (size_t i = 0; i < m.maps.size(); ++i) {
    const host::MapRecord& map = m.maps[i];
    // A remembered map is matched by id and corrects mapIndex; without one the stored index
    // decides.
    bool selected = last != 0 ? map.mapId == last : static_cast<int64_t>(i) == m.mapIndex;
    if (last != 0 && selected) m.mapIndex = static_cast<int64_t>(i);
    host::GameObjectPtr item = GameLib::CreateObject(*m.prefabMap, "Map_" + std::to_string(i), m.gridMaps);
    if (!item) continue;
    m.mapItems.push_back(item);
    if (auto* name = LabelIn(item.get(), "Label_Name")) name->text = map.mapName;
    if (host::GameObjectPtr tex = GameFunction::LoadTextureAb(kOwner, "Icon/" + map.mapIcon))
      if (auto* icon = GameFunction::GetUITexture(item->Find("Texture_Icon")))
        icon->mainTexture = tex->name();
    host::GameObject* stars = item->Find("Stars");
    host::GameObject* star = item->Find("Stars/Star");
    // Stars are copies of the template, one step apart: three stars stand at 0, 1 and 2 steps. The
    // template is hidden afterwards because the first copy takes its place.
    for (int64_t s = 1; stars && star && s <= map.mapStar; ++s)
      GameLib::CreateObject(*star, "Star_" + std::to_string(s), stars,
                            {MapChallengeModel::kStarStep * static_cast<double>(s - 1), 0, 0});
    if (star) star->SetActive(false);
    if (auto* c = item->GetOrCreate<host::ScriptFramework_Controller>()) {
      c->paramInt = Id::prefab_map;
      c->paramString = std::to_string(map.mapId);
      // The index is the position in m.maps, not in mapItems: an item that could not be created is
      // skipped there, and the two would then drift apart. Select and Click_Map read it back to
      // find the map record.
      c->table_data = host::Value(
          host::Record{{"id", map.mapId}, {"name", map.mapName}, {"index", static_cast<int64_t>(i)}});
      if (script_bll) script_bll->AddController(*item);
    }
    // Both marks are renamed to the map id, the same text as the controller's paramString, because
    // ClickShowOne and ClickHideOne are called with that text to pick the mark.
    const std::string mark = std::to_string(map.mapId);
    if (host::GameObject* on = item->Find("Mark_Select")) {
      on->setName(mark);
      m.checkMaps->listObject.push_back(on->self());
    }
    if (host::GameObject* off = item->Find("Mark_Unselect")) {
      off->setName(mark);
      m.checkMaps->listBackObject.push_back(off->self());
    }
    item->SetActive(true);
    if (selected && !remembered) remembered = item.get();
  }
  GameLib::RefreshGrid(m.gridMaps, 1, MapChallengeModel::kMapStep, MapChallengeModel::kMapStep);
  // Selection waits for the end of the loop so that both mark lists are complete when one mark is
  // switched on and the others off. ShowTickets follows because Select has just looked up the
  // cost.
  if (remembered) {
    Select(remembered);
    ShowTickets();
  }
}

// Marks the map item and takes its map as the selection.
void MapChallengeBLL::Select(host::GameObject* item) {
  MapChallengeModel& m = *model;
  auto* c = item->GetComponent<host::ScriptFramework_Controller>();
  if (!c) return;
  m.checkMaps->ClickShowOne(c->paramString);
  m.checkMaps->ClickHideOne(c->paramString);
  m.mapIndex = c->table_data["index"].asInt();
  m.mapId = c->table_data["id"].asInt();
  // Cleared first, so an index outside the list leaves no record instead of the previous map's;
  // Receive_StartChallenge then falls back to the map configuration.
  m.mapRecord.reset();
  if (m.mapIndex >= 0 && static_cast<size_t>(m.mapIndex) < m.maps.size())
    m.mapRecord = m.maps[static_cast<size_t>(m.mapIndex)];
  // Has to follow the assignment of mapId, which is the key of the lookup.
  LookUpCost();
}

void MapChallengeBLL::Receive_BestScore(const PacketReader& r) {
  if (auto* ghosts = Host().Find<host::MapRankData>()) {
    // Nothing on this screen is redrawn from these three values; DrawOwn uses the player fields
    // that the rank list reply fills.
    ghosts->RankMapId = r.ToInt(F::rank_bestMapId);
    ghosts->RankMapScore = r.ToInt(F::rank_bestMapScore);
    ghosts->RankMapRank = r.ToInt("ranking");
  }
}

void MapChallengeBLL::Receive_RankList(const PacketReader& r) {
  MapChallengeModel& m = *model;
  // The pool is stored before DrawOwn runs, because the expected reward is computed from it.
  m.pool = r.ToInt(F::bonus, 0);
  m.labelPool->text = std::to_string(m.pool);
  const int64_t replyMap = r.ToInt("map_id");
  if (auto* ghosts = Host().Find<host::MapRankData>()) {
    ghosts->mapId = replyMap;
    ghosts->playerBestScore = r.ToInt("best");
    ghosts->playerRank = r.ToInt("role_rank");
    ghosts->playerRankScore = r.ToInt("role_score");
    ghosts->playerRankChange = r.ToInt("rank_up");
  }
  // The reply's map becomes the current one, so DrawRows reads exactly the board that is filled
  // below. The board is cleared first and thus never mixes two replies.
  m.mapId = replyMap;
  auto& board = m.leaderboards[std::to_string(replyMap)];
  board.clear();
  int64_t ownCount = 0;
  const int64_t count = r.ToInt(F::count);
  if (count > 0) {
    // The reply is a set of parallel lists in which position i describes one player and rank i +
    // 1.
    const auto ids = r.Values("ids"), names = r.Values("names"), scores = r.Values("scores"),
               sexs = r.Values("sexs"), avatars = r.Values("avatars"), appears = r.Values(F::appearStrings),
               indexes = r.Values(F::appearIndexs), levels = r.Values("playerLevels"),
               qualify = r.Values("qualifyRanks"), plays = r.Values(F::playTimes);
    // Rows beyond the row objects, or beyond what the lists hold, are not built.
    size_t n = std::min<size_t>(static_cast<size_t>(count), MapChallengeModel::kRows);
    // Ids, names and scores are required, the other lists optional. With a count of 20 but 18
    // names, 18 rows are built, and a missing avatar or level just takes its default.
    n = std::min({n, ids.size(), names.size(), scores.size()});
    const int64_t own = OwnPlayerId();
    for (size_t i = 0; i < n; ++i) {
      RankItemVo row;
      row.rankPlayerId = Number(ids, i);
      row.rankPlayerName = TextAt(names, i);
      row.rankScore = Number(scores, i);
      row.sex = static_cast<int>(GameFunction::GetStateEnum<host::SexType>(Number(sexs, i, host::SexMale)));
      row.avatar = TextAt(avatars, i);
      row.rankIndex = static_cast<int64_t>(i) + 1;
      row.playerLevel = Number(levels, i);
      row.appearString = TextAt(appears, i);
      row.appearIndex = Number(indexes, i, 1);
      row.playShadowTime = Number(plays, i);
      if (i < qualify.size()) row.qualifyRank = Number(qualify, i);
      // The player's own replay count is known only from their leaderboard row; someone outside
      // the listed rows is shown 0.
      if (row.rankPlayerId == own) ownCount = row.playShadowTime;
      board[row.rankIndex] = row;
    }
    DrawRows();
  } else {
    m.labelEmpty->text = kNobody;
    for (auto& row : m.rows) GameLib::SetGameObjectActive(row.root, false);
  }
  m.ownPlayCountValue = ownCount;
  DrawOwn(ownCount);
  // The flag from Click_Map lasts until its leaderboard has arrived, since OnShadowsData and
  // RequestRankList both read it on the way.
  m.alone = false;
  SLoadingTools::Dismiss();
  GameTableLink::NextLink();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void MapChallengeBLL::DrawRows() {
  MapChallengeModel& m = *model;
  m.labelEmpty->text.clear();
  const auto& board = m.leaderboards[std::to_string(m.mapId)];
  auto* ghosts = Host().Find<host::MapRankData>();
  for (int r = 1; r <= MapChallengeModel::kRows; ++r) {
    MapChallengeModel::Row& row = m.rows[static_cast<size_t>(r - 1)];
    if (!row.root) continue;
    // The board is keyed by rank from 1, so the row number is the key. Ranks without an entry hide
    // their row, which may still hold another map's player.
    auto it = board.find(r);
    if (it == board.end()) {
      row.root->SetActive(false);
      continue;
    }
    const RankItemVo& vo = it->second;
    row.root->SetActive(true);
    HeadIconInfo head;
    head.PlayerId = vo.rankPlayerId;
    // The head icon takes 1 for male and 2 for anything else, while the sex sprite below gets the
    // value unchanged.
    head.Sex = vo.sex == host::SexMale ? 1 : 2;
    head.Avatar = vo.avatar;
    head.appearString = vo.appearString;
    head.defaulttIndexClothes = vo.appearIndex;
    GameFunction::HeadIcon(head, row.head, kOwner);
    GameFunction::SetSexSprite(vo.sex, row.sexMark);
    if (row.name) row.name->text = vo.rankPlayerName;
    HeadBorder border = GameFunction::SetHeadBroderTexture(kOwner, vo.playerLevel, row.levelBadge);
    if (row.levelText) row.levelText->text = border.text;
    if (row.rank) row.rank->text = std::to_string(r);
    GameFunction::SetMedalSprite(r, row.medal);
    if (row.share) row.share->text = std::to_string(Share(r)) + "%";
    if (row.time) row.time->text = GameFunction::GetStringTimeData(static_cast<double>(vo.rankScore), true);
    // Whether a row offers a replay depends on the ghost list, which is why that list is requested
    // before the leaderboard. Without a ghost the play button gives way to the noShadow mark and
    // the count reads 0.
    const bool ghost = ghosts && ghosts->GetShadow(kGhosts, m.mapId, vo.rankPlayerId);
    GameLib::SetGameObjectActive(row.play, ghost);
    GameLib::SetGameObjectActive(row.noShadow, !ghost);
    if (row.playCount) row.playCount->text = std::to_string(ghost ? vo.playShadowTime : 0);
    if (ghost && row.play) {
      if (auto* c = row.play->GetOrCreate<host::ScriptFramework_Controller>()) {
        c->paramInt = Id::prefab_play_shadow;
        // Click_PlayShadow turns this text back into the player id.
        c->paramString = std::to_string(vo.rankPlayerId);
        if (script_bll) script_bll->AddController(*row.play);
      }
    }
    GameFunction::SetDragScrollViewActive(row.root.get(), static_cast<int64_t>(board.size()),
                                          MapChallengeModel::kDragRows);
  }
}

void MapChallengeBLL::DrawOwn(int64_t playCount) {
  MapChallengeModel& m = *model;
  auto* ghosts = Host().Find<host::MapRankData>();
  // Rank 0 stands for not being on the board, and it is also the result when the host has no rank
  // data. The name text, share and reward each treat 0 as a case of its own.
  const int64_t rank = ghosts ? ghosts->playerRank : 0;
  const int64_t score = ghosts ? ghosts->playerRankScore : 0;
  const int64_t replyMap = ghosts ? ghosts->mapId : m.mapId;
  m.ownName->text = Me() ? Me()->PlayerName : "";
  m.ownTime->text = GameFunction::GetStringTimeData(static_cast<double>(score), true);
  std::string mapName;
  // The name belongs to the map the reply was for; if that map is not in the open list, the name
  // stays empty and only the rank is shown.
  for (const auto& map : m.maps)
    if (map.mapId == replyMap) mapName = map.mapName;
  m.ownMapRank->text =
      mapName + (rank == 0 ? std::string("[FFDA56]未上榜[-]") : "[FFDA56]" + std::to_string(rank) + "[-]名");
  m.ownShare->text = rank == 0 ? "0%" : std::to_string(Share(rank)) + "%";
  m.ownReward->text = rank == 0 ? "x0" : "x" + std::to_string(ExpectedReward(rank));
  m.ownPlayCount->text = std::to_string(playCount);
}

int64_t MapChallengeBLL::Share(int64_t rank) const {
  const MapChallengeModel& m = *model;
  // Only ranks 1 to 10 have a percentage column, so a lower place, rank 0 or a map without an open
  // table row gets 0. Rank 3 reads shares[2], which is percent_3.
  if (rank < 1 || rank > 10 || !m.openRow) return 0;
  const pb::map_challenge* row = Tables::Get().Data_map_challenge.Find(*m.openRow);
  if (!row) return 0;
  const int32_t shares[] = {row->percent_1(), row->percent_2(), row->percent_3(), row->percent_4(),
                            row->percent_5(), row->percent_6(), row->percent_7(), row->percent_8(),
                            row->percent_9(), row->percent_10()};
  return shares[rank - 1];
}

int64_t MapChallengeBLL::ExpectedReward(int64_t rank) const {
  // Integer arithmetic that rounds down: a pool of 1250 at 15 percent gives 18750 / 100 = 187.
  // Multiplying first is essential, since 15 / 100 alone would be 0.
  return model->pool * Share(rank) / 100;
}

void MapChallengeBLL::LookUpCost() {
  MapChallengeModel& m = *model;
  // Both results are reset before the lookup, so a map that is not open ends with no share row and
  // a cost of 0 instead of the previous map's values.
  m.openRow.reset();
  m.cost = 0;
  auto it = m.window.openByMapId.find(std::to_string(m.mapId));
  if (it == m.window.openByMapId.end()) return;
  m.openRow = it->second;
  if (const pb::map_challenge* row = Tables::Get().Data_map_challenge.Find(it->second))
    m.cost = row->expend();
}

void MapChallengeBLL::ShowTickets() {
  // Owned over needed: "3/1" means three tickets for a cost of one.
  model->labelTickets->text = std::to_string(model->tickets) + "/" + std::to_string(model->cost);
}

// ---------------------------------------------------------------------------------------------
// Clicks

void MapChallengeBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case Id::close:
      return Click_Close();
    case Id::challenge_start:
      return Click_Start();
    case Id::prefab_map:
      return Click_Map(controller);
    case Id::prefab_play_shadow:
      return Click_PlayShadow(controller);
    default:
      return;
  }
}

void MapChallengeBLL::Click_Map(const host::ScriptFramework_Controller& controller) {
  MapChallengeModel& m = *model;
  m.checkMaps->ClickShowOne(controller.paramString);
  m.checkMaps->ClickHideOne(controller.paramString);
  m.mapIndex = controller.table_data["index"].asInt();
  m.mapRecord.reset();
  if (m.mapIndex >= 0 && static_cast<size_t>(m.mapIndex) < m.maps.size())
    m.mapRecord = m.maps[static_cast<size_t>(m.mapIndex)];
  // Set before LookUpCost and RequestShadows, which both work from this id.
  m.mapId = controller.table_data["id"].asInt();
  // Tells OnShadowsData to refresh just the leaderboard; the map list and the best score stay as
  // loaded.
  m.alone = true;
  LookUpCost();
  ShowTickets();
  RequestShadows();
}

void MapChallengeBLL::Click_Start() {
  MapChallengeModel& m = *model;
  // The window is checked again at the click because it can close while the screen is open.
  if (m.noChallenge || GameFunction::JudgeInLimitMapChallenge().count == 0) {
    GameLib::ShowSMessageBox(kPeriodOver);
    return;
  }
  if (PublicTeamData::IsHaveTeam(OwnPlayerId()).inTeam) {
    GameLib::ShowSMessageBox(kTeamRun);
    return;
  }
  if (m.tickets < m.cost) {
    // Too few tickets lead to the purchase screen, not to a start. The callback adds the bought
    // amount, capped at kMaxTickets, and redraws the label; the player then has to press start
    // again.
    auto bought = Bind([this](const host::ValueList& args) {
      MapChallengeModel& mm = *model;
      const int64_t count = args.empty() ? 0 : args[0].toInt().value_or(0);
      mm.tickets = std::min(mm.tickets + count, MapChallengeModel::kMaxTickets);
      ShowTickets();
    });
    // Registered before the purchase view loads, so that the slot is filled when the view reports
    // back.
    GameFunction::CallDelegate().Set(GameFunction::Slot::CallBackBuy,
                                     DelegateSlots::Fn([bought](const host::ValueList& args) {
                                       bought(args);
                                       return host::Value();
                                     }));
    GameLib::LoadView("View_PublicBuy", script_bll);
    return;
  }
  SLoadingTools::Show();
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::rankRace_mode, static_cast<int64_t>(GameData::enumRaceMode::MapRank));
  p->SetFieldInt(F::rankRace_mapId, m.mapId);
  Network::GSend(p, P::MAIN_RANK, P::RANK_RequestStartChallenge);
}

void MapChallengeBLL::Receive_StartChallenge(const PacketReader& r) {
  MapChallengeModel& m = *model;
  // Comes before the checks so that a refusal does not leave the loading cover up.
  SLoadingTools::Dismiss();
  const int64_t mapId = r.ToInt(F::rankRace_mapId);
  // The selection can change between request and reply, and a reply for another map must not start
  // a race on this one.
  if (mapId != m.mapId) {
    GameLib::PrintRed("MapChallengeBLL.Receive_StartChallenge 不是所选地图的回复 mapId: " +
                      std::to_string(mapId));
    return;
  }
  // Only an explicit 0 counts as accepted; a reply without the field reads as -1 and is refused.
  if (r.ToInt(F::rankRace_result, -1) != 0) {
    GameLib::ShowSMessageBox(kStartRefused);
    return;
  }
  std::optional<host::MapRecord> map = m.mapRecord;
  if (!map) map = Host().Get<host::MapConfig>().GetMap(mapId);
  if (!map) {
    GameLib::PrintRed("MapChallengeBLL.Receive_StartChallenge 地图表中没有地图 mapId: " +
                      std::to_string(mapId));
    return;
  }
  GameValue::Get().enumModeText = "地图挑战模式 [" + map->mapName + "]";
  if (auto* ghosts = Host().Find<host::MapRankData>()) ghosts->ClearMapRankRecordBuffer();
  auto& global = Host().Get<host::GlobalData>();
  host::RoomData& room = global.RoomDataTmp;
  // The room data is global and may still describe an earlier race, so the header is replaced and
  // the members are emptied before the player's single seat is added.
  room.roomHallVo = ChallengeHeader(host::RaceMode::MapRank, mapId, map->mapLap);
  room.members.clear();
  host::RoomMember seat;
  seat.Player = RaceSeats::OwnSeatPlayer();
  if (const auto& me = Me()) {
    seat.Player.appearString = me->appearString;
    seat.Player.appearIndex = me->appearIndex;
    seat.Player.avatar = me->avatar;
    seat.appearMyString = me->appearString;
    seat.appearIndex = me->appearIndex;
    seat.avatar = me->avatar;
    seat.iSex = me->Sex;
  }
  room.members.push_back(std::move(seat));
  // The score record gets the same header, so it describes the same race as the room.
  if (auto* score = Host().Find<host::RaceScoreRecord>()) score->roomData = room.roomHallVo;
  LoadRace(mapId, *map);
}

void MapChallengeBLL::Click_PlayShadow(const host::ScriptFramework_Controller& controller) {
  MapChallengeModel& m = *model;
  if (PublicTeamData::IsHaveTeam(OwnPlayerId()).inTeam) {
    GameLib::ShowSMessageBox(kTeamGhost);
    return;
  }
  SLoadingTools::Show();
  // Kept in the model because the ghost arrives later through StartShadowsGame, which needs the id
  // for the replay count and as a fallback player id.
  m.ghostPlayer = std::strtoll(controller.paramString.c_str(), nullptr, 10);
  if (auto* ghosts = Host().Find<host::MapRankData>()) {
    ghosts->StartRecordRace(m.ghostPlayer, m.mapId);
  } else {
    GameLib::PrintRed("MapChallengeBLL.Click_PlayShadow 没有影子数据");
  }
}

void MapChallengeBLL::StartShadowsGame(const host::Value& ghost, const host::Value&,
                                       const host::Value& mapValue) {
  MapChallengeModel& m = *model;
  GameFunction::SendDataAmbush(host::AmbushEvent::ReplayShadow);
  const int64_t mapId = mapValue.toInt().value_or(0);
  auto it = std::find_if(m.maps.begin(), m.maps.end(),
                         [mapId](const host::MapRecord& map) { return map.mapId == mapId; });
  // The ghost call names its own map, so the check is made against the open list and not against
  // the current selection.
  if (it == m.maps.end()) {
    // A ghost of a map that is not open now enters no race.
    GameLib::PrintRed("MapChallengeBLL.StartShadowsGame 地图不在挑战地图列表中 mapId: " +
                      std::to_string(mapId));
    SLoadingTools::Dismiss();
    return;
  }
  const host::MapRecord map = *it;
  auto& global = Host().Get<host::GlobalData>();
  host::RoomData& room = global.RoomDataTmp;
  room.roomHallVo = ChallengeHeader(host::RaceMode::MapRankRecord, mapId, map.mapLap);
  if (auto* score = Host().Find<host::RaceScoreRecord>()) score->roomData = room.roomHallVo;
  auto add = host::NetPacket::New();
  add->SetFieldInt(F::mapId, mapId);
  add->SetFieldInt(F::otherPlayerId, m.ghostPlayer);
  Network::GSend(add, P::Main_Shadow, P::SHADOW_AddPlayeTimes);
  // Remembered so that the screen, opened again after the replay, returns to this map: ChooseMap
  // and Receive_ChallengeInfo both read it.
  GameValue::Get().ChallengeMapId = mapId;

  host::RoomMember seat;
  host::PlayerInfo& p = seat.Player;
  const int64_t sex = ghost["sex"].toInt().value_or(host::SexMale);
  const int64_t index = ghost["appearIndex"].toInt().value_or(1);
  std::string appear;
  // A missing appearance is logged and treated as an empty text; the replay still goes on.
  if (ghost["appearMyString"].isString()) {
    appear = ghost["appearMyString"].asString();
  } else {
    GameLib::PrintRed("MapChallengeBLL.StartShadowsGame appearMyString 不是文本");
  }
  p.PlayerId = ghost["PlayerId"].toInt().value_or(m.ghostPlayer);
  // The seat is driven by the recording in RecordFilebyte, and it is marked as a robot as well,
  // since nobody steers it.
  p.IsRecord = true;
  p.RecordFilebyte = ghost["RecordFilebyte"].asString();
  p.IsRobot = true;
  p.RobotId = 0;
  p.PlayerName = ghost["PlayerName"].asString();
  p.petId = ghost["PetId"].toInt().value_or(0);
  p.appearString = appear;
  p.appearIndex = index;
  p.Sex = static_cast<int>(sex);
  // The clothes are worked out from appearance text, sex and index together, so all three must
  // have been read by this point.
  p.PlayerClothes =
      Host().Get<host::AppTools>().AnalyzeApearStringSuit_Script(appear, static_cast<int>(sex), index);
  auto car = std::make_shared<host::CarVO>();
  car->car_id = ghost["CarId"].toInt().value_or(0);
  car->car_color = ghost["carColor"].toInt().value_or(0);
  p.currentCar = car;
  seat.appearMyString = appear;
  seat.appearIndex = index;
  seat.iSex = sex;
  // Replaces whoever sat in the global room, leaving the ghost as the only member.
  room.members.clear();
  room.members.push_back(std::move(seat));
  SLoadingTools::Dismiss();
  LoadRace(mapId, map);
}

// The map loads with the in-race view; once it is in, this screen goes and the host's common
// race scene starts.
void MapChallengeBLL::LoadRace(int64_t mapId, const host::MapRecord& map) {
  GameFunction::LoadScene(Bind([this] {
                            // Closing comes first and the race starts second. After DestroySelf
                            // the callback must not touch this screen's members, and the remaining
                            // call needs none.
                            DestroySelf();
                            GameFunction::LoadCommonRaceScene("MapChallengeBLL.LoadRace");
                          }),
                          {}, mapId, map);
  GameLib::LoadingShow();
}

void MapChallengeBLL::Click_Close() {
  HubReturn::ToMainMenu(script_bll, {.loadingOnFirstEntry = false, .finishLoading = true});
}

}  // namespace paddock
