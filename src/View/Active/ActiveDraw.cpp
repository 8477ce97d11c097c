// The activity screen's drawing: the full build of tabs, box rows and the selected box, the
// box click that redraws only the centre, the banner of a jump box and the centre geometry.
#include <algorithm>
#include <string>

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/GameRoleModel.h"
#include "View/Active/ActiveBLL.h"
#include "host/Models.h"
#include "host/Popups.h"

namespace paddock {

namespace {

using M = ActiveModel;
using host::ActivityType;

// Box row parts.
constexpr size_t kRowTitle = 0, kRowCorner = 1, kRowRed = 2, kRowNormal = 3, kRowSelected = 4, kRowSprite = 5;
// Tab parts.
constexpr size_t kTabName = 0, kTabNormal = 1, kTabSelected = 2, kTabRed = 3;
// Act row parts and the children of its state holder.
constexpr size_t kActProgress = 0, kActState = 1, kActRewards = 2, kActTitle = 3;
// ActRows addresses the state holder's children by these positions. Position 2 is skipped, so a
// child there keeps whatever state the template gave it.
constexpr size_t kClaimButton = 0, kClaimedMark = 1, kWaitingMark = 3;
// Reward cell parts.
constexpr size_t kCellIcon = 0, kCellCount = 1, kCellName = 2, kCellFrame = 3;

const host::Color kSelectedColour{149 / 255.0, 32 / 255.0, 0, 1};
const host::Color kNormalColour{65 / 255.0, 72 / 255.0, 120 / 255.0, 1};

constexpr double kRowSpacing = 72, kTabSpacing = 148, kLineHeight = 20;
constexpr int kTabsPerLine = 6, kBlockWidth = 588;

// Returns a reference, and the categories and boxes in it are held by pointer, so the hasAward
// flags written while drawing change the stored data and are still there at the next draw.
GameData::ActivityStore& Store() {
  return GameData::Get().ActivityConentTable;
}

// Accepts a null label, so the result of a PartAs lookup can be passed in without a check at each
// call.
void SetText(host::UILabel* label, const std::string& text) {
  if (label) label->text = text;
}

host::ActivitySceneViewModel* Memory() {
  return Host().Find<host::ActivitySceneViewModel>();
}

// Looks through activityBoxList, while the rows are drawn from activityBoxList_table. A box that
// is in the first list alone can therefore still light the tab. An empty list gives false.
bool AnyBoxHasAward(const host::BoxCategory& category) {
  return std::any_of(category.activityBoxList.begin(), category.activityBoxList.end(),
                     [](const host::ActivityBoxPtr& b) { return b->hasAward; });
}

// A red-point box shows its red point as long as the clicked-box memory says so.
void ShowCategoryShowRedPoint(host::BoxCategory& category, host::ActivityBox& box) {
  // A box without redPoint leaves here early, so both its own hasAward and that of the category
  // stay as they were.
  if (!box.redPoint) return;
  if (host::ActivitySceneViewModel* memory = Memory()) box.hasAward = memory->ShouldBoxShowRedPoint(box);
  // Must follow the change to the box, because it is computed from the boxes' flags. It can switch
  // the category's flag off as well as on.
  category.hasAward = AnyBoxHasAward(category);
}

// The selected or the normal look of a tab or row.
void SetLook(host::GameObject* item, size_t title, size_t normal, size_t selected, bool on) {
  Show(M::Part(item, selected), on);
  Show(M::Part(item, normal), !on);
  if (auto* label = M::PartAs<host::UILabel>(item, title))
    label->color = on ? kSelectedColour : kNormalColour;
}

void SetRowLook(host::GameObject* row, bool on) {
  SetLook(row, kRowTitle, kRowNormal, kRowSelected, on);
}

// The visible selected part is itself the record of which row is selected; no separate flag is
// kept. SetRowLook writes it, and ClickActiveLeftRefresh reads it here to ignore a click on the
// row already shown.
bool RowSelected(host::GameObject* row) {
  return row && Shown(M::Part(row, kRowSelected));
}

// Attaches a click to a control: the id says which action, the string says what it acts on, such
// as a row number, an act id or a jump target. Registering a control again overwrites both.
// Without a bll the values are still set, but the controller is not added to one.
void Register(host::ScriptFramework_BLL* bll, host::GameObject* control, int id, std::string param) {
  if (!control) return;
  auto* c = control->GetOrCreate<host::ScriptFramework_Controller>();
  if (!c) return;
  c->paramInt = id;
  c->paramString = std::move(param);
  if (bll) bll->AddController(*control);
}

void ClearChildren(host::GameObject* parent, host::ScriptFramework_BLL* bll) {
  if (parent && !parent->children().empty()) GameLib::ClearTransformChild(parent, bll);
}

// The result does not own the object: the local owning pointer ends with this function, so callers
// rely on the parent to keep the child alive. Null comes back for a missing template or parent,
// and callers have to allow for it.
host::GameObject* Create(host::GameObject* templ, host::GameObject* parent, const std::string& name) {
  if (!templ || !parent) return nullptr;
  host::GameObjectPtr made = GameLib::CreateObject(*templ, name, parent);
  return made.get();
}

// The texture from its icon bundle, the bundle let go at once.
void UpdataActiveAttachTextrue(host::UITexture* texture, const std::string& name) {
  if (!texture) return;
  const std::string key = Client::Current().Get<GameRoleModel>().ABTexture_key.MailBoxIconLeft;
  host::GameObjectPtr tex = GameFunction::LoadObjectFromAB(
      key, "Icon/" + name, GameFunction::ObjectType::Texture, "", true, true, true);
  // A texture that fails to load empties the name instead of leaving the previous picture in
  // place.
  texture->mainTexture = tex ? tex->name() : std::string();
}

// Used on jump targets before they become a click parameter: "1,234" turns into "1234".
std::string WithoutCommas(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return text;
}

std::string JumpButtonText(const host::ActivityBox& box) {
  return box.jumpType == static_cast<int64_t>(host::JumpTypeEnum::TypeGlobalBuy) ? ActiveBLL::kBuyText
                                                                                 : ActiveBLL::kLookText;
}

void SetScrolling(host::GameObject* panel, bool on) {
  if (auto* view = panel ? panel->GetOrCreate<host::UIScrollView>() : nullptr) view->enabled = on;
}

}  // namespace

host::BoxCategory* ActiveBLL::SelectedCategory() const {
  const auto& list = Store().boxCategoryList;
  const int64_t top = model->index_top;
  // Tabs are numbered from 1. The test for values below 1 is needed for 0, which would pass the
  // size test and then wrap to a huge index once 1 is subtracted.
  if (top < 1 || static_cast<size_t>(top) > list.size()) return nullptr;
  return list[static_cast<size_t>(top - 1)].get();
}

// ---------------------------------------------------------------------------------------------
// The full build

void ActiveBLL::LoadActivePrefabViewInit(std::optional<int64_t> top, std::optional<int64_t> left,
                                         bool fromTab) {
  // Rebuilds the screen from the store: clears the three containers, sets up the selected box,
  // draws the rows, then the acts, then the tabs. Tab and box numbers count from 1, and a missing
  // one means the first.
  ActiveModel& m = *model;
  const int64_t tab = top.value_or(1);
  // A click on the tab already shown stops here, before the indexes or the build count change.
  // Calls that do not come from a tab skip this test and rebuild even the same tab. The lookup
  // works because DrawTabs names each tab by its number.
  if (fromTab && m.Top_Grid) {
    host::GameObject* shown = m.Top_Grid->FindChild(std::to_string(tab));
    if (shown && Shown(M::Part(shown, kTabSelected))) return;
  }
  // Has to be set before SelectedCategory is called, which reads it.
  m.index_top = tab;
  m.index_left = left.value_or(1);
  ++builds_;
  ClearChildren(m.Top_Grid, script_bll);
  ClearChildren(m.Left_Grid, script_bll);
  ClearChildren(m.Center_Table, script_bll);
  if (Store().boxCategoryList.empty()) return;

  host::BoxCategory* category = SelectedCategory();
  // A category drawn before its boxes came (first of several packets) has an empty centre.
  const std::vector<host::ActivityBoxPtr> boxes =
      category ? category->activityBoxList_table : std::vector<host::ActivityBoxPtr>();
  // Stays null when index_left lies beyond the list, and then no act rows are drawn. The copied
  // list above holds the box, so the pointer remains valid after the loop.
  const host::ActivityBox* selected = nullptr;
  for (size_t k = 0; k < boxes.size(); ++k) {
    const int64_t i = static_cast<int64_t>(k) + 1;
    host::ActivityBox& box = *boxes[k];
    const bool isSelected = i == m.index_left;
    // The header goes first because it records the click, so the red point drawn on this row
    // further down already takes that into account.
    if (isSelected) {
      selected = &box;
      SelectedBoxHeader(*category, box);
      AdjustScrollView1_New(box, boxes.size(), box.activityList_table.size());
    }
    host::GameObject* row = Create(m.LeftPrefab, m.Left_Grid, std::to_string(i));
    ShowCategoryShowRedPoint(*category, box);
    // Time and description are created here and the act rows after the loop, so they come first
    // among the children of Center_Table.
    if (isSelected) TimeAndDescription(box);
    // Without a row object just the row's own drawing is skipped; the flags and the centre have
    // been handled by now.
    if (!row) continue;
    FillBoxRow(*row, box, i);
    SetRowLook(row, isSelected);
    Register(script_bll, row, M::Click_LeftActiveButton, std::to_string(i));
    Show(row, true);
  }
  GameLib::RefreshGrid(m.Left_Grid, 1, kRowSpacing, kRowSpacing);
  if (selected) ActRows(*selected);
  if (auto* table = m.Center_Table ? m.Center_Table->GetOrCreate<host::UITable>() : nullptr)
    table->Reposition();
  // Tabs are drawn last because the row loop may have changed the category's hasAward, which their
  // red points show.
  DrawTabs();
}

void ActiveBLL::FillBoxRow(host::GameObject& row, const host::ActivityBox& box, int64_t) {
  Show(M::Part(&row, kRowRed), box.hasAward);
  // The two zeros are a fixed prefix, not padding: flag 3 gives "huodong_003" and flag 12 gives
  // "huodong_0012".
  if (auto* sprite = M::PartAs<host::UISprite>(&row, kRowSprite))
    sprite->spriteName = "huodong_00" + std::to_string(box.connorFlag);
  Show(M::Part(&row, kRowSprite), true);
  SetText(M::PartAs<host::UILabel>(&row, kRowTitle), box.title);
  SetText(M::PartAs<host::UILabel>(&row, kRowCorner), std::to_string(box.connorFlag));
}

void ActiveBLL::DrawTabs() {
  ActiveModel& m = *model;
  const auto& list = Store().boxCategoryList;
  for (size_t k = 0; k < list.size(); ++k) {
    const int64_t c = static_cast<int64_t>(k) + 1;
    host::BoxCategory& category = *list[k];
    host::GameObject* tab = Create(m.CategoryPrefab, m.Top_Grid, std::to_string(c));
    // This can raise the flag but not clear it, so a category marked elsewhere keeps its red point
    // even when none of its boxes has an award. It runs before the check on the tab object, so the
    // stored flag is updated either way.
    if (AnyBoxHasAward(category)) category.hasAward = true;
    if (!tab) continue;
    SetText(M::PartAs<host::UILabel>(tab, kTabName), category.name);
    Show(M::Part(tab, kTabRed), category.hasAward);
    Register(script_bll, tab, M::Click_TopCatalogue, std::to_string(c));
    SetLook(tab, kTabName, kTabNormal, kTabSelected, c == m.index_top);
    Show(tab, true);
  }
  if (auto* grid = m.Top_Grid ? m.Top_Grid->GetOrCreate<host::UIGrid>() : nullptr) {
    // With six tabs to a line, the seventh starts a second line.
    grid->maxPerLine = kTabsPerLine;
    grid->cellWidth = kTabSpacing;
    grid->Reposition();
  }
}

// ---------------------------------------------------------------------------------------------
// The selected box

void ActiveBLL::SelectedBoxHeader(host::BoxCategory& category, host::ActivityBox& box) {
  ActiveModel& m = *model;
  // Saving the click comes before the red point is worked out, since the same memory is asked for
  // the answer. A full build passes through here too, so opening a tab without a box number
  // records its first box as clicked.
  if (host::ActivitySceneViewModel* memory = Memory()) memory->SaveBoxClickRecord(box.id);
  ShowCategoryShowRedPoint(category, box);
  const bool hasJump = !box.strJumpInfo.empty();
  switch (box.type) {
    case ActivityType::Type_Jump:
      // The two jump layouts use different buttons: a jump box has the one on its banner, a
      // free-scroll box has this one, so it is hidden here in case an earlier box left it visible.
      Show(m.JumpButtton, false);
      if (hasJump) {
        SetText(m.label_Jump, JumpButtonText(box));
        Register(script_bll, m.JumpButtton_Texture, M::Jump_ViewButton, WithoutCommas(box.strJumpInfo));
        Show(m.JumpTemplate, true);
        Show(m.JumpButtton_Texture, true);
      } else {
        Show(m.JumpTemplate, false);
      }
      LoadBanner(box);
      break;
    case ActivityType::Type_FreeScroll:
      if (hasJump) {
        SetText(m.label, JumpButtonText(box));
        // The target is registered before the button is shown, replacing that of the box selected
        // earlier. With no jump info the old parameter stays, but the button is hidden.
        Register(script_bll, m.JumpButtton, M::Jump_ViewButton, WithoutCommas(box.strJumpInfo));
      }
      Show(m.JumpButtton, hasJump);
      Show(m.JumpTemplate, false);
      break;
    case ActivityType::Type_FixedBottom:
    case ActivityType::Type_Rank:
      Show(m.JumpTemplate, false);
      break;
  }
}

void ActiveBLL::LoadBanner(const host::ActivityBox& box) {
  ActiveModel& m = *model;
  const std::string name = box.showBg.empty() ? kDefaultBanner : box.showBg;
  // An earlier request has to be cancelled first: its callback stores the texture under the
  // current strTexName, so a late arrival would be cached under the new banner's name. Emptying
  // the handle at the same time leaves no stale request behind when a cached banner ends the
  // method early.
  if (host::ImageRequestPtr pending = std::exchange(m.handleBgTex, nullptr)) pending->Cancel();
  host::GameObject* holder = m.JumpTemplate ? m.JumpTemplate->Find("TextureTemplate") : nullptr;
  m.texVC = holder ? holder->GetOrCreate<host::TextureTemplateViewCtrl>() : nullptr;
  if (auto cached = m.texTableCache.find(name); cached != m.texTableCache.end()) {
    if (host::UITexture* own = m.texVC ? m.texVC->OwnTexture() : nullptr)
      own->mainTexture = cached->second->name();
    return;
  }
  auto* http = Host().Find<host::HttpUtil>();
  if (!http) return;
  // Set before the request starts, because the callback uses it as the cache key.
  m.strTexName = name;
  m.handleBgTex = http->LoadImageFromCacheOrDownload(
      name, Bind([this](host::GameObjectPtr texture) {
        ActiveModel& mm = *model;
        mm.handleBgTex = nullptr;
        // A failed download leaves the shown texture as it is and caches nothing, so selecting the
        // box again makes a new request.
        if (!texture) {
          GameLib::Print(kBannerFailed, 3);
          return;
        }
        if (host::UITexture* own = mm.texVC ? mm.texVC->OwnTexture() : nullptr)
          own->mainTexture = texture->name();
        // The move comes after the texture's name has been read above. The cache then holds the
        // texture, and later selections of this banner need no request.
        mm.texTableCache[mm.strTexName] = std::move(texture);
      }),
      false);
}

void ActiveBLL::AdjustScrollView1_New(const host::ActivityBox& box, size_t boxes, size_t acts) {
  ActiveModel& m = *model;
  // Up to and including kMaxFixedBoxes the list is fixed and put back to its start position. A
  // longer list can scroll, and its position is left alone, so clicking a box does not move it.
  if (boxes <= static_cast<size_t>(kMaxFixedBoxes)) {
    SetScrolling(m.LeftClipPanel, false);
    GameFunction::RefreshSoftClip(m.LeftClipPanel, host::Vector3{0, 0, 0}, host::Vector2{-101, 0});
  } else {
    SetScrolling(m.LeftClipPanel, true);
  }
  if (m.CenterScrollView) m.CenterScrollView->enabled = acts > static_cast<size_t>(kMaxFixedActs);
  GameFunction::RefreshSoftClip(m.CenterClipPanel, std::nullopt, host::Vector2{0, 0});

  // Each type that gets past the switch sets all three values. A jump box returns from it, keeping
  // the panel geometry of the box before.
  double viewY = 0, height = 0, tableY = 0;
  const bool jumpText = !box.strJumpInfo.empty();
  switch (box.type) {
    case ActivityType::Type_FixedBottom:
    case ActivityType::Type_Rank:
      viewY = 34, height = 330, tableY = 144;
      break;
    case ActivityType::Type_FreeScroll:
      // The short list leaves room for the bottom jump button.
      if (jumpText)
        viewY = 34, height = 330, tableY = 144;
      else
        viewY = 0, height = 406, tableY = 181;
      break;
    case ActivityType::Type_Jump:
      return;
  }
  if (m.CenterClipPanel) {
    m.CenterClipPanel->localPosition.x = 335;
    m.CenterClipPanel->localPosition.y = viewY;
    if (auto* panel = m.CenterClipPanel->GetOrCreate<host::UIPanel>()) panel->baseClipRegion[3] = height;
  }
  if (m.Center_Table) m.Center_Table->localPosition.y = tableY;
  // Done last, once the panel's clip height and the table's offset have their new values.
  if (m.CenterScrollView) m.CenterScrollView->ResetPosition();
}

void ActiveBLL::TimeAndDescription(const host::ActivityBox& box) {
  ActiveModel& m = *model;
  // A box that runs forever gets no time line, so its description is the first item in the centre.
  if (!box.isForever) {
    host::GameObject* line = Create(m.ActiveNewTimePrefab, m.Center_Table, "Time");
    SetText(M::PartAs<host::UILabel>(line, 0),
            GameFunction::GetStringTimeData(static_cast<double>(box.beginTime), false) + "--" +
                GameFunction::GetStringTimeData(static_cast<double>(box.endTime), false));
    Show(line, true);
  }
  host::GameObject* block = Create(m.ActiveNewConentPrefab, m.Center_Table, "Conent");
  if (!block) return;
  auto* tools = Host().Find<host::PopupTools>();
  // Without PopupTools the list is empty. That is also why the loop below can use tools unchecked:
  // it has no lines to run over when tools is null.
  const std::vector<host::LabelContent> lines =
      tools ? tools->GetLablecontent(box.des) : std::vector<host::LabelContent>();
  host::GameObject* lineTemplate = M::Part(block, 0);
  host::GameObject* container = M::Part(block, 1);
  for (size_t k = 0; k < lines.size(); ++k) {
    host::GameObject* item = Create(lineTemplate, container, "item_" + std::to_string(k + 1));
    auto* label = item ? item->GetOrCreate<host::UILabel>() : nullptr;
    if (!label) continue;
    label->fontSize = 20;
    tools->CreateBasicItemLabel(lines[k], *label, true, false);
    Show(item, true);
  }
  if (auto* size = block->GetOrCreate<host::UIWidget>()) {
    size->width = kBlockWidth;
    // The height follows from the number of lines, not from the labels: three lines give 60, and
    // an empty description gives 0.
    size->height = static_cast<int>(kLineHeight * static_cast<double>(lines.size()));
  }
  Show(block, true);
  GameLib::RefreshGrid(m.ActiveConent_Grid, 1, kBlockWidth, kLineHeight);
}

// Adds one row per act to whatever Center_Table already holds; hiding or clearing the old content
// is up to the caller.
void ActiveBLL::ActRows(const host::ActivityBox& box) {
  ActiveModel& m = *model;
  for (size_t k = 0; k < box.activityList_table.size(); ++k) {
    const host::ActivityAct& act = *box.activityList_table[k];
    host::GameObject* row = Create(m.CenterNewPrefab, m.Center_Table, std::to_string(k + 1));
    if (!row) continue;
    host::GameObject* rewards = M::Part(row, kActRewards);
    for (size_t n = 0; n < act.awardList.size(); ++n) {
      const host::ActivityAward& award = act.awardList[n];
      host::GameObject* cell = Create(m.Awardprefabitem, rewards, std::to_string(n + 1));
      if (!cell) continue;
      // A reward without a catalogue template gets no icon and no name.
      const host::TemplateItemInfo* item = nullptr;
      if (auto* items = Host().Find<host::ItemTemplateConfig>())
        item = items->GetTemplateItemInfoByTemplateId(award.id);
      if (item) UpdataActiveAttachTextrue(M::PartAs<host::UITexture>(cell, kCellIcon), item->m_pic);
      SetText(M::PartAs<host::UILabel>(cell, kCellCount), std::to_string(award.count));
      SetText(M::PartAs<host::UILabel>(cell, kCellName), item ? item->m_itemName : std::string());
      // The frame depends on the reward's position, not on the item: the first four cells get
      // level_2, level_3, level_1 and level_2 again.
      UpdataActiveAttachTextrue(M::PartAs<host::UITexture>(cell, kCellFrame),
                                "level_" + std::to_string((n + 1) % 3 + 1));
      Register(script_bll, M::Part(cell, kCellIcon), M::Click_AwardItem, std::to_string(award.id));
      Show(cell, true);
    }
    // Progress is capped at the total, so 7 out of 5 reads "5/5".
    SetText(M::PartAs<host::UILabel>(row, kActProgress),
            std::to_string(std::min(act.progNow, act.progTotal)) + "/" + std::to_string(act.progTotal));
    host::GameObject* holder = M::Part(row, kActState);
    host::GameObject* claim = M::Child(holder, kClaimButton);
    host::GameObject* claimed = M::Child(holder, kClaimedMark);
    host::GameObject* waiting = M::Child(holder, kWaitingMark);
    // At most one of the three shows. A state other than these hides them all.
    Show(claim, act.awardState == host::AwardState::CanGet);
    Show(claimed, act.awardState == host::AwardState::HadGet);
    Show(waiting, act.awardState == host::AwardState::WaitGet);
    // A click is attached just to claimable acts, and it carries the act's id, unlike the box
    // rows, which carry their position.
    if (act.awardState == host::AwardState::CanGet)
      Register(script_bll, claim, M::Click_GetAward, std::to_string(act.id));
    SetText(M::PartAs<host::UILabel>(row, kActTitle), act.actTitle);
    Show(row, true);
  }
}

// ---------------------------------------------------------------------------------------------
// The box click

void ActiveBLL::ClickActiveLeftRefresh(int64_t i) {
  ActiveModel& m = *model;
  // Stored before the checks below, so the index changes even when the click leads to no redraw.
  m.index_left = i;
  host::GameObject* row = m.Left_Grid ? m.Left_Grid->FindChild(std::to_string(i)) : nullptr;
  if (!row || RowSelected(row)) return;
  host::BoxCategory* category = SelectedCategory();
  if (!category || i < 1 || static_cast<size_t>(i) > category->activityBoxList_table.size()) return;
  host::ActivityBox& box = *category->activityBoxList_table[static_cast<size_t>(i - 1)];
  // The old content is hidden, not destroyed. It remains in the table until the next full build
  // clears it.
  if (m.Center_Table)
    for (const host::GameObjectPtr& child : m.Center_Table->children()) Show(child.get(), false);
  // Same order as in the full build: header, geometry, time and description, acts, then the table
  // layout. The header also brings the flags up to date that the red points below are drawn from.
  SelectedBoxHeader(*category, box);
  AdjustScrollView1_New(box, category->activityBoxList_table.size(), box.activityList_table.size());
  TimeAndDescription(box);
  ActRows(box);
  if (auto* table = m.Center_Table ? m.Center_Table->GetOrCreate<host::UITable>() : nullptr)
    table->Reposition();
  // EveryRedPointCheck: the row and the selected tab follow their flags.
  Show(M::Part(row, kRowRed), box.hasAward);
  // Here the tab is found by its place among the children, not by name, so child N has to be tab
  // N, which is the order DrawTabs creates them in.
  if (m.Top_Grid && m.index_top >= 1 && static_cast<size_t>(m.index_top) <= m.Top_Grid->children().size())
    Show(M::Part(m.Top_Grid->children()[static_cast<size_t>(m.index_top - 1)].get(), kTabRed),
         category->hasAward);
  // ShowCheckedActiveSprite
  if (m.Left_Grid)
    for (const host::GameObjectPtr& other : m.Left_Grid->children())
      SetRowLook(other.get(), other.get() == row);
}

}  // namespace paddock
