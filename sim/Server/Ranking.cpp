/*
 * Answers leaderboard requests from three boards held in the server's RankingServer state. The
 * constructor fills the boards, and a vector's order is its ranking: index 0 is place 1. A
 * request's start and count cut a page out of a board, and the reply carries that page as parallel
 * columns, so entry i of one column belongs to the same player as entry i of the others. Find and
 * RankedRole draw on the same rows to describe a single player.
 */
#include "sim/Server/Ranking.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "sim/Server/Login.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// Player picks a name by n % 8, so the divisor there must not exceed the number of entries here.
constexpr const char* kNames[] = {"闪电狼", "夜行者", "追风", "赤焰", "银翼", "雷霆", "飞鹰", "极光"};

// Player n of the stand-in's population, at that driver level.
RankedPlayer Player(int64_t n, int64_t level) {
  // The row follows from n and level alone, so it is the same on each run. For n = 5 the id is
  // 770005, the sex 1 and the car 1003 (5 % 3 is 2), with pendants and paint 3; the suit stays
  // unset, not 0, because 5 is a multiple of five.
  RankedPlayer p;
  p.playerId = 770000 + n;
  p.name = std::string(kNames[n % 8]) + std::to_string(n);
  p.sex = n % 3 == 0 ? 2 : 1;
  p.level = level;
  p.carId = 1001 + n % 3;
  if (n % 2 == 1) p.pendants = {2011, 2021};
  if (n % 4 == 1) p.paint = 3;
  if (n % 5 != 0) p.suit = 1 + n % 2;
  p.appearIndex = 1 + n % 2;
  return p;
}

// A list of texts as the wire carries it: a nested packet keyed "_1".."_n".
host::Value Texts(const std::vector<std::string>& texts) {
  // Keys count from 1 while the index counts from 0. An empty list still gives a packet, one
  // without fields.
  auto p = host::NetPacket::New();
  for (size_t i = 0; i < texts.size(); ++i) p->SetField("_" + std::to_string(i + 1), texts[i]);
  return host::Value(p);
}

// Builds one column by applying f to each row in page order; that shared order is what keeps
// separately built columns aligned.
template <class F>
std::vector<int64_t> Ints(const std::vector<RankedPlayer>& rows, F f) {
  std::vector<int64_t> out;
  for (const RankedPlayer& r : rows) out.push_back(f(r));
  return out;
}

template <class F>
host::Value TextList(const std::vector<RankedPlayer>& rows, F f) {
  std::vector<std::string> out;
  for (const RankedPlayer& r : rows) out.push_back(f(r));
  return Texts(out);
}

// The page of a board from `start` (1 or more), and the asker's own place on it (0: none).
std::vector<RankedPlayer> Page(const std::vector<RankedPlayer>& board, int64_t start, int64_t count) {
  std::vector<RankedPlayer> page;
  // The place is 1-based and the index 0-based. On a board of 120, start 119 with count 5 gives
  // indexes 118 and 119, so two rows; a start past the end, or below 1, gives an empty page.
  for (int64_t i = start - 1; i >= 0 && i < static_cast<int64_t>(board.size()) && i < start - 1 + count; ++i)
    page.push_back(board[static_cast<size_t>(i)]);
  return page;
}

// Compares ids only and returns the first match as a 1-based place, which leaves 0 free to mean
// that the player is not on the board.
int64_t OwnPlace(int64_t own, const std::vector<RankedPlayer>& board) {
  for (size_t i = 0; i < board.size(); ++i)
    if (board[i].playerId == own) return static_cast<int64_t>(i) + 1;
  return 0;
}

// The own place is looked up on the whole board, not on the page, so it is right even when the
// asker's row is not among those sent. An unset rankUp leaves the field out, which differs from
// sending 0.
void Head(host::NetPacket& p, int64_t own, const std::vector<RankedPlayer>& board, int64_t start,
          std::optional<int64_t> rankUp) {
  p.SetFieldInt(F::start_rank, start);
  p.SetFieldInt("role_rank", OwnPlace(own, board));
  if (rankUp) p.SetFieldInt("rank_up", *rankUp);
}

