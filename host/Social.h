// The host's social records and enumerations as the social stores use them: the friend record
// (FriendVO), the friend application record (FriendApplyInfo), the social statistics record
// (SocialityData.Data), the online states (InviteDefine), membership, room-power and friend
// application answer types, and the chat channels. The numbers behind the enumerations are the
// host's; every integer converts (IntToEnum), one without a name stays unnamed. The host's
// driver-licence types are in host/Race.h. Stand-ins: sim/SimSocial*.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/Race.h"

namespace host {

// Online states of a player.
enum class InviteDefine : int { STATUS_OFF_LINE = 0, STATUS_ON_LINE = 1, STATUS_ON_GAME = 2 };
inline InviteDefine InviteDefineIntToEnum(int64_t value) {
  return static_cast<InviteDefine>(static_cast<int>(value));
}

enum class MembershipLevel : int { None = 0, Bronze = 1, Silver = 2, Gold = 3 };
inline MembershipLevel MembershipLevelIntToEnum(int64_t value) {
  return static_cast<MembershipLevel>(static_cast<int>(value));
}

enum class RoomPower : int { None = 0, Member = 1, Manager = 2, Owner = 3 };
inline RoomPower RoomPowerIntToEnum(int64_t value) {
  return static_cast<RoomPower>(static_cast<int>(value));
}

inline DriverLevelType DriverLevelTypeIntToEnum(int64_t value) {
  return static_cast<DriverLevelType>(static_cast<int>(value));
}

// The server's answer to a friend application.
enum class FriendApplyResponseType : int {
  Success = 0,
  AlreadyFriend = 1,
  FriendListFull = 2,
  AlreadyApplied = 3,
  Refused = 4,
};
inline FriendApplyResponseType FriendApplyResponseTypeIntToEnum(int64_t value) {
  return static_cast<FriendApplyResponseType>(static_cast<int>(value));
}

// Chat channels; the chat screen sends world messages on 1 and private ones on 2.
enum class ChatChannelType : int { None = 0, World = 1, Private = 2, Team = 3, System = 4 };
inline ChatChannelType ChatChannelTypeIntToEnum(int64_t value) {
  return static_cast<ChatChannelType>(static_cast<int>(value));
}

// The host's friend record, filled field by field. Fields an answer leaves out stay empty.
struct FriendVO {
  static std::shared_ptr<FriendVO> New() { return std::make_shared<FriendVO>(); }
  int64_t id = 0;
  std::string name;
  int64_t level = 0;
  int64_t sex = 0;
  bool online = false;
  std::optional<InviteDefine> status;
  int64_t vip = 0;
  MembershipLevel memLevel = MembershipLevel::None;
  int64_t black = 0;
  std::optional<RoomPower> roomPower;
  DriverLevelType driversLicence = DriverLevelType::LicenseD;
  std::string guild_name;
  std::string rankLogo;
  int64_t friendShip = 0;
  std::optional<int64_t> logoutTimes;
  std::optional<int64_t> serverid;
  std::string avatar;
  std::optional<int64_t> nobleGrade;
  std::optional<int64_t> noblelevel;
  std::string appearString;
  int64_t appearIndex = 0;
  std::optional<int64_t> blackdate;  // blacklist entries: when the player was blocked
};
using FriendVOPtr = std::shared_ptr<FriendVO>;

// The host's friend application record.
struct FriendApplyInfo {
  static std::shared_ptr<FriendApplyInfo> New() { return std::make_shared<FriendApplyInfo>(); }
  int64_t id = 0;
  std::string name;
  int64_t level = 0;
  int64_t sex = 0;
  int64_t vip = 0;
  MembershipLevel memLevel = MembershipLevel::None;
  int64_t applydate = 0;  // seconds since the epoch
  std::string avatar;
  std::string appearString;
  int64_t appearIndex = 0;
  bool online = true;
  int64_t serverId = 0;
  std::optional<int64_t> noblelevel;
  std::optional<int64_t> nobleGrade;
};
using FriendApplyInfoPtr = std::shared_ptr<FriendApplyInfo>;

// The host's social statistics (SocialityData.Data).
class SocialityData {
 public:
  virtual ~SocialityData() = default;
  struct Record {
    int64_t FriendMax = 0;
    int64_t FriendNum = 0;
    int64_t fereId = 0;
    int64_t BlacklistMax = 0;
    int64_t BlacklistNum = 0;
  };
  Record Data;
};

}  // namespace host
