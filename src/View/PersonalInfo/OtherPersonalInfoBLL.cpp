/*
 * Fills the player card with another player's data and carries out the friendship actions on it.
 * The card hands itself over through InitData, then asks for the car list; the role reply goes to
 * InitGameInfo, which sets the id, name and friendship that the buttons rely on, and the car reply
 * goes to CarInfo. State is kept per client rather than per card, so answers that outlive the card
 * still find it and have to go through Card() to learn whether there is anything to draw on.
 */
#include "View/PersonalInfo/OtherPersonalInfoBLL.h"

#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/PacketReader.h"
#include "Other/PublicFriendData.h"
#include "Other/SocialShared.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "host/Net.h"
#include "host/Tools.h"

namespace paddock::OtherPersonalInfoBLL {

namespace P = Protocal;
namespace F = FieldName;

namespace {

constexpr const char* kOwner = "OtherPersonalInfoBLL";

// The raw pointer is given out only while the card's lifetime token still locks. Callers have to
// expect null, since a reply or callback can arrive after the card has closed.
PersonalInfoBLL* Card() {
  auto& st = State();
  return st.card.lock() ? st.cardBLL : nullptr;
}

// Looks up State().id in the block list, so the id must be set before this is called; InitGameInfo
// calls it as its last step.
void DrawBlockCaption(PersonalInfoModel& m) {
  const bool blocked = PublicFriendData::JudgeInBlack(State().id).has_value();
  m.labelShield->text = blocked ? "已经屏蔽" : "屏蔽好友";
  m.isBlackOther = blocked;
}

void SendBlock() {
  auto& st = State();
  // The friend store hands one block answer on to the card: a second block sent before it
  // came would wait for an answer that never reaches the card.
  if (!st.isFriend || st.blockPending) return;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::toPlayerId, st.id);
  p->SetFieldInt(F::zoneId, Social::OwnServer());
  Network::GSend(p, P::MAIN_FRIEND, P::FRIEND_RequestAddBlackList);
  // Once an answer used the slot, later answers go nowhere here: none is awaited.
  if (!GameFunction::CallDelegate().IsSet(GameFunction::Slot::PersonInfoCallBack)) return;
  // Set only when an answer can reach the card, because Response_AddBlack is what clears it.
  // Setting it without a callback in the slot would hold back further blocks until the next
  // InitData.
  st.blockPending = true;
  if (PersonalInfoBLL* card = Card()) card->replies().Sent();
}

void SendDelete() {
  auto& st = State();
  if (st.isFriend) GameFunction::ClickDelSend(st.id);
}

}  // namespace

OtherPersonalInfoState& State() {
  return Client::Current().Get<OtherPersonalInfoState>();
}

void InitData(PersonalInfoBLL& card) {
  auto& st = State();
  st.card = card.life();
  st.cardBLL = &card;
  // Until InitGameInfo has read the role reply, isFriend stays false and the id 0, so neither a
  // block nor a delete can be sent for an unknown player.
  st.isFriend = false;
  st.blockPending = false;
  st.id = 0;
  card.view().labelShield->text = "";
  card.view().isBlackOther = false;
}

void SendGameInfo() {
  PersonalInfoBLL* card = Card();
  if (!card) return;
  auto p = host::NetPacket::New();
  // The id comes from the card, not from the state: this request goes out before the role reply
  // has filled State().id.
  p->SetFieldInt(F::Garage_otherPlayerID, card->view().player_id);
  p->SetField(F::Garage_Msg, "RequestCarIdList");
  Network::GSend(p, P::MAIN_GARAGE, P::GARAGE_GetOtherCarIdList);
}

