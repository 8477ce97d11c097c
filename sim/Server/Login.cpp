/*
 * Plays the road from account to role: login or registration, the game server's address, role
 * login, role creation and naming, and also the story's section list. All handlers share one
 * LoginServer, whose newAccount flag links them. Register sets it, LoginOk then reports player id
 * 0, and RoleLogin stays silent until CreateRole clears it. The section list is worked out from
 * the number of levels won and does not depend on that flag.
 */
#include "sim/Server/Login.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "host/Items.h"
#include "host/Login.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// The outfit the role was created with, as the role record carries it ("*"-joined parts).
const char* CreatedOutfit(int64_t sex, int64_t outfit) {
  using G = host::GlobalDefines;
  // Any sex other than 1 takes the second set, and any outfit other than 2 or 3 falls back to the
  // first of its set, so no input leaves the role without clothes.
  if (sex == 1) {
    return outfit == 2   ? G::DefaultMalePicPath2
           : outfit == 3 ? G::DefaultMalePicPath3
                         : G::DefaultMalePicPath;
  }
  return outfit == 2   ? G::DefaultFemalePicPath2
         : outfit == 3 ? G::DefaultFemalePicPath3
                       : G::DefaultFemalePicPath;
}

// Login and Register both answer with this record. The password is passed in and not looked up,
// because an SDK login has no entry in accounts and carries sdkPassword.
host::NetPacketPtr LoginOk(LoginServer& st, const std::string& account, const std::string& password) {
  auto p = host::NetPacket::New();
  p->SetField(F::accName, account);
  p->SetField(F::pwr, password);
  p->SetFieldInt(F::accountId, st.accountId);
  p->SetFieldInt(F::sex, st.sex);
  p->SetFieldInt(F::Age, 20);
  p->SetFieldInt(F::is_building, 0);
  p->SetFieldInt(F::RealAuth, st.realAuth ? 1 : 0);
  // Player id 0 tells the client that the account has no role yet.
  p->SetFieldInt(F::playerId, st.newAccount ? 0 : st.playerId);
  return p;
}

void Login(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<LoginServer>();
  const host::NetPacket& in = *req.packet;
  // The presence of "uid" alone selects this road, so an account name or password in the same
  // request is ignored. A uid of 42 becomes the account "sdk_42", which is not added to accounts.
  if (in.HasField("uid")) {
    // Channel-SDK road: the channel vouches for the user.
    std::string account = "sdk_" + in.GetField("uid").asString();
    st.lastAccount = account;
    out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOK, LoginOk(st, account, st.sdkPassword), 0.2);
    return;
  }
  std::string account = in.GetField(F::accName).asString();
  std::string password = in.GetField("password").asString();
  // Stored before the checks, so a refused attempt can be read back as well.
  st.lastAccount = account;
  auto known = st.accounts.find(account);
  // Empty fields and a wrong password share one error. An unknown account is no error here, and
  // the test for a found entry must come before its password is compared.
  if (account.empty() || password.empty() || (known != st.accounts.end() && known->second != password)) {
    out.Error(1001, "账号或密码错误", 0.2);
    return;
  }
  // The first login of an unknown account fixes its password, and a later login with another one
  // is refused. Unlike Register, this does not set newAccount.
  if (known == st.accounts.end()) st.accounts[account] = password;
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOK, LoginOk(st, account, password), 0.2);
}

void Register(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<LoginServer>();
  std::string account = req.packet->GetField(F::accName).asString();
  std::string password = req.packet->GetField("password").asString();
  st.lastAccount = account;
  if (account.empty() || password.empty()) {
    out.Error(1001, "账号或密码错误", 0.2);
    return;
  }
  // A taken name is refused before anything is written, so the stored password and newAccount stay
  // as they were.
  if (st.accounts.count(account)) {
    out.Error(1003, "账号已存在", 0.2);
    return;
  }
  st.accounts[account] = password;
  // Must be set before LoginOk is built, since the player id it reports depends on it.
  st.newAccount = true;
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOK, LoginOk(st, account, password), 0.2);
}

void ServerInfo(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<LoginServer>();
  auto p = host::NetPacket::New();
  p->SetField(F::SI_ADDR, st.gameServerUrl);
  p->SetFieldInt(F::SI_PORT, st.gameServerPort);
  out.Send(kServerInfoMain, P::IPD_GetGameServerInfoOK, p, 0.2);
}

void RoleLogin(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<LoginServer>();
  if (st.newAccount) return;  // no role yet: nothing to log in to until one is created
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, st.playerId);
  p->SetField("PlayerName", st.named || !st.newAccount ? st.playerName : std::string("随机昵称"));
  p->SetFieldInt("Level", 3);
  p->SetFieldInt(F::sex, st.sex);
  p->SetFieldInt("gold", 12000);
  p->SetFieldInt("diamond", 300);
  // A fixed value equal to the starting LobbyServer::drivenCar; it is not read from there, so a
  // change to one has to be made in the other.
  p->SetFieldInt("CurrCarId", 301);
  p->SetField("clothes", CreatedOutfit(st.sex, st.outfit));
  p->SetFieldInt("StaminaLimit", 100);
  p->SetFieldInt("zoneId", 1);
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk, p, 0.2);
}

