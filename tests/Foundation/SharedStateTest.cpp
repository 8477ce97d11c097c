// Shared client state, constants and the small data functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/GameData.h"
#include "Data/GameDataTools.h"
#include "Data/PlayerPrefsKey.h"
#include "Data/TextData.h"
#include "Framework/GameValue.h"
#include "Support/SimFixture.h"
#include "host/Race.h"

namespace paddock::test {
namespace {

// Pins down the start values of the shared client record and the exact results of the small
// helpers for ids, keys, texts and names. The record belongs to the current client, so those tests
// use the fixture, which supplies a host and a client. The plain TEST cases call functions that
// need neither. Cases are mostly held in tables, with the input beside the expected result.
class SharedStateTest : public SimTest {};

TEST_F(SharedStateTest, DefaultsTakenFromGameDataAndTheMessageCounters) {
  GameValue& gv = GameValue::Get();
  EXPECT_EQ(gv.strControllerDefaultSoundPool, GameData::Name_Pool::Sound_Shared);
  EXPECT_EQ(gv.RoomModeCurr, GameData::enumRoomMode::Single);
  EXPECT_EQ(gv.iSeq, 0);
  EXPECT_EQ(gv.iRacingSeq, 0);
  EXPECT_EQ(gv.iBatteryValue, 100);
  EXPECT_EQ(gv.iWifiLevel, 3);
  EXPECT_FALSE(gv.isShowGuide.has_value());
  // One record per client: a second client starts from the defaults again.
  gv.iSeq = 9;
  {
    sim::Host otherHost;
    // Constructing a second client makes it the current one, so GameValue::Get() now returns its
    // record. When the block ends the first client is current again, with its 9 untouched.
    Client other(otherHost);
    EXPECT_EQ(GameValue::Get().iSeq, 0);
  }
  EXPECT_EQ(GameValue::Get().iSeq, 9);
}

TEST_F(SharedStateTest, ShieldedServersCompareAsNumbers) {
  struct Case {
    host::Value id;
    bool shielded;
  };
  // Servers 2 and 3 are shielded, whether the id comes as an integer, a fraction with no remainder
  // or text. The text must be a number as a whole: "2x" does not count as 2, and nil or an empty
  // text matches nothing.
  for (const Case& c : std::vector<Case>{{2, true},
                                         {"3", true},
                                         {"2", true},
                                         {3.0, true},
                                         {1, false},
                                         {"1", false},
                                         {"abc", false},
                                         {"2x", false},
                                         {"", false},
                                         {host::Value(), false}}) {
    EXPECT_EQ(GameValue::Get().IsShieldedServer(c.id), c.shielded) << c.id.toDebugString();
  }
}

TEST_F(SharedStateTest, FixedTextsAreEmptyUntilTheChineseTableIsSelected) {
  // Before a table is selected the texts can be read but are empty, so reading one too early gives
  // an empty text and no error.
  EXPECT_TRUE(TextData::Get().empty());
  EXPECT_TRUE(TextData::Get().STR_Confirm.empty());
  TextData::Get().Select(TextData_cn);
  EXPECT_FALSE(TextData::Get().empty());
  EXPECT_EQ(TextData::Get().STR_Confirm, "确定");
  EXPECT_EQ(TextData::Get().STR_QuitGame, "是否退出游戏？");
}

TEST(GameDataTools, SplitStringDropsEmptyPiecesAndSplitsOnEverySeparatorCharacter) {
  struct Case {
    std::string text, seps;
    std::vector<std::string> pieces;
  };
  // The separators form a set of single characters, so "_|" splits at either one. The host's own
  // SplitString differs: it keeps empty pieces and takes the separator as one unit.
  for (const Case& c : std::vector<Case>{{"", "_", {}},
                                         {"___", "_", {}},
                                         {"__a__b_", "_", {"a", "b"}},
                                         {"a_b|c", "_|", {"a", "b", "c"}},
                                         {"任务_1", "_", {"任务", "1"}},
                                         {"abc", "", {"abc"}}}) {
    EXPECT_EQ(GameDataTools::SplitString(c.text, c.seps), c.pieces) << c.text;
  }
}

TEST_F(SharedStateTest, PerPlayerKeysAppendThePlayerIdDirectly) {
  // No player has been provided yet, and the id then counts as 0.
  EXPECT_EQ(PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::KEY_GUIDE_END), "KEY_GUIDE_END0");
  host::GlobalData global;
  global.playerInfo = std::make_shared<host::PlayerInfo>();
  global.playerInfo->PlayerId = 10086;
  host.Provide<host::GlobalData>(global);
  EXPECT_EQ(PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_CurrentGuideCode),
            "Key_CurrentGuideCode10086");
  // The player id follows the base name directly, and the two numbers are added with underscores:
  // 10086, then _2 and _3.
  EXPECT_EQ(PlayerPrefsKey::GetRewardCarKey(2, 3), "KEY_REWARD_CAR10086_2_3");
}

TEST(GameDataNames, EnumerationNamesFollowTheirValues) {
  EXPECT_EQ(static_cast<int>(GameData::MessageBoxType::Button_YESNO), 1);
  EXPECT_EQ(Name(GameData::MessageBoxType::Button_OK), "Button_OK");
  EXPECT_EQ(Name(GameData::MessageBoxType::Button_OK_EXC), "Button_OK_EXC");
  EXPECT_EQ(Name(GameData::SexType::female), "female");
  // The client and the host each define this number, and the two must agree because the sex is
  // passed between them.
  EXPECT_EQ(static_cast<int>(GameData::SexType::female), host::SexFemale);
  EXPECT_EQ(Name(GameData::enumThroughRaceMode::TRIGGER_ITEM), "TRIGGER_ITEM");
  EXPECT_EQ(Name(GameData::enumGameMode::Speed), "Speed");
  // A number outside the enumeration gives an empty name, not a failure.
  EXPECT_EQ(Name(static_cast<GameData::ViewType>(99)), "");
  EXPECT_EQ(Name(GameValue::BackFullType::ViewPersonal), "ViewPersonal");
  EXPECT_EQ(GameData::DataKey_game_view_data["coed"], "code");
}

}  // namespace
}  // namespace paddock::test
