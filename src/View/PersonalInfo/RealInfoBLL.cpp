/*
 * Sends edits of the player's age, birthday, city and signature, and shows a new value only after
 * the server reports success. Age, birthday and city share one packet, while the signature has its
 * own. The reply handlers take the new value from the shared State(), not from the packet, so each
 * send records the field and value there first. InitData ties the editor to an open card, which
 * supplies the current birthday and city and receives the updated labels.
 */
#include "View/PersonalInfo/RealInfoBLL.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Tools/SLoadingTools.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "host/Net.h"
#include "host/Race.h"

namespace paddock::RealInfoBLL {

namespace P = Protocal;
namespace F = FieldName;
using Field = RealInfoState::Field;

namespace {

// The card this editor serves, while it is open.
PersonalInfoBLL* Card() {
  auto& st = State();
  // The raw pointer is handed out only while the card's life token can still be locked. A reply
  // arriving after the card is gone therefore gets null and skips the labels.
  return st.card.lock() ? st.cardBLL : nullptr;
}

void Reset() {
  auto& st = State();
  st.pending = Field::None;
  st.pendingNumber = 0;
  st.pendingText.clear();
}

// Sends the three fields with one of them changed; unchanged values send nothing.
void SendCombined(Field field, const std::string& value) {
  const auto& me = Me();
  PersonalInfoBLL* card = Card();
  const int64_t age = me ? me->Age : 0;
  const std::string birthday = card ? card->view().birthday : "";
  const std::string city = card ? card->view().city : "";
  // Compared as text: with a stored age of 20, SendAge(20) gives "20" on both sides, so the player
  // sees a message and no packet leaves.
  const std::string current = field == Field::Age        ? std::to_string(age)
                              : field == Field::Birthday ? birthday
                                                         : city;
  if (value == current) {
    GameLib::ShowSMessageBox("没有修改");
    return;
  }
  auto& st = State();
  st.pending = field;
  if (field == Field::Age) {
    // The only caller with Field::Age is SendAge, which builds the text with std::to_string, so it
    // parses.
    st.pendingNumber = std::stoll(value);
  } else {
    st.pendingText = value;
  }
  // Shown only after the unchanged check, because the overlay is dismissed by the reply and the
  // early return gets none.
  SLoadingTools::Show();
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, me ? me->PlayerId : 0);
  p->SetFieldInt(F::personInfoPlayerSex, me ? me->Sex : 0);
  // The packet carries all three values, so the two unedited ones are filled in from what is
  // stored. A new city, for example, goes out with the present age and birthday.
  p->SetFieldInt(F::personInfoPlayerAge, field == Field::Age ? st.pendingNumber : age);
  p->SetField(F::personInfoPlayerBirthday, field == Field::Birthday ? value : birthday);
  p->SetField(F::personInfoPlayerCity, field == Field::City ? value : city);
  Network::GSend(p, P::MAIN_ACCOUNT, P::ACCOUNT_ChargeCity);
}

void ApplySignature(const std::string& text) {
  // The player data is updated even when the card has closed; only the label needs the card.
  if (const auto& me = Me()) me->Signature = text;
  if (PersonalInfoBLL* card = Card()) card->view().labelSignature->text = text;
}

}  // namespace

RealInfoState& State() {
  return Client::Current().Get<RealInfoState>();
}

void InitData(PersonalInfoBLL& card) {
  auto& st = State();
  // The token and the pointer are set together, since Card() trusts the pointer only through the
  // token.
  st.card = card.life();
  st.cardBLL = &card;
}

void SendAge(int64_t age) {
  SendCombined(Field::Age, std::to_string(age));
}
void SendBirthday(const std::string& birthday) {
  SendCombined(Field::Birthday, birthday);
}
void SendCity(const std::string& city) {
  SendCombined(Field::City, city);
}

// Unlike the other fields, the signature is not compared with the old one, so an unchanged text is
// sent too.
void SendSignature(const std::string& signature) {
  SLoadingTools::Show();
  auto& st = State();
  st.pending = Field::Signature;
  st.pendingText = signature;
  auto p = host::NetPacket::New();
  const auto& me = Me();
  p->SetFieldInt(F::playerId, me ? me->PlayerId : 0);
  p->SetField(F::personInfoPlayerSignature, signature);
  Network::GSend(p, P::MAIN_ACCOUNT, P::ACCOUNT_ChargeSignature);
}

void ParseRealInfo(const PacketPtr& packet) {
  SLoadingTools::Dismiss();
  PacketReader r(packet);
  auto& st = State();
  // The default of -1 makes a reply without a result count as a failure.
  if (r.ToInt(F::result, -1) == 0) {
    GameLib::ShowSMessageBox("修改成功");
    PersonalInfoBLL* card = Card();
    const auto& me = Me();
    switch (st.pending) {
      case Field::Age:
        // Age is kept on the player and survives the card, while birthday and city are stored only
        // in the card's fields.
        if (me) me->Age = st.pendingNumber;
        if (card) card->view().labelAge->text = std::to_string(st.pendingNumber);
        break;
      case Field::Birthday:
        if (card) {
          card->view().birthday = st.pendingText;
          card->view().labelBirthday->text = st.pendingText;
        }
        break;
      case Field::City:
        if (card) {
          card->view().city = st.pendingText;
          card->view().labelCity->text = st.pendingText;
        }
        break;
      case Field::Signature:
        ApplySignature(st.pendingText);
        break;
      case Field::None:
        break;
    }
  } else {
    GameLib::ShowSMessageBox(r.AsText(F::rtMsg));
  }
  // Cleared after success and failure alike, so a later reply cannot apply this edit again.
  Reset();
}

void ParseSignatureInfo(const PacketPtr& packet) {
  SLoadingTools::Dismiss();
  PacketReader r(packet);
  auto& st = State();
  if (r.ToInt(F::result, -1) == 0) {
    GameLib::ShowSMessageBox("修改成功");
    if (st.pending == Field::Signature) ApplySignature(st.pendingText);
  } else {
    GameLib::ShowSMessageBox(r.AsText(F::rtMsg));
  }
  // pendingNumber can stay, as it is read only for an age edit, which sets it first.
  st.pending = Field::None;
  st.pendingText.clear();
}

}  // namespace paddock::RealInfoBLL
