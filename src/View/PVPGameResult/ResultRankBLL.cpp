/*
 * Builds the ranking board from the race-end record, reveals its rows one by one and handles
 * likes. InitData must store the model first; Parse_Data then runs its steps over one Board, which
 * carries their results along, and leaves hidden rows keyed by reveal index for RankAnimation to
 * show. ClickPraise sends a like, and the count on the row changes only when ParseResponesPraise
 * gets the notice. They share the ResultRankState of the current Client, which Close detaches from
 * the screen.
 */
#include "View/PVPGameResult/ResultRankBLL.h"

#include <algorithm>
#include <optional>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Collector.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Other/PublicFriendData.h"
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
  // An entry of another kind reads as nil, as does a position past a list's end in At, so missing
  // numbers fall back to the default given to Int.
  if (entry.isRecord()) return entry[key];
  if (auto p = entry.asPacket()) return p->GetField(key);
  return host::NilValue();
}
const host::ValueList& ListOf(const host::Value& pack, std::string_view key) {
  // The empty list is static because the function returns a reference, which must stay valid after
  // the call when the pack has no such list.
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
  for (size_t k : {kRowTime, kRowLikeCount, kRowName}) {
    if (auto* label = EntryAs<host::UILabel>(&row, k)) label->color = PVPGameResultModel::kDarkBlue;
  }
}

