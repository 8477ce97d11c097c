// The profile editor of the own player card: age, birthday and city travel together in one
// change message (with the unchanged sex), the signature in its own. One field is pending at a
// time; its answer updates only that field. The pending state outlives the card (an answer
// after the card closed is not received and the state waits for the next answer). Not a
// screen: the card hands itself over at every start (InitData); the rename is the card's own.
#pragma once

#include <cstdint>
#include <string>

#include "Logic/Network.h"

namespace paddock {

class PersonalInfoBLL;

struct RealInfoState {
  enum class Field { None, Age, Birthday, City, Signature };
  std::weak_ptr<const int> card;
  PersonalInfoBLL* cardBLL = nullptr;
  Field pending = Field::None;
  int64_t pendingNumber = 0;
  std::string pendingText;
};

namespace RealInfoBLL {

RealInfoState& State();
void InitData(PersonalInfoBLL& card);
void SendAge(int64_t age);
void SendBirthday(const std::string& birthday);
void SendCity(const std::string& city);
void SendSignature(const std::string& signature);
void ParseRealInfo(const PacketPtr& packet);
void ParseSignatureInfo(const PacketPtr& packet);

}  // namespace RealInfoBLL
}  // namespace paddock
