// The host's network manager and its packet record. The manager owns both connections and the
// wire: the logic link (login gateway, then game server) and the race-room link. Every packet
// the host receives on the logic link reaches the script layer at Network::OnSocket.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Backpack.h"
#include "host/Value.h"

namespace host {

// The transport's socket event codes (the script side names them GameProtocal::Response_*).
enum class SocketEvent : int { Connect = -1, Exception = -2, Disconnect = -3, ConnectFailed = -5 };

// One message: main and sub id, named fields. A field holds a whole number, a number, a text,
// a flag, a nested packet or a host list (zero-based; elements are packets or numbers).
class NetPacket {
 public:
  // Not a field: the marker HasField (and GetField where a field may be absent) takes.
  static constexpr std::string_view DEFAULT = "DEFAULT";
  using Fields = std::map<std::string, Value, std::less<>>;

  static std::shared_ptr<NetPacket> New() { return std::make_shared<NetPacket>(); }

  // Stores a number, text, flag, nested packet or host list. A nil value removes the field;
  // records and functions cannot travel and are refused (false).
  bool SetField(std::string_view name, Value value);
  void SetFieldInt(std::string_view name, int64_t value) {
    SetField(name, Value(static_cast<long long>(value)));
  }
  // The field's value, nil when absent.
  const Value& GetField(std::string_view name, std::string_view marker = {}) const;
  bool HasField(std::string_view name, std::string_view marker = DEFAULT) const;
  const Fields& fields() const { return fields_; }
  size_t FieldCount() const { return fields_.size(); }

  // A host list of whole numbers, as the host tools' TranslateTableIntToList makes it.
  static Value IntList(const std::vector<int64_t>& values);

  int protocolMain = 0;
  int protocolSub = 0;
  // 0 on every delivered packet; dispatch writes its offer mark here.
  int num = 0;

