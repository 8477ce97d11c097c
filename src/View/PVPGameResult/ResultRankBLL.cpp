#include "View/PVPGameResult/ResultRankBLL.h"

#include <algorithm>
#include <optional>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Other/FriendLeast.h"
#include "Tools/SLoadingTools.h"
#include "View/PVPGameResult/PVPGameResultBLL.h"
#include "View/PVPGameResult/PVPGameResultModel.h"
#include "host/Race.h"

namespace paddock::ResultRankBLL {

namespace P = Protocal;
namespace F = FieldName;

namespace {

constexpr const char* kAmbushPraise = "Pvp_ClickPraise";

// A field of a race-end list entry (a record, or a packet when the host hands packets).
const host::Value& Field(const host::Value& entry, std::string_view key) {
  if (entry.isRecord()) return entry[key];
  if (auto p = entry.asPacket()) return p->GetField(key);
  return host::NilValue();
}
const host::ValueList& ListOf(const host::Value& pack, std::string_view key) {
  static const host::ValueList kNone;
  const host::ValueList* list = pack[key].asList();
  return list ? *list : kNone;
}
const host::Value& At(const host::ValueList& list, size_t i) {
  return i < list.size() ? list[i] : host::NilValue();
}
int64_t Int(const host::Value& v, int64_t def = 0) {
  return v.toInt().value_or(def);
}

host::GameObject* Part(host::GameObject& item, size_t k) {
  auto* list = item.GetOrCreate<host::ObjectCollector>();
  return list ? list->At(k) : nullptr;
}
template <class T>
T* PartAs(host::GameObject& item, size_t k) {
  host::GameObject* o = Part(item, k);
  return o ? o->GetOrCreate<T>() : nullptr;
}

// A control of the board: the button id and the player id it acts on.
void MakeControl(PVPGameResultModel& m, host::GameObject* obj, int id, int64_t playerId) {
  if (!obj) return;
  auto* c = obj->GetOrCreate<host::ScriptFramework_Controller>();
  if (!c) return;
  c->paramInt = id;
  c->paramString = std::to_string(playerId);
  if (m.script_bll) m.script_bll->AddController(*obj);
}

void Recolour(host::GameObject& row) {
  for (size_t k : {size_t{6}, size_t{11}, size_t{5}}) {
    if (auto* label = PartAs<host::UILabel>(row, k)) label->color = PVPGameResultModel::kDarkBlue;
  }
}

// Podium plate p (1-3) for a player: the name, and the marks by who the player is.
void SetupPlate(ResultRankState& st, int p, int64_t playerId, const std::string& name) {
  PVPGameResultModel& m = *st.model;
  if (p < 1 || p > 3) return;
  st.plateNames[static_cast<size_t>(p - 1)] = name;
  host::GameObject* plate = m.objPlates[static_cast<size_t>(p - 1)];
  host::GameObject* add = Part(*plate, 1);
  host::GameObject* mark = Part(*plate, 2);
  const bool friendOf = PublicFriendData::CheckInGoodTable(playerId);
  if (playerId == st.ownId) {
    GameLib::SetGameObjectActive(add, false);
    GameLib::SetGameObjectActive(mark, false);
  } else if (friendOf) {
    GameLib::SetGameObjectActive(add, false);
    GameLib::SetGameObjectActive(mark, true);
  } else {
    GameLib::SetGameObjectActive(add, true);
    GameLib::SetGameObjectActive(mark, false);
    MakeControl(m, add, PVPGameResultBLL::add_back_friend, playerId);
  }
  auto& controls = m.tableObjFriend[playerId];
  controls.plateAdd = add;
  controls.plateFriend = mark;
}

bool Contains(const std::vector<int64_t>& ids, int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

ResultRankState& State() {
  return Client::Current().Get<ResultRankState>();
}

void InitData(PVPGameResultModel& model) {
  auto& st = State();
  st.model = &model;
  auto* global = Client::Current().host().Find<host::GlobalData>();
  st.ownId = global && global->playerInfo ? global->playerInfo->PlayerId : 0;
}

void Parse_Data(const host::Value& pack) {
  auto& st = State();
  if (!st.model) return;
  PVPGameResultModel& m = *st.model;
  std::vector<ResultReward> rewards;
  m.winData.clear();
  st.likes.clear();
  ResultStatistics stats;
  if (!pack.isRecord()) {
    PVPGameResultBLL::DrawProps(m, rewards);
    return;
  }
  auto& gv = GameValue::Get();
  const host::ValueList& players = ListOf(pack, "list_player");
  const host::ValueList& results = ListOf(pack, "list_res");
  const host::ValueList& times = ListOf(pack, "list_time");
  const host::ValueList& exps = ListOf(pack, "list_exp");
  const bool team = pack["team_race"].asBool();
  const int64_t winTeam = Int(pack["win_team"], -1);

  // 1: the dropout bookkeeping of this result.
  st.dropouts.clear();
  st.isSingleReplenish = st.isTeamReplenish = false;
  const int count = static_cast<int>(players.size());
  auto teamOf = [&gv](int64_t id) -> std::optional<int64_t> {
    for (const auto& seat : gv.TableTeamIndex)
      if (seat.playerId == id) return seat.team;
    return std::nullopt;
  };
  int64_t myTeam = -1;
  if (team) {
    if (gv.TableTeamIndex.empty()) {
      GameLib::Print(kNoTeam, 7, "red");
    } else {
      myTeam = teamOf(st.ownId).value_or(-1);
    }
  }
  const int roster = static_cast<int>(gv.TablePlayerName.size());
  if (team) {
    st.isTeamReplenish = count != roster;
    st.countPlay = static_cast<int>(gv.TableTeamIndex.size());
  } else {
    st.isSingleReplenish = count < roster;
    st.countPlay = count;
  }
  st.countReplenish = roster - count;
  st.teamMy.clear();
  st.teamOther.clear();
  m.tableObjFriend.clear();
  const int64_t baseExp = Int(At(exps, 0)), addExp = Int(At(exps, 1));
  std::vector<int64_t> finishers;
  for (const host::Value& p : players) finishers.push_back(Int(Field(p, "PlayerId")));
  if (st.isSingleReplenish || st.isTeamReplenish) {
    for (const auto& [id, seated] : gv.TablePlayerName)
      if (!Contains(finishers, id)) st.dropouts.push_back({seated.p_id, seated.p_name, seated.team});
  }
  for (const auto& [id, seated] : gv.TablePlayerName) m.tableObjFriend[id];

  // 2: one row per finisher, in rank order.
  st.plateNames.assign(3, "");
  st.rows.clear();
  for (auto& row : st.allRows)
    if (row) row->Destroy();
  st.allRows.clear();
  int nextWon = 1, nextOther = 4;
  std::vector<std::string> recent;
  for (size_t i = 0; i < players.size(); ++i) {
    const host::Value& player = players[i];
    const host::Value& res = At(results, i);
    const int64_t id = Int(Field(player, "PlayerId"));
    const bool robot = Field(player, "IsRobot").asBool();
    const int64_t rank = Int(Field(res, "Rank")) + 1;
    const std::string name = Field(player, "PlayerName").asString();
    const std::string time = At(times, i).asString();
    host::GameObjectPtr row =
        GameLib::CreateObject(*m.objRankItem, "Rank_" + std::to_string(rank), m.objRankGrid);
    if (!row) continue;
    st.allRows.push_back(row);
    m.tableObjFriend[id];
    const bool friendOf = PublicFriendData::CheckInGoodTable(id);
    const bool mine = id == st.ownId;
    int reveal = 0;
    auto* banner = PartAs<host::UISprite>(*row, 7);
    host::GameObject* winMark = Part(*row, 8);
    if (team) {
      const std::optional<int64_t> rowTeam = teamOf(id);
      const bool ownSide = myTeam != -1 && rowTeam && *rowTeam == myTeam;
      const bool won = rowTeam && *rowTeam == winTeam;
      GameLib::SetGameObjectActive(winMark, won);
      if (banner) banner->spriteName = ownSide ? kBannerOwn : kBannerOther;
      if (mine) {
        stats.ownTime = time;
        stats.ownRank = rank;
      }
      if (ownSide) {
        Recolour(*row);
        st.teamMy.push_back(id);
      } else {
        st.teamOther.push_back(id);
      }
      if (won) {
        m.winData.push_back(id);
        reveal = nextWon++;
        SetupPlate(st, reveal, id, name);
      } else {
        reveal = nextOther++;
      }
    } else {
      if (mine) {
        stats.ownTime = time;
        stats.ownRank = rank;
        if (banner) banner->spriteName = kBannerOwn;
        Recolour(*row);
        st.teamMy.push_back(id);
      } else {
        if (banner) banner->spriteName = kBannerOther;
        st.teamOther.push_back(id);
      }
      if (rank >= 1 && rank <= 3) SetupPlate(st, static_cast<int>(rank), id, name);
      GameLib::SetGameObjectActive(winMark, false);
      if (rank <= m.roleCount) m.winData.push_back(id);
      reveal = static_cast<int>(rank);
    }
    if (rank == 1) {
      stats.winnerTime = time;
      stats.winnerId = id;
      stats.winnerRobot = robot;
    }
    // Likes.
    host::GameObject* like = Part(*row, 9);
    host::GameObject* liked = Part(*row, 10);
    auto* likeCount = PartAs<host::UILabel>(*row, 11);
    MakeControl(m, like, PVPGameResultBLL::praise, id);
    GameLib::SetGameObjectActive(like, true);
    GameLib::SetGameObjectActive(liked, false);
    if (likeCount) likeCount->text = "";
    st.likes[id] = {0, like, liked, likeCount};
    // Friends, the local player's rewards, recent opponents.
    host::GameObject* add = Part(*row, 12);
    host::GameObject* mark = Part(*row, 13);
    if (mine) {
      GameLib::SetGameObjectActive(add, false);
      GameLib::SetGameObjectActive(mark, false);
      m.expGet = baseExp + addExp;
      const int64_t baseGold = Int(Field(res, "BaseGold")), addGold = Int(Field(res, "AddGold"));
      const int64_t item = Int(Field(res, "BasePet"));
      if (baseGold > 0) rewards.push_back({-1, baseGold + addGold});
      if (baseExp > 0) rewards.push_back({-4, baseExp + addExp});
      if (item > 0) rewards.push_back({item, 1});
    } else {
      GameLib::SetGameObjectActive(add, !friendOf);
      GameLib::SetGameObjectActive(mark, friendOf);
      auto entry = gv.DataRecentMatch.find(id);
      if (entry != gv.DataRecentMatch.end()) recent.push_back(entry->second);
    }
    auto& controls = m.tableObjFriend[id];
    controls.rowAdd = add;
    controls.rowFriend = mark;
    if (!friendOf && !mine) MakeControl(m, add, PVPGameResultBLL::add_friend, id);
    // Texts and marks.
    if (auto* l = PartAs<host::UILabel>(*row, 5)) l->text = name;
    if (auto* l = PartAs<host::UILabel>(*row, 1)) l->text = std::to_string(Int(Field(player, "Level")));
    if (auto* l = PartAs<host::UILabel>(*row, 2)) l->text = std::to_string(rank);
    if (auto* l = PartAs<host::UILabel>(*row, 6)) l->text = time == "00:00:00" ? kNotFinished : time;
    HeadIconInfo head;
    head.PlayerId = id;
    head.Sex = static_cast<int>(Int(Field(player, "Sex"), host::SexMale));
    head.Avatar = Field(player, "Avatar").asString();
    head.appearString = Field(player, "appearString").asString();
    if (auto clothes = Field(player, "defaulttIndexClothes").toInt()) head.defaulttIndexClothes = *clothes;
    if (auto* tex = PartAs<host::UITexture>(*row, 0))
      GameFunction::HeadIcon(head, tex, PVPGameResultBLL::kOwner);
    GameFunction::SetSexSprite(head.Sex, PartAs<host::UISprite>(*row, 4));
    GameFunction::SetMedalSprite(rank, PartAs<host::UISprite>(*row, 3));
    st.rows[reveal] = {row, row->GetOrCreate<host::Animation>()};
  }

  // 3: every other racer as a recent opponent, robots too.
  if (!recent.empty()) PublicFriendData::SaveRecentStringId(recent);

  // 4: players who left take the empty plates, from plate 3 toward plate 1.
  const bool replenish = st.isSingleReplenish || st.isTeamReplenish;
  const auto filled =
      std::count_if(st.plateNames.begin(), st.plateNames.end(), [](auto& n) { return !n.empty(); });
  if (replenish && filled < 3) {
    std::vector<int> empty;
    for (int p = 3; p >= 1; --p)
      if (st.plateNames[static_cast<size_t>(p - 1)].empty()) empty.push_back(p);
    size_t next = 0;
    for (const auto& d : st.dropouts) {
      if (st.countReplenish <= 0 || next >= empty.size()) break;
      if (team && d.p_team != winTeam) continue;
      SetupPlate(st, empty[next++], d.p_id, d.p_name);
      --st.countReplenish;
    }
  }

  // 5: the statistics and the plate names.
  PVPGameResultBLL::DrawStatistics(m, stats);
  for (size_t p = 0; p < 3; ++p) {
    host::GameObject* plate = m.objPlates[p];
    if (auto* label = PartAs<host::UILabel>(*plate, 0)) label->text = st.plateNames[p];
    GameLib::SetGameObjectActive(plate, !st.plateNames[p].empty());
  }

  // 6: rows wait hidden in their places for the reveal.
  for (auto& row : st.allRows) row->SetActive(false);
  for (auto& [index, row] : st.rows) {
    if (index >= 1 && index <= 6) row.object->localPosition = {0, -(index - 1) * kRowHeight, 0};
  }
  PVPGameResultBLL::DrawProps(m, rewards);
}

void RankAnimation(int index) {
  auto& st = State();
  if (!st.model) return;
  if (index > st.countPlay) {
    st.model->isRunMs = false;
    return;
  }
  auto it = st.rows.find(index);
  if (it == st.rows.end() || !it->second.object) {
    GameLib::Print("播放排行榜动画错误 没有预制物体 _index:" + std::to_string(index), 7, "red");
    return;
  }
  it->second.object->SetActive(true);
  if (it->second.clip) it->second.clip->Play(kRevealClip);
}

void ClickPraise(const host::ScriptFramework_Controller& control) {
  auto& st = State();
  const int64_t liked = host::Value(control.paramString).toInt().value_or(0);
  if (liked == st.ownId) {
    GameLib::ShowSMessageBox(kSelfPraise);
    return;
  }
  if (Contains(st.teamMy, liked)) {
    GameLib::ShowSMessageBox(kMatePraise);
    return;
  }
  SLoadingTools::Show("ResultRankBLL");
  GameFunction::SendDataAmbush(kAmbushPraise);
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, st.ownId);
  p->SetFieldInt(F::otherId, liked);
  p->SetField(F::teamIds, host::NetPacket::IntList(st.teamMy));
  p->SetField(F::oppIds, host::NetPacket::IntList(st.teamOther));
  Network::GSend(p, P::MAIN_PLAYER, P::PLAYER_SendPraise);
}

void ParseResponesPraise(const PacketPtr& notice) {
  if (!notice) return;
  auto& st = State();
  const host::NetPacket& p = *notice;
  const int64_t ret = p.GetField(F::ret).toInt().value_or(-1);
  const int64_t point = p.GetField(F::pointId).toInt().value_or(0);
  const int64_t sender = p.GetField(F::sendId).toInt().value_or(0);
  auto it = st.likes.find(point);
  if (ret == 0 && it != st.likes.end()) {
    ResultRankState::Like& like = it->second;
    ++like.praise_num;
    if (sender == st.ownId) {
      GameLib::SetGameObjectActive(like.praise, false);
      GameLib::SetGameObjectActive(like.praise_ok, true);
    }
    if (like.praise_label) like.praise_label->text = "+" + std::to_string(like.praise_num);
  }
  SLoadingTools::Dismiss(false, "ResultRankBLL");
}

void Close() {
  Client* c = Client::CurrentOrNull();
  if (!c) return;
  auto& st = c->Get<ResultRankState>();
  st.likes.clear();
  st.rows.clear();
  st.allRows.clear();
  st.model = nullptr;
}

}  // namespace paddock::ResultRankBLL
