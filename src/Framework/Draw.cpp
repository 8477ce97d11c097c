/*
 * Fills interface widgets with pictures, sprites and texts, and offers the item lookups, time
 * texts and checks that screens share. Pictures go through LoadObjectFromAB, which fetches an
 * asset from a bundle and notes the bundle under an owner name in the client's DrawState;
 * DelTextureAb later gives back what an owner holds. The drawing functions work out a bundle path
 * or sprite name from game data first and touch the widget last. Lookups that find nothing mostly
 * print a red line and leave the widget as it was, while a missing asset throws ScriptError. Time
 * texts pass through LocalOf once and are then formatted by Civil.
 */
#include "Framework/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/SeasonSubsidiary/SeasonSubsidiaryCtl.h"
#include "host/Analytics.h"
#include "host/Engine.h"
#include "host/Memory.h"
#include "host/Models.h"
#include "host/Scene.h"
#include "host/Time.h"
#include "host/Tools.h"
#include "host/ViewManager.h"

namespace paddock::GameFunction {

namespace {

// Bundles held under this name survive the DelTextureAb call without an owner; only a call naming
// it releases them.
constexpr const char* kLoadingOwner = "LoadingBLL";

// Formats seconds that are already local; no zone is applied here. withSeconds counts only when
// withTime is set. Each part is cut to the 96-byte buffer, so separators have to stay short.
std::string Civil(int64_t localSeconds, const std::string& dateSep, const std::string& timeSep,
                  bool withSeconds, bool withTime) {
  // Rounds down for negative times too, so rest stays within 0 to 86399: -1 gives day -1 and rest
  // 86399, not day 0 and a negative clock.
  int64_t days = localSeconds >= 0 ? localSeconds / 86400 : (localSeconds - 86399) / 86400;
  int64_t rest = localSeconds - days * 86400;
  // Civil date from days since 1970-01-01.
  int64_t z = days + 719468;
  // Years are counted from 1 March, which puts the leap day last, and in eras of 400 years or
  // 146097 days. Day 0 gives z 719468, era 4, doe 135080, yoe 369 and doy 306, hence mp 10, d 1
  // and m 1.
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March-based year before, so the example's 1969 becomes
  // 1970.
  if (m <= 2) ++y;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04lld%s%02lld%s%02lld", static_cast<long long>(y), dateSep.c_str(),
                static_cast<long long>(m), dateSep.c_str(), static_cast<long long>(d));
  std::string out = buf;
  if (!withTime) return out;
  int64_t h = rest / 3600, mi = (rest / 60) % 60, s = rest % 60;
  if (withSeconds) {
    std::snprintf(buf, sizeof buf, " %02lld%s%02lld%s%02lld", static_cast<long long>(h), timeSep.c_str(),
                  static_cast<long long>(mi), timeSep.c_str(), static_cast<long long>(s));
  } else {
    std::snprintf(buf, sizeof buf, " %02lld%s%02lld", static_cast<long long>(h), timeSep.c_str(),
                  static_cast<long long>(mi));
  }
  return out + buf;
}

// Pads 0 to 9 only; larger numbers keep all their digits (100 stays "100") and negative ones get
// no padding.
std::string TwoDigits(int64_t n) {
  return (n <= 9 && n >= 0 ? "0" : "") + std::to_string(n);
}

// Quality letters by rank.
int QualityRank(const std::string& letter) {
  if (letter == "D") return 10;
  if (letter == "C") return 15;
  if (letter == "B") return 20;
  if (letter == "A") return 25;
  if (letter == "S") return 30;
  // Any other letter ranks 0, which can never beat the starting rank in GetBestCarLevel.
  return 0;
}

}  // namespace

// The record of held bundles belongs to the current client, so it goes when that client goes.
// Throws ScriptError when no client is running.
DrawState& Draw() {
  return Client::Current().Get<DrawState>();
}

// ---------------------------------------------------------------------------------------------
// Bundles by owner