void CreateRole(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<LoginServer>();
  ++st.creates;
  // A field that is missing or not a number keeps the earlier value. RoleLogin later picks the
  // clothes from these two.
  st.sex = req.packet->GetField(F::sex).toInt().value_or(st.sex);
  st.outfit = req.packet->GetField("clothIndex").toInt().value_or(st.outfit);
  // From here on the account has a role: RoleLogin answers, and LoginOk reports the real player
  // id.
  st.newAccount = false;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, st.playerId);
  p->SetFieldInt(F::rtCode, 0);
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_SendRoleActorList, p, 0.2);
}

void GiveName(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<LoginServer>();
  std::string name = req.packet->GetField(F::newName).asString();
  // The name is noted even when it is refused below; playerName changes only for an accepted one.
  st.lastName = name;
  if (name.empty()) {
    out.Error(P::CODE_ERROR_NAME_RULE, "名字不符合规则", 0.2);
    return;
  }
  st.playerName = name;
  st.named = true;
  out.Error(0, "命名成功!", 0.2);
}

// The story career: two chapters of six levels; the first `starsCleared` levels (counted over
// both chapters) won with stars, the next one open, the rest locked.
void SectionList(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<LoginServer>();
  auto p = host::NetPacket::New();
  // With one level won this is chapter 1, level 2; with seven won it is chapter 2, level 2. Once
  // all twelve are won it stays at chapter 2, level 6.
  const auto [section, level] = st.Next();
  p->SetFieldInt("CurrentSection", section);
  p->SetFieldInt("CurrentLevel", level);
  p->SetFieldInt("SectionID", section);
  p->SetFieldInt("LevelID", level);
  p->SetFieldInt("DiamondSweep", 10);
  host::ValueList sections;
  for (int64_t chapter = 1; chapter <= LoginServer::kChapters; ++chapter) {
    auto section = host::NetPacket::New();
    host::ValueList levels;
    int64_t stars = 0;
    for (int64_t l = 1; l <= LoginServer::kLevels; ++l) {
      auto card = host::NetPacket::New();
      // Numbers the levels across both chapters, so level 3 of chapter 2 is 9. This makes it
      // comparable with starsCleared.
      const int64_t index = (chapter - 1) * LoginServer::kLevels + l;
      const int64_t won = st.StarsOf(chapter, l);
      stars += won;
      // The maps repeat every three levels: levels 1 to 3 use 101 to 103, and level 4 is back at
      // 101.
      card->SetFieldInt("MapId", 101 + (l - 1) % 3);
      // The key joins chapter and level as digits, so 13 is level 3 of chapter 1. This works while
      // a chapter has fewer than ten levels.
      auto mode = st.modes.find(chapter * 10 + l);
      card->SetFieldInt("Mode", mode != st.modes.end() ? mode->second : 1);
      card->SetFieldInt("PVEStar", won);
      // Here 1 means open and 0 locked. With one level won, levels 1 and 2 get 1 and the other ten
      // get 0.
      card->SetFieldInt("Lock", index <= st.starsCleared + 1 ? 1 : 0);
      card->SetField("name", "第" + std::to_string(l) + "关");
      levels.push_back(host::Value(card));
    }
    section->SetFieldInt("CurStar", stars);
    // Equals six levels at three stars each. It is written out, so a change of kLevels has to be
    // carried over here.
    section->SetFieldInt("TtlStar", 18);
    section->SetFieldInt("UnlockLevel", chapter == 1 ? 1 : 10);
    section->SetFieldInt("GiftStatus", 0);
    section->SetFieldInt("GiftStars", 9);
    section->SetField("Level", host::Value(levels));
    sections.push_back(host::Value(section));
  }
  p->SetField("Section", host::Value(sections));
  out.Send(P::MAIN_PVE, P::PVE_ResponseSection, p, 0.2);
}

void Install(GameServer& server) {
  server.On(P::MAIN_PVE, kSectionRequestSub, SectionList);
  server.On(P::MAIN_ACCOUNT, kLoginRequestSub, Login);
  server.On(P::MAIN_ACCOUNT, kRegisterRequestSub, Register);
  server.On(kServerInfoMain, kServerInfoRequestSub, ServerInfo);
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLogin, RoleLogin);
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_CreateRoleActor, CreateRole);
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_GiveName, GiveName);
}

}  // namespace

PADDOCK_SERVER_FEATURE("login", Install);

}  // namespace sim
