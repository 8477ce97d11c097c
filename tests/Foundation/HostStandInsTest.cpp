// The stand-in host's memory manager, tools and Android bridge: the bookkeeping and timing
// that the system's checks rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Support/SimFixture.h"
#include "sim/SimAndroid.h"
#include "sim/SimMemory.h"
#include "sim/SimTools.h"

namespace paddock::test {
namespace {

// Checks the simulated host on its own, without the client, so that the other tests can build on
// its behaviour. The memory manager counts references per bundle and key, with locks on top.
// Loads, counters and Android answers are delivered as the test moves the host on with RunFrames
// or Advance, so a callback has to be waited for. The three members are references into the
// fixture's host, and a change made through one stays for the rest of that test.
class StandInTest : public SimTest {
 protected:
  sim::SimMemory& mem = sim::Memory(host);
  sim::SimScriptTools& tools = sim::ScriptTools(host);
  sim::SimAppTools& app = sim::AppTools(host);
};

TEST_F(StandInTest, ReferencesLocksAndKeysDecideWhenABundleUnloads) {
  // Two references: the first release keeps the bundle, the second unloads it.
  ASSERT_TRUE(mem.AddRes("A"));
  ASSERT_TRUE(mem.AddRes("A"));
  // The second argument tells whether the release is forced; false only gives back one reference.
  mem.ReleaseRes("A", false);
  EXPECT_TRUE(mem.IsLoaded("A"));
  mem.ReleaseRes("A", false);
  EXPECT_FALSE(mem.IsLoaded("A"));

  // A lock survives ordinary releases, not a forced one; a lock for ever survives both.
  mem.AddRes("L");
  mem.LockRes("L");
  // L has a single reference, so this release would unload it if it were not locked.
  mem.ReleaseRes("L", false);
  EXPECT_TRUE(mem.IsLoaded("L"));
  mem.ReleaseRes("L", true);
  EXPECT_FALSE(mem.IsLoaded("L"));
  mem.AddRes("F");
  mem.LockResForever("F", true);
  mem.ReleaseRes("F", true);
  // "Default" is the key in force until another is set, so F was taken under it. The lock for ever
  // must hold against this release as well as the forced one.
  mem.ReleaseResByKey("Default");
  EXPECT_TRUE(mem.IsLoaded("F"));

  // Release by key drops only what was taken under that key.
  mem.setAttrResKey("Racing");
  // References are booked under the key in force at the time of AddRes, so R and this first
  // reference to Both belong to "Racing".
  mem.AddRes("R");
  mem.AddRes("Both");
  mem.setAttrResKey("Default");
  mem.AddRes("Both");
  // Both was taken once under each key. Dropping "Racing" lowers its count from 2 to 1, while R,
  // held by "Racing" alone, unloads.
  mem.ReleaseResByKey("Racing");
  EXPECT_FALSE(mem.IsLoaded("R"));
  EXPECT_TRUE(mem.IsLoaded("Both"));
  EXPECT_EQ(mem.RefCount("Both"), 1);

  // A missing bundle takes no reference; an unknown release is harmless.
  mem.SetMissing("Gone");
  EXPECT_FALSE(mem.AddRes("Gone"));
  EXPECT_FALSE(tools.LoadAssetBundle("Gone"));
  // The name was never loaded, and the count must not go below zero for it.
  mem.ReleaseRes("Never", false);
  EXPECT_EQ(mem.RefCount("Gone"), 0);
  EXPECT_FALSE(mem.IsLoaded("Gone"));
}

TEST_F(StandInTest, AsyncLoadsCompleteOnALaterFrameFailOrNever) {
  std::vector<std::string> got;
  // A failed load still calls back, with a null bundle, so the recorder writes "null" in place of
  // the name.
  auto record = [&](host::AssetBundlePtr b, const host::Value& ud) {
    got.push_back((b ? b->name : std::string("null")) + ":" + ud.asString());
  };
  mem.SetAsyncFrames("Slow", 3);
  // A frame count of -1 means the load never completes and its callback never runs.
  mem.SetAsyncFrames("Stuck", -1);
  mem.SetMissing("Bad");
  mem.LoadAssetsAsync("Fast", record, "f", "");
  mem.LoadAssetsAsync("Slow", record, "s", "Racing");
  mem.LoadAssetsAsync("Bad", record, "b", "");
  mem.LoadAssetsAsync("Stuck", record, "x", "");
  EXPECT_TRUE(got.empty());  // never inside the call
  host.RunFrames(1);
  // The missing bundle answers on the same frame as a normal one, in the order of the requests, so
  // a failure is no quicker or slower than a success.
  EXPECT_EQ(got, (std::vector<std::string>{"Fast:f", "null:b"}));
  // Six frames have now passed in total, well beyond the three that Slow needs; Stuck is still
  // out.
  host.RunFrames(5);
  EXPECT_EQ(got, (std::vector<std::string>{"Fast:f", "null:b", "Slow:s"}));
  EXPECT_EQ(mem.RefCount("Slow", "Racing"), 1);
  // Fast was requested with an empty key and is booked under the default one, while Slow keeps the
  // "Racing" it was given.
  EXPECT_EQ(mem.RefCount("Fast", "Default"), 1);
  EXPECT_FALSE(mem.IsLoaded("Stuck"));
}

TEST_F(StandInTest, CountersRepeatOnTheirClockAndStopWhenCleared) {
  std::vector<std::string> got;
  host::Value param;
  param.set("n", 7);
  // The fifth argument chooses real time (true) or scaled time (false). The sixth is the number of
  // runs, with -1 for no limit, and the last is a wanted key, with -1 for a new one.
  int64_t forever = tools.Counter_Add(
      1.0, [&](const host::ValueList& a) { got.push_back("forever" + std::to_string(a.at(0)["n"].asInt())); },
      param, false, true, -1, -1);
  int64_t thrice = tools.Counter_Add(
      0.5, [&](const host::ValueList&) { got.push_back("thrice"); }, {}, false, true, 3, -1);
  tools.Counter_Add(
      0.5, [&](const host::ValueList&) { got.push_back("scaled"); }, {}, false, false, 1, -1);
  EXPECT_NE(forever, thrice);
  host.setTimeScale(0);  // scaled time stands still; real-time counters go on
  host.Advance(2.05);
  // In 2.05 seconds the one-second counter fires at 1 and 2. The half-second one would have four
  // chances but stops after its three runs, and is then removed by itself.
  EXPECT_EQ(std::count(got.begin(), got.end(), "forever7"), 2);
  EXPECT_EQ(std::count(got.begin(), got.end(), "thrice"), 3);
  EXPECT_EQ(std::count(got.begin(), got.end(), "scaled"), 0);
  EXPECT_FALSE(tools.HasCounter(thrice));
  EXPECT_NEAR(tools.Counter_GetTakenTime(forever), 2.05, 0.05);
  tools.Counter_Clear(forever);
  tools.Counter_Clear(forever);  // twice is harmless
  host.setTimeScale(1);
  host.Advance(3);
  EXPECT_EQ(std::count(got.begin(), got.end(), "forever7"), 2);
  // The scaled counter was only held up, not lost: it fires once the time scale is back at 1.
  EXPECT_EQ(std::count(got.begin(), got.end(), "scaled"), 1);
  EXPECT_EQ(tools.counterCount(), 0u);

  // A counter that clears itself from its own callback runs once; a chosen free key is kept.
  int calls = 0;
  // The key is known only when Counter_Add returns, so the callback reads it through a reference.
  // This works because the callback runs on a later frame and not inside the call.
  int64_t self = 0;
  self = tools.Counter_Add(
      -1,
      [&](const host::ValueList&) {
        ++calls;
        tools.Counter_Clear(self);
      },
      {}, false, true, -1, 42);
  EXPECT_EQ(self, 42);
  // This has to come before any frame runs, while the first counter still holds key 42.
  EXPECT_NE(tools.Counter_Add(1, nullptr, {}, false, true, 1, 42), 42);  // taken: a new key
  host.RunFrames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(StandInTest, PreferencesKeepTheirKindAndSurviveInAFile) {
  tools.PlayerPrefs_Set("n", 5);
  tools.PlayerPrefs_Set("s", "文本");
  EXPECT_EQ(tools.PlayerPrefs_GetInt("n", 1), 5);
  // A value of the wrong kind counts as absent, so the caller's default comes back and nothing is
  // converted, in either direction.
  EXPECT_EQ(tools.PlayerPrefs_GetInt("s", 1), 1);  // a text is no number
  EXPECT_EQ(tools.PlayerPrefs_GetString("n", "d"), "d");
  EXPECT_EQ(tools.PlayerPrefs_GetString("s", "d"), "文本");
  tools.PlayerPrefs_DeleteKey("n");
  EXPECT_EQ(tools.PlayerPrefs_GetInt("n", -1), -1);

  std::string path = TempPath("paddock_prefs_test.json");
  // A file left by an earlier run would otherwise be read in by the next call.
  std::remove(path.c_str());
  tools.UsePrefsFile(path);
  tools.PlayerPrefs_Set("KEY_BACKMUSIC", 0);
  tools.PlayerPrefs_Set("KEY_ACCOUNT", "racer");
  // A second host reading the same file plays a restarted client. The first host makes no explicit
  // save, so each Set must have reached the file by now.
  sim::Host other;
  auto& again = sim::ScriptTools(other);
  again.UsePrefsFile(path);
  EXPECT_EQ(again.PlayerPrefs_GetInt("KEY_BACKMUSIC", 1), 0);
  EXPECT_EQ(again.PlayerPrefs_GetString("KEY_ACCOUNT", ""), "racer");
  { std::ofstream(path) << "{ not json"; }
  again.UsePrefsFile(path);  // unreadable: empty, no crash
  EXPECT_TRUE(again.prefs().empty());
  std::remove(path.c_str());
}

TEST_F(StandInTest, DigestNameCheckAndSplitting) {
  // The empty text and "abc" are well-known MD5 test inputs with published digests.
  EXPECT_EQ(app.GetMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(app.GetMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");

  struct NameCase {
    std::string text;
    bool ok;
  };
  // Chinese characters, letters and digits pass; spaces, punctuation and the empty name do not.
  // The character 龥 is U+9FA5, the usual upper end of the range for Chinese characters. Malformed
  // UTF-8 must be refused rather than matched by its bytes.
  for (const NameCase& c : std::vector<NameCase>{{"车手Racer01", true},
                                                 {"龥", true},
                                                 {"", false},
                                                 {"a b", false},
                                                 {"名字!", false},
                                                 {"\xF0\x9F\x9A\x97", false},  // an emoji
                                                 {"ab\xE4\xB8", false},        // truncated UTF-8
                                                 {"\xC0\xAF", false}}) {       // overlong form
    EXPECT_EQ(app.CheckRegex(app.strRegex_Name(), c.text), c.ok) << c.text;
  }
  EXPECT_FALSE(app.CheckRegex("[", "x"));  // a bad pattern matches nothing

  struct SplitCase {
    std::string text, sep;
    std::vector<std::string> pieces;
  };
  // Empty pieces are kept: ",a,," has three separators and so gives four pieces. An empty text
  // gives none at all, and an empty separator leaves the text whole.
  for (const SplitCase& c : std::vector<SplitCase>{{"", ",", {}},
                                                   {"a,b", ",", {"a", "b"}},
                                                   {",a,,", ",", {"", "a", "", ""}},
                                                   {"a::b", "::", {"a", "b"}},
                                                   {"ab", "", {"ab"}}}) {
    EXPECT_EQ(app.SplitString(c.text, c.sep), c.pieces) << c.text;
  }
  host::Value list = app.TranslateTableIntToList({3, 1});
  ASSERT_NE(list.asList(), nullptr);
  EXPECT_EQ(list.asList()->size(), 2u);
  EXPECT_EQ((*list.asList())[0].asInt(), 3);
}

TEST_F(StandInTest, SdkAnswersArriveLaterThroughTheAnswerFunctionInForceThen) {
  auto& android = sim::Android(host);
  std::vector<std::string> first, second;
  // The function is looked up when the answer arrives. The call is made under this one, but it is
  // replaced before the two frames are over, so the second function gets "bye".
  android.scriptfunction = [&](const std::string& t) { first.push_back(t); };
  android.SetAnswer("HostExit", "bye", 2);
  android.CallJava("HostExit");
  android.CallJava("HostExitSure");  // not scripted: no answer
  android.scriptfunction = [&](const std::string& t) { second.push_back(t); };
  host.RunFrames(1);
  EXPECT_TRUE(second.empty());
  host.RunFrames(5);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<std::string>{"bye"}));
  EXPECT_EQ(android.CountCalls("HostExit"), 1);
  EXPECT_EQ(android.CountCalls("HostExitSure"), 1);
  // The false result says that nobody was told, yet the level is still stored in the model, where
  // it can be read later.
  EXPECT_FALSE(android.ReportBattery("50"));  // no action installed
  EXPECT_EQ(android.attrModel().strBatteryLevel, "50");
}

}  // namespace
}  // namespace paddock::test
