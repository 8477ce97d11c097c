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
  if (sex == 1) {
    return outfit == 2   ? G::DefaultMalePicPath2
           : outfit == 3 ? G::DefaultMalePicPath3
                         : G::DefaultMalePicPath;
  }
  return outfit == 2   ? G::DefaultFemalePicPath2
         : outfit == 3 ? G::DefaultFemalePicPath3
                       : G::DefaultFemalePicPath;
}

host::NetPacketPtr LoginOk(LoginServer& st, const std::string& account, const std::string& password) {
  auto p = host::NetPacket::New();
  p->SetField(F::accName, account);
  p->SetField(F::pwr, password);
  p->SetFieldInt(F::accountId, st.accountId);
  p->SetFieldInt(F::sex, st.sex);
  p->SetFieldInt(F::Age, 20);
  p->SetFieldInt(F::is_building, 0);
  p->SetFieldInt(F::RealAuth, st.realAuth ? 1 : 0);
  p->SetFieldInt(F::playerId, st.newAccount ? 0 : st.playerId);
  return p;
}

void Login(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<LoginServer>();
  const host::NetPacket& in = *req.packet;
  if (in.HasField("uid")) {
    // Channel-SDK road: the channel vouches for the user.
    std::string account = "sdk_" + in.GetField("uid").asString();
    st.lastAccount = account;
    out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOK, LoginOk(st, account, st.sdkPassword), 0.2);
    return;
  }
  std::string account = in.GetField(F::accName).asString();
  std::string password = in.GetField("password").asString();
  st.lastAccount = account;
  auto known = st.accounts.find(account);
  if (account.empty() || password.empty() || (known != st.accounts.end() && known->second != password)) {
    out.Error(1001, "账号或密码错误", 0.2);
    return;
  }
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
  if (st.accounts.count(account)) {
    out.Error(1003, "账号已存在", 0.2);
    return;
  }
  st.accounts[account] = password;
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
  p->SetFieldInt("CurrCarId", 301);
  p->SetField("clothes", CreatedOutfit(st.sex, st.outfit));
  p->SetFieldInt("StaminaLimit", 100);
  p->SetFieldInt("zoneId", 1);
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk, p, 0.2);
}

void CreateRole(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<LoginServer>();
  ++st.creates;
  st.sex = req.packet->GetField(F::sex).toInt().value_or(st.sex);
  st.outfit = req.packet->GetField("clothIndex").toInt().value_or(st.outfit);
  st.newAccount = false;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, st.playerId);
  p->SetFieldInt(F::rtCode, 0);
  out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_SendRoleActorList, p, 0.2);
}

void GiveName(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<LoginServer>();
  std::string name = req.packet->GetField(F::newName).asString();
  st.lastName = name;
  if (name.empty()) {
    out.Error(P::CODE_ERROR_NAME_RULE, "名字不符合规则", 0.2);
    return;
  }
  st.playerName = name;
  st.named = true;
  out.Error(0, "命名成功!", 0.2);
}

// The story career: chapter 1 with six levels, the first `starsCleared` won with stars, the
// next one open, the rest locked; chapter 2 locked.
void SectionList(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<LoginServer>();
  auto p = host::NetPacket::New();
  int64_t next = st.starsCleared + 1;
  p->SetFieldInt("CurrentSection", 1);
  p->SetFieldInt("CurrentLevel", next);
  p->SetFieldInt("SectionID", 1);
  p->SetFieldInt("LevelID", next);
  p->SetFieldInt("DiamondSweep", 10);
  host::ValueList sections;
  for (int64_t chapter = 1; chapter <= 2; ++chapter) {
    auto section = host::NetPacket::New();
    section->SetFieldInt("CurStar", chapter == 1 ? st.starsCleared * 3 : 0);
    section->SetFieldInt("TtlStar", 18);
    section->SetFieldInt("UnlockLevel", chapter == 1 ? 1 : 10);
    section->SetFieldInt("GiftStatus", 0);
    section->SetFieldInt("GiftStars", 9);
    host::ValueList levels;
    for (int64_t level = 1; level <= 6; ++level) {
      auto card = host::NetPacket::New();
      bool open = chapter == 1 && level <= next;
      card->SetFieldInt("MapId", 100 + level);
      card->SetFieldInt("Mode", 1);
      card->SetFieldInt("PVEStar", chapter == 1 && level <= st.starsCleared ? 3 : 0);
      card->SetFieldInt("Lock", open ? 1 : 0);
      card->SetField("name", "第" + std::to_string(level) + "关");
      levels.push_back(host::Value(card));
    }
    section->SetField("Level", host::Value(levels));
    sections.push_back(host::Value(section));
  }
  p->SetField("Section", host::Value(sections));
  out.Send(P::MAIN_PVE, P::PVE_ResponseSection, p, 0.2);
}

void Install(GameServer& server) {
  server.On(P::MAIN_PVE, kSectionRequestSub,
            [&server](const ServerRequest& r, Replies& o) { SectionList(server, r, o); });
  server.On(P::MAIN_ACCOUNT, kLoginRequestSub,
            [&server](const ServerRequest& r, Replies& o) { Login(server, r, o); });
  server.On(P::MAIN_ACCOUNT, kRegisterRequestSub,
            [&server](const ServerRequest& r, Replies& o) { Register(server, r, o); });
  server.On(kServerInfoMain, kServerInfoRequestSub,
            [&server](const ServerRequest& r, Replies& o) { ServerInfo(server, r, o); });
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLogin,
            [&server](const ServerRequest& r, Replies& o) { RoleLogin(server, r, o); });
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_CreateRoleActor,
            [&server](const ServerRequest& r, Replies& o) { CreateRole(server, r, o); });
  server.On(P::MAIN_ACCOUNT, P::ACCOUNT_GiveName,
            [&server](const ServerRequest& r, Replies& o) { GiveName(server, r, o); });
}

}  // namespace

PADDOCK_SERVER_FEATURE("login", Install);

}  // namespace sim
