/*
 * Runs the chat screen: it draws the stored world and system lines as rows, switches between the
 * system, world and private pages, and sends what the player types or picks. An incoming packet
 * triggers a redraw; the lines come from the shared chat store, whose received count is compared
 * with each page's own to find what is new. Private chat and the face panel are handed on to their
 * own classes. Static entry points reach the screen through one shared pointer, set in Init_Data
 * and cleared in OnDestroy. Sending outside the private channel starts a countdown driven by a
 * one-second counter.
 */
#include "View/Chat/ChatBLL.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/Const.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"
#include "Other/FriendTimeToRefresh.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Other/SocialShared.h"
#include "Tools/GameRoleModel.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "View/Chat/ChatPrivateBLL.h"
#include "View/Chat/ChatSmileFaceBLL.h"
#include "View/ChatMini/ChatMiniBLL.h"
#include "host/Chat.h"
#include "host/Scene.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Chat", ChatBLL);

namespace {

namespace F = FieldName;
namespace P = Protocal;
using M = ChatModel;

constexpr const char* kOwner = "ChatBLL";
constexpr const char* kEmpty = "请正确输入内容";
constexpr const char* kNoPartner = "请选择私聊目标";
constexpr const char* kCoolDown = "计时完成可以再次发送聊天";
constexpr const char* kCheatSent = "==>GM命令已经发出<==";
constexpr const char* kSystemNotice = "系统频道下无法发言";

ChatBLL*& Instance() {
  static ChatBLL* current = nullptr;
  return current;
}

host::ObjectCollector* CollectorOf(host::GameObject* obj) {
  return obj ? obj->GetOrCreate<host::ObjectCollector>() : nullptr;
}
host::UILabel* LabelAt(host::ObjectCollector& c, size_t item) {
  host::GameObject* o = c.At(item);
  return o ? o->GetOrCreate<host::UILabel>() : nullptr;
}
void SetText(host::GameObject* obj, const std::string& text) {
  if (host::UILabel* l = GameFunction::GetUILabel(obj)) l->text = text;
}
// The stored position and the object's own change together, so the row record can be relied on for
// where the row lies.
void Place(ChatModel::DrawnLine& line, host::Vector3 pos) {
  line.pos = pos;
  if (line.trans) line.trans->localPosition = pos;
}
std::string Counting(int n) {
  return "(" + std::to_string(n) + ")";
}

}  // namespace

ChatBLL* ChatBLL::Current() {
  return Instance();
}

