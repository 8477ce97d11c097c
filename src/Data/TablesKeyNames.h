// Key-name tables: for each configuration table, the names of the row fields that the loader
// and the readers address. Every entry's value is the field's own name, with one exception:
// the entry `coed` of DataKey_game_view_data names the field "code". The five season tables'
// key names carry the names of their schema modules (season_rank_pb, ...), and the eye table's
// list lacks its key field, so both face tables are keyed through the mouth table's list.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace paddock {

// One pair: the name code asks for and the field name it gets back. Both are views, so the
// characters must outlive the pair; the lists below meet this by using string literals, which last
// for the whole program.
struct KeyName {
  std::string_view entry;
  std::string_view field;
};

// A named, read-only list of pairs, searched by entry name. It holds a view of the array it was
// built from, not a copy, so that array must outlive the table. The arrays below are at namespace
// scope because a constexpr table may only point at an object with static storage.
class KeyNameTable {
 public:
  // Takes the array by reference so its length is deduced and cannot disagree with the list:
  // adding a row to an array needs no count updated elsewhere. A plain pointer does not match this
  // parameter.
  template <size_t N>
  constexpr KeyNameTable(std::string_view name, const KeyName (&entries)[N])
      : name_(name), entries_(entries) {}

  constexpr std::string_view name() const { return name_; }
  // The pairs in the order they are written. That order differs from list to list and is not
  // sorted throughout, so a binary search over it would not work.
  constexpr std::span<const KeyName> entries() const { return entries_; }

  // The field an entry names, or nothing when the table has no such entry.
  constexpr std::optional<std::string_view> Find(std::string_view entry) const {
    // Compares whole names, case included, and stops at the first match, so if an entry were
    // repeated the earlier one would win. On DataKey_game_view_data, "coed" gives "code", while
    // "code" gives nothing because only the entry side is searched. The result views the table's
    // own text, so the name passed in may be a temporary.
    for (const KeyName& k : entries_) {
      if (k.entry == entry) return k.field;
    }
    return std::nullopt;
  }

  // The field an entry names; an entry the table lacks does not compile.
  consteval std::string_view operator[](std::string_view entry) const {
    // The same scan as Find, but consteval runs it in the compiler, so the name must be a constant
    // there. A name put together at run time has to go through Find, and its empty result must be
    // handled.
    for (const KeyName& k : entries_) {
      if (k.entry == entry) return k.field;
    }
    // Never thrown at run time: reaching a throw during constant evaluation makes the call
    // ill-formed, and that is what turns an unknown entry into a compile error.
    throw "no such key-name entry";
  }

 private:
  std::string_view name_;
  std::span<const KeyName> entries_;
};

// The pair "coed" and "code" is the reason entry and field are kept apart. Code must ask for
// "coed" to get "code"; changing either side alone breaks the callers that use the entry or the
// match with the row's field.
inline constexpr KeyName kDataKey_game_view_data[] = {{"baseHigh", "baseHigh"},
                                                      {"baseLow", "baseLow"},
                                                      {"bundleName", "bundleName"},
                                                      {"cameraDepth", "cameraDepth"},
                                                      {"coed", "code"},
                                                      {"haveCamera", "haveCamera"},
                                                      {"isChat", "isChat"},
                                                      {"isCoin", "isCoin"},
                                                      {"isHideCamera", "isHideCamera"},
                                                      {"relatedAsset", "relatedAsset"},
                                                      {"relatedObject", "relatedObject"},
                                                      {"sortType", "sortType"},
                                                      {"specialType", "specialType"}};
// The text is a hand-written repeat of the variable's name, and nothing checks that the two agree,
// or that the array passed is the matching one. Change all of them together when renaming or
// copying a table.
inline constexpr KeyNameTable DataKey_game_view_data{"DataKey_game_view_data", kDataKey_game_view_data};
inline constexpr KeyName kDataKey_goto_other_view[] = {{"iPage1", "iPage1"},
                                                       {"iPage2", "iPage2"},
                                                       {"sCode", "sCode"},
                                                       {"viewId", "viewId"},
                                                       {"viewName", "viewName"}};