host::GameObjectPtr LoadObjectFromAB(const std::string& owner, const std::string& path, ObjectType kind,
                                     const std::string& objectName, bool mainAsset, bool releaseAfter,
                                     bool safeRelease) {
  // An object name is needed unless the bundle's main asset is wanted. This is checked before any
  // reference is taken.
  if (!mainAsset && objectName.empty())
    throw ScriptError("GameFunction.LoadTextureAb() strObjNameInAB is nil!~");
  auto& memory = Host().Get<host::Manager_Memory>();
  if (releaseAfter) {
    memory.AddRes(path);
  } else {
    // An owner holds one reference per path however often it loads it, because only the first
    // insert calls AddRes. That matches the single ReleaseRes per path in DelTextureAb. With
    // releaseAfter nothing is noted, as the reference is returned at the end of this call.
    auto& owned = Draw().bundlesByOwner[owner];
    if (owned.insert(path).second) memory.AddRes(path);
  }
  if (safeRelease) memory.SetSafeRelease(path, true);
  host::GameObjectPtr asset;
  if (kind == ObjectType::Texture) {
    auto& views = Host().Get<host::Manager_BLL>();
    // A texture comes back as the bundle's own shared object, since callers only read its name;
    // changing it would show for every user of the bundle.
    asset = mainAsset ? views.GetBundleMainAsset(path) : views.GetObjectFromBundle(path, objectName);
    if (!asset)
      throw ScriptError("GameFunction.LoadObjectFromAB <<<加载图片ab包>>> 错误 strAssetbundlePath:" + path);
  } else {
    // A new instance named after the object: the bundle's asset is one object shared by
    // every caller, so handing it out would make two effects of one bundle one object.
    asset = GameLib::CreateObjectFromBundle(path, mainAsset, objectName, objectName, nullptr);
    if (!asset)
      throw ScriptError("GameFunction.LoadObjectFromAB missing object in bundle strAssetbundlePath:" + path +
                        " strObjNameInAB:" + objectName);
  }
  if (releaseAfter) {
    memory.ReleaseRes(path, true);
    if (!safeRelease)
      GameLib::PrintRed("GameFunction.LoadObjectFromAB() released at once without safe release: " + path);
  }
  return asset;
}

host::GameObjectPtr LoadTextureAb(const std::string& owner, const std::string& path, bool mainAsset,
                                  const std::string& objectName, bool releaseAfter, bool safeRelease) {
  return LoadObjectFromAB(owner, path, ObjectType::Texture, objectName, mainAsset, releaseAfter, safeRelease);
}

// Gives back the references LoadObjectFromAB noted: those of one owner, or without an owner those
// of all but the loading screen. Bundles loaded with releaseAfter are not in the record and are
// not touched.
void DelTextureAb(std::optional<std::string> owner) {
  auto& memory = Host().Get<host::Manager_Memory>();
  auto& byOwner = Draw().bundlesByOwner;
  if (owner) {
    auto it = byOwner.find(*owner);
    if (it == byOwner.end()) {
      GameLib::PrintRed("GameFunction.DelTextureAb() nothing loaded under " + *owner);
      return;
    }
    // The paths are moved out and the entry erased before the releases, so the loop does not
    // depend on the map and a second call finds nothing to release twice.
    std::set<std::string> paths = std::move(it->second);
    byOwner.erase(it);
    for (const auto& p : paths) memory.ReleaseRes(p, false);
    return;
  }
  for (auto it = byOwner.begin(); it != byOwner.end();) {
    if (it->first == kLoadingOwner) {
      ++it;
      continue;
    }
    std::set<std::string> paths = std::move(it->second);
    // erase returns the next entry; the old iterator is invalid from here on.
    it = byOwner.erase(it);
    for (const auto& p : paths) memory.ReleaseRes(p, true);
  }
  GameLib::PrintRed("GameFunction.DelTextureAb() released every owner but the loading screen");
}

// Passes the request straight to the memory manager. No owner is noted, so DelTextureAb will not
// release what is loaded this way.
void LoadAssetsAsync(const std::string& path, AssetLoaded callback, host::Value userData,
                     const std::string& assetType) {
  Host().Get<host::Manager_Memory>().LoadAssetsAsync(path, std::move(callback), std::move(userData),
                                                     assetType);
}

// Returns a copy, so the list stays valid while bundles are loaded or released; an unknown owner
// gives an empty list.
std::vector<std::string> OwnedBundles(std::string_view owner) {
  auto& byOwner = Draw().bundlesByOwner;
  auto it = byOwner.find(owner);
  if (it == byOwner.end()) return {};
  return {it->second.begin(), it->second.end()};
}

// ---------------------------------------------------------------------------------------------
// Drawing

