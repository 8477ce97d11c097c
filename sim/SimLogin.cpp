/*
 * Plays the host's login side: the server list, the login requests and the SDK switches. Each
 * request is recorded first and then handed to a replaceable hook, whose default builds a packet
 * and sends it through the net manager. The login hook also points the gateway at the address held
 * in the application tools. The gateway's ServerID in turn decides which configured server counts
 * as current, and so which one enters the recent list.
 */
#include "sim/SimLogin.h"

#include <algorithm>

#include "host/Net.h"
#include "host/Tools.h"
#include "sim/Server/Login.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::ServerListConfig, sim::ServerListConfig);
PADDOCK_SIM_COMPONENT(host::LoginUtily, sim::LoginUtily);
PADDOCK_SIM_COMPONENT(host::EnvUtil, sim::EnvUtil);
PADDOCK_SIM_COMPONENT(host::CommonSdkInstance, sim::CommonSdkInstance);

ServerListConfig::ServerListConfig(Host& host) : servers(DefaultServers()), host_(host) {
  // The net manager is looked up at each call, so this object can be built before it. Without one
  // the id is -1, which matches none of the default servers.
  currentServerId = [this] {
    auto* net = host_.Find<host::NetManager>();
    return net ? static_cast<int64_t>(net->GateWay().ServerID) : int64_t{-1};
  };
}

std::vector<host::ServerVo> ServerListConfig::DefaultServers() {
  // Addresses and port are derived from the id, so servers with different ids differ in both: id 4
  // gets port 9004.
  auto make = [](int64_t id, std::string name, host::ServerState state) {
    host::ServerVo s;
    s.ServerId = id;
    s.ServerName = std::move(name);
    s.State = state;
    s.ServersURL = {"10.0.0." + std::to_string(id)};
    s.ServersPort = {static_cast<int>(9000 + id)};
    s.ShadowUrl = "http://10.0.1." + std::to_string(id) + "/shadow";
    return s;
  };
  return {make(1, "急速一区", host::ServerState::NORMAL), make(2, "内部测试", host::ServerState::NORMAL),
          make(3, "审核专用", host::ServerState::RECOMMEND),
          make(4, "疾风二区", host::ServerState::RECOMMEND), make(5, "新手三区", host::ServerState::NEW)};
}

// Returns a copy, so edits to the result do not reach the configured list. Nothing comes back when
// there is no list or no server has the current id; with duplicate ids the first wins.
std::optional<host::ServerVo> ServerListConfig::GetCurrentServerVo() {
  if (!servers) return std::nullopt;
  int64_t id = currentServerId ? currentServerId() : -1;
  auto it = std::find_if(servers->begin(), servers->end(),
                         [&](const host::ServerVo& s) { return s.ServerId == id; });
  if (it == servers->end()) return std::nullopt;
  return *it;
}

void ServerListConfig::SaveLoginServerVo() {
  ++saveCalls;
  auto cur = GetCurrentServerVo();
  if (!cur) return;
  // Erasing before inserting moves a known server to the front instead of listing it twice:
  // recents 2, 4 with current 4 become 4, 2.
  std::erase_if(logined, [&](const host::ServerVo& s) { return s.ServerId == cur->ServerId; });
  logined.insert(logined.begin(), *cur);
}

LoginUtily::LoginUtily(Host& host) : host_(host) {
  // By default the requests travel over the logic link to the stand-in server: the login to
  // the gateway address the start screen left in the application tools.
  onLogin = [this](const LoginCall& c) {
    auto& tools = host_.Get<host::AppTools>();
    auto& net = host_.Get<host::NetManager>();
    auto& gate = net.GateWay();
    // A connected link to the same address and port is reused; otherwise the target is set before
    // Connect is called.
    if (!gate.IsConnected() || gate.Url != tools.strServerUrl || gate.Port != tools.iServerPort) {
      gate.Url = tools.strServerUrl;
      gate.Port = tools.iServerPort;
      gate.ServerType = "LoginServer";
      gate.Connect();
    }
    auto p = host::NetPacket::New();
    if (c.sdk) {
      p->SetField("uid", c.account);
      p->SetField("token", c.secret);
      p->SetField("cid", c.cid);
    } else {
      p->SetField("accName", c.account);
      p->SetField("password", c.secret);
    }
    net.GSend(p, 10, c.isRegister ? kRegisterRequestSub : kLoginRequestSub);
  };
  // Unlike the login hook, this one does not open a link; it sends over whatever the net manager
  // has. The server name stays in the record and is not sent.
  onServerInfo = [this](const ServerInfoCall& c) {
    auto p = host::NetPacket::New();
    p->SetFieldInt("serverId", c.serverId);
    p->SetField("userKey", c.userKey);
    host_.Get<host::NetManager>().GSend(p, kServerInfoMain, kServerInfoRequestSub);
  };
}

void LoginUtily::Login(const std::string& account, const std::string& password, bool isRegister) {
  LoginCall call{false, account, password, {}, isRegister};
  // Recorded before the hook runs, so the call is kept even when the hook is empty.
  logins.push_back(call);
  if (onLogin) onLogin(call);
}

void LoginUtily::Login(const std::string& uid, const std::string& token, const std::string& cid,
                       bool isRegister) {
  LoginCall call{true, uid, token, cid, isRegister};
  logins.push_back(call);
  if (onLogin) onLogin(call);
}

void LoginUtily::SaveLogin(const std::string& serverName, const std::string& account,
                           const std::string& password, bool isBuilding, bool isNotAccountOperate) {
  saves.push_back({serverName, account, password, isBuilding, isNotAccountOperate});
}

void LoginUtily::SendLoginServerInfo(const host::ServerVo& server, const std::string& userKey) {
  ServerInfoCall call{server.ServerId, server.ServerName, userKey};
  serverInfos.push_back(call);
  if (onServerInfo) onServerInfo(call);
}

}  // namespace sim
