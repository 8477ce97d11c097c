// Readings over the configuration tables that several screens and builders share. Every
// lookup answers "absent" (a null pointer, an empty optional or an empty list) when the
// table lacks the row or a reference between tables is broken, so no reader of bad data
// can crash.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ConfigTables/PartsEditor.pb.h"
#include "Data/Tables.h"
#include "host/GameObject.h"
#include "host/Models.h"

namespace paddock::TableHelpers {

// A whole decimal number (optional sign), nothing for any other text.
std::optional<int64_t> ParseInt(std::string_view text);
// A decimal number such as "1.5" or "-2"; nothing for any other text.
std::optional<double> ParseDecimal(std::string_view text);
// The pieces of a text between separators, empty pieces dropped.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator);

// ------------------------------------------------------------------ cars and parts

inline constexpr size_t kPartSlots = 22;

// The base row (iType 0) of a car.
const pb::car_info* CarBaseRow(int64_t carId);
const pb::color_info* ColorRow(int64_t code);
const pb::item_guaparts* PendantRow(int64_t pendantId);
const pb::item_attparts* AttributeRow(int64_t attributeId);
const pb::item_peiparts* PartRow(int64_t partId);
const pb::item_buparts* ComponentRow(int64_t componentId);
const pb::item_peiparts_hc* RecipeRow(int64_t recipeId);
// The row of a component at a star level.
const pb::item_buparts_sj* ComponentLevelRow(int64_t componentId, int64_t level);

// The car's default parts list from its base row: for each slot name of tableData_Part, the
// first id of that mount-point field ("0" when it holds none), joined by "|".
std::string DefaultCarPartsList(const pb::car_info& baseRow);
// The parts list of an owned car: its defaults with each fitted pendant (that has a pendant
// row with a slot of 1 to 22) put into its slot. Nothing when the car has no base row.
std::optional<std::string> CarPartsList(const host::CarVO& car);
// The 22 slots of a parts list as ids, 0 for an empty slot or a piece that is no number; a
// list with fewer slots is padded with 0, pieces beyond the 22nd are ignored.
std::array<int64_t, kPartSlots> CarPartsSlots(std::string_view partsList);

// A colour written RRGGBBAA, each pair divided by 255; nothing unless it is eight hex digits.
std::optional<host::Color> ParseColor(std::string_view sValue);
// The colour code a car is painted in: its car_color, or its base row's iColorCode when 0.
std::optional<int64_t> CarColorCode(const host::CarVO& car);
// The car's paint; nothing when the colour row is missing or unreadable.
std::optional<host::Color> CarPaint(const host::CarVO& car);

// One prefab of a pendant and the car-model node it hangs under (empty: the model itself).
struct PendantPrefab {
  std::string_view parentName;
  std::string_view prefabName;
};
// The pendant's prefabs, position by position with their nodes; empty prefab names skipped.
std::vector<PendantPrefab> PendantPrefabs(const pb::item_guaparts& pendant);
// The bundle path of a pendant prefab on a model: "Race/CarParts/" + name, with "_low"
// appended when the model's name contains "_low".
std::string PendantPrefabPath(std::string_view prefabName, std::string_view modelName);
// The layout entry of a car model: its name without "(", ")" and "Clone".
std::string LayoutEntryName(std::string_view modelName);

// A placement lookup in the parts data bundle.
struct PlacementLookup {
  bool entryFound = false;                // the model has a layout entry (that decodes)
  std::optional<pb::PartInfo> placement;  // the last placement of the pendant and prefab
};
// Reads the model's layout entry from the parts data bundle, referencing the bundle and
// force-releasing it around the decode; the layout is not kept.
PlacementLookup FindPartPlacement(std::string_view modelName, int64_t pendantId, std::string_view prefabName);
// The same over given layout bytes (nothing when they do not decode).
std::optional<pb::PartInfo> FindPlacementIn(std::string_view layoutBytes, int64_t pendantId,
                                            std::string_view prefabName, bool* decoded = nullptr);

// One attribute change of a part: the attribute, whether it adds (type 1) or subtracts, and
// the amount (0 when its text is no number). Attributes with id 0 are left out.
struct PartAttribute {
  int32_t attributeId;
  bool add;
  double amount;
};
std::vector<PartAttribute> PartAttributes(const pb::item_peiparts& part);
// The attribute ids of item_Pei_Show in order ("*"-separated; pieces that are no number skipped).
std::vector<int32_t> PartShownAttributes(const pb::item_peiparts& part);

// The recipes from id 1 upwards, stopping at the first id without a row.
std::vector<const pb::item_peiparts_hc*> RecipeWalk();
// The workshop's seven tabs: the walked recipes whose item_PeiHC_Type1 is 1 to 7, in id order.
std::array<std::vector<const pb::item_peiparts_hc*>, 7> WorkshopTabs();
// The car-upgrade recipe of a car at a star level: of the rows with that template id and
// item_PeiHC_Type2, the highest id; null when none matches.
const pb::item_peiparts_hc* CarUpgradeRecipe(int64_t carId, int64_t starLevel);

// ------------------------------------------------------------------ characters and stories

// The default face row (eye and mouth alike) of a driver: 10010 female, 20010 male.
inline constexpr int32_t kDefaultFaceFemale = 10010;
inline constexpr int32_t kDefaultFaceMale = 20010;
int32_t DefaultFaceId(int sex);  // a host::SexType; anything but female counts as male
const pb::role_uvani_info* DefaultEyeRow(int sex);
const pb::role_uvani_mouth_info* DefaultMouthRow(int sex);
// A face row named by the id text of a story character (strDefaultEye / strDefaultMouth);
// null for an empty or non-numeric text.
const pb::role_uvani_info* EyeRowByText(std::string_view id);
const pb::role_uvani_mouth_info* MouthRowByText(std::string_view id);

// The show keys and clip names of an actionString ("|"-joined animation item ids): each
// item's key and name arrays ("*"-split) joined in item order. Empty pieces, ids that are no
// number and ids without an item row are skipped.
struct ActionAnimations {
  std::vector<std::string> keys;
  std::vector<std::string> names;
};
ActionAnimations ParseActionString(std::string_view actionString);
// The preview clip of an animation item (the first of its name array); empty when none.
std::string AnimationPreviewClip(int64_t itemId);

// The steps of a story in index order 1..n; nothing when the story is unknown or has a hole.
std::optional<std::vector<const pb::story_info*>> StorySteps(std::string_view storyId);

// ------------------------------------------------------------------ map challenge

// The prize share of a rank (percent_1 .. percent_10, found through DataKey_map_challenge);
// 0 for ranks outside 1 to 10.
int32_t MapChallengeShare(const pb::map_challenge& row, int64_t rank);
// A rank's prize: pool * share / 100, the fraction dropped.
int64_t MapChallengePrize(const pb::map_challenge& row, int64_t rank, int64_t pool);

}  // namespace paddock::TableHelpers