void HeadIcon(HeadIconInfo& info, host::UITexture* texture, const std::string& owner, bool lock) {
  // Two sources for the picture, in order: the item named in the avatar string, then the player's
  // outfit. An avatar that is too short, has no number in its fifth field or names an unknown item
  // leaves path empty and falls through to the outfit.
  std::string path;
  if (!info.Avatar.empty()) {
    const std::string& cut = Host().Get<host::ConstValue>().strCutKey1;
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
      // An empty cut key would match at every position and never advance, so the whole string is
      // then taken as one field.
      size_t p = cut.empty() ? std::string::npos : info.Avatar.find(cut, start);
      fields.push_back(info.Avatar.substr(start, p == std::string::npos ? std::string::npos : p - start));
      if (p == std::string::npos) break;
      start = p + cut.size();
    }
    if (fields.size() > 4 && !fields[4].empty()) {
      if (auto id = host::Value(fields[4]).toInt()) {
        if (auto item = GetItemInfoById(*id)) path = "Icon/" + item->m_pic + "_head";
      }
    }
  }
  if (path.empty()) {
    // The corrected index is written back into the caller's info, so the caller sees 1 afterwards
    // in place of a missing or non-positive value.
    if (!info.defaulttIndexClothes || *info.defaulttIndexClothes <= 0) info.defaulttIndexClothes = 1;
    auto parts = Host().Get<host::GameTools>().AnalyzeApearStringSuit_Script(info.appearString, info.Sex,
                                                                             *info.defaulttIndexClothes);
    if (!parts) {
      GameLib::PrintRed("GameFunction.HeadIcon() no outfit for player " + std::to_string(info.PlayerId));
      return;
    }
    // A look with fewer than seven parts has no head picture: draw nothing.
    if (parts->size() < 7) {
      GameLib::PrintRed("GameFunction.HeadIcon() outfit of player " + std::to_string(info.PlayerId) +
                        " has only " + std::to_string(parts->size()) + " parts");
      return;
    }
    std::string head = (*parts)[6];
    // Strips every "icon_" so that the prefix added below appears exactly once: both "icon_abc"
    // and "abc" give "Icon/icon_abc_head".
    for (size_t p; (p = head.find("icon_")) != std::string::npos;) head.erase(p, 5);
    path = "Icon/icon_" + head + "_head";
  }
  host::GameObjectPtr tex = LoadObjectFromAB(owner, path, ObjectType::Texture);
  // tex needs no null check, because LoadObjectFromAB throws when the asset is missing. A null
  // texture still loads the bundle, which lets a caller lock it without drawing.
  if (texture) texture->mainTexture = tex->name();
  if (lock) GameLib::LockAssetbundleByName(path);
}

host::GameObjectPtr GetFaceIcon(const std::string& face, const std::string& owner) {
  return LoadTextureAb(owner, "Icon/" + face);
}

// Splits a level into a star count, a number within its hundred and a frame picture, draws them
// and returns the values it chose. The bundle stays under the owner as LoadObjectFromAB describes.
HeadBorder SetHeadBroderTexture(const std::string& owner, int64_t level, host::UITexture* texture, bool lock,
                                host::GameObject* starsParent, std::optional<host::Vector3> starsPosition,
                                int starDepth, std::optional<host::Vector3> starsScale) {
  HeadBorder b;
  if (level <= 100) {
    b.stars = 0;
  } else if (level <= 600) {
    // Keeps the largest i whose hundred lies strictly below the level, so a full hundred still
    // belongs to the lower step: 200 gives 1 star, 201 gives 2 and 600 gives 5.
    for (int i = 1; i <= 5; ++i)
      if (i * 100 < level) b.stars = i;
    b.starSprite = "g_touxiang_010_17";
  } else if (level <= 1000) {
    // The count starts again after 600: 601 to 700 give 1 star, 701 gives 2 and 1000 gives 4.
    b.stars = static_cast<int>((level - 601) / 100) + 1;
    b.starSprite = "g_touxiang_010_18";
  } else {
    b.stars = 5;
    b.starSprite = "g_touxiang_010_17";
    GameLib::PrintRed("GameFunction.SetHeadBroderTexture() level above 1000: " + std::to_string(level));
  }
  if (level > 1000) {
    b.text = "Max";
    b.framePath = "Icon/g_touxiang_010_16";
  } else {
    int64_t n = level % 100;
    // The last level of a hundred shows as 100, not 0: level 300 has the text "100" and the frame
    // of the top quarter.
    if (n == 0) n = 100;
    // A level below 1 has no hundred of its own; it counts as the first.
    if (n < 0) n = 1;
    b.text = std::to_string(n);
    static const char* low[] = {"05", "06", "07", "08"};
    static const char* high[] = {"09", "10", "11", "12"};
    // One frame per quarter of the hundred, from a second set above 600. Level 250 has n 50, idx 1
    // and frame 06; level 650 has the same n but frame 10.
    int idx = n <= 25 ? 0 : n <= 50 ? 1 : n <= 75 ? 2 : 3;
    b.framePath = std::string("Icon/g_touxiang_010_") + (level <= 600 ? low[idx] : high[idx]);
  }
  host::GameObjectPtr tex = LoadTextureAb(owner, b.framePath);
  if (texture) texture->mainTexture = tex->name();
  if (lock) GameLib::LockAssetbundleByName(b.framePath);
  if (starsParent)
    b.starsObject = LoadHeadStars(*starsParent, starsPosition, b.stars, b.starSprite, starDepth, starsScale);
  return b;
}

