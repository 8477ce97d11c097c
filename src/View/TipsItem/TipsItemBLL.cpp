/*
 * Fills the tips popup for one of four kinds and runs the reward drop. Init_Param chooses the
 * parser and the visible panel. For rewards, ParseRewards creates hidden items, StartDrop plays
 * the panel's clip, and Drop and NextDrop then pass control to each other until the last item is
 * through. They share indexAnimation, tableLength and doNotClick; the last keeps Click_close from
 * closing the popup until the sequence ends.
 */
#include "View/TipsItem/TipsItemBLL.h"

#include <algorithm>
#include <optional>

#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "host/Items.h"
#include "host/Popups.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_TipsItem", TipsItemBLL);

namespace {

// The texture of an icon bundle, drawn into the widget.
void DrawIcon(host::UITexture* texture, const std::string& path) {
  host::GameObjectPtr tex =
      GameFunction::LoadObjectFromAB(TipsItemBLL::kOwner, path, GameFunction::ObjectType::Texture);
  // A failed load leaves the widget's present picture in place.
  if (texture && tex) texture->mainTexture = tex->name();
}

void LogNoTemplate(int64_t id) {
  GameLib::Print("TipsItemBLL.ParaseDescribe 错误的描述类型 id:" + std::to_string(id));
}

}  // namespace

void TipsItemBLL::Init_Param() {
  // Without a parameter record the popup opens as Rewards with no entries, which StartDrop unlocks
  // after the panel's clip.
  const std::string kind = model->params ? model->params->tip_type : std::string("Rewards");
  const host::Value items = model->params ? model->params->items : host::Value();
  if (model->params) model->callBack = model->params->callBack;
  model->doNotClick = kind == "Rewards";
  auto showRewards = [&](bool on) {
    GameLib::SetGameObjectActive(model->objRewardPanel, on);
    GameLib::SetGameObjectActive(model->objDescribePanel, !on);
  };
  if (kind == "Rewards") {
    ParseRewards();
    // The panel is shown before StartDrop plays the opening clip on it.
    showRewards(true);
    StartDrop();
  } else if (kind == "Describe") {
    ParseDescribe(items.asInt());
    showRewards(false);
  } else if (kind == "ActiveAward") {
    // An ActiveAward has no count to show, so the count label and its backing are left untouched.
    ParseItem(items.asInt(), false, 0);
    showRewards(false);
  } else if (kind == "ItemDescribe") {
    ParseItem(items["itemId"].asInt(), true, items["count"].asInt());
    showRewards(false);
  } else {
    // An unknown kind shows the reward panel without items. Clicks are not locked for it, so it
    // can be closed.
    showRewards(true);
    GameLib::Print("没有的枚举类型，查一下再试");
  }
}

void TipsItemBLL::ParseRewards() {
  model->doNotClick = true;
  // Items that are not a list count as no rewards.
  const host::ValueList* entries = model->params ? model->params->items.asList() : nullptr;
  model->tableLength = entries ? static_cast<int>(entries->size()) : 0;
  // Eight rewards at 166 each span 1328, so from there on the grid is anchored left and scrolls;
  // seven keep the scroll view off.
  if (model->tableLength >= kScrollFrom) {
    model->scrollView->enabled = true;
    model->grid->pivot = host::Pivot::Left;
    model->objGrid->localPosition.x = kGridLeftX;
  } else {
    model->scrollView->enabled = false;
  }
  for (int i = 1; i <= model->tableLength; ++i) {
    const host::Value& entry = (*entries)[static_cast<size_t>(i - 1)];
    host::GameObjectPtr item =
        GameLib::CreateObject(*model->objItemTemplate, "item_" + std::to_string(i), model->objGrid);
    if (!item) {
      // An empty placeholder keeps the positions in step with tableLength, because Drop reads item
      // i at i - 1. It has no clip, so the sequence moves on past it.
      model->tableItems.push_back({});
      continue;
    }
    auto* parts = item->GetOrCreate<host::ObjectCollector>();
    // A part missing from the template gives null, and the drawing of that part is skipped.
    auto part = [&](size_t k) { return parts ? parts->At(k) : nullptr; };
    auto* icon = part(0) ? part(0)->GetOrCreate<host::UITexture>() : nullptr;
    auto* name = part(1) ? part(1)->GetOrCreate<host::UILabel>() : nullptr;
    auto* count = part(2) ? part(2)->GetOrCreate<host::UILabel>() : nullptr;
    auto* frame = part(3) ? part(3)->GetOrCreate<host::UITexture>() : nullptr;
    // A reward whose id has no template still takes its place in the drop, marked "ERROR" and
    // "x0".
    std::optional<host::TemplateItemInfo> info = GameFunction::GetItemInfoById(entry["id"].asInt());
    if (info) {
      DrawIcon(icon, "Icon/" + info->m_pic);
      if (name) name->text = info->m_itemName;
      int64_t n = entry["count"].asInt();
      // A count of 0 shows the entry's own text (the shop's time-limited goods).
      if (count) count->text = n != 0 ? "x" + std::to_string(n) : entry["des"].asString();
      DrawIcon(frame, "Icon/level_" + std::to_string(GameFunction::GetItemClass(*info)));
    } else {
      if (name) name->text = "ERROR";
      if (count) count->text = "x0";
    }
    TipsItemModel::RewardItem reward;
    reward.object = item;
    reward.animation = item->GetOrCreate<host::Animation>();
    reward.animationFunction = item->GetOrCreate<host::AnimationFunction>();
    if (reward.animationFunction) {
      // The drop clip's out event carries the sequence on to the next item.
      reward.animationFunction->SetEvent(kOutEvent, Bind([this] { NextDrop(); }));
    }
    // Items stay hidden until Drop reaches them.
    GameLib::SetGameObjectActive(item, false);
    model->tableItems.push_back(reward);
  }
  GameLib::RefreshGrid(model->objGrid, 0, kCellWidth, 0);
}

