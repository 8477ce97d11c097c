/*
 * Holds the fixed menu table and binds the team bar's controls. The constructor walks the object
 * list in equal blocks, one per slot, and gives each slot control the id and number that the click
 * handling later reads.
 */
#include "View/TeamUI/TeamUIModel.h"

#include <map>

namespace paddock {

const std::vector<TeamMenuEntry>& TeamUIModel::Menu(const std::string& name) {
  static const std::map<std::string, std::vector<TeamMenuEntry>> menus{
      {"captainSelf", {{"key_leave", "离开队伍"}, {"key_close", "关闭"}}},
      {"captainMember",
       {{"key_detail", "详情"},
        {"key_private", "私聊"},
        {"key_captain", "任命队长"},
        {"key_out", "踢出队伍"},
        {"key_close", "关闭"}}},
      {"memberSelf", {{"key_leave", "离开队伍"}, {"key_close", "关闭"}}},
      {"memberCaptain", {{"key_detail", "详情"}, {"key_private", "私聊"}, {"key_close", "关闭"}}},
      {"memberOther", {{"key_detail", "详情"}, {"key_private", "私聊"}, {"key_close", "关闭"}}},
  };
  // A lasting empty list, so that the returned reference stays valid for an unknown name,
  // including the empty one.
  static const std::vector<TeamMenuEntry> none;
  auto it = menus.find(name);
  return it == menus.end() ? none : it->second;
}

TeamUIModel::TeamUIModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                         const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  objTeamGroup = Obj(kTeamGroup);
  checkedBox = Get<host::CheckedBox>(kTeamGroup);
  prefabItem = Obj(kEntryPrefab);
  for (int s = 0; s < kSlots; ++s) {
    // The second slot has s = 1 and base 2 + 9 * 1 = 11, so its control is entry 11 and its grid
    // entry 19.
    const size_t base = kFirstSlot + kSlotSize * static_cast<size_t>(s);
    Slot& slot = slots[static_cast<size_t>(s)];
    slot.control = Button(base + kControl, team_1 + s);
    // A slot number already set on the control is kept, since Click_Slot prefers this text to the
    // button id. Only an empty one is filled, with 1 to 3.
    if (auto* c = slot.control->GetComponent<host::ScriptFramework_Controller>(); c && c->paramString.empty())
      c->paramString = std::to_string(s + 1);
    slot.labelName = Get<host::UILabel>(base + kName);
    slot.textureFrame = Get<host::UITexture>(base + kFrame);
    slot.labelLevel = Get<host::UILabel>(base + kLevel);
    slot.textureHead = Get<host::UITexture>(base + kHead);
    slot.objCaptain = Obj(base + kCaptain);
    slot.textureRank = Get<host::UITexture>(base + kRank);
    slot.panel = Obj(base + kPanel);
    slot.grid = Get<host::UIGrid>(base + kGrid);
  }
}

}  // namespace paddock