inline constexpr KeyNameTable DataKey_goto_other_view{"DataKey_goto_other_view", kDataKey_goto_other_view};
inline constexpr KeyName kDataKey_unlock_view[] = {
    {"iConditionID", "iConditionID"}, {"iNeedLevel", "iNeedLevel"}, {"sCode", "sCode"}, {"sDes", "sDes"}};
inline constexpr KeyNameTable DataKey_unlock_view{"DataKey_unlock_view", kDataKey_unlock_view};
// The numbered names and the plural ones are separate entries: "strActionParams" does not stand
// for "strActionParam1" to "strActionParam4". The keys strStoryId and iStoryIndex are both needed
// to file a row, and within one story the rows are then walked in rising iStoryIndex, whatever
// order they were stored in.
inline constexpr KeyName kDataKey_story_info[] = {{"iActionType", "iActionType"},
                                                  {"iAutoRun", "iAutoRun"},
                                                  {"iConditionType", "iConditionType"},
                                                  {"iStoryIndex", "iStoryIndex"},
                                                  {"strActionParam1", "strActionParam1"},
                                                  {"strActionParam2", "strActionParam2"},
                                                  {"strActionParam3", "strActionParam3"},
                                                  {"strActionParam4", "strActionParam4"},
                                                  {"strActionParams", "strActionParams"},
                                                  {"strConditionParam1", "strConditionParam1"},
                                                  {"strConditionParam2", "strConditionParam2"},
                                                  {"strConditionParams", "strConditionParams"},
                                                  {"strStoryId", "strStoryId"}};
inline constexpr KeyNameTable DataKey_story_info{"DataKey_story_info", kDataKey_story_info};
inline constexpr KeyName kDataKey_color_info[] = {{"iCode", "iCode"}, {"sDes", "sDes"}, {"sValue", "sValue"}};
inline constexpr KeyNameTable DataKey_color_info{"DataKey_color_info", kDataKey_color_info};
// iCode and iType together identify a row. Two rows with iCode 1001 and iType 0 and 1 are both
// kept, but of two rows with 1001 and 0 only the one stored later can be found. Entries must be
// asked for exactly as spelled here, "sResoucename" included.
inline constexpr KeyName kDataKey_car_info[] = {{"iCode", "iCode"},
                                                {"iColorCode", "iColorCode"},
                                                {"iType", "iType"},
                                                {"sCarPartsList", "sCarPartsList"},
                                                {"sResoucename", "sResoucename"}};
inline constexpr KeyNameTable DataKey_car_info{"DataKey_car_info", kDataKey_car_info};
inline constexpr KeyName kDataKey_item_guaparts[] = {{"item_Gua_ID", "item_Gua_ID"},
                                                     {"item_Gua_MainType", "item_Gua_MainType"},
                                                     {"item_Gua_ParentName", "item_Gua_ParentName"},
                                                     {"item_Gua_Resoucename", "item_Gua_Resoucename"},
                                                     {"item_Gua_Type", "item_Gua_Type"}};
inline constexpr KeyNameTable DataKey_item_guaparts{"DataKey_item_guaparts", kDataKey_item_guaparts};
inline constexpr KeyName kDataKey_story_effect_info[] = {
    {"strCode", "strCode"},     {"strEffectType", "strEffectType"}, {"strParam1", "strParam1"},
    {"strParam2", "strParam2"}, {"strParam3", "strParam3"},         {"strParam4", "strParam4"}};
inline constexpr KeyNameTable DataKey_story_effect_info{"DataKey_story_effect_info",
                                                        kDataKey_story_effect_info};
inline constexpr KeyName kDataKey_story_npc_info[] = {{"strCode", "strCode"},
                                                      {"strCloth", "strCloth"},
                                                      {"strDefaultEye", "strDefaultEye"},
                                                      {"strDefaultMouth", "strDefaultMouth"}};