void TipsItemBLL::StartDrop() {
  // Without the panel clip the delay is 0.
  double length = 0;
  if (const host::AnimationClip* clip = model->animRewardPanel->GetClip(kPanelClip)) {
    length = clip->length;
    model->animRewardPanel->Play(kPanelClip);
  }
  GameLib::CallDelay(Bind([this] {
                       if (model->tableLength >= 1) {
                         Drop(1);
                       } else {
                         // With no rewards no NextDrop will run, so the click lock is released
                         // here.
                         model->doNotClick = false;
                       }
                     }),
                     length);
}

// Shows item `index` and plays its drop clip, whose out event starts the next item. An item
// whose clip cannot fire that event counts as dropped after the clip (at once without one),
// so the drop always ends and the popup can be closed.
void TipsItemBLL::Drop(int index) {
  // Set before the clip starts, since NextDrop counts on from it and the fallback below compares
  // with it.
  model->indexAnimation = index;
  TipsItemModel::RewardItem& item = model->tableItems[static_cast<size_t>(index - 1)];
  GameLib::SetGameObjectActive(item.object, true);
  const host::AnimationClip* clip = item.animation ? item.animation->GetClip(kDropClip) : nullptr;
  if (clip) item.animation->Play(kDropClip);
  // The event is relied on only if the clip plays on an animation with a clock, a receiver exists
  // and the clip contains the event. If one is missing, the fallback below takes over.
  bool fires = clip && item.animation->clock && item.animationFunction &&
               std::any_of(clip->events.begin(), clip->events.end(),
                           [](const host::AnimationEvent& e) { return e.functionName == kOutEvent; });
  if (fires) return;
  auto next = Bind([this, index] {
    // A late fallback does nothing once the sequence has moved on: the one for item 2 is ignored
    // when indexAnimation is 3.
    if (model->indexAnimation == index) NextDrop();
  });
  if (clip && clip->length > 0) {
    GameLib::CallDelay(next, clip->length);
  } else {
    GameLib::AttachAction(next);
  }
}

void TipsItemBLL::NextDrop() {
  // Out events arriving after the end are ignored.
  if (!model->doNotClick) return;
  // With three rewards, the event of item 3 gives next = 4, which is past tableLength, so the lock
  // is released.
  int next = model->indexAnimation + 1;
  if (next <= model->tableLength) {
    Drop(next);
    return;
  }
  model->indexAnimation = next;
  model->doNotClick = false;
  GameLib::Print("-----物品拍落动画 结束-----");
}

void TipsItemBLL::ParseDescribe(int64_t boxId) {
  std::optional<std::string> iconName;
  if (auto* tools = Host().Find<host::PopupTools>()) {
    for (const host::ActivityBoxRow& row : tools->GetActivityBoxTable()) {
      // The first row with this box id supplies the icon; name and description come from the item
      // template of the same id.
      if (row.rewardbox_id == boxId) {
        iconName = row.activity_icon;
        break;
      }
    }
  }
  std::optional<host::TemplateItemInfo> info = GameFunction::GetItemInfoById(boxId);
  // Without a template nothing is drawn, not even an icon found above.
  if (!info) {
    LogNoTemplate(boxId);
    return;
  }
  model->labelName->text = info->m_itemName;
  model->labelDescribe->text = info->m_description;
  if (iconName) DrawIcon(model->textureIcon, "Icon/" + *iconName);
}

void TipsItemBLL::ParseItem(int64_t itemId, bool withCount, int64_t count) {
  std::optional<host::TemplateItemInfo> info = GameFunction::GetItemInfoById(itemId);
  if (!info) {
    LogNoTemplate(itemId);
    return;
  }
  model->labelName->text = info->m_itemName;
  model->labelDescribe->text = info->m_description;
  DrawIcon(model->textureIcon, "Icon/" + info->m_pic);
  if (!withCount) return;
  // A count of 0 or below hides the backing as well, so no empty plate remains.
  if (count > 0) {
    model->labelCount->text = "x" + std::to_string(count);
    GameLib::SetGameObjectActive(model->objCountBack, true);
  } else {
    model->labelCount->text.clear();
    GameLib::SetGameObjectActive(model->objCountBack, false);
  }
}

void TipsItemBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == close) Click_close();
}

void TipsItemBLL::Click_close() {
  if (model->doNotClick) {
    GameLib::Print("动画中 点击无效");
    return;
  }
  // The callback is taken out before it runs, so a further close during the call cannot run it
  // twice. The popup is destroyed only after it returns.
  if (auto fn = std::exchange(model->callBack, nullptr)) {
    fn();
  }
  DestroySelf();
}

void TipsItemBLL::OnDestroy() {
  // Releases the textures under the owner key that DrawIcon loads with.
  GameFunction::DelTextureAb(std::string(kOwner));
}

}  // namespace paddock