void ListRank(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<RankingServer>();
  // A missing or non-integer field falls back to type 0, which selects the level board, to start
  // 1, and to count 0, which gives a reply without rows. The clamps keep Page from seeing a start
  // below 1 or a negative count.
  const int64_t type = req.packet->GetField(F::rank_Type).toInt().value_or(0);
  const int64_t start = std::max<int64_t>(1, req.packet->GetField(F::start_rank).toInt().value_or(1));
  const int64_t count = std::max<int64_t>(0, req.packet->GetField(F::rank_count).toInt().value_or(0));
  out.Send(P::MAIN_RANK, P::RANK_ListRankOK,
           server::RankListReply(st, server.State<LoginServer>().playerId, type, start, count), st.delay);
}

void QualifyingList(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<RankingServer>();
  const int64_t start = std::max<int64_t>(1, req.packet->GetField("start_rank").toInt().value_or(1));
  const int64_t count = std::max<int64_t>(0, req.packet->GetField("count").toInt().value_or(0));
  const std::vector<RankedPlayer> rows = Page(st.qualifying, start, count);
  auto p = host::NetPacket::New();
  Head(*p, server.State<LoginServer>().playerId, st.qualifying, start, st.qualifyingUp);
  // The number of rows found, which near the end of the board is less than the count asked for.
  p->SetFieldInt(F::count, static_cast<int64_t>(rows.size()));
  p->SetField("ids", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.playerId; })));
  p->SetField("names", TextList(rows, [](auto& r) { return r.name; }));
  p->SetField("scores", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.score; })));
  // These are the grades, not the places; a row's place is start plus its index in the page.
  p->SetField("ranks", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.grade; })));
  p->SetField("sexs", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.sex; })));
  p->SetField("levels", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.level; })));
  p->SetField("avatars", TextList(rows, [](auto& r) { return r.avatar; }));
  p->SetField(F::appearStrings, TextList(rows, [](auto& r) { return r.appearString; }));
  p->SetField(F::appearIndexs, host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.appearIndex; })));
  out.Send(P::MAIN_QUALIFYING, P::QUALIFYING_ResponseRankList, p, st.delay);
}

void Install(GameServer& server) {
  server.On(P::MAIN_RANK, P::RANK_ListRank, ListRank);
  server.On(P::MAIN_QUALIFYING, P::QUALIFYING_RequestRankList, QualifyingList);
}

}  // namespace

RankingServer::RankingServer() {
  // The own player (880001, as the login server's role) stands 7th by level and 3rd in
  // qualifying, and is not on the race-count board.
  for (int64_t n = 1; n <= 120; ++n) {
    // Levels fall by 11 a place, from 1189 at n = 1; n = 18 still has 1002. The score is left at
    // its default of 0 on this board.
    RankedPlayer p = Player(n, 1200 - n * 11);  // the first places above a thousand
    // Only the identity is replaced; the level 1123, the car and the pendants stay those of n = 7.
    // OwnPlace matches by id, so the new id is what makes it answer 7.
    if (n == 7) {
      p.playerId = 880001;
      p.name = "疾风车手";
      p.sex = 2;
    }
    level.push_back(p);
  }
  for (int64_t n = 1; n <= 40; ++n) {
    // The offset of 200 keeps these ids apart from the level board's, which end at 770120. Levels
    // are scattered (n = 5 gives 20 + 185 % 180 = 25), so the falling score alone orders this
    // board.
    RankedPlayer p = Player(200 + n, 20 + n * 37 % 180);
    p.score = 900 - n * 13;
    career.push_back(p);
  }
  for (int64_t n = 1; n <= 30; ++n) {
    // Third place is a copy of the own player's level row, so the level board must be filled
    // before this loop. The score and grade set next change the copy and leave the level board as
    // it was.
    RankedPlayer p = n == 3 ? level[6] : Player(300 + n, 40 + n * 53 % 300);
    p.score = 3000 - n * 50;
    // Integer division makes steps of five places: n = 1 to 4 gives grade 6, 5 to 9 gives 5, and n
    // = 30 gives 0.
    p.grade = std::max<int64_t>(0, 6 - n / 5);
    qualifying.push_back(p);
  }
}

const RankedPlayer* RankingServer::Find(int64_t playerId) const {
  // The level board is searched first, so the own player, who is also in qualifying, is found with
  // the level row's score and grade of 0. The pointer leads into the board's vector and does not
  // outlive a change that moves or removes its rows.
  for (const std::vector<RankedPlayer>* board : {&level, &career, &qualifying})
    for (const RankedPlayer& p : *board)
      if (p.playerId == playerId) return &p;
  return nullptr;
}

