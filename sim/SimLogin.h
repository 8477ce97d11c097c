// Stand-ins of the host's login side: the server configuration, the login service and the SDK
// switches (the story-trigger service is in sim/SimStory.h). Each is scriptable by a test and
// records what it was asked. Secrets handed to the login service stay in memory (the platform's protected
// storage, as far as the sim has one) and are never written to the console.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Login.h"
#include "sim/SimHost.h"

namespace sim {

class ServerListConfig : public host::ServerListConfig {
 public:
  explicit ServerListConfig(Host& host);

  // Script: the configured servers (nothing: the host has no list), the recent ones.
  std::optional<std::vector<host::ServerVo>> servers;
  std::vector<host::ServerVo> logined;
  // Which server is chosen: by default the gateway link's ServerID.
  std::function<int64_t()> currentServerId;

  int saveCalls = 0;

  std::optional<std::vector<host::ServerVo>> GetAllServerList() override { return servers; }
  std::vector<host::ServerVo> GetLoginedServerList() override { return logined; }
  void SaveLoginServerVo() override;
  std::optional<host::ServerVo> GetCurrentServerVo() override;

  // The default configuration of paddock-sim: five servers, two of them hidden ids.
  static std::vector<host::ServerVo> DefaultServers();

 private:
  Host& host_;
};

class LoginUtily : public host::LoginUtily {
 public:
  explicit LoginUtily(Host& host);

  struct LoginCall {
    bool sdk = false;
    std::string account;  // account name, or the SDK user id
    std::string secret;   // password, or the SDK token
    std::string cid;      // SDK channel id
    bool isRegister = false;
  };
  struct SaveCall {
    std::string serverName, account, password;
    bool isBuilding = false, isNotAccountOperate = false;
  };
  struct ServerInfoCall {
    int64_t serverId = 0;
    std::string serverName, userKey;
  };
  std::vector<LoginCall> logins;
  std::vector<SaveCall> saves;
  std::vector<ServerInfoCall> serverInfos;

  // What a login or a game-server request does on the wire; the stand-in server's login
  // road installs these (by default nothing goes out).
  std::function<void(const LoginCall&)> onLogin;
  std::function<void(const ServerInfoCall&)> onServerInfo;

  void Login(const std::string& account, const std::string& password, bool isRegister) override;
  void Login(const std::string& uid, const std::string& token, const std::string& cid,
             bool isRegister) override;
  void SaveLogin(const std::string& serverName, const std::string& account, const std::string& password,
                 bool isBuilding, bool isNotAccountOperate) override;
  void SendLoginServerInfo(const host::ServerVo& server, const std::string& userKey) override;
  void SetHasSendIdCard(bool done) override { idCard_ = done; }
  bool HasSendIdCard() const override { return idCard_; }

 private:
  Host& host_;
  bool idCard_ = false;
};

class EnvUtil : public host::EnvUtil {
 public:
  explicit EnvUtil(Host&) {}
  bool isSdk = false;
  bool IsSdk() const override { return isSdk; }
};

class CommonSdkInstance : public host::CommonSdkInstance {
 public:
  explicit CommonSdkInstance(Host&) {}
  std::string uid;
  std::string Uid() const override { return uid; }
};

}  // namespace sim