inline constexpr KeyNameTable DataKey_story_npc_info{"DataKey_story_npc_info", kDataKey_story_npc_info};
// Lists the key field alone. Another field of the row has no entry here, so asking for it by name
// yields nothing from Find and does not compile with the index operator.
inline constexpr KeyName kDataKey_text_info[] = {{"strCode", "strCode"}};
inline constexpr KeyNameTable DataKey_text_info{"DataKey_text_info", kDataKey_text_info};
inline constexpr KeyName kDataKey_item_attparts[] = {{"item_attparts_ID", "item_attparts_ID"},
                                                     {"item_attparts_Name", "item_attparts_Name"},
                                                     {"item_attparts_MaxValue", "item_attparts_MaxValue"}};
inline constexpr KeyNameTable DataKey_item_attparts{"DataKey_item_attparts", kDataKey_item_attparts};
inline constexpr KeyName kDataKey_item_buparts[] = {{"item_Bu_ID", "item_Bu_ID"}};
inline constexpr KeyNameTable DataKey_item_buparts{"DataKey_item_buparts", kDataKey_item_buparts};
inline constexpr KeyName kDataKey_item_lingparts[] = {{"item_Ling_ID", "item_Ling_ID"}};
inline constexpr KeyNameTable DataKey_item_lingparts{"DataKey_item_lingparts", kDataKey_item_lingparts};
// The attribute fields come in threes that share a number from 1 to 3, such as
// item_Pei_Attribute2ID, item_Pei_Attribute2Type and item_Pei_Attribute2Value. A name built from a
// number must use Find: 2 gives a field, 4 gives nothing.
inline constexpr KeyName kDataKey_item_peiparts[] = {
    {"item_Pei_ID", "item_Pei_ID"},
    {"item_Pei_Name", "item_Pei_Name"},
    {"item_Pei_Type1", "item_Pei_Type1"},
    {"item_Pei_Type2", "item_Pei_Type2"},
    {"item_Pei_Show", "item_Pei_Show"},
    {"item_Pei_Remark", "item_Pei_Remark"},
    {"item_Pei_Attribute1ID", "item_Pei_Attribute1ID"},
    {"item_Pei_Attribute2ID", "item_Pei_Attribute2ID"},
    {"item_Pei_Attribute3ID", "item_Pei_Attribute3ID"},
    {"item_Pei_Attribute1Type", "item_Pei_Attribute1Type"},
    {"item_Pei_Attribute2Type", "item_Pei_Attribute2Type"},
    {"item_Pei_Attribute3Type", "item_Pei_Attribute3Type"},
    {"item_Pei_Attribute1Value", "item_Pei_Attribute1Value"},
    {"item_Pei_Attribute2Value", "item_Pei_Attribute2Value"},
    {"item_Pei_Attribute3Value", "item_Pei_Attribute3Value"}};