host::GameObject* LoadHeadStars(host::GameObject& parent, std::optional<host::Vector3> position, int count,
                                const std::string& sprite, int depth, std::optional<host::Vector3> scale) {
  // An existing star object is reused, so redrawing a head does not stack a second set on the same
  // parent.
  host::GameObject* stars = parent.FindChild("HeadStars");
  if (!stars) {
    // The UI object "HeadStars": five groups, the group at position i holding i + 1 stars.
    stars = parent.AddChild("HeadStars");
    // Set before the collector is filled, because the loop below needs an object back for each of
    // the five positions.
    stars->setAutoCreate(true);
    auto& list = stars->AddComponent<host::ObjectCollector>();
    for (int g = 0; g < 5; ++g) {
      host::GameObject* group = list.At(static_cast<size_t>(g));
      group->setName("stars_" + std::to_string(g));
      group->AddComponent<host::ObjectCollector>();
    }
  }
  // Applied to a reused object as well: leaving out position or scale puts it back to the origin
  // and to full size.
  stars->localPosition = position.value_or(host::Vector3{});
  stars->localScale = scale.value_or(host::Vector3{1, 1, 1});
  stars->SetActive(true);
  // Position g holds the group of g + 1 stars; only the group of the count shows.
  auto* list = stars->GetOrCreate<host::ObjectCollector>();
  for (int g = 0; g < 5 && list; ++g) {
    host::GameObject* group = list->At(static_cast<size_t>(g));
    if (!group) continue;
    // A count of 0, or one above 5, matches no group and hides them all. Sprite and depth are set
    // only in the group that shows; the others get theirs when their count comes up.
    group->SetActive(g + 1 == count);
    if (g + 1 != count) continue;
    auto* sprites = group->GetOrCreate<host::ObjectCollector>();
    if (!sprites) sprites = &group->AddComponent<host::ObjectCollector>();
    for (int s = 0; s < count; ++s) {
      host::GameObject* star = sprites->At(static_cast<size_t>(s));
      if (!star) continue;
      auto* sp = star->GetOrCreate<host::UISprite>();
      if (!sp) sp = &star->AddComponent<host::UISprite>();
      sp->spriteName = sprite;
      sp->depth = depth;
    }
  }
  return stars;
}

void SetSexSprite(int sex, host::UISprite* sprite, std::optional<int> sexNumber) {
  if (!sprite) return;
  // A given sexNumber wins over sex, and there 1 means male; the two arguments use separate
  // codings and must not be swapped.
  bool male = sexNumber ? *sexNumber == 1 : sex == host::SexMale;
  sprite->spriteName = male ? "laotian_004 " : "laotian_005 ";
}

void SetRankTexture(const std::string& owner, int64_t rankId, host::UITexture* texture) {
  // On either early return the texture keeps its previous picture, so a reused row may still show
  // another player's rank.
  if (rankId <= 0) {
    GameLib::PrintRed("GameFunction.SetRankTexture() no rank: " + std::to_string(rankId));
    return;
  }
  auto grade = Host().Get<host::GameTools>().GetRankMatchGrade(rankId);
  if (!grade) {
    GameLib::PrintRed("GameFunction.SetRankTexture() no ranked-match info for " + std::to_string(rankId));
    return;
  }
  // The 0 is fixed text, not padding: grade 3 gives "icon_rank_duanwei03".
  host::GameObjectPtr tex = LoadTextureAb(owner, "Icon/icon_rank_duanwei0" + std::to_string(*grade));
  if (texture) texture->mainTexture = tex->name();
}

