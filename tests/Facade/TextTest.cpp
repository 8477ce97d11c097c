/*
 * Checks GameLib's text and loose-value helpers: placeholder filling, time and colour conversion,
 * splitting, UTF-8 counting and cutting, emptiness checks and the console printers. Several tests
 * run a table of inputs through one helper and name the failing input in the message. The printer
 * tests set the shared DebugMode flag first, because it decides what gets printed, and then search
 * the log collected by the simulated host.
 */
#include <gtest/gtest.h>

#include "Framework/GameLib.h"
#include "Support/SimFixture.h"

namespace paddock::test {
namespace {

using namespace GameLib;

class TextTest : public SimTest {};

TEST_F(TextTest, ReplaceStringFillsOnlyTheGivenPlaceholders) {
  struct Case {
    std::string text;
    std::vector<std::string> values;
    std::string want;
  } cases[] = {
      {"<P1>赢了<P2>场", {"甲", "3"}, "甲赢了3场"},
      {"<P1> and <P1>", {"x"}, "x and x"},
      {"<P1><P3>", {"a", "b"}, "a<P3>"},          // missing value: placeholder stays
      {"no marks", {"a", "b", "c"}, "no marks"},  // extra values: ignored
      {"<P10>|<P1>", {"1"}, "<P10>|1"},           // <P1> is not a prefix match of <P10>
      {"<P1>", {"100%"}, "100%"},                 // values are plain text
      {"<P1>", {}, "<P1>"},
  };
  for (auto& c : cases) EXPECT_EQ(ReplaceString(c.text, c.values), c.want) << c.text;
  // The Value overload needs a text and a list. A number as the text or nil as the values gives an
  // empty result, not the unfilled pattern.
  EXPECT_EQ(ReplaceString(host::Value(5), host::Value(host::ValueList{"a"})), "");
  EXPECT_EQ(ReplaceString(host::Value("<P1>"), host::Value()), "");
  EXPECT_EQ(ReplaceString(host::Value("<P1>-<P2>"), host::Value(host::ValueList{7, "b"})), "7-b");
}

// Minutes wrap at the hour and hundredths are cut, not rounded: 83456 ms is 1 min 23 s and 456 ms,
// which prints 45, and 3600000 ms is 60 minutes, which prints 00. Negative times read as zero.
TEST_F(TextTest, TransMatchTimeWritesMinutesSecondsHundredths) {
  struct Case {
    int64_t ms;
    const char* want;
  } cases[] = {{0, "00:00:00"},  {83456, "01:23:45"}, {3600000, "00:00:00"},
               {-5, "00:00:00"}, {59999, "00:59:99"}, {61009, "01:01:00"}};
  for (auto& c : cases) EXPECT_EQ(TransMatchTime(c.ms), c.want) << c.ms;
}

TEST_F(TextTest, SplitDropsEmptyPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Split("|a||b|", "|"), (V{"a", "b"}));
  EXPECT_EQ(Split("", "|"), V{});
  // The second argument is a set of separator characters, not one separator text.
  EXPECT_EQ(Split("a*b#c", "*#"), (V{"a", "b", "c"}));
  EXPECT_EQ(Split("abc", ""), (V{"abc"}));
}

// "中" is E4 B8 AD; "é" is C3 A9; an emoji is F0 9F 98 80.
TEST_F(TextTest, Utf8CountsByLeadByteWalk) {
  struct Case {
    std::string text;
    int64_t chars;
  } cases[] = {
      {"abc", 3},
      {"中文", 2},
      {"\xEF\xBC\x81", 1},  // lead 239: three bytes
      {"\xDF\xBF", 1},      // lead 223: two bytes
      {"a\xF0\x9F\x98\x80", 2},
      {"\x80\x80", 2},             // continuation bytes stand alone
      {"\xFF\xF8", 2},             // 248-255 are one step each
      {std::string("\0a", 2), 2},  // a zero byte is one step
      {"a\xE4", 2},                // a lead promising bytes past the end ends the walk
      {"\xF0\x9F", 1},
      {"", 0},
  };
  for (auto& c : cases) {
    EXPECT_EQ(getStringCharCount(c.text), c.chars) << testing::PrintToString(c.text);
    EXPECT_EQ(SubStringGetTotalIndex(c.text), c.chars);
  }
  // Positions are 1-based bytes. Byte 1 is the letter and bytes 2 to 4 are the three-byte
  // character, so position 3 lands inside it.
  EXPECT_EQ(SubStringGetByteCount("a中", 2), 3);
  EXPECT_EQ(SubStringGetByteCount("a中", 3), 1);  // a continuation byte
  EXPECT_EQ(SubStringGetByteCount("a中", 5), 0);  // past the end
  EXPECT_EQ(SubStringGetByteCount("a中", 0), 0);
}

// Both ends are 1-based and inclusive, and a negative end counts back from the last character: for
// 2 to -2 the end becomes 5 - 2 + 1 = 4. Ends outside the text are pulled to its borders, while a
// start behind the end gives an empty text.
TEST_F(TextTest, Utf8CutsStayInsideTheText) {
  const std::string t = "a中b文c";  // 5 characters, 9 bytes
  struct Case {
    int64_t first;
    std::optional<int64_t> last;
    std::string want;
  } cases[] = {
      {1, 2, "a中"},
      {2, std::nullopt, "中b文c"},
      {-2, std::nullopt, "文c"},
      {0, 1, "a"},
      {4, 4, "文"},
      {3, 99, "b文c"},
      {6, 9, ""},
      {-99, 1, "a"},
      {3, 2, ""},
      {-1, -1, "c"},
      {2, -2, "中b文"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(SubStringUTF8(t, c.first, c.last), c.want) << c.first << ".." << c.last.value_or(0);
  }
  // Maps a character to its first byte: character 3 follows 1 + 3 bytes, so it starts at byte 5.
  // Negative positions are not counted from the end here but give 1; positions past the text give
  // 10, one past its 9 bytes.
  EXPECT_EQ(SubStringGetTrueIndex(t, 1), 1);
  EXPECT_EQ(SubStringGetTrueIndex(t, -3), 1);
  EXPECT_EQ(SubStringGetTrueIndex(t, 3), 5);
  EXPECT_EQ(SubStringGetTrueIndex(t, 6), 10);
  EXPECT_EQ(SubStringGetTrueIndex(t, 60), 10);
  // Truncated and invalid texts are cut without reading past the end.
  EXPECT_EQ(SubStringUTF8("ab\xE4\xB8", 3), "\xE4\xB8");
  EXPECT_EQ(SubStringUTF8("ab\xE4\xB8", 1, 2), "ab");
  EXPECT_EQ(SubStringUTF8("\x80z", 2), "z");
}

// The limit counts characters, not bytes. A longer text keeps its first six characters and gets
// three dots.
TEST_F(TextTest, ReturnTextShortensAboveSevenCharacters) {
  EXPECT_EQ(ReturnText("一二三四五六七"), "一二三四五六七");
  EXPECT_EQ(ReturnText("一二三四五六七八"), "一二三四五六...");
  EXPECT_EQ(ReturnText("abcdefgh"), "abcdef...");
}

// Digit pairs are red, green, blue, alpha, and 80 in hex is 128. An incomplete or non-hexadecimal
// colour pair reads as 0, but a missing alpha reads as 1.
TEST_F(TextTest, HexToColorReadsWhatIsThere) {
  struct Case {
    const char* text;
    host::Color want;
  } cases[] = {
      {"FF000080", {1, 0, 0, 128 / 255.0}},
      {"00ff00ff", {0, 1, 0, 1}},
      {"0000FF", {0, 0, 1, 1}},  // no alpha: opaque
      {"F", {0, 0, 0, 1}},
      {"", {0, 0, 0, 1}},
      {"ZZ0000FF", {0, 0, 0, 1}},
  };
  for (auto& c : cases) EXPECT_EQ(HexToColor(c.text), c.want) << c.text;
}

// A key counts as present even when its value is false. Values that are not tables count as empty.
TEST_F(TextTest, LooseValueChecks) {
  host::Value empty{host::Record{}};
  host::Value withFalse;
  withFalse.set("k", false);
  EXPECT_TRUE(IsTableEmpty(empty));
  EXPECT_FALSE(IsTableEmpty(withFalse));
  EXPECT_TRUE(IsTableEmpty(host::Value(3)));
  EXPECT_TRUE(IsInTable_key("k", withFalse));
  EXPECT_FALSE(IsInTable_key("x", withFalse));
  EXPECT_EQ(tableCount(withFalse), 1);
  EXPECT_EQ(tableCount(host::Value("x")), 0);
  host::Value list{host::ValueList{"a", "b"}};
  EXPECT_TRUE(IsInTable_key(2, list));
  EXPECT_FALSE(IsInTable_key(3, list));
  EXPECT_EQ(ConvertListToTable(list).size(), 2u);
  EXPECT_TRUE(ConvertListToTable(host::Value()).empty());
  EXPECT_TRUE(IsNullOrEmpty(host::Value()));
  EXPECT_TRUE(IsNullOrEmpty(host::Value("")));
  // The two checks disagree on false: IsEmptyString takes it for empty, IsNullOrEmpty does not.
  EXPECT_FALSE(IsNullOrEmpty(host::Value(false)));
  EXPECT_TRUE(IsEmptyString(host::Value(false)));
  EXPECT_FALSE(IsEmptyString(host::Value(0)));
  EXPECT_TRUE(JudgeRobot(9999));
  EXPECT_FALSE(JudgeRobot(10000));
}

TEST_F(TextTest, PrintFormatsAndHonoursDebugMode) {
  Print("hidden", 1);
  EXPECT_FALSE(host.LogContains("hidden"));
  State().DebugMode = true;
  // Three frames at 30 per second put the clock at the 0.100 printed below.
  host.RunFrames(3);
  Print("shown", 2);
  Print("warn", 9, "yellow");
  EXPECT_TRUE(host.LogContains("shown----by [" + GetAuthorName(2) + "] - Script[0.100]"));
  EXPECT_TRUE(host.LogContains("<color=yellow>warn</color>----by [谁注释没写名!~] - Script["));
  EXPECT_EQ(GetAuthorName(0), "谁注释没写名!~");
  EXPECT_NE(GetAuthorName(8), GetAuthorName(9));
  State().DebugMode = false;
  Print_Force("forced", 1, {}, {host::Value(7)});
  EXPECT_TRUE(host.LogContains("forced----by"));
  EXPECT_TRUE(host.LogContains("[1] 7"));
}

// Whatever prints a table, forced or not, an account secret in it never reaches the console.
TEST_F(TextTest, TablePrintsMaskAccountSecrets) {
  // The same recognisable text fills each secret field, nested or not, so one search over the log
  // finds a leak from any of the four printers.
  const std::string secret = "S3CRET-9q";
  host::Record inner{{"ctoken", host::Value(secret)}, {"name", host::Value("racer")}};
  host::Record table{
      {"password", host::Value(secret)}, {"pw", host::Value(secret)},          {"pwr", host::Value(secret)},
      {"uuid", host::Value(secret)},     {"oldPassword", host::Value(secret)}, {"login", host::Value(inner)},
      {"level", host::Value(3)}};
  State().DebugMode = true;
  PrintTable(host::Value(table), 1, "login");
  PrintTablNew(host::Value(table), 1, "login");
  Print_Force("forced", 1, {}, {host::Value(table)});
  Print("debug", 1, {}, {host::Value(table)});
  for (const std::string& line : host.log()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  EXPECT_TRUE(host.LogContains("password = ****** (string)"));
  EXPECT_TRUE(host.LogContains("    ctoken = ****** (string)"));
  EXPECT_TRUE(host.LogContains("name = racer (string)"));  // other fields print as they are
  EXPECT_TRUE(host.LogContains("level = 3 (number)"));
}

}  // namespace
}  // namespace paddock::test
