/*
 * Hands feature packets on to the screen callbacks through Offer, with extra work around that step
 * for some main ids. Garage, backpack and shop packets update host models before the offer, while
 * account and season information are stored after it. Error packets are the exception: they end as
 * a toast or are dropped, and are not offered.
 */
#include "Dal/MenuDal.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/NetLog.h"
#include "Logic/PacketReader.h"
#include "Tools/SeasonSubsidiary/SeasonSubsidiaryCtl.h"
#include "host/Items.h"
#include "host/Tools.h"

namespace paddock::MenuDal {

namespace P = Protocal;
namespace F = FieldName;

namespace {

void Note(const char* handler, const PacketPtr& p) {
  NetLog::NoteReceived("MenuDal", handler, p);
}

// Kept out of line and marked cold so the logging path adds little code to the handlers that
// inline Offer.
[[gnu::noinline, gnu::cold]] void NoteAndOffer(const char* handler, const PacketPtr& p) {
  Note(handler, p);
  Network::_RunMsgCallback(p);
}

// Either branch runs the screen callbacks exactly once; the debug branch only adds the note before
// it. The callbacks' result is ignored, so a packet taken by a screen does not stop the work a
// handler does after the offer.
[[gnu::always_inline]] inline void Offer(const char* handler, const PacketPtr& p) {
  if (NetLog::MaybeDebug()) [[unlikely]]
    return NoteAndOffer(handler, p);
  Network::_RunMsgCallback(p);
}

void Toast(const std::string& text) {
  GameLib::ShowSMessageBox(text);
}

}  // namespace

// Receivers that do nothing but Offer are registered with AddOfferingListener, those with work of
// their own with AddListener. MAIN_SEASON appears in both groups: Receive_Season only offers,
// Receive_SeasonInfo also stores the season information.
void AddListener() {
  Network::AddListener(P::MAIN_GARAGE, &Receive_Garage);
  Network::AddOfferingListener(P::MAIN_RANK, &Receive_Rank);
  Network::AddOfferingListener(P::MAIN_QUALIFYING, &Receive_Qualifying);
  Network::AddListener(P::MAIN_ERROR, &Receive_ERROR);
  Network::AddOfferingListener(P::MAIN_IPD, &Receive_IPD);
  Network::AddOfferingListener(P::MAIN_FRIEND, &Receive_Friend);
  Network::AddOfferingListener(P::MAIN_MAIL, &Receive_Mail);
  Network::AddOfferingListener(P::Main_Chat, &Receive_Chat);
  Network::AddOfferingListener(P::MAIN_GARAGEINVENTORY, &Receive_Garage_BeiBao);
  Network::AddListener(P::MAIN_INVENTROY, &Receive_Home_BeiBao);
  Network::AddOfferingListener(P::MAIN_REQUEST, &Receive_Task);
  Network::AddListener(P::MAIN_SHOPPINGMALL, &Receive_ShoppingMall);
  Network::AddListener(P::MAIN_ACCOUNT, &Receive_Account);
  Network::AddOfferingListener(P::MAIN_Activity, &Receive_Active);
  Network::AddOfferingListener(P::MAIN_PLAYER, &Receive_Team);
  Network::AddOfferingListener(P::MAIN_SEASON, &Receive_Season);
  Network::AddOfferingListener(P::Main_Shadow, &Receive_Shadow);
  Network::AddOfferingListener(P::MAIN_DAILYLOG, &Receive_SignIn);
  Network::AddListener(P::MAIN_SEASON, &Receive_SeasonInfo);
}

void Receive_Garage(const PacketPtr& p) {
  if (auto* garage = Host().Find<host::GarageViewModel>()) {
    if (p->protocolSub == P::GARAGE_ResponseCarIdListOK) garage->ResponseCarIdListOK(*p);
    if (p->protocolSub == P::GARAGE_ResponseCarInfo) garage->ResponseCarInfo(*p, 1);
  }
  // Outside the model check, so the screens get the packet even when the host has no garage model.
  Offer("Receive_Garage", p);
}

void Receive_Rank(const PacketPtr& p) {
  Offer("Receive_Rank", p);
}
void Receive_Qualifying(const PacketPtr& p) {
  Offer("Receive_Qualifying", p);
}
void Receive_IPD(const PacketPtr& p) {
  Offer("Receive_IPD", p);
}
void Receive_Friend(const PacketPtr& p) {
  Offer("Receive_Friend", p);
}
void Receive_Mail(const PacketPtr& p) {
  Offer("Receive_Mail", p);
}
void Receive_Chat(const PacketPtr& p) {
  Offer("Receive_Chat", p);
}
void Receive_Garage_BeiBao(const PacketPtr& p) {
  Offer("Receive_Garage_BeiBao", p);
}
void Receive_Task(const PacketPtr& p) {
  Offer("Receive_Task", p);
}
void Receive_Active(const PacketPtr& p) {
  Offer("Receive_Active", p);
}
void Receive_Team(const PacketPtr& p) {
  Offer("Receive_Team", p);
}
void Receive_Season(const PacketPtr& p) {
  Offer("Receive_Season", p);
}
void Receive_Shadow(const PacketPtr& p) {
  Offer("Receive_Shadow", p);
}
void Receive_SignIn(const PacketPtr& p) {
  Offer("Receive_SignIn", p);
}

void Receive_ERROR(const PacketPtr& p) {
  Note("Receive_ERROR", p);
  PacketReader r(p);
  if (p->protocolSub == P::ERROR_SHOW_TOAST) {
    Toast(r.AsText(F::rtMsg));
    return;
  }
  // Other error kinds are logged above and then dropped without a toast.
  if (p->protocolSub != P::ERROR_COMMON) return;
  const int64_t code = r.ToInt(F::Error_code);
  const bool hasText = r.Has(F::Error_info);
  const std::string text = r.AsText(F::Error_info);
  // A successful rename arrives as an error packet with code 0 and this exact text; it is
  // swallowed so that success shows no error toast. The same text with another code is still
  // shown.
  if (code == 0 && text == "命名成功!") return;
  // The server's own text wins; the table is used only when the text is missing, empty or the
  // literal "[]". For example, code 12 with "[]" looks up the key "12", and a code the table lacks
  // passes an empty string to Toast.
  if (!hasText || text.empty() || text == "[]") {
    const auto& table = GameValue::Get().ErrorCodeText;
    auto it = table.find(std::to_string(code));
    Toast(it == table.end() ? std::string() : it->second);
    return;
  }
  Toast(text);
}

void Receive_Home_BeiBao(const PacketPtr& p) {
  if (auto* bag = Host().Find<host::BackPackModel>()) {
    switch (p->protocolSub) {
      case P::INVENTORY_GetInventoryInfoOK:
        bag->ResponsePersonBagLists(*p);
        break;
      case P::INVENTORY_EquipResponse:
        bag->ResponseEquip(*p);
        break;
      case P::INVENTORY_UpdateInventorySlot:
        bag->ResponsePersonBagUpdate(*p);
        break;
      default:
        break;
    }
  }
  // Stands apart from the switch because it goes through the host's tools, so it works without a
  // backpack model too.
  if (p->protocolSub == P::INVENTORY_ReceiveItemsUpdate) {
    if (auto* tools = Host().Find<host::AppTools>()) tools->RefreshBackPackModelData(p);
  }
  Offer("Receive_Home_BeiBao", p);
}

void Receive_ShoppingMall(const PacketPtr& p) {
  if (p->protocolSub == P::STORE_GetDiscountOK) {
    if (auto* shop = Host().Find<host::ShoppingMallReceiveData>()) shop->ResponseGetDiscountDataDone(*p);
  }
  Offer("Receive_ShoppingMall", p);
}

void Receive_Account(const PacketPtr& p) {
  // Screens run before the level-up record changes, so a callback reading it here still sees the
  // previous values.
  Offer("Receive_Account", p);
  if (p->protocolSub != P::ACCOUNT_SEASON_UPLEVEL) return;
  auto& levelUp = GameValue::Get().isLevelUp;
  levelUp.SeasonLevelUp = true;
  PacketReader r(p);
  if (r.Has("PlayerSeasonLv")) {
    levelUp.CurSeasonLevel = r.ToInt("PlayerSeasonLv");
  } else {
    // Clears the level of an earlier packet: after a level-up to 7, a packet without the field
    // leaves no level rather than a stale 7. The flag above is set either way.
    levelUp.CurSeasonLevel.reset();
  }
}

void Receive_SeasonInfo(const PacketPtr& p) {
  // Callbacks run before Keep, so during them the stored season state is still the previous one.
  Offer("Receive_SeasonInfo", p);
  if (p->protocolSub != P::SEASON_INFORMATION_OK) return;
  SeasonSubsidiaryCtl::Keep(SeasonInformation::Read(PacketReader(p)));
}

}  // namespace paddock::MenuDal