void InitGameInfo(const PacketPtr& packet) {
  PersonalInfoBLL* card = Card();
  if (!card) return;
  PersonalInfoModel& m = card->view();
  auto& st = State();
  // The handler captures nothing and finds the card when it runs, so it may stay in the slot after
  // the card has closed. SendBlock checks this slot before it waits for an answer.
  GameFunction::CallDelegate().Set(GameFunction::Slot::PersonInfoCallBack,
                                   DelegateSlots::Fn([](const host::ValueList& args) {
                                     if (!args.empty() && args[0].isPacket())
                                       Response_AddBlack(args[0].asPacket());
                                     return host::Value();
                                   }));
  PacketReader r(packet);
  st.name = r.AsText(F::playerName);
  st.id = r.ToInt(F::role_id);
  m.labelName->text = st.name;
  m.labelId->text = std::to_string(st.id);
  m.labelServer->text = GameValue::Get().NameServer;
  const int64_t level = r.ToInt(F::level);
  host::GameObject* frame = m.textureFrame->gameObject;
  m.labelLevel->text = GameFunction::SetHeadBroderTexture(
                           kOwner, level, m.textureFrame, false, frame ? frame->parent() : nullptr,
                           host::Vector3{0, -55, 0}, 16, host::Vector3{1, 1, 1})
                           .text;
  const int sex = static_cast<int>(r.ToInt(F::sex, host::SexMale));
  const std::string appear = r.AsText(F::appear);
  const int64_t appearIndex = r.ToInt(F::appearIndex, 1);
  HeadIconInfo head;
  head.PlayerId = st.id;
  head.Sex = sex;
  head.Avatar = r.AsText(F::avatar);
  head.appearString = appear;
  head.defaulttIndexClothes = appearIndex;
  GameFunction::HeadIcon(head, m.textureHead, PersonalInfoModel::kOwner);
  GameFunction::SetSexSprite(sex, m.spriteSex);
  // A reply without these fields leaves the labels as they are instead of drawing an empty count.
  if (r.Has(F::littleLovePoints)) m.labelHearts->text = r.AsText(F::littleLovePoints);
  if (r.Has(F::thumbsUpPoints)) m.labelPraise->text = r.AsText(F::thumbsUpPoints);
  if (r.ToInt("isRobot") > 0)
    GameLib::Print("OtherPersonalInfoBLL: a computer-driven player " + std::to_string(st.id));

  // Stays empty when there are no GameTools; LoadDriver then gets no outfit, just as it does for
  // the player's own card.
  std::optional<std::vector<std::string>> outfit;
  if (auto* tools = Host().Find<host::GameTools>())
    outfit = tools->AnalyzeApearStringSuit_Script(appear, sex, appearIndex);
  card->LoadDriver(outfit);

  // The field is accepted as a flag or as a non-zero number. The result decides which buttons
  // show: delete and block for a friend, add for anyone else.
  st.isFriend = r.Flag(F::isFriend) || r.ToInt(F::isFriend) != 0;
  GameLib::SetGameObjectActive(m.btnDel, st.isFriend);
  GameLib::SetGameObjectActive(m.btnShield, st.isFriend);
  GameLib::SetGameObjectActive(m.btnAdd, !st.isFriend);
  DrawBlockCaption(m);
}

void CarInfo(const PacketPtr& packet) {
  PersonalInfoBLL* card = Card();
  if (!card) return;
  PacketReader r(packet);
  const std::vector<host::Value> ids = r.Values(F::car_ids);
  const std::vector<host::Value> ends = r.Values(F::end_times);
  const std::vector<host::Value> stars = r.Values(F::stars);
  // The count comes from the wire: only the cars whose ids came are made.
  const int64_t count = r.ToInt(F::count);
  // The sign is tested before the cast, as -1 would turn into a huge size_t. A count of 5 with 3
  // ids makes 3 cars, and a count of 0 or less makes none.
  const size_t n = count > 0 ? std::min(static_cast<size_t>(count), ids.size()) : 0;
  auto* config = Host().Find<host::CarItemConfig>();
  std::vector<host::CarVO> cars;
  for (size_t i = 0; i < n; ++i) {
    const std::optional<int64_t> id = ids[i].toInt();
    // An unreadable id is skipped, but i still moves on, so the later cars keep their own end
    // times and stars. Where those lists are shorter than the ids, the car gets 0.
    if (!id) continue;
    host::CarVO car = host::CarVO::New(*id);
    car.end_time = i < ends.size() ? ends[i].toInt().value_or(0) : 0;
    car.starLevel = static_cast<int>(i < stars.size() ? stars[i].toInt().value_or(0) : 0);
    car.equipSuitPartIds.clear();
    if (const host::CarConfigInfo* info = config ? config->GetCarConfigInfoByCarId(*id) : nullptr)
      car.CarName = info->m_carName;
    cars.push_back(std::move(car));
  }
  PersonalInfoModel& m = card->view();
  if (!cars.empty())
    GameFunction::DrawPreformance(*m.gridPreformance, m.prefabPreformance, cars.front(), true);
  // The list is local to this call. Draw_Cars copies the cars it keeps into the model, so no
  // pointer to it remains.
  card->Draw_Cars(&cars);
}

