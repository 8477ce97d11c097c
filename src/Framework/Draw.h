// The drawing, item and role helpers of GameFunction: bundles loaded under an owner key and
// released with it, heads, level badges with stars, sex, rank and medal marks, performance
// bars, car and item quality, item lookup, name checks, time texts, the season and
// map-challenge window tests and the analytics forwarder.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/GameObject.h"
#include "host/Items.h"
#include "host/Memory.h"
#include "host/Race.h"
#include "host/Ui.h"
#include "host/Value.h"

namespace paddock {

// Bundles by owner: owner key -> bundle paths loaded under it (one reference per pair).
struct DrawState {
  std::map<std::string, std::set<std::string>, std::less<>> bundlesByOwner;
};

// The record HeadIcon draws from.
struct HeadIconInfo {
  int64_t PlayerId = 0;
  int Sex = host::SexMale;
  std::string Avatar;        // fields joined by the host's strCutKey1; field 4 is a head item id
  std::string appearString;  // the appearance text
  std::optional<int64_t> defaulttIndexClothes;  // empty or <= 0 means 1 (written back)
};

// What SetHeadBroderTexture answers.
struct HeadBorder {
  std::string text;  // badge text: the level within its hundred, or "Max"
  int stars = 0;
  std::string starSprite;  // "" without stars
  std::string framePath;   // the frame texture's bundle
  host::GameObject* starsObject = nullptr;
};

// The open map-challenge windows (JudgeInLimitMapChallenge).
struct MapChallengeWindow {
  std::map<std::string, int32_t> openByMapId;         // mapId as text -> row index
  std::map<int64_t, host::MapRecord> mapsByPriority;  // priorityShow -> map record
  int count = 0;
  std::string startTime, endTime;  // of the first open row met
};

namespace GameFunction {

DrawState& Draw();

// ---------------------------------------------------------------------------------------------
// Bundles by owner

enum class ObjectType { Prefab, Texture };

// The texture (the bundle's main asset or the named object) or, for Prefab, a new instance of
// it named after the object name (when one is given).
// A missing object name without the main-asset flag, and an asset the bundle lacks, stop with
// an error message (packaging faults).
host::GameObjectPtr LoadObjectFromAB(const std::string& owner, const std::string& path, ObjectType kind,
                                     const std::string& objectName = "", bool mainAsset = true,
                                     bool releaseAfter = false, bool safeRelease = true);
host::GameObjectPtr LoadTextureAb(const std::string& owner, const std::string& path, bool mainAsset = true,
                                  const std::string& objectName = "", bool releaseAfter = false,
                                  bool safeRelease = true);
// With an owner: one reference per recorded path, then the owner's set is empty. Without:
// every owner but "LoadingBLL", forced.
void DelTextureAb(std::optional<std::string> owner = std::nullopt);
using AssetLoaded = std::function<void(host::AssetBundlePtr bundle, const host::Value& userData)>;
void LoadAssetsAsync(const std::string& path, AssetLoaded callback, host::Value userData = {},
                     const std::string& assetType = "");
// The paths recorded under an owner (empty when none).
std::vector<std::string> OwnedBundles(std::string_view owner);

// ---------------------------------------------------------------------------------------------
// Drawing

void HeadIcon(HeadIconInfo& info, host::UITexture* texture,
              const std::string& owner = "GameFunction.HeadIcon", bool lock = false);
host::GameObjectPtr GetFaceIcon(const std::string& face = "face_01_001",
                                const std::string& owner = "GameFunction.GetFaceIcon");
HeadBorder SetHeadBroderTexture(const std::string& owner, int64_t level, host::UITexture* texture,
                                bool lock = false, host::GameObject* starsParent = nullptr,
                                std::optional<host::Vector3> starsPosition = std::nullopt, int starDepth = 15,
                                std::optional<host::Vector3> starsScale = std::nullopt);
host::GameObject* LoadHeadStars(host::GameObject& parent, std::optional<host::Vector3> position, int count,
                                const std::string& sprite, int depth = 15,
                                std::optional<host::Vector3> scale = std::nullopt);
void SetSexSprite(int sex, host::UISprite* sprite, std::optional<int> sexNumber = std::nullopt);
void SetRankTexture(const std::string& owner, int64_t rankId, host::UITexture* texture);
void SetMedalSprite(int64_t rank, host::UISprite* sprite);
void DrawPreformance(host::GameObject& parent, host::GameObject* barPrefab, const host::CarVO& car,
                     bool create);
void DrawCarLevel(const host::CarVO& car, host::UISprite* sprite);
std::string GetBestCarLevel();
int GetItemClass(const host::TemplateItemInfo& item);
std::optional<host::TemplateItemInfo> GetItemInfoById(int64_t itemId);
// The catalogue's template of an item, or none (quietly: callers draw without it).
const host::TemplateItemInfo* TemplateOf(int64_t itemId);
// The main item types of the templates (`m_mainItemType`) the client tells apart.
enum class ItemMainType : int64_t { Car = 1, Clothes = 2, Actions = 15 };
bool IsOfType(const host::TemplateItemInfo& item, ItemMainType type);
// Whether the item's template is of that type; an item without a template is of none.
bool IsItemOfType(int64_t itemId, ItemMainType type);
// The item when its template is a car, else none.
std::optional<int64_t> CarItem(int64_t itemId);
void ResetTransform(host::GameObject& obj, host::GameObject* parent, host::Vector3 position = {},
                    host::Vector3 euler = {}, host::Vector3 scale = {1, 1, 1});
// Moves a clipped panel at once: its spring motion off, then each of the given values set.
void RefreshSoftClip(host::GameObject* panel, std::optional<host::Vector3> position = std::nullopt,
                     std::optional<host::Vector2> clipOffset = std::nullopt,
                     std::optional<std::array<double, 4>> baseClipRegion = std::nullopt);
// Lets the object's drag-scroll component work only when the items do not all fit.
void SetDragScrollViewActive(host::GameObject* obj, int64_t itemCount, int64_t fitting);
host::UILabel* GetUILabel(host::GameObject* obj);
host::UITexture* GetUITexture(host::GameObject* obj);
host::UISprite* GetUISprite(host::GameObject* obj);

// ---------------------------------------------------------------------------------------------
// Texts and times

std::string LanguageText(std::string_view code);
bool IsFaceText(std::string_view text);
bool JudgeIllegal(const std::string& text, const host::UILabel* label = nullptr);
std::string GetTimeString(int64_t seconds);
std::string GetStringParseData(int64_t timestamp, std::optional<std::string> dateSep = std::nullopt,
                               std::optional<std::string> timeSep = std::nullopt);
std::string GetStringTimeData(double value, bool score);

// ---------------------------------------------------------------------------------------------
// Checks and reports

// The season window rule without a countdown (SeasonSubsidiaryCtl::SeasonTimeWindow).
bool CheckIsInSeasonTime(int64_t seasonId = -1);
MapChallengeWindow JudgeInLimitMapChallenge();
// The host enumeration's value for an integer, as the host's IntToEnum gives it: every integer
// converts, one without a name stays unnamed.
template <typename Enum>
requires std::is_enum_v<Enum> Enum GetStateEnum(int64_t value) {
  return static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(value));
}
// Forwards an analytics event to the host (the second value of the script call is ignored).
void SendDataAmbush(std::string_view event);
// Local seconds of a "year/month/day hour:minute:second" text, nothing when unreadable.
std::optional<int64_t> ParseDateTime(std::string_view text);

}  // namespace GameFunction
}  // namespace paddock