ChatModel* ChatBLL::CurrentModel() {
  ChatBLL* chat = Instance();
  return chat ? chat->model.get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Creation

void ChatBLL::Init_Data() {
  // Set before the calls below, as the handlers registered here capture nothing and find the
  // screen through Current() when they run.
  Instance() = this;
  auto& slots = GameFunction::CallDelegate();
  // The two receive slots are filled only when empty, so a handler already there stays when the
  // chat opens again. That works because these handlers hold no screen: ReceiveChat asks for the
  // current one at call time. The friend-data, input-text and delete slots are set anew on each
  // opening.
  if (!slots.IsSet(GameFunction::Slot::ChatReceive))
    slots.Set(GameFunction::Slot::ChatReceive, [](const host::ValueList& args) {
      ReceiveChat(args.empty() ? nullptr : args[0].asPacket());
      return host::Value();
    });
  if (!slots.IsSet(GameFunction::Slot::ChatPrivateReceive))
    slots.Set(GameFunction::Slot::ChatPrivateReceive, [](const host::ValueList& args) {
      ChatPrivateBLL::ParsePrivateMsg(args.empty() ? nullptr : args[0].asPacket());
      return host::Value();
    });
  slots.Set(GameFunction::Slot::ChatFriendData, [] { ChatPrivateBLL::InitFriendList(); });
  model->baseLowHigh = PublicBaseLowHigh::New(gameObject.get(), GameValue::BackFullType::HideLow,
                                              GameValue::BackFullType::HalfArc);
  if (model->baseLowHigh) model->baseLowHigh->SetCameraDepth(42);
  SetOutBack(true);
  SetText(model->At(M::kSystemNotice), kSystemNotice);
  ChatSmileFaceBLL::InitData(*model);
  ChatPrivateBLL::InitData(*model);
  slots.Set(GameFunction::Slot::InputText, [] {});
  slots.Set(GameFunction::Slot::ChatDelPrefab, [](const host::ValueList& args) {
    if (ChatBLL* chat = Current(); chat && args.size() >= 2)
      chat->DelPrefabByName(args[0].asString(), args[1].asString());
    return host::Value();
  });
}

void ChatBLL::Init_View() {
  model->Button(0, 0);  // the collector itself carries no id
  model->At(M::kClose)->GetOrCreate<host::ScriptFramework_Controller>()->paramInt = Button::close;
  model->At(M::kSend)->GetOrCreate<host::ScriptFramework_Controller>()->paramInt = Button::button_send;
  model->At(M::kSmile)->GetOrCreate<host::ScriptFramework_Controller>()->paramInt = Button::button_smile;
  model->At(M::kTrumpet)->GetOrCreate<host::ScriptFramework_Controller>()->paramInt = Button::trumpet;
  // What the player types shows on the input's label, as the UI kit's input does.
  host::UILabel* label = model->inputLabel;
  // The handler keeps the label pointer, not the screen. An emptied input shows the placeholder
  // again, and Send relies on that: it takes the placeholder on the label to mean that nothing was
  // typed.
  model->input->onChange = [label](const std::string& text) {
    label->text = text.empty() ? M::constText : text;
  };
  ClearInput();
  // InitLeft opens the world page and may already draw it through Click_LeftButton when
  // refreshWorld is set. The Parse_ChannelMsg call further down then finds no fresh lines and
  // returns, so no row is drawn twice.
  InitLeft();
  Parse_SystemMsg();
  Parse_ChannelMsg();
  StartCounter();
}

void ChatBLL::SetOutBack(bool out) {
  model->isOutState = out;
  GameLib::SetGameObjectActive(model->At(M::kOut), out);
  GameLib::SetGameObjectActive(model->At(M::kBack), !out);
}

void ChatBLL::InitLeft() {
  host::GameObject* grid = model->At(M::kTabGrid);
  auto* group = model->At(M::kTabGroup)->GetOrCreate<host::CheckedBox>();
  auto* pages = model->At(M::kPageGroup)->GetOrCreate<host::CheckedBox>();
  // Matched to pageKeyText by index, so both must keep the same order, and a further page key
  // needs a further entry here. Index 0 belongs to the tab object PrefabLeft_1.
  const size_t pageItems[] = {M::kPageSystem, M::kPageWorld, M::kPagePrivate};
  for (size_t i = 0; i < M::pageKeyText.size(); ++i) {
    const auto& page = M::pageKeyText[i];
    host::GameObject* tab = grid->Find("PrefabLeft_" + std::to_string(i + 1));
    if (!tab) continue;
    auto* control = tab->GetOrCreate<host::ScriptFramework_Controller>();
    control->paramInt = Button::button_prefab;
    control->paramString = page.key;
    if (script_bll) script_bll->AddController(*tab);
    if (host::ObjectCollector* c = CollectorOf(tab)) {
      if (host::UILabel* l = LabelAt(*c, 2)) l->text = page.label;
      if (host::UILabel* l = LabelAt(*c, 4)) l->text = page.upper;
      // Object 3 goes to the group's listObject and object 0 to its listBackObject, both named by
      // the page key. Click_LeftButton later passes that key to ClickShowOne and ClickHideOne, so
      // names and keys have to stay equal.
      for (size_t look : {size_t{3}, size_t{0}}) {
        host::GameObject* o = c->At(look);
        if (!o) continue;
        o->setName(page.key);
        (look == 3 ? group->listObject : group->listBackObject).push_back(o->self());
      }
    }
    host::GameObject* pageObj = model->At(pageItems[i]);
    pageObj->setName(page.key);
    pages->listObject.push_back(pageObj->self());
    tab->SetActive(true);
    // Index 1 is the world page's tab, which is opened after the loop. Should the tab be missing,
    // the control passed there is null and the explicit key "World" still picks the page.
    if (i == 1) model->controllerFirst = tab;
  }
  Click_LeftButton(model->controllerFirst
                       ? model->controllerFirst->GetComponent<host::ScriptFramework_Controller>()
                       : nullptr,
                   "World");
  PublicChatData::State().CallPrivateChannel = [] {
    if (ChatBLL* chat = Current()) chat->OpenOnPrivate();
  };
}

// The chat straight onto its private page, from another screen or the mini chat.
void ChatBLL::OpenOnPrivate() {
  SceneManagerBLL_DaTing::MM_ShowHide(true);
  // Makes ClosePrivate close the chat as well, rather than just return to the world page, and
  // makes Click_Close skip showing the mini chat.
  model->otherViewEnter = true;
  GameFunction::SetChatAndPrivateChat("Chat_Private");
  GameFunction::ShowHideAnchorTop(false);
  ChatPrivateBLL::ParsePrivateMsg();
}

void ChatBLL::OnDestroy() {
  // If another chat screen has taken the pointer in the meantime, it keeps it; clearing without
  // this check would cut that screen off from the static handlers.
  if (Instance() == this) Instance() = nullptr;
  if (model) {
    if (model->baseLowHigh) model->baseLowHigh->Close();
    model->isRun = false;
    model->otherViewEnter = false;
    // The counter calls Update on this screen once a second, so its handle is let go before the
    // screen is gone.
    model->iCounterKey.Reset();
  }
  ChatSmileFaceBLL::Close();
}

// ---------------------------------------------------------------------------------------------
// Clicks: the dispatcher only routes

void ChatBLL::_OnClick_Event(host::ScriptFramework_Controller& c) {
  switch (c.paramInt) {
    case Button::close:
      return Click_Close();
    case Button::close_private:
      return ClosePrivate();
    case Button::button_send:
      return ClickSend();
    case Button::button_smile:
      return ClickSmile();
    case Button::icon_face:
      return ClickSend(c.paramString);
    case Button::close_friend:
    case Button::head_close:
      return ChatPrivateBLL::ClickCloseFriendList();
    case Button::close_one:
      return ChatPrivateBLL::ClickCloseOneFriend();
    case Button::button_refresh:
      return ChatPrivateBLL::ClickRefresh();
    case Button::head_add:
      return OpenFriendList();
    case Button::button_prefab:
      return Click_LeftButton(&c);
    case Button::prefab_page:
      return ChatPrivateBLL::ClickButtonPage(c);
    case Button::prefab_chat_head:
      return ClickOthorHead(c);
    case Button::button_one:
      return ChatPrivateBLL::ClickButtonOne(c);
    case Button::prefab_head:
      return ChatPrivateBLL::ClickFriendHead(&c);
    case Button::prefab_close_head:
      return ChatPrivateBLL::ClickFriendCloseHead(c);
    case Button::prefab_good:
      return ChatPrivateBLL::ClickGoodFriend(c);
    case Button::prefab_recent:
      return ChatPrivateBLL::ClickRecentFriend(c);
    default:
      return;  // the trumpet, shield and report buttons have no function
  }
}

// The face panel and the friend list give way to each other: when ClickSmile returns true the
// friend list is closed, and OpenFriendList hides the faces before it shows the list.
void ChatBLL::ClickSmile() {
  if (ChatSmileFaceBLL::ClickSmile()) ChatPrivateBLL::ClickCloseFriendList();
}

void ChatBLL::OpenFriendList() {
  ChatSmileFaceBLL::ClickHide();
  ChatPrivateBLL::ClickFriendList(true);
}

void ChatBLL::ClosePrivate() {
  ChatPrivateBLL::CloseView();
  if (model->otherViewEnter) Click_Close();
  Click_LeftButton(nullptr, "World");
}

// ---------------------------------------------------------------------------------------------
// Pages

void ChatBLL::Click_LeftButton(host::ScriptFramework_Controller* control, std::optional<std::string> key) {
  const std::string k = key ? *key : control ? control->paramString : "";
  if (k.empty()) return;
  auto* group = model->At(M::kTabGroup)->GetOrCreate<host::CheckedBox>();
  group->ClickShowOne(k);
  group->ClickHideOne(k);
  model->At(M::kPageGroup)->GetOrCreate<host::CheckedBox>()->ClickShowOne(k);
  ChatSmileFaceBLL::ClickHide();
  GameLib::SetGameObjectActive(model->At(M::kSystemNotice), k == "System");
  GameLib::SetGameObjectActive(model->At(M::kInputArea), k != "System");
  auto& store = PublicChatData::State();
  if (k == "World") {
    // The exchange reads the flag and clears it in one step, so a pending world redraw is done
    // once, on the next visit to the page.
    if (std::exchange(store.refreshWorld, false)) Parse_ChannelMsg();
  } else if (k == "Private") {
    if (std::exchange(store.notReaded, false)) {
      GameLib::SetGameObjectActive(model->At(M::kPrivateRed), false);
      // The id behind the unread mark becomes the chosen partner before ParsePrivateMsg runs. Send
      // addresses its private messages to this same TableOtherId, so a reply goes to that player.
      store.TableOtherId.id = store.otherId;
      store.PrivateLastId = store.otherId;
      PublicChatData::SetReadedPrivate(store.otherId);
    }
    ChatPrivateBLL::ParsePrivateMsg();
  }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void ChatBLL::SizeBubble(host::ObjectCollector& line, const ChatMessage& m) {
  host::UILabel* text = LabelAt(line, M::kLineText);
  if (!text) return;
  // The text has to be set first, as printedSize measures what the label holds. Another player's
  // text 100.7 wide gets a background of 140: the width is cut to 100 and 40 is added. Above
  // labelMaxWidth the background takes its fixed size instead and the label wraps.
  text->text = m.msgText;
  const double w = text->printedSize().x;
  auto wrap = [text] {
    text->overflowMethod = host::UILabel::Overflow::ResizeHeight;
    text->width = M::labelMaxWidth;
    text->maxLineCount = M::labelLine;
    text->MakePixelPerfect();
  };
  host::GameObject* backObj = line.At(M::kLineBack);
  auto* back = backObj ? backObj->GetOrCreate<host::UISprite>() : nullptr;
  // Own lines are tested against backMaxWidth, not labelMaxWidth, and their background is not
  // sized here.
  if (m.isMy) {
    if (w > M::backMaxWidth) wrap();
    return;
  }
  if (w > M::labelMaxWidth) {
    if (back) {
      back->width = M::backMaxWidth;
      back->height = M::backHeight;
    }
    wrap();
  } else if (back) {
    back->width = static_cast<int>(w) + 40;
  }
}

// While the world page draws its new rows, a look it already shows has its head picture there:
// the same look gives the same picture, so a busy chat's regular senders are not looked up again.
const host::UITexture* ChatBLL::DrawnHeadOf(const ChatMessage& m) const {
  // Set only for the length of Parse_ChannelMsg's drawing loop, so a row drawn at another time
  // gets its picture through HeadIcon. Row j is taken to show line j, which is why the search
  // stops at the end of the shorter list.
  if (!worldDrawing_) return nullptr;
  const auto& rows = model->world;
  for (size_t j = 0; j < rows.size() && j < worldDrawing_->size(); ++j) {
    const ChatMessage& o = (*worldDrawing_)[j];
    if (!o.SameLook(m) || !rows[j].head_icon) continue;
    return rows[j].head_icon->GetComponent<host::UITexture>();
  }
  return nullptr;
}

void ChatBLL::DrawHead(host::ObjectCollector& line, const ChatMessage& m, host::GameObject*& head) {
  head = line.At(M::kLineHead);
  if (!head) return;
  auto* picture = head->GetOrCreate<host::UITexture>();
  if (const host::UITexture* known = DrawnHeadOf(m)) {
    picture->mainTexture = known->mainTexture;
  } else {
    HeadIconInfo info;
    info.PlayerId = m.playerId;
    info.Sex = static_cast<int>(m.sex);
    info.Avatar = m.avatar;
    info.appearString = m.appearString;
    info.defaulttIndexClothes = m.appearIndex;
    GameFunction::HeadIcon(info, picture);
  }
  if (host::GameObject* badge = line.At(M::kLineBadge)) {
    HeadBorder b =
        GameFunction::SetHeadBroderTexture(kOwner, m.playerLevel, badge->GetOrCreate<host::UITexture>(),
                                           false, badge->parent(), host::Vector3{0, -75, 0}, 16);
    SetText(badge->Find("Level"), b.text);
  }
  auto* control = head->GetOrCreate<host::ScriptFramework_Controller>();
  control->paramInt = Button::prefab_chat_head;
  // The player's id travels as text in the control; ClickOthorHead turns it back into a number
  // when the head is tapped.
  control->paramString = std::to_string(m.playerId);
  control->table_data = host::Value(host::Record{});
  if (script_bll) script_bll->AddController(*head);
}

// Builds or refills row i, counted from 1, and returns the row and its head, or two nulls when no
// row can be had. With record set the row also joins the world list. It has to be added in the
// order of the lines, because DropGoneRows and DrawnHeadOf work by index.
std::pair<host::GameObject*, host::GameObject*> ChatBLL::LoadChatPrefab(size_t i, const ChatMessage& m,
                                                                        double offsetY,
                                                                        host::GameObject* parent,
                                                                        bool record) {
  if (!parent) return {nullptr, nullptr};
  const std::string name = "ChatItem_" + std::to_string(i);
  const size_t kind = KindOf(m);
  const bool face = kind == M::kMyFace || kind == M::kOtherFace;
  // A world row the store dropped is reused for the new line before a new one is made.
  if (record && !model->spareWorld.empty()) TakeSpareRow(i, kind, parent);
  host::GameObjectPtr obj;
  // A row of this name is refilled rather than made again. TakeSpareRow gives a reused row exactly
  // this name, so this lookup is what picks it up, and the spare has to be taken beforehand.
  if (host::GameObject* kept = parent->FindChild(name)) {
    obj = kept->self();
  } else {
    host::GameObject* prefab = model->PrefabAt(kind);
    if (!prefab) return {nullptr, nullptr};
    obj = Host().Get<host::Engine>().Instantiate(*prefab, parent);
    if (!obj) return {nullptr, nullptr};
    obj->setName(name);
  }
  host::ObjectCollector* line = CollectorOf(obj.get());
  host::GameObject* head = nullptr;
  if (line) {
    if (face) {
      if (host::GameObject* pic = line->At(M::kLineFace))
        if (host::GameObjectPtr tex = GameFunction::GetFaceIcon(m.msgText, kOwner))
          pic->GetOrCreate<host::UITexture>()->mainTexture = tex->name();
    } else {
      SizeBubble(*line, m);
    }
    if (host::UILabel* l = LabelAt(*line, M::kLineName)) l->text = m.playerName;
    DrawHead(*line, m, head);
    if (host::UILabel* l = LabelAt(*line, M::kLineRest)) l->text.clear();
  }
  obj->SetActive(true);
  // Rows hang downwards in steps of prefabHeight: with offsetY 0, row 1 lies at 0 and row 3 at -2
  // times prefabHeight. An i of 0 is not allowed, since i - 1 would wrap round in size_t.
  const host::Vector3 pos{m.isMy ? M::prefabOffsetMyX : -M::prefabOffsetOtherX,
                          -static_cast<double>(i - 1) * M::prefabHeight + offsetY, 0};
  obj->localPosition = pos;
  if (record) model->world.push_back({obj, pos, name, head, nullptr, kind});
  return {obj.get(), head};
}

// Rows still drawn for lines the store has dropped go, oldest first (into `spare` when given,
// else destroyed); the rest take the names of their lines' new positions. Returns how many went.
size_t ChatBLL::DropGoneRows(std::vector<ChatModel::DrawnLine>& rows, size_t keep, const char* prefix,
                             std::vector<ChatModel::DrawnLine>* spare) {
  if (rows.size() <= keep) return 0;
  // With 5 rows and keep = 3, two go: rows 1 and 2 leave, and rows 3 to 5 take the numbers 1 to 3.
  const size_t gone = rows.size() - keep;
  for (size_t i = 0; i < gone; ++i) {
    if (!rows[i].trans) continue;
    if (spare) {
      rows[i].trans->setName({});  // found by no line's name until it is taken again
      spare->push_back(std::move(rows[i]));
    } else {
      rows[i].trans->Destroy();
    }
  }
  rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(gone));
  for (size_t i = 0; i < rows.size(); ++i) {
    // Without the new names, LoadChatPrefab would find an old row under the name meant for a new
    // line and overwrite it.
    rows[i].name = prefix + std::to_string(i + 1);
    if (rows[i].trans) rows[i].trans->setName(rows[i].name);
  }
  return gone;
}

// A dropped row of the same bubble becomes line i's row: back at the end of the list, with the
// bubble's prefab size, so that LoadChatPrefab refills it as it would a new one.
void ChatBLL::TakeSpareRow(size_t i, size_t kind, host::GameObject* list) {
  auto& spare = model->spareWorld;
  auto it =
      std::find_if(spare.begin(), spare.end(), [kind](const M::DrawnLine& r) { return r.kind == kind; });
  if (it == spare.end() || !list) return;
  host::GameObject* row = it->trans.get();
  host::GameObject* prefab = model->PrefabAt(kind);
  host::ObjectCollector* from = CollectorOf(prefab);
  host::ObjectCollector* to = CollectorOf(row);
  if (from && to) {
    // SizeBubble changes the overflow method, width and line limit and does not put them back. A
    // row that once held a long line would otherwise lay out its next text with those settings.
    if (host::UILabel* a = LabelAt(*from, M::kLineText))
      if (host::UILabel* b = LabelAt(*to, M::kLineText)) {
        b->overflowMethod = a->overflowMethod;
        b->width = a->width;
        b->height = a->height;
        b->maxLineCount = a->maxLineCount;
        b->pixelPerfectCount = a->pixelPerfectCount;
      }
    host::GameObject* headFrom = from->At(M::kLineHead);
    host::GameObject* headTo = to->At(M::kLineHead);
    // The prefab's picture replaces the former sender's, so that an old face does not stand beside
    // the new line until DrawHead has set the right one.
    if (headFrom && headTo)
      headTo->GetOrCreate<host::UITexture>()->mainTexture =
          headFrom->GetOrCreate<host::UITexture>()->mainTexture;
    host::GameObject* backFrom = from->At(M::kLineBack);
    host::GameObject* backTo = to->At(M::kLineBack);
    if (backFrom && backTo) {
      const auto* a = backFrom->GetOrCreate<host::UISprite>();
      auto* b = backTo->GetOrCreate<host::UISprite>();
      if (a && b) {
        b->width = a->width;
        b->height = a->height;
      }
    }
  }
  row->setName("ChatItem_" + std::to_string(i));
  row->SetParent(nullptr);
  row->SetParent(list);
  spare.erase(it);
}

size_t ChatBLL::KindOf(const ChatMessage& m) {
  // Only an offered code is a picture; any other "face_" text is drawn as text.
  const bool face = GameFunction::IsFaceText(m.msgText) && ChatSmileFaceBLL::IsOfferedFace(m.msgText);
  return face ? (m.isMy ? M::kMyFace : M::kOtherFace) : (m.isMy ? M::kMyText : M::kOtherText);
}

// Row by row: only the lines that arrived since the last draw are drawn; the drawn rows move
// up when the page scrolls or when the store dropped its oldest lines.
void ChatBLL::Parse_ChannelMsg() {
  const auto& lines = GameFunction::State().TableChatData.world;
  auto& rows = model->world;
  const size_t n = lines.size();
  // The received count goes on rising when the store drops old lines, while n stays limited to
  // what it holds. With 5 lines held, 12 received and 10 seen at the last draw, fresh is 2, so at
  // most 3 drawn rows are kept. The min caps it at n when more arrived than are still held.
  const auto fresh = static_cast<size_t>(std::min<uint64_t>(n, lines.received() - model->worldReceived));
  model->worldReceived = lines.received();
  if (fresh == 0) return;
  // Read before DropGoneRows shrinks the list, to be compared with n > 3 further down.
  const bool dragWas = rows.size() > 3;
  const bool dropped = DropGoneRows(rows, n - fresh, "ChatItem_", &model->spareWorld) > 0;
  // Once the lines outgrow dataClipCount the list shifts up by the surplus, so the newest row
  // keeps its height. Two lines too many give 2 times prefabHeight, and row n again ends at
  // -(dataClipCount - 1) times prefabHeight.
  const double offsetY =
      n > M::dataClipCount ? static_cast<double>(n - M::dataClipCount) * M::prefabHeight : 0;
  auto drag = [n](host::GameObject* o) {
    GameFunction::SetDragScrollViewActive(o, static_cast<int64_t>(n), 3);
  };
  const int64_t me = OwnPlayerId();
  const size_t d = rows.size();
  const bool move = dropped || offsetY != model->worldOffsetY;
  const bool redrag = dragWas != (n > 3);
  // Rows already drawn are touched only if their place or their drag state has changed. Passing
  // from 3 lines to 4, for example, makes redrag true, and the first three rows are updated along
  // with the new one.
  for (size_t i = 1; (move || redrag) && i <= d; ++i) {
    auto& drawn = rows[i - 1];
    if (move)
      Place(drawn, {lines[i - 1].playerId == me ? M::prefabOffsetMyX : -M::prefabOffsetOtherX,
                    -static_cast<double>(i - 1) * M::prefabHeight + offsetY, 0});
    if (redrag) {
      drag(drawn.trans.get());
      drag(drawn.head_icon);
    }
  }
  model->worldOffsetY = offsetY;
  host::GameObject* list = model->At(M::kWorldList);
  worldDrawing_ = &lines;  // the drawn rows stand for lines 1..rows.size() while it draws
  for (size_t i = d + 1; i <= n; ++i) {
    auto [line, head] = LoadChatPrefab(i, lines[i - 1], offsetY, list, true);
    drag(line);
    drag(head);
  }
  worldDrawing_ = nullptr;
  // Spares that no new line took, for instance because no line needed their kind of bubble, end
  // here. The pool does not outlive one draw.
  for (auto& row : model->spareWorld) row.trans->Destroy();
  model->spareWorld.clear();
}

void ChatBLL::Parse_SystemMsg() {
  const auto& lines = GameFunction::State().TableChatData.system;
  auto& rows = model->system;
  const size_t n = lines.size();
  // The same counting as for the world page, but against this page's own counter, so drawing one
  // page does not use up the news of the other.
  const auto fresh = static_cast<size_t>(std::min<uint64_t>(n, lines.received() - model->systemReceived));
  model->systemReceived = lines.received();
  if (fresh == 0) return;
  // No spare list is passed, so dropped system rows are destroyed at once and new lines get new
  // objects.
  DropGoneRows(rows, n - fresh, "SystemItem_", nullptr);
  const double offsetY = n > M::dataClipSystemCount
                             ? static_cast<double>(n - M::dataClipSystemCount) * M::prefabSystemHeight
                             : 0;
  host::GameObject* parent = model->At(M::kSystemList);
  host::GameObject* prefab = model->PrefabAt(M::kSystemLine);
  const size_t d = rows.size();
  for (size_t i = 1; i <= n; ++i) {
    // Worked out for old lines too, since a dropped line or a growing offset moves the rows that
    // stay.
    const host::Vector3 pos{0, -static_cast<double>(i - 1) * M::prefabSystemHeight + offsetY, 0};
    if (i <= d) {
      Place(rows[i - 1], pos);
    } else if (prefab && parent) {
      // System lines are new objects at each draw, never found by name.
      host::GameObjectPtr obj = Host().Get<host::Engine>().Instantiate(*prefab, parent);
      if (!obj) continue;
      obj->setName("SystemItem_" + std::to_string(i));
      host::ObjectCollector* c = CollectorOf(obj.get());
      if (c)
        if (host::UILabel* l = LabelAt(*c, 0)) l->text = "[fff831]系统[-]:" + lines[i - 1].msg;
      obj->SetActive(true);
      obj->localPosition = pos;
      rows.push_back({obj, pos, obj->name(), nullptr, c ? c->At(1) : nullptr});
    }
    // Done for old and new rows alike, because n may have crossed the limit of 3 since the last
    // draw. The bound covers a line that got no row for want of a prefab or parent.
    if (i <= rows.size()) GameFunction::SetDragScrollViewActive(rows[i - 1].back, static_cast<int64_t>(n), 3);
  }
}

void ChatBLL::DelPrefabByName(const std::string& page, const std::string& itemName) {
  host::GameObject* list = model->At(page == "System" ? M::kSystemList : M::kWorldList);
  if (host::GameObject* o = list ? list->FindChild(itemName) : nullptr) o->Destroy();
}

// The packet only says which page to redraw; its content is not read here. The parse methods take
// the lines from the shared store, which therefore has to hold the new line before this runs.
void ChatBLL::ReceiveChat(const host::NetPacketPtr& packet) {
  ChatBLL* chat = Current();
  if (!chat || !packet || packet->protocolMain != P::Main_Chat) return;
  if (packet->protocolSub == P::CHAT_ChannelMsg)
    chat->Parse_ChannelMsg();
  else if (packet->protocolSub == P::CHAT_SystemMsgBack)
    chat->Parse_SystemMsg();
}

void ChatBLL::GetButtonRed() {
  ChatBLL* chat = Current();
  if (!chat) return;
  PublicChatData::IsPrivateNotReaded();
  const auto& store = PublicChatData::State();
  // The mark needs both the unread flag and a known sender: with otherId 0 it stays hidden, as
  // there would be no partner for Click_LeftButton to open.
  GameLib::SetGameObjectActive(chat->model->At(M::kPrivateRed), store.notReaded && store.otherId != 0);
}

void ChatBLL::PlayHalfArcAnimation() {
  if (ChatBLL* chat = Current(); chat && chat->model->baseLowHigh)
    chat->model->baseLowHigh->SetBaseHighType(GameValue::BackFullType::HalfArc);
}

void ChatBLL::Reset_FillAmount() {
  if (ChatBLL* chat = Current(); chat && chat->model->baseLowHigh)
    chat->model->baseLowHigh->ResetFillAmount();
}

void ChatBLL::HideMyself() {
  GameFunction::ShowHideChat(false);
}

// ---------------------------------------------------------------------------------------------
// Sending

void ChatBLL::ClickSend(std::optional<std::string> face) {
  if (ChatBLL* chat = Current()) chat->Send(std::move(face));
}

void ChatBLL::ClearInput() {
  model->input->value.clear();
  model->inputLabel->text = M::constText;
}

// True when the message was a developer command (and so is not chat).
bool ChatBLL::RunDeveloperCommand(const std::string& message) {
  const std::string& prefix = GameValue::Get().developerCommandPrefix;
  // An empty prefix turns commands off. It needs its own test, because comparing zero characters
  // succeeds for any message and all chat would be taken for commands.
  if (prefix.empty() || message.compare(0, prefix.size(), prefix) != 0) return false;
  ClearInput();
  auto* runner = Host().Find<host::LocalGmCommand>();
  // A command that the local runner does not accept goes on to the network sender. The result is
  // true in both cases, which stops Send from posting the command as chat.
  if (runner && runner->DoCmd(message)) return true;
  if (auto* sender = Host().Find<host::Chat_NetSender>()) sender->SendCheatCommond(message);
  GameLib::ShowSMessageBox(kCheatSent);
  return true;
}

void ChatBLL::Send(std::optional<std::string> face) {
  // A picked face skips this test, and the word filter further down, because its code comes from
  // the tapped icon and not from the input.
  if (!face && model->inputLabel->text == M::constText) {
    GameLib::ShowSMessageBox(kEmpty);
    return;
  }
  const std::string message = face ? *face : model->input->value;
  if (message.empty()) {
    GameLib::ShowSMessageBox(kEmpty);
    ClearInput();
    return;
  }
  if (RunDeveloperCommand(message)) return;
  std::string text = message;
  if (!face)
    if (auto* filter = Host().Find<host::GlobalManager>()) text = filter->DeleteIllegal(message);
  auto packet = host::NetPacket::New();
  packet->SetField(F::Chat_SendChannelMsg_msg, text);
  packet->SetFieldInt(F::Chat_SendChannelMsg_playerId, OwnPlayerId());
  const host::PlayerInfo* me = Me().get();
  packet->SetField(F::Chat_SendChannelMsg_playerName, me ? me->PlayerName : "");
  auto& gv = GameValue::Get();
  if (gv.eChatChannel == GameValue::EnumChatChannel::PRIVATE) {
    const int64_t partner = PublicChatData::State().TableOtherId.id;
    // Refusals from here on return before ClearInput, so the typed text stays in the input for
    // another try.
    if (partner <= 0) {
      GameLib::ShowSMessageBox(kNoPartner);
      return;
    }
    if (PublicFriendData::JudgeInBlack(partner)) {
      GameLib::ShowSMessageBox(std::string(CONST_BLACK));
      return;
    }
    packet->SetFieldInt(F::Chat_SendChannelMsg_channelId, 2);
    packet->SetFieldInt(F::Chat_SendChannelMsg_msgType, 1);
    packet->SetFieldInt(F::Chat_SendChannelMsg_toPlayerId, partner);
    packet->SetFieldInt(F::Chat_ChannelMsg_toZoneId, Social::OwnServer());
  } else {
    packet->SetFieldInt(F::Chat_SendChannelMsg_channelId, 1);
    packet->SetFieldInt(F::Chat_SendChannelMsg_msgType, 3);
    // The cooldown belongs to this branch alone; private messages neither check nor start it. The
    // test comes before the captions and the count are changed, so a refused tap does not begin
    // the countdown again.
    if (model->isRun) {
      GameLib::ShowSMessageBox(kCoolDown);
      return;
    }
    GameLib::SetGameObjectActive(model->At(M::kSendCaption), false);
    GameLib::SetGameObjectActive(model->At(M::kCountdownCaption), true);
    model->isRun = true;
    model->count = M::timeCount;
    SetText(model->At(M::kCountdownLabel), Counting(model->count));
  }
  Network::GSend(packet, P::Main_Chat, P::CHAT_SendChannelMsg);
  ClearInput();
}

void ChatBLL::StartCounter() {
  model->isRun = false;
  model->count = M::timeCount;
  GameLib::SetGameObjectActive(model->At(M::kSendCaption), true);
  GameLib::SetGameObjectActive(model->At(M::kCountdownCaption), false);
  SetText(model->At(M::kCountdownLabel), Counting(model->count));
  // The counter is added once for the screen and keeps ticking between messages. Sending adds
  // none; it sets isRun, and Update returns at once while that is false.
  model->iCounterKey = TimeCounter::Handle(TimeCounter::Add(
      1, Bind([this](const host::ValueList&) { Update(); }), host::Value(host::Record{}), true, -1));
}

// Every second on real time, shown or not.
void ChatBLL::Update() {
  if (!model->isRun) return;
  // The counter is not restarted by Send, so the first tick may come less than a second after
  // sending. A count of 5 shows as "(5)", and the tick that brings it to 0 sets it back to
  // timeCount and swaps the captions again.
  --model->count;
  SetText(model->At(M::kCountdownLabel), Counting(model->count));
  if (model->count > 0) return;
  model->count = M::timeCount;
  model->isRun = false;
  GameLib::SetGameObjectActive(model->At(M::kSendCaption), true);
  GameLib::SetGameObjectActive(model->At(M::kCountdownCaption), false);
}

// ---------------------------------------------------------------------------------------------
// A player's card from a line's head

void ChatBLL::ClickOthorHead(const host::ScriptFramework_Controller& control) {
  // Text that gives no number becomes 0 and ends here, as does a tap on the player's own head.
  const int64_t id = host::Value(control.paramString).toInt().value_or(0);
  if (id == 0 || id == OwnPlayerId()) return;
  HideMyself();
  GameFunction::CallDelegate().Fire(GameFunction::Slot::ShowHideMainCamera, {host::Value(false)});
  auto& gv = GameValue::Get();
  // The channel is put aside before the other player's card opens, and the callback puts it back
  // on return. The callback captures nothing and reads GameValue again, so it does not depend on
  // this screen still being there.
  gv.oldChatChannel = gv.eChatChannel;
  gv.TypeDetailsBack = GameValue::EnumDetailsType::InChat;
  GameFunction::ClickSendOtherPlayer(id, [] {
    GameFunction::SetChatAndPrivateChat("View_Chat");
    auto& v = GameValue::Get();
    v.eChatChannel = v.oldChatChannel;
    GameFunction::CallDelegate().Fire(GameFunction::Slot::ShowHideMainCamera, {host::Value(true)});
  });
}

// ---------------------------------------------------------------------------------------------
// Closing

void ChatBLL::Click_Close() {
  ChatBLL* chat = Current();
  if (!chat) return;
  FriendTimeToRefresh::Close("ChatBLL");
  GameFunction::CallDelegate().Clear(GameFunction::Slot::InputText);
  ChatSmileFaceBLL::ClickHide();
  GameFunction::SetChatAndPrivateChat();
  auto& role = Client::Current().Get<GameRoleModel>().RoleTransform;
  if (GameData::Get().ViewCurrent == GameData::ViewType::MainMenu && role.OldMainScene)
    role.MainScene = std::exchange(role.OldMainScene, nullptr);
  // A chat entered through OpenOnPrivate closes without bringing up the mini chat. The flag is
  // used up here, so the next ordinary close shows the mini chat again.
  if (chat->model->otherViewEnter)
    chat->model->otherViewEnter = false;
  else
    GameFunction::ShowHideMiniChat(true);
  GameFunction::ShowHideAnchorTop(true);
  GameLib::BLL_RunCallback(chat->script_bll);
  GameFunction::CallDelegate().FireOnce(GameFunction::Slot::PrivateChat);
  ChatMiniBLL::GetNotReaded();
}

}  // namespace paddock