inline constexpr KeyNameTable DataKey_item_peiparts{"DataKey_item_peiparts", kDataKey_item_peiparts};
// The NeedLing fields pair up by number from 1 to 6, but all the IDs are listed before all the
// Nums. Counting from 0, item_PeiHC_NeedLing1ID is at 5 and item_PeiHC_NeedLing1Num at 11, so
// match them by name and not as neighbours.
inline constexpr KeyName kDataKey_item_peiparts_hc[] = {
    {"item_PeiHC_ID", "item_PeiHC_ID"},
    {"item_PeiHC_Name", "item_PeiHC_Name"},
    {"item_PeiHC_Type1", "item_PeiHC_Type1"},
    {"item_PeiHC_Type2", "item_PeiHC_Type2"},
    {"item_PeiHC_templateID", "item_PeiHC_templateID"},
    {"item_PeiHC_NeedLing1ID", "item_PeiHC_NeedLing1ID"},
    {"item_PeiHC_NeedLing2ID", "item_PeiHC_NeedLing2ID"},
    {"item_PeiHC_NeedLing3ID", "item_PeiHC_NeedLing3ID"},
    {"item_PeiHC_NeedLing4ID", "item_PeiHC_NeedLing4ID"},
    {"item_PeiHC_NeedLing5ID", "item_PeiHC_NeedLing5ID"},
    {"item_PeiHC_NeedLing6ID", "item_PeiHC_NeedLing6ID"},
    {"item_PeiHC_NeedLing1Num", "item_PeiHC_NeedLing1Num"},
    {"item_PeiHC_NeedLing2Num", "item_PeiHC_NeedLing2Num"},
    {"item_PeiHC_NeedLing3Num", "item_PeiHC_NeedLing3Num"},
    {"item_PeiHC_NeedLing4Num", "item_PeiHC_NeedLing4Num"},
    {"item_PeiHC_NeedLing5Num", "item_PeiHC_NeedLing5Num"},
    {"item_PeiHC_NeedLing6Num", "item_PeiHC_NeedLing6Num"},
    {"item_PeiHC_NeedPriceID", "item_PeiHC_NeedPriceID"},
    {"item_PeiHC_NeedPriceNum", "item_PeiHC_NeedPriceNum"}};
inline constexpr KeyNameTable DataKey_item_peiparts_hc{"DataKey_item_peiparts_hc", kDataKey_item_peiparts_hc};
// item_BuSJ_ID picks the group and item_BuSJ_Level the row in it, so one ID can have many rows.
// Each group is walked in rising level.
inline constexpr KeyName kDataKey_item_buparts_sj[] = {{"item_BuSJ_ID", "item_BuSJ_ID"},
                                                       {"item_BuSJ_Level", "item_BuSJ_Level"},
                                                       {"item_BuSJ_EXP", "item_BuSJ_EXP"},
                                                       {"item_BuSJ_NeedItemNum", "item_BuSJ_NeedItemNum"},
                                                       {"item_BuSJ_NeedPriceID", "item_BuSJ_NeedPriceID"},
                                                       {"item_BuSJ_NeedPriceNum", "item_BuSJ_NeedPriceNum"},
                                                       {"item_BuSJ_PinZhi", "item_BuSJ_PinZhi"},
                                                       {"item_BuSJ_Rate", "item_BuSJ_Rate"}};
inline constexpr KeyNameTable DataKey_item_buparts_sj{"DataKey_item_buparts_sj", kDataKey_item_buparts_sj};
inline constexpr KeyName kDataKey_item_animations[] = {{"item_Ani_ID", "item_Ani_ID"},
                                                       {"item_Ani_KeyArray", "item_Ani_KeyArray"},
                                                       {"item_Ani_NameArray", "item_Ani_NameArray"}};
inline constexpr KeyNameTable DataKey_item_animations{"DataKey_item_animations", kDataKey_item_animations};
// Holds only the two key fields, iMapId first and iModel second; a lookup with the two swapped
// still compiles, since both are int32.
inline constexpr KeyName kDataKey_show_before_map[] = {{"iMapId", "iMapId"}, {"iModel", "iModel"}};
inline constexpr KeyNameTable DataKey_show_before_map{"DataKey_show_before_map", kDataKey_show_before_map};
// There is no iCode here, so indexing this list with "iCode" does not compile and Find returns
// nothing for it. Code that needs the key name has to take it from the mouth list below.
inline constexpr KeyName kDataKey_role_uvani_info_pb[] = {
    {"bType", "bType"},         {"iCiShu", "iCiShu"},     {"iType", "iType"},
    {"sEyeIndex", "sEyeIndex"}, {"sPath", "sPath"},       {"sResoucename", "sResoucename"},
    {"sUVhigh", "sUVhigh"},     {"sUVwidth", "sUVwidth"}, {"speed", "speed"}};
inline constexpr KeyNameTable DataKey_role_uvani_info_pb{"DataKey_role_uvani_info_pb",
                                                         kDataKey_role_uvani_info_pb};
