// Every table schema against its wire contract: each row field at its number and type,
// written byte by byte here, decoded with the compiled schema and read back by field name;
// absent fields read as zero values. A wrong number, name or type fails.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigTables/PartsEditor.pb.h"
#include "ConfigTables/car_info.pb.h"
#include "Tables/Wire.h"

namespace paddock::test {
namespace {

namespace gp = google::protobuf;

// One row message per schema module: its fields in number order as "type:name", where type is
// I int32, S string, F float, B bool.
struct Schema {
  // Name without its package. The test adds "pb." in front for the row, and "_ARRAY" behind as
  // well for the wrapper: season_rank is read through pb.season_rank_ARRAY.
  const char* message;
  // Position is the field number, counted from 1, so iGetExp in "I:id I:iNeedExpToNext I:iGetExp"
  // is field 3. Inserting or moving an entry renumbers those after it.
  const char* fields;
};
// Adjacent literals are joined as they stand, so a line that is continued must end in a blank;
// without it the last entry and the next would merge into one token. Names are looked up with
// exact spelling and case, so keep forms such as sResoucename as the schema has them.
const Schema kSchemas[] = {
    {"story_info",
     "S:strStoryId I:iStoryIndex I:iConditionType S:strConditionParam1 S:strConditionParam2 "
     "S:strConditionParams I:iActionType S:strActionParam1 S:strActionParam2 S:strActionParam3 "
     "S:strActionParam4 S:strActionParams I:iAutoRun"},
    {"story_effect_info",
     "S:strCode S:strEffectType S:strParam1 S:strParam2 S:strParam3 S:strParam4 S:strParam5"},
    {"story_npc_info", "S:strCode S:strCloth S:strDefaultEye S:strDefaultMouth"},
    {"text_info", "S:strCode S:strZH_CN S:strZH_TW S:strEN_US"},
    {"car_info",
     "I:iCode I:iType S:sResoucename I:iColorCode S:sCarPartsList S:leftN2 S:front S:leftbehind S:lleftN2 "
     "S:lefthang S:leftdoor S:rightdoor S:thehood S:lightfront S:lightleft S:lightright S:lightbehind "
     "S:uplefttail S:uptail S:uprighttail S:downlefttail S:downtail S:downrighttail S:driverfront "
     "S:driverleft S:driverright S:driverbehind"},
    {"color_info", "I:iCode S:sValue S:sDes"},
    {"item_guaparts",
     "I:item_Gua_ID I:item_Gua_MainType I:item_Gua_Type S:item_Gua_ParentName S:item_Gua_Resoucename"},
    {"item_attparts", "I:item_attparts_ID S:item_attparts_Name F:item_attparts_MaxValue"},
    {"item_lingparts", "I:item_Ling_ID S:item_Ling_Name S:item_Ling_PicName S:item_Ling_Remark"},
    {"item_peiparts",
     "I:item_Pei_ID S:item_Pei_Name S:item_Pei_PicName S:item_Pei_Remark I:item_Pei_PeiHC_ID "
     "I:item_Pei_Type1 S:item_Pei_Type2 I:item_Pei_GetRate I:item_Pei_QualityValue I:item_Pei_Attribute1ID "
     "I:item_Pei_Attribute1Type S:item_Pei_Attribute1Value S:item_Pei_Attribute1Remark "
     "I:item_Pei_Attribute2ID I:item_Pei_Attribute2Type S:item_Pei_Attribute2Value "
     "S:item_Pei_Attribute2Remark I:item_Pei_Attribute3ID I:item_Pei_Attribute3Type "
     "S:item_Pei_Attribute3Value S:item_Pei_Attribute3Remark S:item_Pei_Show"},
    {"item_buparts",
     "I:item_Bu_ID S:item_Bu_Name S:item_Bu_PicName S:item_Bu_Remark I:item_Bu_Type I:item_Bu_Level "
     "I:item_Bu_StarLevel I:item_Bu_FitCar I:item_Bu_SpecialCar I:item_Bu_Attribute1ID "
     "I:item_Bu_Attribute1Type S:item_Bu_Attribute1Value I:item_Bu_Attribute2ID I:item_Bu_Attribute2Type "
     "S:item_Bu_Attribute2Value I:item_Bu_Attribute3ID I:item_Bu_Attribute3Type S:item_Bu_Attribute3Value "
     "I:item_Bu_Attribute4ID I:item_Bu_Attribute4Type S:item_Bu_Attribute4Value I:item_Bu_NeedPeiID1 "
     "I:item_Bu_NeedPeiID2 I:item_Bu_NeedPeiID3 I:item_Bu_NeedPeiID4 I:item_Bu_NeedPeiID5 "
     "I:item_Bu_NeedPeiID6"},
    {"item_peiparts_hc",
     "I:item_PeiHC_ID I:item_PeiHC_templateID S:item_PeiHC_Name I:item_PeiHC_Type1 I:item_PeiHC_Type2 "
     "I:item_PeiHC_NeedLing1ID I:item_PeiHC_NeedLing1Num I:item_PeiHC_NeedLing2ID I:item_PeiHC_NeedLing2Num "
     "I:item_PeiHC_NeedLing3ID I:item_PeiHC_NeedLing3Num I:item_PeiHC_NeedLing4ID I:item_PeiHC_NeedLing4Num "
     "I:item_PeiHC_NeedLing5ID I:item_PeiHC_NeedLing5Num I:item_PeiHC_NeedLing6ID I:item_PeiHC_NeedLing6Num "
     "I:item_PeiHC_NeedPriceID I:item_PeiHC_NeedPriceNum"},
    {"item_buparts_sj",
     "I:item_BuSJ_ID I:item_BuSJ_PinZhi I:item_BuSJ_Level I:item_BuSJ_NeedPriceID I:item_BuSJ_NeedPriceNum "
     "I:item_BuSJ_NeedItemNum I:item_BuSJ_Type F:item_BuSJ_Rate I:item_BuSJ_EXP"},
    {"item_animations", "I:item_Ani_ID I:item_Ani_Type S:item_Ani_KeyArray S:item_Ani_NameArray"},
    {"show_before_map",
     "I:iMapId I:iModel S:strCameraPos S:strCameraRate S:strPos1 S:strPos2 S:strPos3 S:strPos4 S:strPos5 "
     "S:strPos6"},
    {"role_uvani_info",
     "I:iCode S:sName S:sParentName S:sResoucename S:sEyeIndex S:sUVwidth I:sUVhigh I:speed I:iWaitTime "
     "S:sPath B:bType I:iType I:iCiShu"},
    {"role_uvani_mouth_info",
     "I:iCode S:sName S:sParentName S:sResoucename S:sMouthIndex I:sUVwidth I:sUVhigh I:speed I:iWaitTime "
     "S:sPath B:bType I:iType I:iCiShu"},
    {"season_rank", "I:id I:iNeedExpToNext I:iGetExp"},
    {"season_award", "I:id I:iCommonAward I:iSpecialistAward"},
    {"season_time", "I:id S:sStartTime S:sOverTime I:iStartAwardID I:iOverAwardID I:iHintInfoID"},
    {"season_buyexp", "I:id I:iBuyExp I:iLosediamond"},
    {"season_hintinfo_pdk", "I:id S:sSeasonInfo"},
    {"season_rank_pdk", "I:id I:iNeedExpToNext I:iGetExp"},
    {"season_award_pdk", "I:id I:iCommonAward I:iSpecialistAward"},
    {"season_time_pdk", "I:id S:sStartTime S:sOverTime I:iStartAwardID I:iOverAwardID I:iHintInfoID"},
    {"season_buyexp_pdk", "I:id I:iBuyExp I:iLosediamond"},
    {"game_view_data",
     "S:bundleName I:cameraDepth S:relatedAsset S:relatedObject I:isHideCamera I:code S:sortType I:isCoin "
     "I:isChat S:haveCamera S:baseLow S:baseHigh S:specialType"},
    {"goto_other_view", "S:viewId S:viewName S:iPage1 S:sCode"},
    {"unlock_view", "S:sCode I:iNeedLevel I:iConditionID S:sDes"},
    {"map_challenge",
     "I:index I:mapId S:startTime S:endTime I:initialBonus I:bonusLimit I:expend I:percent_1 I:percent_2 "
     "I:percent_3 I:percent_4 I:percent_5 I:percent_6 I:percent_7 I:percent_8 I:percent_9 I:percent_10 "
     "I:priorityShow"},
    {"show_before_game", "I:iKey I:iPlace S:strMaleAction S:strFemaleAction"},
};

struct Field {
  char type;
  std::string name;
};
// Splits at whitespace, takes the first character as the type and drops the colon:
// "F:item_BuSJ_Rate" becomes 'F' and "item_BuSJ_Rate". Order is kept, since the caller derives
// field numbers from it. A token needs at least two characters, or substr throws.
std::vector<Field> Fields(const char* spec) {
  std::vector<Field> out;
  std::istringstream in(spec);
  std::string tok;
  while (in >> tok) out.push_back({tok[0], tok.substr(2)});
  return out;
}

// Distinct values per field number, negatives included (ten-byte varints).
int32_t IntFor(int n) {
  // Odd numbers give positive values and even ones negative: 1 gives 1007, 2 gives -2007. A value
  // read from the wrong field therefore shows up as a mismatch.
  return n % 2 ? n * 1000 + 7 : -(n * 1000 + 7);
}
std::string TextFor(int n) {
  // The last character takes several bytes in UTF-8, so a length counted in characters would not
  // match the bytes written.
  return "v" + std::to_string(n) + "值";
}
float FloatFor(int n) {
  // A quarter is exact in binary, so 3 becomes exactly 3.25 and the test can compare floats with
  // plain equality.
  return static_cast<float>(n) + 0.25f;
}

// Builds a message from its full name through the generated descriptors, so a type is found only
// if its generated code is linked into the test. Returns null both for an unknown name and for
// bytes that do not parse; otherwise the caller owns the message.
std::unique_ptr<gp::Message> Parse(const std::string& type, const std::string& bytes) {
  const gp::Descriptor* d = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(type);
  if (!d) return nullptr;
  // The prototype is a shared constant instance that belongs to the factory; New makes a separate
  // message that can be parsed into.
  std::unique_ptr<gp::Message> m(gp::MessageFactory::generated_factory()->GetPrototype(d)->New());
  if (!m->ParseFromString(bytes)) return nullptr;
  return m;
}

// Writes one row per schema from the list, decodes it by reflection and compares both ways: the
// count and the unknown fields catch what the list or the schema has extra, and the loop over
// names catches a wrong number, type or value. The trace names the schema in a failure.
TEST(TableSchemas, EveryFieldAtItsNumberAndType) {
  for (const Schema& s : kSchemas) {
    SCOPED_TRACE(s.message);
    auto fields = Fields(s.fields);
    Wire row;
    for (size_t i = 0; i < fields.size(); ++i) {
      int n = static_cast<int>(i + 1);
      switch (fields[i].type) {
        case 'I':
          row.Int32(n, IntFor(n));
          break;
        case 'S':
          row.Bytes(n, TextFor(n));
          break;
        case 'F':
          row.Float(n, FloatFor(n));
          break;
        case 'B':
          row.Bool(n, true);
          // False would equal the value of an absent field and so prove nothing.
          break;
      }
    }
    // Item 0 is a row with no fields and item 1 the full row, so one parse serves both the
    // zero-value checks and the written values.
    auto wrapper = Parse(std::string("pb.") + s.message + "_ARRAY", Wire().Row(Wire()).Row(row).str());
    ASSERT_TRUE(wrapper);
    const gp::FieldDescriptor* items = wrapper->GetDescriptor()->FindFieldByName("items");
    ASSERT_TRUE(items && items->number() == 1 && items->is_repeated());
    ASSERT_EQ(wrapper->GetDescriptor()->field_count(), 1);
    // A row of zero length still counts as an item, hence two.
    ASSERT_EQ(wrapper->GetReflection()->FieldSize(*wrapper, items), 2);
    const gp::Message& empty = wrapper->GetReflection()->GetRepeatedMessage(*wrapper, items, 0);
    const gp::Message& full = wrapper->GetReflection()->GetRepeatedMessage(*wrapper, items, 1);
    const gp::Descriptor* d = full.GetDescriptor();
    const gp::Reflection* r = full.GetReflection();
    EXPECT_EQ(d->full_name(), std::string("pb.") + s.message);
    EXPECT_EQ(d->field_count(), static_cast<int>(fields.size()));
    // A field number the schema lacks, or one declared with another wire type, does not fail the
    // parse: its bytes land in the unknown fields. This has to be empty for the row to count as
    // understood.
    EXPECT_TRUE(r->GetUnknownFields(full).empty());
    for (size_t i = 0; i < fields.size(); ++i) {
      int n = static_cast<int>(i + 1);
      const gp::FieldDescriptor* f = d->FindFieldByName(fields[i].name);
      // Fatal, because f is dereferenced in the checks that follow.
      ASSERT_TRUE(f) << fields[i].name;
      EXPECT_EQ(f->number(), n) << fields[i].name;
      EXPECT_FALSE(f->is_repeated()) << fields[i].name;
      // An explicit default in the schema would make an absent field read as something other than
      // zero or empty.
      EXPECT_FALSE(f->has_default_value()) << fields[i].name;
      EXPECT_FALSE(r->HasField(empty, f)) << fields[i].name;
      switch (fields[i].type) {
        case 'I':
          // The type check in each case is fatal because a reflection getter called on a field of
          // another type aborts the whole test program instead of failing one test.
          ASSERT_EQ(f->type(), gp::FieldDescriptor::TYPE_INT32) << fields[i].name;
          EXPECT_EQ(r->GetInt32(full, f), IntFor(n)) << fields[i].name;
          EXPECT_EQ(r->GetInt32(empty, f), 0);
          break;
        case 'S':
          ASSERT_EQ(f->type(), gp::FieldDescriptor::TYPE_STRING) << fields[i].name;
          EXPECT_EQ(r->GetString(full, f), TextFor(n)) << fields[i].name;
          EXPECT_EQ(r->GetString(empty, f), "");
          break;
        case 'F':
          ASSERT_EQ(f->type(), gp::FieldDescriptor::TYPE_FLOAT) << fields[i].name;
          EXPECT_EQ(r->GetFloat(full, f), FloatFor(n)) << fields[i].name;
          EXPECT_EQ(r->GetFloat(empty, f), 0.0f);
          break;
        case 'B':
          ASSERT_EQ(f->type(), gp::FieldDescriptor::TYPE_BOOL) << fields[i].name;
          EXPECT_TRUE(r->GetBool(full, f)) << fields[i].name;
          EXPECT_FALSE(r->GetBool(empty, f));
          break;
      }
    }
  }
}

TEST(TableSchemas, FaceTablesDifferInFrameWidthType) {
  // Field 6 as text and as a number.
  auto eye = Parse("pb.role_uvani_info_ARRAY", Wire().Row(Wire().Bytes(6, "4")).str());
  auto mouth = Parse("pb.role_uvani_mouth_info_ARRAY", Wire().Row(Wire().Int32(6, 4)).str());
  ASSERT_TRUE(eye && mouth);
  // Returns the first row, not the width itself. The reference points into the wrapper, so eye and
  // mouth must outlive e and m.
  auto width = [](const gp::Message& w) -> const gp::Message& {
    return w.GetReflection()->GetRepeatedMessage(w, w.GetDescriptor()->FindFieldByName("items"), 0);
  };
  const gp::Message& e = width(*eye);
  const gp::Message& m = width(*mouth);
  EXPECT_EQ(e.GetReflection()->GetString(e, e.GetDescriptor()->FindFieldByName("sUVwidth")), "4");
  EXPECT_EQ(m.GetReflection()->GetInt32(m, m.GetDescriptor()->FindFieldByName("sUVwidth")), 4);
}

TEST(TableSchemas, PartLayoutPlacementsAndNestedPoints) {
  auto point = [](float x, float y, float z) { return Wire().Float(1, x).Float(2, y).Float(3, z); };
  Wire info;
  info.Int32(1, 2011);
  // Fields 2 to 7 are the six points, each with its own values: field 2 is (2, 2.5, -2) and field
  // 7 is (7, 7.5, -7). Two points or two axes swapped would not compare equal.
  for (int n = 2; n <= 7; ++n) info.Message(n, point(n, n + 0.5f, -n));
  info.Bytes(8, "gua_front_1").Bytes(9, "front");
  pb::PartData layout;
  // Two placements share field 1: the full one, then one with only its code, 7, which serves the
  // checks on absent parts at the end. Field 2 is the model name.
  ASSERT_TRUE(layout.ParseFromString(
      Wire().Message(1, info).Message(1, Wire().Int32(1, 7)).Bytes(2, "car_1001").str()));
  ASSERT_EQ(layout.partlist_size(), 2);
  const pb::PartInfo& p = layout.partlist(0);
  EXPECT_EQ(p.icode(), 2011);
  // Listed in field number order, so points[n - 2] is field n: position at 2, effect_scale at 7.
  const pb::Point3* points[] = {&p.position(),        &p.rotation(),        &p.scale(),
                                &p.effect_position(), &p.effect_rotation(), &p.effect_scale()};
  for (int n = 2; n <= 7; ++n) {
    EXPECT_EQ(points[n - 2]->x(), static_cast<float>(n)) << n;
    EXPECT_EQ(points[n - 2]->y(), n + 0.5f) << n;
    EXPECT_EQ(points[n - 2]->z(), static_cast<float>(-n)) << n;
  }
  EXPECT_EQ(p.prefabname(), "gua_front_1");
  EXPECT_EQ(p.sparentname(), "front");
  EXPECT_EQ(layout.modelname(), "car_1001");
  // An absent placement reads as the zero point.
  EXPECT_EQ(layout.partlist(1).position().x(), 0.0f);
  EXPECT_TRUE(layout.partlist(1).prefabname().empty());
}

TEST(TableSchemas, LayoutCopiesOfStartUpRowsShareTheirWireFormatButNotTheirName) {
  // One definition of each start-up message: the layout's copies live inside PartsEditor.
  EXPECT_EQ(pb::car_info::descriptor()->file()->name(), "car_info.proto");
  // The copy is nested in the message PartsEditor, and that extra level in the full name lets both
  // car_info types be registered in one pool.
  EXPECT_EQ(pb::PartsEditor::car_info::descriptor()->full_name(), "pb.PartsEditor.car_info");
  EXPECT_EQ(pb::PartsEditor::item_guaparts::descriptor()->full_name(), "pb.PartsEditor.item_guaparts");
  // Fields 1, 4, 6 and 27 are iCode, iColorCode, leftN2 and driverbehind; 27 is the last one, so
  // the far end of the schema is covered too.
  Wire car = Wire().Int32(1, 1001).Int32(4, 3).Bytes(6, "2011|2012").Bytes(27, "2221");
  pb::car_infoData copies;
  ASSERT_TRUE(copies.ParseFromString(Wire().Row(car).str()));
  pb::car_info_ARRAY rows;
  ASSERT_TRUE(rows.ParseFromString(Wire().Row(car).str()));
  // Unknown fields are written back out as well, so equal bytes alone do not show that the copy
  // declares these fields. The read by name below and the field counts at the end do that part.
  EXPECT_EQ(copies.items(0).SerializeAsString(), rows.items(0).SerializeAsString());
  EXPECT_EQ(copies.items(0).driverbehind(), "2221");
  pb::item_guapartsData pendants;
  ASSERT_TRUE(pendants.ParseFromString(Wire().Row(Wire().Int32(1, 7).Int32(2, 5).Bytes(5, "a|b")).str()));
  // Generated accessors are in lower case, whereas the lookups by name above use the schema's own
  // spelling, item_Gua_MainType.
  EXPECT_EQ(pendants.items(0).item_gua_maintype(), 5);
  EXPECT_EQ(pendants.items(0).item_gua_resoucename(), "a|b");
  // The same counts as the car_info and item_guaparts entries in kSchemas; a field added to a
  // start-up row has to be added to its copy and to both numbers.
  EXPECT_EQ(pb::PartsEditor::car_info::descriptor()->field_count(), 27);
  EXPECT_EQ(pb::PartsEditor::item_guaparts::descriptor()->field_count(), 5);
}

}  // namespace
}  // namespace paddock::test
