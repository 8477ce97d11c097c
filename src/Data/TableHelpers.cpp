/*
 * Turns raw configuration rows into values that screens can use: parts lists, colours, recipes,
 * animations, story steps and prizes. Many cells pack lists into text, so the readers first split
 * the text, then parse the pieces as numbers, then look those up as ids in other tables. Two
 * splitters serve different needs: one drops empty pieces, the other keeps them where a piece's
 * position carries meaning. The row pointers and text views handed out refer to the tables' or the
 * caller's data, so they must not outlive it. Only the part placement lookup takes a bundle
 * reference, which it gives back before returning.
 */
#include "Data/TableHelpers.h"

#include <google/protobuf/descriptor.h>

#include <charconv>
#include <cmath>

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/TableLoader.h"
#include "host/Memory.h"

namespace paddock::TableHelpers {

std::optional<int64_t> ParseInt(std::string_view text) {
  // std::from_chars accepts a leading minus but not a plus, so the plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The parse must consume the whole text: "12a" stops at the "a" and gives nothing, as does a
  // number too large for 64 bits.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  // The fixed format leaves exponents unread, so "1e3" stops at the "e" and fails the full-length
  // test below. The finite test is still needed because from_chars accepts "inf" and "nan".
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// The pieces are views into the text, which must stay alive while they are used. "a||b" gives "a"
// and "b", so a piece's index does not tell its original position.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

namespace {

// Keeps each position: "a||b" gives three pieces with an empty one in the middle, and an empty
// text gives one empty piece. Callers that match pieces by index depend on this.
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// The mount-point field of a slot name, read by its name like every key-named field.
std::string_view MountField(const pb::car_info& row, std::string_view slotName) {
  const auto* f = pb::car_info::descriptor()->FindFieldByName(std::string(slotName));
  // Reflection demands a matching field type, and calling the string getter on a numeric or
  // repeated field is a fatal error. An unknown slot name therefore reads as an empty field.
  if (!f || f->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_STRING || f->is_repeated()) return {};
  std::string scratch;
  return row.GetReflection()->GetStringReference(row, f, &scratch);
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// ------------------------------------------------------------------ cars and parts

const pb::car_info* CarBaseRow(int64_t carId) {
  return Tables::Get().Data_car_info.Find(carId, 0);
}
const pb::color_info* ColorRow(int64_t code) {
  return Tables::Get().Data_color_info.Find(code);
}
const pb::item_guaparts* PendantRow(int64_t id) {
  return Tables::Get().Data_item_guaparts.Find(id);
}
const pb::item_attparts* AttributeRow(int64_t id) {
  return Tables::Get().Data_item_attparts.Find(id);
}
const pb::item_peiparts* PartRow(int64_t id) {
  return Tables::Get().Data_item_peiparts.Find(id);
}
const pb::item_buparts* ComponentRow(int64_t id) {
  return Tables::Get().Data_item_buparts.Find(id);
}
const pb::item_peiparts_hc* RecipeRow(int64_t id) {
  return Tables::Get().Data_item_peiparts_hc.Find(id);
}
const pb::item_buparts_sj* ComponentLevelRow(int64_t id, int64_t level) {
  return Tables::Get().Data_item_buparts_sj.Find(id, level);
}

// Each slot adds exactly one piece, "0" included, so piece i of the result stands for slot i + 1.
// A field holding "|5|6" contributes 5, and an unknown field contributes "0".
std::string DefaultCarPartsList(const pb::car_info& baseRow) {
  std::string out;
  for (size_t i = 0; i < GameData::tableData_Part.size(); ++i) {
    if (i) out += '|';
    auto ids = SplitNonEmpty(MountField(baseRow, GameData::tableData_Part[i]), '|');
    out += ids.empty() ? std::string_view("0") : ids.front();
  }
  return out;
}

std::optional<std::string> CarPartsList(const host::CarVO& car) {
  const pb::car_info* base = CarBaseRow(car.car_id);
  if (!base) return std::nullopt;
  std::vector<std::string> slots;
  const std::string defaults = DefaultCarPartsList(*base);
  // The pieces are copied into owned strings because fitted pendants replace some of them below.
  for (std::string_view s : SplitKeepEmpty(defaults, '|')) slots.emplace_back(s);
  for (const host::CarSlot& p : car.PendantSolt) {
    const pb::item_guaparts* row = PendantRow(p.ChipId);
    if (!row) continue;
    int slot = row->item_gua_maintype();
    // Slots count from 1 in the table and from 0 in the vector: slot 3 replaces slots[2]. The
    // range test keeps a bad table value from writing outside the vector.
    if (slot < 1 || slot > static_cast<int>(slots.size())) continue;
    // When two fitted pendants name the same slot, the later one in the car's list wins.
    slots[static_cast<size_t>(slot - 1)] = std::to_string(p.ChipId);
  }
  std::string out;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (i) out += '|';
    out += slots[i];
  }
  return out;
}

std::array<int64_t, kPartSlots> CarPartsSlots(std::string_view partsList) {
  std::array<int64_t, kPartSlots> out{};
  // Empty pieces are kept so that later ids stay in their slots: "5||7" reads as 5, 0, 7 and then
  // zeros.
  auto pieces = SplitKeepEmpty(partsList, '|');
  for (size_t i = 0; i < kPartSlots && i < pieces.size(); ++i) out[i] = ParseInt(pieces[i]).value_or(0);
  return out;
}

std::optional<host::Color> ParseColor(std::string_view v) {
  if (v.size() != 8) return std::nullopt;
  double c[4];
  for (int i = 0; i < 4; ++i) {
    // Each channel takes two characters, high digit first. "FF8000FF" gives 1, 128 / 255 (about
    // 0.502), 0 and 1.
    int hi = Hex(v[2 * i]), lo = Hex(v[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[i] = (hi * 16 + lo) / 255.0;
  }
  return host::Color{c[0], c[1], c[2], c[3]};
}

std::optional<int64_t> CarColorCode(const host::CarVO& car) {
  // A car with its own colour needs no base row; only a colour of 0 depends on one.
  if (car.car_color != 0) return car.car_color;
  const pb::car_info* base = CarBaseRow(car.car_id);
  if (!base) return std::nullopt;
  return base->icolorcode();
}

std::optional<host::Color> CarPaint(const host::CarVO& car) {
  auto code = CarColorCode(car);
  if (!code) return std::nullopt;
  const pb::color_info* row = ColorRow(*code);
  return row ? ParseColor(row->svalue()) : std::nullopt;
}

// Both lists are split with empty pieces kept, and paired by index before empty prefabs are
// dropped. Parents "x|y|z" with prefabs "a||c" give a under x and c under z; dropping empties
// earlier would hang c under y. The views point into the pendant row.
std::vector<PendantPrefab> PendantPrefabs(const pb::item_guaparts& pendant) {
  auto parents = SplitKeepEmpty(pendant.item_gua_parentname(), '|');
  auto prefabs = SplitKeepEmpty(pendant.item_gua_resoucename(), '|');
  std::vector<PendantPrefab> out;
  for (size_t i = 0; i < prefabs.size(); ++i) {
    if (prefabs[i].empty()) continue;
    out.push_back({i < parents.size() ? parents[i] : std::string_view(), prefabs[i]});
  }
  return out;
}

std::string PendantPrefabPath(std::string_view prefabName, std::string_view modelName) {
  std::string path = "Race/CarParts/" + std::string(prefabName);
  if (modelName.find("_low") != std::string_view::npos) path += "_low";
  return path;
}

std::string LayoutEntryName(std::string_view modelName) {
  std::string out(modelName);
  for (std::string_view cut : {"Clone", "(", ")"}) {
    // Each search restarts from the beginning until the text is gone, so repeated suffixes vanish
    // too: "Car(Clone)(Clone)" becomes "Car". Other characters, spaces included, stay.
    for (size_t at; (at = out.find(cut)) != std::string::npos;) out.erase(at, cut.size());
  }
  return out;
}

std::optional<pb::PartInfo> FindPlacementIn(std::string_view bytes, int64_t pendantId,
                                            std::string_view prefabName, bool* decoded) {
  auto layout = TableLoader::Decode<pb::PartData>(bytes);
  // Lets the caller tell a layout that cannot be decoded from one that merely lacks this pendant,
  // since both return nothing.
  if (decoded) *decoded = layout != nullptr;
  if (!layout) return std::nullopt;
  const pb::PartInfo* found = nullptr;
  for (const pb::PartInfo& p : layout->partlist()) {
    if (p.icode() == pendantId && p.prefabname() == prefabName) found = &p;  // the last one wins
  }
  if (!found) return std::nullopt;
  // Returned as a copy, because the decoded layout that found points into is destroyed on return.
  return *found;
}

PlacementLookup FindPartPlacement(std::string_view modelName, int64_t pendantId,
                                  std::string_view prefabName) {
  PlacementLookup out;
  host::Host& host = Host();
  const std::string bundle(GameData::Name_Assetbundle::PartsData_Xml);
  auto* memory = host.Find<host::Manager_Memory>();
  // Returning here skips the release below, as no reference was obtained.
  if (!memory || !memory->AddRes(bundle)) return out;
  std::optional<std::string> bytes =
      GameLib::GetScriptStringBufferFromBundle(bundle, LayoutEntryName(modelName), false);
  if (bytes) {
    bool decoded = false;
    out.placement = FindPlacementIn(*bytes, pendantId, prefabName, &decoded);
    out.entryFound = decoded;
  }
  // The buffer is dropped before its bundle is released. The placement is already an independent
  // copy, so it stays valid afterwards.
  bytes.reset();
  memory->ReleaseRes(bundle, true);
  return out;
}

std::vector<PartAttribute> PartAttributes(const pb::item_peiparts& p) {
  const struct {
    int32_t id, type;
    // A reference to the row's own string, which outlives this local array.
    const std::string& value;
  } raw[] = {{p.item_pei_attribute1id(), p.item_pei_attribute1type(), p.item_pei_attribute1value()},
             {p.item_pei_attribute2id(), p.item_pei_attribute2type(), p.item_pei_attribute2value()},
             {p.item_pei_attribute3id(), p.item_pei_attribute3type(), p.item_pei_attribute3value()}};
  std::vector<PartAttribute> out;
  for (const auto& a : raw) {
    if (a.id == 0) continue;
    // An unreadable amount keeps its entry with 0, so the attribute is still listed; only an id of
    // 0 removes it.
    out.push_back({a.id, a.type == 1, ParseDecimal(a.value).value_or(0.0)});
  }
  return out;
}

std::vector<int32_t> PartShownAttributes(const pb::item_peiparts& part) {
  std::vector<int32_t> out;
  for (std::string_view piece : SplitNonEmpty(part.item_pei_show(), '*')) {
    auto id = ParseInt(piece);
    // The range test comes before the narrowing cast: 3000000000 parses as 64 bits but would not
    // fit an int32_t, so it is skipped.
    if (id && std::in_range<int32_t>(*id)) out.push_back(static_cast<int32_t>(*id));
  }
  return out;
}

std::vector<const pb::item_peiparts_hc*> RecipeWalk() {
  std::vector<const pb::item_peiparts_hc*> out;
  const auto& table = Tables::Get().Data_item_peiparts_hc;
  for (int32_t id = 1; id > 0; ++id) {
    const pb::item_peiparts_hc* row = table.Find(id);
    // A gap ends the walk: with ids 1, 2 and 4 only the first two are returned.
    if (!row) break;
    out.push_back(row);
  }
  return out;
}

std::array<std::vector<const pb::item_peiparts_hc*>, 7> WorkshopTabs() {
  std::array<std::vector<const pb::item_peiparts_hc*>, 7> tabs;
  // Because the tabs are filled from the walk, a recipe behind an id gap appears in none of them.
  for (const pb::item_peiparts_hc* r : RecipeWalk()) {
    int tab = r->item_peihc_type1();
    if (tab >= 1 && tab <= 7) tabs[static_cast<size_t>(tab - 1)].push_back(r);
  }
  return tabs;
}

const pb::item_peiparts_hc* CarUpgradeRecipe(int64_t carId, int64_t starLevel) {
  const pb::item_peiparts_hc* best = nullptr;
  // Scans the whole table rather than the walk, so recipes behind an id gap are found as well.
  for (const auto& e : Tables::Get().Data_item_peiparts_hc) {  // key order: the last match has the highest id
    if (e.row->item_peihc_templateid() == carId && e.row->item_peihc_type2() == starLevel) best = e.row;
  }
  return best;
}

// ------------------------------------------------------------------ characters and stories

int32_t DefaultFaceId(int sex) {
  return sex == host::SexFemale ? kDefaultFaceFemale : kDefaultFaceMale;
}

const pb::role_uvani_info* DefaultEyeRow(int sex) {
  // One default face id is used as the key in both the eye table and the mouth table, so each
  // needs a row for it.
  return Tables::Get().Data_role_uvani_info.Find(DefaultFaceId(sex));
}

const pb::role_uvani_mouth_info* DefaultMouthRow(int sex) {
  return Tables::Get().Data_role_uvani_mouth_info.Find(DefaultFaceId(sex));
}

const pb::role_uvani_info* EyeRowByText(std::string_view id) {
  auto n = ParseInt(id);
  return n ? Tables::Get().Data_role_uvani_info.Find(*n) : nullptr;
}

const pb::role_uvani_mouth_info* MouthRowByText(std::string_view id) {
  auto n = ParseInt(id);
  return n ? Tables::Get().Data_role_uvani_mouth_info.Find(*n) : nullptr;
}

ActionAnimations ParseActionString(std::string_view actionString) {
  ActionAnimations out;
  const auto& table = Tables::Get().Data_item_animations;
  for (std::string_view piece : SplitNonEmpty(actionString, '|')) {
    auto id = ParseInt(piece);
    const pb::item_animations* row = id ? table.Find(*id) : nullptr;
    if (!row) continue;
    // Keys and names are appended separately. An item with two keys and one name shifts the later
    // names, so equal indexes need not belong to the same item.
    for (std::string_view k : SplitNonEmpty(row->item_ani_keyarray(), '*')) out.keys.emplace_back(k);
    for (std::string_view n : SplitNonEmpty(row->item_ani_namearray(), '*')) out.names.emplace_back(n);
  }
  return out;
}

std::string AnimationPreviewClip(int64_t itemId) {
  const pb::item_animations* row = Tables::Get().Data_item_animations.Find(itemId);
  if (!row) return {};
  auto names = SplitNonEmpty(row->item_ani_namearray(), '*');
  return names.empty() ? std::string() : std::string(names.front());
}

std::optional<std::vector<const pb::story_info*>> StorySteps(std::string_view storyId) {
  const auto* story = Tables::Get().Data_story_info.Find(storyId);
  if (!story) return std::nullopt;
  std::vector<const pb::story_info*> steps;
  // The row count sets the expected last index. Indexes 1, 2 and 4 make a count of 3, the lookup
  // of 3 fails, and the whole story is refused.
  for (int32_t i = 1; i <= static_cast<int32_t>(story->size()); ++i) {
    const pb::story_info* step = story->Find(i);
    if (!step) return std::nullopt;  // a hole: the story cannot be played
    steps.push_back(step);
  }
  return steps;
}

// ------------------------------------------------------------------ map challenge

int32_t MapChallengeShare(const pb::map_challenge& row, int64_t rank) {
  if (rank < 1 || rank > 10) return 0;
  // The rank goes through two names: "percent_3" is looked up in the key table, and the name found
  // there selects the row's field by reflection.
  auto name = DataKey_map_challenge.Find("percent_" + std::to_string(rank));
  if (!name) return 0;
  const auto* f = pb::map_challenge::descriptor()->FindFieldByName(std::string(*name));
  // The integer getter is fatal on a field of another type, so such a field counts as a share of
  // 0.
  if (!f || f->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_INT32) return 0;
  return row.GetReflection()->GetInt32(row, f);
}

int64_t MapChallengePrize(const pb::map_challenge& row, int64_t rank, int64_t pool) {
  // Multiplying first keeps the precision: a pool of 1050 with a share of 15 gives 15750 / 100 =
  // 157, while dividing first would give 150. Each prize is rounded down separately for a positive
  // pool, so the prizes can add up to less than the shares suggest.
  return pool * MapChallengeShare(row, rank) / 100;
}

}  // namespace paddock::TableHelpers