// The iCode entry serves both face tables, so removing or renaming it affects the eye table too.
// The two lists share seven entries, but sEyeIndex and sResoucename are only in the eye list, and
// iCode, iWaitTime and sMouthIndex only in this one.
inline constexpr KeyName kDataKey_role_uvani_mouth_info_pb[] = {
    {"iCode", "iCode"}, {"bType", "bType"},         {"iCiShu", "iCiShu"},
    {"iType", "iType"}, {"iWaitTime", "iWaitTime"}, {"sMouthIndex", "sMouthIndex"},
    {"sPath", "sPath"}, {"sUVhigh", "sUVhigh"},     {"sUVwidth", "sUVwidth"},
    {"speed", "speed"}};
inline constexpr KeyNameTable DataKey_role_uvani_mouth_info_pb{"DataKey_role_uvani_mouth_info_pb",
                                                               kDataKey_role_uvani_mouth_info_pb};
// Each of the five season lists has an entry called "id", so the entry name alone does not tell
// which table is meant.
inline constexpr KeyName kseason_rank_pb[] = {
    {"id", "id"}, {"iNeedExpToNext", "iNeedExpToNext"}, {"iGetExp", "iGetExp"}};
// The stored name has no DataKey_ prefix, here and in the other season tables, so code that
// compares name() must not assume one.
inline constexpr KeyNameTable season_rank_pb{"season_rank_pb", kseason_rank_pb};
inline constexpr KeyName kseason_award_pb[] = {
    {"id", "id"}, {"iCommonAward", "iCommonAward"}, {"iSpecialistAward", "iSpecialistAward"}};
inline constexpr KeyNameTable season_award_pb{"season_award_pb", kseason_award_pb};
inline constexpr KeyName kseason_time_pb[] = {{"id", "id"},
                                              {"sStartTime", "sStartTime"},
                                              {"sOverTime", "sOverTime"},
                                              {"iStartAwardID", "iStartAwardID"},
                                              {"iOverAwardID", "iOverAwardID"},
                                              {"iHintInfoID", "iHintInfoID"}};
inline constexpr KeyNameTable season_time_pb{"season_time_pb", kseason_time_pb};
// Case counts in a lookup: "iLosediamond" is found, "iLoseDiamond" is not.
inline constexpr KeyName kseason_buyexp_pb[] = {
    {"id", "id"}, {"iBuyExp", "iBuyExp"}, {"iLosediamond", "iLosediamond"}};
inline constexpr KeyNameTable season_buyexp_pb{"season_buyexp_pb", kseason_buyexp_pb};
inline constexpr KeyName kseason_hintinfo_pb[] = {{"id", "id"}, {"sSeasonInfo", "sSeasonInfo"}};
// Three names meet here: this list is season_hintinfo_pb, the row type is season_hintinfo_pdk and
// the member of Tables is Data_season_hintinfo. Deriving one from another by adding or cutting a
// prefix does not work.
inline constexpr KeyNameTable season_hintinfo_pb{"season_hintinfo_pb", kseason_hintinfo_pb};
// Numbers are written without padding and run from 1 to 10. Whole names are compared, so
// "percent_1" does not match "percent_10", and "percent_01" or "percent_11" finds nothing. With
// "index" at position 0, percent_n sits at position n of entries(); inserting a row before or
// among them would shift that.
inline constexpr KeyName kDataKey_map_challenge[] = {
    {"index", "index"},         {"percent_1", "percent_1"},  {"percent_2", "percent_2"},
    {"percent_3", "percent_3"}, {"percent_4", "percent_4"},  {"percent_5", "percent_5"},
    {"percent_6", "percent_6"}, {"percent_7", "percent_7"},  {"percent_8", "percent_8"},
    {"percent_9", "percent_9"}, {"percent_10", "percent_10"}};
inline constexpr KeyNameTable DataKey_map_challenge{"DataKey_map_challenge", kDataKey_map_challenge};

}  // namespace paddock