// Podium plate p (1-3) for a player: the name, and the marks by who the player is.
void SetupPlate(ResultRankState& st, int p, int64_t playerId, const std::string& name) {
  PVPGameResultModel& m = *st.model;
  if (p < 1 || p > 3) return;
  // The stored name also marks the plate as taken: FillEmptyPlates looks for empty names, and
  // DrawPlates hides a plate without one.
  st.plateNames[static_cast<size_t>(p - 1)] = name;
  host::GameObject* plate = m.objPlates[static_cast<size_t>(p - 1)];
  host::GameObject* add = Entry(plate, kPlateAddFriend);
  host::GameObject* mark = Entry(plate, kPlateFriendMark);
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

// The model is kept as a plain pointer, so Close must run before the model goes away. Without a
// model Parse_Data and RankAnimation return at once.
void InitData(PVPGameResultModel& model) {
  auto& st = State();
  st.model = &model;
  st.ownId = OwnPlayerId();
}

namespace {

// What one build of the board reads from the race-end record and gathers on the way.
struct Board {
  // The lists and the model are held by reference, so state.model must be set and the record must
  // outlive the Board, which Parse_Data ensures by keeping the Board local.
  Board(ResultRankState& state, const host::Value& pack)
      : st(state),
        m(*state.model),
        gv(GameValue::Get()),
        players(ListOf(pack, "list_player")),
        results(ListOf(pack, "list_res")),
        times(ListOf(pack, "list_time")),
        exps(ListOf(pack, "list_exp")),
        team(pack["team_race"].asBool()),
        winTeam(Int(pack["win_team"], -1)) {}
  ResultRankState& st;
  PVPGameResultModel& m;
  GameValue& gv;
  const host::ValueList& players;
  const host::ValueList& results;
  const host::ValueList& times;
  const host::ValueList& exps;
  bool team = false;
  int64_t winTeam = -1;
  int64_t myTeam = -1;
  int64_t baseExp = 0;
  int64_t addExp = 0;
  int nextWon = 1;
  int nextOther = 4;
  std::vector<ResultReward> rewards;
  ResultStatistics stats;
  std::vector<std::string> recent;
};

// One finisher's row as its steps see it.
struct Finisher {
  host::GameObject& row;
  int64_t id = 0;
  int64_t rank = 0;
  std::string name;
  std::string time;
  bool mine = false;
  bool friendOf = false;
  host::UISprite* banner = nullptr;
  host::GameObject* winMark = nullptr;
};

std::optional<int64_t> TeamOf(const GameValue& gv, int64_t id) {
  for (const auto& seat : gv.TableTeamIndex)
    if (seat.playerId == id) return seat.team;
  return std::nullopt;
}

// 1: the dropout bookkeeping of this result.
void CountDropouts(Board& b) {
  ResultRankState& st = b.st;
  GameValue& gv = b.gv;
  st.dropouts.clear();
  st.isSingleReplenish = st.isTeamReplenish = false;
  const int count = static_cast<int>(b.players.size());
  if (b.team) {
    if (gv.TableTeamIndex.empty()) {
      GameLib::PrintRed(kNoTeam);
    } else {
      b.myTeam = TeamOf(gv, st.ownId).value_or(-1);
    }
  }
  // The roster holds the seated players, the record only those it lists as finishers: 6 seated and
  // 4 in the record give a countReplenish of 2, and the two missing ids become the dropouts below.
  const int roster = static_cast<int>(gv.TablePlayerName.size());
  if (b.team) {
    st.isTeamReplenish = count != roster;
    st.countPlay = static_cast<int>(gv.TableTeamIndex.size());
  } else {
    st.isSingleReplenish = count < roster;
    st.countPlay = count;
  }
  st.countReplenish = roster - count;
  st.teamMy.clear();
  st.teamOther.clear();
  b.m.tableObjFriend.clear();
  b.baseExp = Int(At(b.exps, 0));
  b.addExp = Int(At(b.exps, 1));
  std::vector<int64_t> finishers;
  for (const host::Value& p : b.players) finishers.push_back(Int(Field(p, "PlayerId")));
  if (st.isSingleReplenish || st.isTeamReplenish) {
    for (const auto& [id, seated] : gv.TablePlayerName)
      if (!Contains(finishers, id)) st.dropouts.push_back({seated.p_id, seated.p_name, seated.team});
  }
  // Indexing alone inserts an empty entry, so a seated player who gets no row still has a key in
  // the table.
  for (const auto& [id, seated] : gv.TablePlayerName) b.m.tableObjFriend[id];
}

// One finisher of a team race: the side's banner and colour, the win mark and the podium.
// Returns the row's reveal index (winners first, from 1; the others from 4).
int PlaceTeamRow(Board& b, const Finisher& f) {
  ResultRankState& st = b.st;
  const std::optional<int64_t> rowTeam = TeamOf(b.gv, f.id);
  // The -1 test keeps an own team that could not be found from matching a seat; every row then
  // counts as the other side.
  const bool ownSide = b.myTeam != -1 && rowTeam && *rowTeam == b.myTeam;
  const bool won = rowTeam && *rowTeam == b.winTeam;
  GameLib::SetGameObjectActive(f.winMark, won);
  if (f.banner) f.banner->spriteName = ownSide ? kBannerOwn : kBannerOther;
  if (f.mine) {
    b.stats.ownTime = f.time;
    b.stats.ownRank = f.rank;
  }
  if (ownSide) {
    Recolour(f.row);
    st.teamMy.push_back(f.id);
  } else {
    st.teamOther.push_back(f.id);
  }
  // Winners take the indices from 1 and the others go on from 4, each in list order: finishers who
  // won, lost and won get 1, 4 and 2. A winner's index is also the number of the podium plate.
  if (!won) return b.nextOther++;
  b.m.winData.push_back(f.id);
  const int reveal = b.nextWon++;
  SetupPlate(st, reveal, f.id, f.name);
  return reveal;
}

// One finisher of a race of singles: the own row stands out, the first three take the plates.
// Returns the row's reveal index (its rank).
int PlaceSingleRow(Board& b, const Finisher& f) {
  ResultRankState& st = b.st;
  if (f.mine) {
    b.stats.ownTime = f.time;
    b.stats.ownRank = f.rank;
    if (f.banner) f.banner->spriteName = kBannerOwn;
    Recolour(f.row);
    st.teamMy.push_back(f.id);
  } else {
    if (f.banner) f.banner->spriteName = kBannerOther;
    st.teamOther.push_back(f.id);
  }
  if (f.rank >= 1 && f.rank <= 3) SetupPlate(st, static_cast<int>(f.rank), f.id, f.name);
  GameLib::SetGameObjectActive(f.winMark, false);
  // Singles have no winning team, so the winners are the ranks up to roleCount; with its default
  // of 1 only the first rank enters winData.
  if (f.rank <= b.m.roleCount) b.m.winData.push_back(f.id);
  return static_cast<int>(f.rank);
}

// The own row gets a like button as well, and ClickPraise turns that click down. The entry in
// likes is keyed by the player being liked, which is how ParseResponesPraise finds the controls to
// change.
void SetupLikes(Board& b, const Finisher& f) {
  host::GameObject* like = Entry(&f.row, kRowLike);
  host::GameObject* liked = Entry(&f.row, kRowLiked);
  auto* likeCount = EntryAs<host::UILabel>(&f.row, kRowLikeCount);
  MakeControl(b.m, like, PVPGameResultBLL::praise, f.id);
  GameLib::SetGameObjectActive(like, true);
  GameLib::SetGameObjectActive(liked, false);
  if (likeCount) likeCount->text = "";
  b.st.likes[f.id] = {0, like, liked, likeCount};
}

// Friends, the local player's rewards, recent opponents.
void SetupFriendAndRewards(Board& b, const Finisher& f, const host::Value& res) {
  host::GameObject* add = Entry(&f.row, kRowAddFriend);
  host::GameObject* mark = Entry(&f.row, kRowFriendMark);
  if (f.mine) {
    GameLib::SetGameObjectActive(add, false);
    GameLib::SetGameObjectActive(mark, false);
    b.m.expGet = b.baseExp + b.addExp;
    const int64_t baseGold = Int(Field(res, "BaseGold")), addGold = Int(Field(res, "AddGold"));
    const int64_t item = Int(Field(res, "BasePet"));
    // The base amount decides whether a reward appears, and the extra is only added to it: base
    // gold 100 with extra 20 gives {-1, 120}, while base 0 gives no gold entry whatever the extra
    // is.
    if (baseGold > 0) b.rewards.push_back({-1, baseGold + addGold});
    if (b.baseExp > 0) b.rewards.push_back({-4, b.baseExp + b.addExp});
    if (item > 0) b.rewards.push_back({item, 1});
  } else {
    GameLib::SetGameObjectActive(add, !f.friendOf);
    GameLib::SetGameObjectActive(mark, f.friendOf);
    auto entry = b.gv.DataRecentMatch.find(f.id);
    if (entry != b.gv.DataRecentMatch.end()) b.recent.push_back(entry->second);
  }
  auto& controls = b.m.tableObjFriend[f.id];
  controls.rowAdd = add;
  controls.rowFriend = mark;
  if (!f.friendOf && !f.mine) MakeControl(b.m, add, PVPGameResultBLL::add_friend, f.id);
}

// Texts and marks.
void DrawRowTexts(const Finisher& f, const host::Value& player) {
  host::GameObject& row = f.row;
  if (auto* l = EntryAs<host::UILabel>(&row, kRowName)) l->text = f.name;
  if (auto* l = EntryAs<host::UILabel>(&row, kRowLevel))
    l->text = std::to_string(Int(Field(player, "Level")));
  if (auto* l = EntryAs<host::UILabel>(&row, kRowRank)) l->text = std::to_string(f.rank);
  if (auto* l = EntryAs<host::UILabel>(&row, kRowTime))
    l->text = f.time == "00:00:00" ? kNotFinished : f.time;
  HeadIconInfo head;
  head.PlayerId = f.id;
  head.Sex = static_cast<int>(Int(Field(player, "Sex"), host::SexMale));
  head.Avatar = Field(player, "Avatar").asString();
  head.appearString = Field(player, "appearString").asString();
  if (auto clothes = Field(player, "defaulttIndexClothes").toInt()) head.defaulttIndexClothes = *clothes;
  if (auto* tex = EntryAs<host::UITexture>(&row, kRowHead))
    GameFunction::HeadIcon(head, tex, PVPGameResultBLL::kOwner);
  GameFunction::SetSexSprite(head.Sex, EntryAs<host::UISprite>(&row, kRowSex));
  GameFunction::SetMedalSprite(f.rank, EntryAs<host::UISprite>(&row, kRowMedal));
}

// 2: the row of finisher i, in rank order.
void BuildRow(Board& b, size_t i) {
  ResultRankState& st = b.st;
  PVPGameResultModel& m = b.m;
  const host::Value& player = b.players[i];
  const host::Value& res = At(b.results, i);
  const int64_t id = Int(Field(player, "PlayerId"));
  const bool robot = Field(player, "IsRobot").asBool();
  // The record counts ranks from 0, so 0 becomes 1 here; the plates, the medal and the reveal
  // index of singles use the rank counted from 1.
  const int64_t rank = Int(Field(res, "Rank")) + 1;
  host::GameObjectPtr row =
      GameLib::CreateObject(*m.objRankItem, "Rank_" + std::to_string(rank), m.objRankGrid);
  if (!row) return;
  st.allRows.push_back(row);
  m.tableObjFriend[id];
  const Finisher f{*row,
                   id,
                   rank,
                   Field(player, "PlayerName").asString(),
                   At(b.times, i).asString(),
                   id == st.ownId,
                   PublicFriendData::CheckInGoodTable(id),
                   EntryAs<host::UISprite>(row.get(), kRowBanner),
                   Entry(row.get(), kRowWinMark)};
  const int reveal = b.team ? PlaceTeamRow(b, f) : PlaceSingleRow(b, f);
  if (rank == 1) {
    b.stats.winnerTime = f.time;
    b.stats.winnerId = id;
    b.stats.winnerRobot = robot;
  }
  SetupLikes(b, f);
  SetupFriendAndRewards(b, f, res);
  DrawRowTexts(f, player);
  // The row is filed under its reveal index, not its rank: in a team race a winner of rank 3 may
  // be the second to appear.
  st.rows[reveal] = {row, row->GetOrCreate<host::Animation>()};
}

void BuildRows(Board& b) {
  ResultRankState& st = b.st;
  // The names are reset before the rows because SetupPlate writes into them while the rows are
  // built, and the three entries are what makes its index valid.
  st.plateNames.assign(3, "");
  st.rows.clear();
  for (auto& row : st.allRows)
    if (row) row->Destroy();
  st.allRows.clear();
  for (size_t i = 0; i < b.players.size(); ++i) BuildRow(b, i);
}

// 3: every other racer as a recent opponent, robots too.
void SaveRecent(const Board& b) {
  if (!b.recent.empty()) PublicFriendData::SaveRecentStringId(b.recent);
}

// 4: players who left take the empty plates, from plate 3 toward plate 1.
void FillEmptyPlates(Board& b) {
  ResultRankState& st = b.st;
  const bool replenish = st.isSingleReplenish || st.isTeamReplenish;
  const auto filled =
      std::count_if(st.plateNames.begin(), st.plateNames.end(), [](auto& n) { return !n.empty(); });
  if (!replenish || filled >= 3) return;
  std::vector<int> empty;
  // With only plate 1 taken the list becomes 3, 2, so the first suitable dropout gets plate 3 and
  // the next one plate 2.
  for (int p = 3; p >= 1; --p)
    if (st.plateNames[static_cast<size_t>(p - 1)].empty()) empty.push_back(p);
  size_t next = 0;
  for (const auto& d : st.dropouts) {
    if (st.countReplenish <= 0 || next >= empty.size()) break;
    // In a team race the podium belongs to the winning team, so a dropout of another team is
    // passed over without using up a plate or the count.
    if (b.team && d.p_team != b.winTeam) continue;
    SetupPlate(st, empty[next++], d.p_id, d.p_name);
    --st.countReplenish;
  }
}

// 5: the statistics and the plate names.
void DrawPlates(Board& b) {
  PVPGameResultBLL::DrawStatistics(b.m, b.stats);
  // This has to follow FillEmptyPlates, so that the names of dropouts are drawn too; a plate still
  // without a name is hidden.
  for (size_t p = 0; p < 3; ++p) {
    host::GameObject* plate = b.m.objPlates[p];
    if (auto* label = EntryAs<host::UILabel>(plate, kPlateName)) label->text = b.st.plateNames[p];
    GameLib::SetGameObjectActive(plate, !b.st.plateNames[p].empty());
  }
}

// 6: rows wait hidden in their places for the reveal.
void HideRowsInPlace(Board& b) {
  for (auto& row : b.st.allRows) row->SetActive(false);
  // Places follow the reveal index from the top: index 1 sits at 0 and index 3 two row heights
  // below it. A gap in the numbering stays a gap on the board.
  for (auto& [index, row] : b.st.rows) {
    if (index >= 1 && index <= 6) row.object->localPosition = {0, -(index - 1) * kRowHeight, 0};
  }
}

}  // namespace

void Parse_Data(const host::Value& pack) {
  auto& st = State();
  if (!st.model) return;
  PVPGameResultModel& m = *st.model;
  m.winData.clear();
  st.likes.clear();
  if (!pack.isRecord()) {
    PVPGameResultBLL::DrawProps(m, {});
    return;
  }
  Board b(st, pack);
  // This step comes first because it finds the own team and the experience values that the rows
  // read.
  CountDropouts(b);
  BuildRows(b);
  SaveRecent(b);
  FillEmptyPlates(b);
  DrawPlates(b);
  HideRowsInPlace(b);
  // The rewards are gathered while the own row is built, so the grid can be drawn only after
  // BuildRows.
  PVPGameResultBLL::DrawProps(m, b.rewards);
}

void RankAnimation(int index) {
  auto& st = State();
  if (!st.model) return;
  if (index > st.countPlay) {
    st.model->isRunMs = false;
    return;
  }
  auto it = st.rows.find(index);
  // A missing row is logged but leaves isRunMs set, unlike an index past countPlay. In a team race
  // countPlay counts the seats, so a seat whose player dropped out can leave an index without a
  // row.
  if (it == st.rows.end() || !it->second.object) {
    GameLib::PrintRed("播放排行榜动画错误 没有预制物体 _index:" + std::to_string(index));
    return;
  }
  it->second.object->SetActive(true);
  if (it->second.clip) it->second.clip->Play(kRevealClip);
}

void ClickPraise(const host::ScriptFramework_Controller& control) {
  auto& st = State();
  const int64_t liked = host::Value(control.paramString).toInt().value_or(0);
  // The own id normally stands in teamMy as well, so this test must come before the team-mate test
  // to give its own message.
  if (liked == st.ownId) {
    GameLib::ShowSMessageBox(kSelfPraise);
    return;
  }
  if (Contains(st.teamMy, liked)) {
    GameLib::ShowSMessageBox(kMatePraise);
    return;
  }
  // The loading box is taken down by ParseResponesPraise under the same name, whatever result code
  // the notice carries.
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
  // A missing result code reads as -1 and so counts as a failure, which leaves the like counts
  // alone.
  const int64_t ret = p.GetField(F::ret).toInt().value_or(-1);
  const int64_t point = p.GetField(F::pointId).toInt().value_or(0);
  const int64_t sender = p.GetField(F::sendId).toInt().value_or(0);
  auto it = st.likes.find(point);
  if (ret == 0 && it != st.likes.end()) {
    ResultRankState::Like& like = it->second;
    ++like.praise_num;
    // Likes from other players raise the count too, but only the own like swaps the button for the
    // done mark: two likes from others and then the own one show +3.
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
  // The likes hold plain pointers to controls of the rows; with the map empty, a late notice finds
  // no entry and touches no control.
  st.likes.clear();
  st.rows.clear();
  st.allRows.clear();
  st.model = nullptr;
}

}  // namespace paddock::ResultRankBLL