void ClickShowMessageBox(int buttonId) {
  auto& st = State();
  PersonalInfoBLL* card = Card();
  if (!card) return;
  // For a friend only delete and block do anything, for others only add. Delete and block wait for
  // the box to be confirmed, while add is sent straight away.
  if (st.isFriend) {
    if (buttonId != PersonalInfoModel::del && buttonId != PersonalInfoModel::shield) return;
    // A player already blocked gets no second box; the flag comes from DrawBlockCaption or from a
    // successful answer.
    if (buttonId == PersonalInfoModel::shield && card->view().isBlackOther) return;
    auto box = GameLib::GetMessageBoxDefaultData(1, "提示");
    if (buttonId == PersonalInfoModel::del) {
      box->lableText_Info = "删除好友<" + st.name + ">";
      box->callback_Left = [](const host::Value&) { SendDelete(); };
      GameFunction::CallDelegate().Set(GameFunction::Slot::PersonInfoDelCallBack,
                                       std::function<void()>([] { DelAfterDelegate(); }));
    } else {
      box->lableText_Info = "屏蔽<" + st.name + ">的信息";
      box->callback_Left = [](const host::Value&) { SendBlock(); };
    }
    GameLib::ShowMessageBox(box);
    return;
  }
  if (buttonId != PersonalInfoModel::add) return;
  // Adding friends is tied to the unlock code "10"; the same code finds the table row whose text
  // opens the message.
  if (!GameLib::IsShowNewFuncitonByCode("10")) {
    const auto* row = Tables::Get().Data_unlock_view.Find("10");
    GameLib::ShowSMessageBox((row ? row->sdes() : std::string()) + "功能需到达Trennal4-1后开启");
    return;
  }
  GameFunction::SendDataAmbush("Pvp_AddFriend");
  PublicFriendData::State().CallBackOther = [](int64_t id, host::FriendApplyResponseType type) {
    ParseRespones(id, type);
  };
  PublicFriendData::Click_AddSend(st.id);
}

void Response_AddBlack(const PacketPtr& packet) {
  PersonalInfoBLL* card = Card();
  // Cleared before the result is looked at, so that a refused block can be tried again. The card
  // may be gone by now, in which case the block list and the toasts are still handled.
  State().blockPending = false;
  if (card) card->replies().Answered();
  PacketReader r(packet);
  const int64_t result = r.ToInt("result", -100);
  switch (result) {
    case 0: {
      GameLib::ShowSMessageBox("已把该玩家添加到屏蔽列表");
      // The reply's own id goes first, because the state may have been reset for another card
      // since; State().id only fills in when the field is missing.
      const int64_t id = r.ToInt("toPlayerId", State().id);
      PublicFriendData::State().TableBlackList.insert(id);
      if (card) {
        card->view().labelShield->text = "已经屏蔽";
        card->view().isBlackOther = true;
      }
      return;
    }
    case -1:
      GameLib::ShowSMessageBox("该玩家已在屏蔽列表");
      return;
    case -2:
      GameLib::ShowSMessageBox("你的屏蔽列表已满");
      return;
    default:
      GameLib::Print("添加黑名单的返回值错误 result:" + std::to_string(result));
      return;
  }
}

void DelAfterDelegate() {
  // The friend store runs this inside its own dispatch: the card goes once that is over.
  std::weak_ptr<const int> token = State().card;
  GameLib::AttachAction([token] {
    // The token is tested when the action runs, not when it is queued, so a card destroyed in
    // between is not touched.
    if (!token.lock()) return;
    PersonalInfoBLL* card = State().cardBLL;
    if (card && card->view().isOtherPlayer) card->Click_Back();
  });
}

void ParseRespones(int64_t, host::FriendApplyResponseType) {}

}  // namespace paddock::OtherPersonalInfoBLL