namespace server {

// Adds fields to a packet the caller supplies. Most are derived from the level: 1123 gives driver
// level 1 + 7 = 8, VIP level 3 and honor 112. The VIP formula is the one behind the "vips" column
// of RankListReply, and the two must change together to keep agreeing.
void RankedRole(const RankedPlayer& r, host::NetPacket& p) {
  p.SetField(F::Title, "");
  p.SetFieldInt(F::DriverLevel, 1 + r.level % 9);
  p.SetFieldInt(F::VipLevel, r.level % 7);
  p.SetFieldInt(F::Glamour, r.level * 3);
  p.SetField(F::GuildName, "");
  p.SetFieldInt(F::GuildOfficeLevel, 0);
  p.SetFieldInt(F::GuildLogo, 0);
  p.SetFieldInt(F::CurrCarId, r.carId);
  p.SetFieldInt("driverUpTime", 0);
  p.SetFieldInt("honor", r.level / 10);
  p.SetFieldInt("memLevel", 0);
  p.SetFieldInt("integral", r.score);
  p.SetFieldInt(F::Achievement, r.level / 4);
  p.SetFieldInt(F::Reach, r.level / 2);
  p.SetFieldInt(F::qualifyRank, r.grade);
  host::ValueList chips;
  for (int64_t k = 0; k < 2; ++k) {
    auto chip = host::NetPacket::New();
    chip->SetFieldInt("chipId", 5001 + k);
    // The remainder keeps chip levels within 1 to 5 for a level of 0 or more; level 1123 gives 4
    // and 5.
    chip->SetFieldInt("chipLevel", 1 + (r.level + k) % 5);
    chips.push_back(host::Value(chip));
  }
  p.SetField(F::ChipList, host::Value(std::move(chips)));
  // Without pendants the field is left out instead of being sent as an empty list. The slot keys
  // are spelled with a capital, unlike "chipId" above.
  if (!r.pendants.empty()) {
    host::ValueList pendants;
    for (int64_t part : r.pendants) {
      auto slot = host::NetPacket::New();
      slot->SetFieldInt("ChipId", part);
      slot->SetFieldInt("ItemId", part * 10);
      pendants.push_back(host::Value(slot));
    }
    p.SetField("pendant", host::Value(std::move(pendants)));
  }
  if (r.paint) p.SetFieldInt("car_color_RGB", *r.paint);
}

host::NetPacketPtr RankListReply(const RankingServer& st, int64_t ownId, int64_t type, int64_t start,
                                 int64_t count) {
  // Type 22 alone selects the career board; any other value gets the level board, and the reply
  // still echoes the type that was asked.
  const bool career = type == 22;
  const std::vector<RankedPlayer>& board = career ? st.career : st.level;
  const std::vector<RankedPlayer> rows = Page(board, start, count);
  auto p = host::NetPacket::New();
  Head(*p, ownId, board, start, career ? st.careerUp : st.levelUp);
  p->SetFieldInt(F::rank_type, type);
  p->SetFieldInt(F::count, static_cast<int64_t>(rows.size()));
  p->SetFieldInt("best", 0);
  p->SetField("ids", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.playerId; })));
  p->SetField("names", TextList(rows, [](auto& r) { return r.name; }));
  p->SetField("scores", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.score; })));
  p->SetField("vips", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.level % 7; })));
  p->SetField("sexs", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.sex; })));
  p->SetField("levels", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.level; })));
  p->SetField("avatars", TextList(rows, [](auto& r) { return r.avatar; }));
  p->SetField(F::appearStrings, TextList(rows, [](auto& r) { return r.appearString; }));
  p->SetField(F::appearIndexs, host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.appearIndex; })));
  // These columns go with the level board alone. The lambdas that ignore their row still run once
  // per row, so the constant columns are as long as the others.
  if (!career) {
    p->SetField("fereIds", host::NetPacket::IntList(Ints(rows, [](auto&) { return 0; })));
    p->SetField("fereNames", TextList(rows, [](auto&) { return std::string(); }));
    p->SetField("fereSexs", host::NetPacket::IntList(Ints(rows, [](auto&) { return 2; })));
    p->SetField("nobleGrades", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.level % 3; })));
    p->SetField("nobleLevels", host::NetPacket::IntList(Ints(rows, [](auto& r) { return r.level % 5; })));
  }
  return p;
}

}  // namespace server

PADDOCK_SERVER_FEATURE("ranking", Install);

}  // namespace sim
