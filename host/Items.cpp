/*
 * Looks up item templates by number or number text, and turns outfit texts into arrays indexed by
 * wearing slot. An outfit text is cut at "*", each part's slot comes from its name, and the
 * default outfits go through the same path once and are then kept. A pendant entry of a packet
 * becomes a car slot here too.
 */
#include "host/Items.h"

#include <cctype>
#include <charconv>

#include "host/Gesture.h"
#include "host/Net.h"

namespace host {

namespace {

// The id a text stands for when it is wholly a whole number.
std::optional<int64_t> IdOfText(std::string_view text) {
  int64_t id = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, id);
  // The whole text must be consumed, so "12a", " 12" and "+12" give nothing, as does a number too
  // large for int64_t; "-2" is accepted.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return id;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast matters: tolower on a negative char is undefined.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

ItemDefines::const_iterator ItemDefines::find(std::string_view idText) const {
  std::optional<int64_t> id = IdOfText(idText);
  return id ? find(*id) : end();
}

const TemplateItemInfo* ItemDefines::Find(int64_t id) const {
  auto it = find(id);
  return it == end() ? nullptr : &it->second;
}

const TemplateItemInfo* ItemDefines::Find(std::string_view idText) const {
  auto it = find(idText);
  return it == end() ? nullptr : &it->second;
}

std::string ItemTemplateConfig::GetPicPathByTemplateId(int64_t carId) const {
  const TemplateItemInfo* t = m_Defines.Find(carId);
  return t ? t->m_pic : std::string();
}

int GlobalDefines::SlotOfPart(std::string_view partName) {
  // "PDK", the sex, then the slot's name.
  size_t first = partName.find('_');
  if (first == std::string_view::npos) return -1;
  size_t second = partName.find('_', first + 1);
  if (second == std::string_view::npos) return -1;
  size_t third = partName.find('_', second + 1);
  // In "PDK_female_ubody_2021" the underscores sit at 3, 10 and 16, so this takes 5 characters
  // from 11, "ubody". Without a third underscore the slot runs to the end of the name.
  std::string_view slot =
      partName.substr(second + 1, third == std::string_view::npos ? third : third - second - 1);
  for (size_t i = 0; i < std::size(kClothesIdentifierNames); ++i) {
    if (SameLetters(slot, kClothesIdentifierNames[i])) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> GlobalDefines::OutfitArray(std::string_view outfitText) {
  std::vector<std::string> slots(itemNum);
  size_t start = 0;
  // "<=" lets an empty text or a trailing "*" yield one empty part, which has no slot and is
  // skipped.
  while (start <= outfitText.size()) {
    size_t star = outfitText.find('*', start);
    std::string_view part = outfitText.substr(start, star == std::string_view::npos ? star : star - start);
    int slot = SlotOfPart(part);
    // When two parts name the same slot, the later one wins.
    if (slot >= 0 && slot < itemNum) slots[static_cast<size_t>(slot)] = std::string(part);
    if (star == std::string_view::npos) break;
    start = star + 1;
  }
  return slots;
}

const std::vector<std::string>& GlobalDefines::DefaultMalePicPathArray() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<std::string> outfit = OutfitArray(DefaultMalePicPath);
  return outfit;
}

const std::vector<std::string>& GlobalDefines::DefaultFemalePicPathArray() {
  static const std::vector<std::string> outfit = OutfitArray(DefaultFemalePicPath);
  return outfit;
}

CarSlot ChipVo::ParsePendantSolt(const NetPacket& entry) {
  CarSlot slot;
  slot.ChipId = entry.GetField("ChipId").toInt().value_or(0);
  slot.ItemId = entry.GetField("ItemId").toInt().value_or(0);
  return slot;
}

}  // namespace host