// Ranks 1 to 3 pick a plate and show the object again, which matters for reused rows; any other
// rank hides the whole object, not just the sprite.
void SetMedalSprite(int64_t rank, host::UISprite* sprite) {
  if (!sprite || !sprite->gameObject) return;
  const char* names[] = {"UI5_rank_goldplate", "UI5_rank_silverplate", "UI5_rank_copperplate"};
  if (rank >= 1 && rank <= 3) {
    sprite->spriteName = names[rank - 1];
    sprite->gameObject->SetActive(true);
  } else {
    sprite->gameObject->SetActive(false);
  }
}

// Draws six bars, one per performance value. With create the bars are made and laid out; without
// it they are found by name. Create does not look for existing bars, so a second such call on one
// parent adds six more.
void DrawPreformance(host::GameObject& parent, host::GameObject* barPrefab, const host::CarVO& car,
                     bool create) {
  // The order is shared with tblText and with the index passed to GetPerformance: bar i uses
  // kinds[i - 1] and labels[i - 1]. Reordering one alone would put labels on the wrong values.
  static const host::DeviceType kinds[] = {host::DeviceType::LineSpeed, host::DeviceType::MaxSpeed,
                                           host::DeviceType::AccPower,  host::DeviceType::GasRate,
                                           host::DeviceType::JetTime,   host::DeviceType::JetPower};
  auto& refit = Host().Get<host::RefitUtily>();
  const auto& labels = GameValue::Get().tblText;
  for (int i = 1; i <= 6; ++i) {
    const std::string name = "performance_" + std::to_string(i);
    host::GameObject* bar = nullptr;
    if (create) {
      host::GameObjectPtr made;
      if (barPrefab) {
        if (auto* engine = Host().Find<host::Engine>()) made = engine->Instantiate(*barPrefab, &parent);
      }
      if (made) {
        made->setName(name);
        bar = made.get();
      } else {
        // Without a prefab or an engine a bare object takes the bar's place under the same name,
        // so later calls with create off still find it.
        bar = parent.AddChild(name);
        bar->setAutoCreate(true);
      }
    } else {
      bar = parent.FindChild(name);
      if (!bar) {
        GameLib::PrintRed("GameFunction.DrawPreformance() no bar " + name);
        continue;
      }
    }
    bar->SetActive(true);
    auto* list = bar->GetOrCreate<host::ObjectCollector>();
    if (!list) list = &bar->AddComponent<host::ObjectCollector>();
    // Entry 0 of a bar is its label and entry 2 its fill; a prefab must keep these positions. An
    // entry that is missing is skipped.
    if (host::GameObject* label = list->At(0)) {
      if (auto* l = label->GetOrCreate<host::UILabel>()) l->text = labels[i - 1];
    }
    if (host::GameObject* fill = list->At(2)) {
      std::vector<double> perf = refit.GetPerformance(car, i, kinds[i - 1], 0, 0);
      if (auto* s = fill->GetOrCreate<host::UISprite>()) s->fillAmount = perf.empty() ? 0 : perf[0];
    }
  }
  if (create) {
    // Runs after all bars exist, since Reposition places the children present at that moment.
    auto* grid = parent.GetOrCreate<host::UIGrid>();
    if (!grid) grid = &parent.AddComponent<host::UIGrid>();
    grid->maxPerLine = 6;
    grid->cellWidth = 0;
    grid->cellHeight = 36;
    grid->Reposition();
  }
}

void DrawCarLevel(const host::CarVO& car, host::UISprite* sprite) {
  const host::CarConfigInfo* info = Host().Get<host::CarItemConfig>().GetCarConfigInfoByCarId(car.car_id);
  if (!info) {
    GameLib::PrintRed("GameFunction.DrawCarLevel() no configuration for car " + std::to_string(car.car_id));
    return;
  }
  const auto& levels = GameValue::Get().CarLevel;
  std::string name;
  // Only A to D have a sprite. Any other letter, S included, leaves name empty, and the sprite
  // then stays unchanged.
  if (info->m_carQuality == "A") name = levels.A;
  if (info->m_carQuality == "B") name = levels.B;
  if (info->m_carQuality == "C") name = levels.C;
  if (info->m_carQuality == "D") name = levels.D;
  if (name.empty()) {
    GameLib::PrintRed("GameFunction.DrawCarLevel() no sprite for quality " + info->m_carQuality);
    return;
  }
  if (sprite) sprite->spriteName = name;
}

