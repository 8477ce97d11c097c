// Stand-ins of the host's login side: the server configuration, the login service, the SDK
// switches and the story-trigger flags. Each is scriptable by a test and records what it was
// asked. Secrets handed to the login service stay in memory (the platform's protected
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

class StoryTrigger : public host::StoryTrigger {
 public:
  explicit StoryTrigger(Host&) {}
  bool enterGuide = false;
  // Bindings: (chapter, level) -> stories; (grade, place) -> stories.
  struct PveBinding {
    int chapter, level;
    std::vector<int> stories;
  };
  struct CarBinding {
    std::string grade, place;
    std::vector<int> stories;
  };
  struct FinishBinding {
    int chapter, level;
    std::vector<int> stories;  // any star count
  };
  struct UnlockBinding {
    std::string code;
    std::vector<int> stories;
  };
  // Career level 0, 0 stands for the prologue: its first story is the naming story.
  std::vector<PveBinding> openPve{{0, 0, {9}}};
  std::vector<CarBinding> gainCar;
  std::vector<FinishBinding> finishPve;
  std::vector<UnlockBinding> unlockSystem;
  int enterGuideAsked = 0;
  struct FinishAsked {
    int chapter, level, stars;
  };
  std::vector<FinishAsked> finishAsked;

  bool IsTriggerEnterGuide() override {
    ++enterGuideAsked;
    return enterGuide;
  }
  std::vector<int> GetOpenPveStories(int chapter, int level) override;
  std::vector<int> GetGainCarStories(const std::string& grade, const std::string& place) override;
  std::vector<int> GetFinishPveStories(int chapter, int level, int stars) override;
  std::vector<int> GetUnlockSystemStories(const std::string& code) override;
};

}  // namespace sim