 private:
  Fields fields_;
};
using NetPacketPtr = std::shared_ptr<NetPacket>;

// Socket types of the host's socket control.
enum class SocketType { TCPSocket, UDPSocket };

class NetLink {
 public:
  virtual ~NetLink() = default;
  std::string Url;
  int Port = 0;
  std::string ServerType;
  virtual void Connect() = 0;
  virtual void Disconnect() = 0;
  virtual bool IsConnected() const = 0;
};

// The logic link.
class GateWayLink : public NetLink {
 public:
  int ServerID = 0;
  std::string ServerName;
  // Called with no argument after each successful connect.
  virtual void AddAction_OnConnectSuccess(std::function<void()> fn) = 0;
  // Called with the socket event code on a link error.
  virtual void AddAction_OnNetError(std::function<void(int error)> fn) = 0;
  // Every packet of main-sub also goes to fn. One handler per message: registering again
  // replaces the previous one, so repeated set-ups never deliver a notice twice.
  virtual void OnNotify(int main, int sub, std::function<void(const NetPacketPtr&)> fn) = 0;
};

// The race-room link.
class GameBattleLink : public NetLink {
 public:
  int64_t RoomSession = 0;
  virtual void setSocketType(SocketType type) = 0;
  virtual SocketType socketType() const = 0;
};

class NetManager {
 public:
  virtual ~NetManager() = default;
  // Sends the packet as message main-sub on the logic link; the answer, if any, arrives later
  // through Network::OnSocket.
  virtual void GSend(const NetPacketPtr& packet, int main, int sub) = 0;
  virtual GateWayLink& GateWay() = 0;
  virtual GameBattleLink& GameBattle() = 0;
};

// ---------------------------------------------------------------------------------------------
// Host models and senders the receivers feed (their inner working is the host's).

// The host's prop and wardrobe backpack.
class BackPackModel {
 public:
  virtual ~BackPackModel() = default;
  // The props held (kind 4), in the backpack's order, as the host keeps them from the
  // inventory replies.
  BagItemList BagPropsList;
  virtual void ResponsePersonBagLists(const NetPacket& packet) = 0;
  virtual void ResponseEquip(const NetPacket& packet) = 0;
  virtual void ResponsePersonBagUpdate(const NetPacket& packet) = 0;
  // The action items; `which` 1 asks for those of the player's sex.
  virtual BagItemList GetActionBySex(int which) const = 0;
};

// The host's shop data.
class ShoppingMallReceiveData {
 public:
  virtual ~ShoppingMallReceiveData() = default;
  virtual void ResponseGetDiscountDataDone(const NetPacket& packet) = 0;
};

// One level of a story chapter, and one chapter, as the story-race receiver builds them.
struct ThroughCardInfo {
  int64_t cardStyleID = 0;  // chapter, from 1
  int64_t cardID = 0;       // level in the chapter, from 1
  int64_t cardMapID = 0;
  int64_t cardRaceMode = 0;  // a ThroughRaceMode (host/Race.h)
  int64_t cardStar = 0;
  int64_t cardLockState = 0;  // 1: open
  std::string name;
  // The level's details, from the level-details reply.
  struct RewardItem {
    int64_t templateID = 0;
    int64_t count = 0;
    int64_t validDate = 0;
  };
  int64_t cardMapLap = 0;
  int64_t stamina = 0;
  std::string judgeStarCondition;  // the star conditions as the server writes them
  int64_t racedCount = 0;
  int64_t maxRaceCount = 0;
  std::vector<RewardItem> rewardItems;
  // The host's lock rule: a level is open only once its lock state says so.
  bool IsLock() const { return cardLockState != 1; }
};
struct ThroughStyleInfo {
  int64_t currentStar = 0;
  int64_t totalStar = 0;
  int64_t playerLevelToUnlock = 0;
  Value giftStatus;  // as received
  Value giftStar;
  int64_t ThroughCardNum_OneStyle = 0;
  std::vector<ThroughCardInfo> CardInfo;
};

// The story career's chapter record of the host (ThroughDefines' fields the receiver writes).
class ThroughDefinesRecord {
 public:
  virtual ~ThroughDefinesRecord() = default;
  int64_t SectionId = 0;
  int64_t LevelId = 0;
  int64_t CurrentStyle = 0;
  int64_t CurrentCard = 0;
  int64_t sweptDiamondPrice = 0;
  int64_t ThroughStyleNum = 0;
  int64_t NewOpenSection = -1;
  std::vector<ThroughStyleInfo> StyleInfo;
};

// The host's story-career sender and its answer hook.
class ThroughSend {
 public:
  virtual ~ThroughSend() = default;
  virtual void ThroughMainSend(int kind) = 0;
  // The computer opponents of a level (answered by MAIN_PVE PVE_ResponseAI).
  virtual void ThroughRequestAISend(int64_t chapter, int64_t level) = 0;
  // A level's score report (answered by MAIN_PVE PVE_ResponseScore); the five values in order.
  virtual void ThroughRequestScoreSend(int64_t kind, int64_t chapter, int64_t level, int64_t stars,
                                       int64_t extra) = 0;
};
class ThroughAction {
 public:
  virtual ~ThroughAction() = default;
  std::function<void()> onReceiveThroughInfo;
  // Run with (chapter, level) once a level's details are in.
  std::function<void(const std::vector<int64_t>&)> onReceiveCheckpointInfo;
};

// The host's account sender: the role login on the game server after the hand-over. The
// host connects the logic link to its new address for it.
class AccountSend {
 public:
  virtual ~AccountSend() = default;
  virtual void RoleActorLogin(int64_t accountId, int64_t playerId) = 0;
  // Role creation on the game server: nickname, sex code (1 male, 2 female), outfit number.
  virtual void CreateRoleActor(const std::string& nickname, int sex, int outfit) = 0;
};

// The host's own id class; one request leaves with these ids.
namespace Protocol {
inline constexpr int MAIN_Activity = 86;
inline constexpr int MAIN_CARNIVAL = 87;
inline constexpr int CARNIVAL_PreviewMissionList = 1;
}  // namespace Protocol

}  // namespace host