// Returns "D" when there is no player, no car or no car with a known quality. With cars of quality
// B and A the rank goes from 0 to 20 to 25, giving "A".
std::string GetBestCarLevel() {
  std::string best = "D";
  int bestRank = 0;
  const auto& me = Me();
  if (!me) return best;
  auto& config = Host().Get<host::CarItemConfig>();
  for (const auto& car : me->carList) {
    if (!car) continue;
    const host::CarConfigInfo* info = config.GetCarConfigInfoByCarId(car->car_id);
    if (!info) continue;
    int r = QualityRank(info->m_carQuality);
    if (r > bestRank) {
      bestRank = r;
      best = info->m_carQuality;
    }
  }
  return best;
}

int GetItemClass(const host::TemplateItemInfo& item) {
  // The results do not follow the order of the enum names (R1 gives 4, R5 gives 1), so a cast
  // cannot replace the switch. An unknown class is reported and shares the value 5 with R6.
  switch (item.m_itemClass) {
    case host::CarLevelClass::R0:
      return 0;
    case host::CarLevelClass::R1:
      return 4;
    case host::CarLevelClass::R3:
      return 3;
    case host::CarLevelClass::R4:
      return 2;
    case host::CarLevelClass::R5:
      return 1;
    case host::CarLevelClass::R6:
      return 5;
    default:
      break;
  }
  GameLib::PrintRed("GameFunction.GetItemClass() unknown quality " +
                    std::to_string(static_cast<int>(item.m_itemClass)));
  return 5;
}

// The quiet lookup: null for an unknown item or a host without the configuration, with nothing
// printed. The pointer refers to the configuration's own entry; GetItemInfoById instead reports a
// miss and returns a copy.
const host::TemplateItemInfo* TemplateOf(int64_t itemId) {
  auto* items = Host().Find<host::ItemTemplateConfig>();
  return items ? items->GetTemplateItemInfoByTemplateId(itemId) : nullptr;
}

bool IsOfType(const host::TemplateItemInfo& item, ItemMainType type) {
  return item.m_mainItemType == static_cast<int64_t>(type);
}

bool IsItemOfType(int64_t itemId, ItemMainType type) {
  const host::TemplateItemInfo* item = TemplateOf(itemId);
  return item && IsOfType(*item, type);
}

// Lets a caller filter and keep the id in one step: the id itself for a car, nothing for another
// type or an unknown item.
std::optional<int64_t> CarItem(int64_t itemId) {
  if (!IsItemOfType(itemId, ItemMainType::Car)) return std::nullopt;
  return itemId;
}

std::optional<host::TemplateItemInfo> GetItemInfoById(int64_t itemId) {
  auto& defs = Host().Get<host::ItemTemplateConfig>().m_Defines;
  auto it = defs.find(itemId);
  if (it == defs.end()) {
    GameLib::PrintRed("GameFunction.GetItemInfoById() no item template " + std::to_string(itemId));
    return std::nullopt;
  }
  return it->second;
}

void ResetTransform(host::GameObject& obj, host::GameObject* parent, host::Vector3 position,
                    host::Vector3 euler, host::Vector3 scale) {
  // The parent comes first, as the values below are relative to it and must stand whatever the
  // change of parent does to them.
  obj.SetParent(parent);
  obj.localPosition = position;
  obj.localEulerAngles = euler;
  obj.localScale = scale;
}

void RefreshSoftClip(host::GameObject* panel, std::optional<host::Vector3> position,
                     std::optional<host::Vector2> clipOffset,
                     std::optional<std::array<double, 4>> baseClipRegion) {
  if (!panel) return;
  // A running spring would go on moving the panel away from the position set next. GetComponent is
  // used so that no spring is made just to be switched off.
  if (auto* spring = panel->GetComponent<host::SpringPanel>()) spring->enabled = false;
  // Takes effect even when the object has no UIPanel; only the clip values need one.
  if (position) panel->localPosition = *position;
  auto* ui = panel->GetOrCreate<host::UIPanel>();
  if (!ui) {
    if (clipOffset || baseClipRegion)
      GameLib::PrintRed("GameFunction.RefreshSoftClip() no panel on " + panel->name());
    return;
  }
  if (clipOffset) ui->clipOffset = *clipOffset;
  if (baseClipRegion) std::copy(baseClipRegion->begin(), baseClipRegion->end(), ui->baseClipRegion);
}

