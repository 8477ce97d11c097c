// The stand-in server's login road: login and registration (10-21 or an error), the game
// server's address (110-2), role login (10-23), the story progress (29-2), role creation
// (10-10 answered by 10-13) and naming (10-49 answered by ERROR_COMMON code 0). Its state
// says whether the account is new or known; the login service stand-in (sim/SimLogin.h)
// carries the client's login requests to it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "sim/Server/GameServer.h"

namespace sim {

// Request ids of the login service (the host's own messages).
inline constexpr int kLoginRequestSub = 9;     // ACCOUNT_ZUDLogin: account or SDK login
inline constexpr int kRegisterRequestSub = 1;  // ACCOUNT_Register
inline constexpr int kServerInfoMain = 110;    // MAIN_IPD
inline constexpr int kServerInfoRequestSub = 1;
inline constexpr int kSectionRequestSub = 1;  // MAIN_PVE: the story career's section list

struct LoginServer {
  // A new account gets playerId 0 until it creates a role; a known one has its role.
  bool newAccount = false;
  // Known accounts and their passwords; the reply's password field carries the password.
  std::map<std::string, std::string> accounts{{"racer01", "Pw-Sim#2041"}};
  std::string sdkPassword = "Sdk-Pw#7730";  // what an SDK login's reply carries in "pwr"
  int64_t accountId = 5001;
  int64_t playerId = 880001;  // the role of a known account, and of a role once created
  std::string playerName = "疾风车手";
  int64_t sex = 2;
  int64_t outfit = 1;
  bool named = false;
  // The game server the login gateway hands over to.
  std::string gameServerUrl = "10.0.2.1";
  int64_t gameServerPort = 9200;
  // Story progress: the levels won, counted over both chapters (the next one is the one to
  // play); the stars of a won level (3 when not named), by chapter * 10 + level; item modes by
  // the same key (others race mode 1).
  static constexpr int64_t kChapters = 2;
  static constexpr int64_t kLevels = 6;
  int64_t starsCleared = 1;
  std::map<int64_t, int64_t> levelStars;
  std::map<int64_t, int64_t> modes{{13, 12}, {15, 16}, {23, 17}};
  int64_t StarsOf(int64_t chapter, int64_t level) const {
    if ((chapter - 1) * kLevels + level > starsCleared) return 0;
    auto it = levelStars.find(chapter * 10 + level);
    return it != levelStars.end() ? it->second : 3;
  }
  // The level to play next as (chapter, level); past the last one, the last one.
  std::pair<int64_t, int64_t> Next() const {
    int64_t index = std::min(starsCleared + 1, kChapters * kLevels);
    return {(index - 1) / kLevels + 1, (index - 1) % kLevels + 1};
  }
  bool realAuth = true;
  // Read back.
  std::string lastAccount;
  std::string lastName;
  int creates = 0;
};

}  // namespace sim