void SetDragScrollViewActive(host::GameObject* obj, int64_t itemCount, int64_t fitting) {
  if (!obj) return;
  auto* drag = obj->GetOrCreate<host::UIDragScrollView>();
  if (!drag) {
    GameLib::PrintRed("GameFunction.SetDragScrollViewActive() no drag-scroll component on " + obj->name());
    return;
  }
  // Dragging is on only when something overflows: with room for 6, six items leave it off and
  // seven turn it on.
  drag->enabled = itemCount > fitting;
}

// This getter and the two after it accept null and return null, so they can be chained on Entry
// without a check between.
host::UILabel* GetUILabel(host::GameObject* obj) {
  return obj ? obj->GetOrCreate<host::UILabel>() : nullptr;
}
host::UITexture* GetUITexture(host::GameObject* obj) {
  return obj ? obj->GetOrCreate<host::UITexture>() : nullptr;
}
host::UISprite* GetUISprite(host::GameObject* obj) {
  return obj ? obj->GetOrCreate<host::UISprite>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Texts and times

std::string LanguageText(std::string_view code) {
  const pb::text_info* row = Tables::Get().Data_text_info.Find(code);
  if (!row) {
    GameLib::PrintRed("GameFunction.LanguageText() no text " + std::string(code));
    return "";
  }
  const std::string& column = GameValue::Get().strLanguage;
  // The language setting is the name of a column in the text row, looked up at run time by
  // protobuf reflection. The type is checked first because GetString on a field of another type is
  // a fatal error, not an exception.
  const auto* field = row->GetDescriptor()->FindFieldByName(column);
  if (!field || field->type() != google::protobuf::FieldDescriptor::TYPE_STRING) {
    GameLib::PrintRed("GameFunction.LanguageText() no text column " + column);
    return "";
  }
  return row->GetReflection()->GetString(*row, field);
}

bool IsFaceText(std::string_view text) {
  const std::string& face = GameValue::Get().STRING_SUB_FACE;
  // Compares the first five bytes, not characters. The size tests keep a shorter text, or a
  // shorter marker, from counting as a match.
  return text.size() >= 5 && face.size() >= 5 && text.substr(0, 5) == std::string_view(face).substr(0, 5);
}

// True means the text must be refused: it is empty, holds a forbidden sign after filtering, or
// would not fit on one line of the label.
bool JudgeIllegal(const std::string& text, const host::UILabel* label) {
  if (text.empty()) return true;
  std::string filtered = Host().Get<host::GlobalManager>().DeleteIllegal(text);
  if (filtered.find_first_of("*|# ") != std::string::npos) return true;
  if (label) {
    // Measures on a copy detached from its object, so the visible label keeps its text.
    host::UILabel probe = *label;
    probe.gameObject = nullptr;
    probe.text = text;
    host::Vector2 line = probe.printedSize();
    int lines = 1;
    // A printed width of 250 in a label 100 wide gives 3 lines. At font size 20 and spacing 0 the
    // height is 60, not 20, so the text is refused. A label without a width counts as one line.
    if (probe.width > 0 && line.x > probe.width) lines = static_cast<int>(std::ceil(line.x / probe.width));
    double height = lines * probe.fontSize + (lines - 1) * probe.spacingY;
    if (height != probe.fontSize) return true;
  }
  return false;
}

// Minutes and seconds only, with no hours: 75 gives "01:15" and 3600 gives "60:00". Zero and
// negative values give "00:00".
std::string GetTimeString(int64_t s) {
  if (s <= 0) return "00:00";
  if (s < 10) return "00:0" + std::to_string(s);
  if (s < 60) return "00:" + std::to_string(s);
  return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
}

namespace {

// Kept in the client, so the notice about a missing zone appears once per client and not once per
// process.
struct DeviceZoneState {
  bool missingSaid = false;
};

// Server times are UTC; the texts show the device's local time at that moment. The one place
// the zone is applied, so no caller converts a second time.
int64_t LocalOf(int64_t utcSeconds) {
  if (const host::DeviceZone* zone = Host().Find<host::DeviceZone>()) return zone->ToLocal(utcSeconds);
  // exchange sets the flag and returns its old value, so only the first call prints.
  if (!std::exchange(Client::Current().Get<DeviceZoneState>().missingSaid, true))
    GameLib::Print_Force("GameFunction: the host has no device zone; dates show in UTC");
  return utcSeconds;
}

}  // namespace

std::string GetStringParseData(int64_t timestamp, std::optional<std::string> dateSep,
                               std::optional<std::string> timeSep) {
  const int64_t local = LocalOf(timestamp);
  // A date separator alone asks for the date only: 0 in a UTC zone with "/" gives "1970/01/01". In
  // all other cases the time follows, with "-" and ":" standing in for what was left out.
  if (dateSep && !timeSep) return Civil(local, *dateSep, "", false, false);
  return Civil(local, dateSep.value_or("-"), timeSep.value_or(":"), true, true);
}

// Two meanings of value: with score it is a duration in milliseconds and no zone applies;
// otherwise it is a UTC time in seconds, shown as date, hours and minutes.
std::string GetStringTimeData(double value, bool score) {
  if (score) {
    if (!std::isfinite(value) || value <= 0) return "00:00:00";
    int64_t ms = static_cast<int64_t>(std::llround(value));
    int64_t secs = ms / 1000;
    // The last pair is hundredths, cut and not rounded: 75439 ms gives 75 s and 439 ms, hence
    // "01:15:43".
    return TwoDigits(secs / 60) + ":" + TwoDigits(secs % 60) + ":" + TwoDigits((ms % 1000) / 10);
  }
  // Casting NaN or infinity to an integer is undefined behaviour, so such values become 0, the
  // start of 1970.
  int64_t t = std::isfinite(value) ? static_cast<int64_t>(value) : 0;
  return Civil(LocalOf(t), "-", ":", false, true);
}

// ---------------------------------------------------------------------------------------------
// Checks

std::optional<int64_t> ParseDateTime(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  std::string copy(text);
  // The %c catches anything after the seconds, even a blank, making the result 7 and the text
  // invalid. The copy is there because sscanf needs a terminated string and a view may not be one.
  if (std::sscanf(copy.c_str(), "%d/%d/%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  // The day is checked against 31 in every month, so 2023/2/31 counts on to 3 March. Second 60 is
  // accepted and equals the start of the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
    return std::nullopt;
  // The reverse of the date steps in Civil, again with years from March. 1970/1/2 0:0:1 gives yy
  // 1969, yoe 369, doy 307, doe 135081 and days 1, so 86401. No zone is applied to the result.
  int64_t yy = y - (mo <= 2);
  int64_t era = (yy >= 0 ? yy : yy - 399) / 400;
  int64_t yoe = yy - era * 400;
  int64_t doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  int64_t days = era * 146097 + doe - 719468;
  return days * 86400 + h * 3600 + mi * 60 + s;
}

bool CheckIsInSeasonTime(int64_t seasonId) {
  return SeasonSubsidiaryCtl::SeasonTimeWindow(seasonId).running;
}

// Collects the challenges open now. An empty table or none open gives a window with count 0.
MapChallengeWindow JudgeInLimitMapChallenge() {
  MapChallengeWindow w;
  const auto& table = Tables::Get().Data_map_challenge;
  if (table.empty()) {
    GameLib::PrintRed("GameFunction.JudgeInLimitMapChallenge() no map challenge table");
    return w;
  }
  std::vector<host::MapRecord> maps = Host().Get<host::MapConfig>().GetAllMaps();
  auto& tools = Host().Get<host::GameTools>();
  for (const auto& entry : table) {
    const pb::map_challenge& row = *entry.row;
    if (!tools.CompareInTheRange(row.starttime(), row.endtime())) continue;
    ++w.count;
    // A later open row for the same map replaces the earlier index, so count can exceed the size
    // of this map.
    w.openByMapId[std::to_string(row.mapid())] = row.index();
    for (const auto& m : maps) {
      if (m.mapId == row.mapid()) {
        // Rows sharing a priority replace each other, and a map missing from the configuration
        // gets no entry here though it was counted.
        w.mapsByPriority[row.priorityshow()] = m;
        break;
      }
    }
    // The window's times come from the first open row in table order; later rows do not widen
    // them.
    if (w.count == 1) {
      w.startTime = row.starttime();
      w.endTime = row.endtime();
    }
  }
  return w;
}

void SendDataAmbush(std::string_view event) {
  // Find, not Get: on a host without this service the event is dropped silently, so callers need
  // no check.
  if (auto* ambush = Host().Find<host::DataAmbush>()) ambush->OnEvent_PDK(event);
}

}  // namespace paddock::GameFunction
