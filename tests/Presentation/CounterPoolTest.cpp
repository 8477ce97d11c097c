// The analytics counter (account id, charge orders, the typed events and what reaches the
// host's counter) and the pool preloader (once per name, from the bundle's named object).
#include <gtest/gtest.h>

#include "Data/GameData.h"
#include "Presentation/PresentationFixture.h"
#include "Tools/DataCounter.h"
#include "Tools/PoolManager.h"
#include "host/Android.h"
#include "host/ViewManager.h"
#include "sim/SimAnalytics.h"
#include "sim/SimViewManager.h"

namespace paddock::test {
namespace {

using Name = GameData::Counter_EventName;
using Param = GameData::Counter_EventParam;
using Params = host::GameDataCounter::EventParams;

// Calls two static tools and reads what they leave behind: the analytics counter through the calls
// and log lines recorded by the simulated host, the pool preloader through its map and the pool
// parent's children. Both keep their state behind State(), so a test running several cases in one
// body clears what an earlier case could leave. No frames are advanced; results are read right
// after the calls.
class CounterPoolTest : public PresentationTest {
 protected:
  sim::SimDataCounter& counter() { return sim::DataCounter(host); }
  // Counts log lines holding the text, not occurrences: a line that repeats it still adds 1. Tests
  // use it to show that something was logged exactly once, or not at all.
  int Logged(const std::string& text) {
    int n = 0;
    for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
    return n;
  }
  static std::string S(std::string_view v) { return std::string(v); }
};

TEST_F(CounterPoolTest, AccountIdIsChannelSecondIdAndFirstId) {
  EXPECT_FALSE(DataCounter::State().strAccountID) << "nothing until formed";
  host.Get<host::AndroidManager>().attrModel().strChannelName = "5000";
  // The id joins channel name, third argument and first argument with underscores: 5000, 7 and
  // 1001 give 5000_7_1001. The channel name must therefore be set before this call.
  DataCounter::SetAccountInfo(1001, 1, 7, "x");
  EXPECT_EQ(DataCounter::State().strAccountID, "5000_7_1001");
  const auto* call = counter().Last("SetAccountInfo");
  ASSERT_NE(call, nullptr);
  // The second and fourth arguments travel on unchanged, the number as the text 1; the first and
  // third reach the host inside the joined id.
  EXPECT_EQ(call->args, (std::vector<std::string>{"5000_7_1001", "1", "x"}));
  EXPECT_EQ(Logged("DataCounter.SetAccountInfo() 5000_7_1001 1 x"), 1);
}

TEST_F(CounterPoolTest, ChargeSuccessChecksTheRememberedOrder) {
  struct Case {
    const char* name;
    const char* request;  // nullptr: no request before
    const char* success;
    bool exception;
  };
  for (const Case& c : {Case{"same order", "A-1", "A-1", false}, Case{"other order", "A-1", "B-2", true},
                        Case{"no request", nullptr, "C-3", true}}) {
    // Forgets the order of the previous case, so the last case really starts with no remembered
    // order instead of A-1.
    DataCounter::State() = {};
    // The expected counts are exact; a line left from the second case would make the third count
    // 2.
    host.ClearLog();
    if (c.request) DataCounter::OnChargeRequest(c.request, "钻石", 6, "CNY", 60, "alipay");
    DataCounter::OnChargeSuccess(c.success);
    EXPECT_EQ(Logged("DataCounter.OnChargeSuccess() Order id exception!~"), c.exception ? 1 : 0) << c.name;
    const auto* call = counter().Last("OnChargeSuccess");
    ASSERT_NE(call, nullptr) << c.name;
    // Recorded calls are not cleared between cases, so the three distinct success ids also show
    // that the call found belongs to this case.
    EXPECT_EQ(call->args, std::vector<std::string>{c.success}) << c.name << ": forwarded either way";
  }
}

TEST_F(CounterPoolTest, TypedEventsBuildNamedParameterRecords) {
  struct Case {
    const char* name;
    std::function<void()> send;
    std::string_view event;
    Params params;
  };
  // Ids go out as text in the match car event but as numbers in the earn item event; the expected
  // values keep that difference.
  const std::vector<Case> cases{
      {"chongsu point uses the diamond parameter names",
       [] { DataCounter::OnEvent_UseChongsuPoint("View_Garage", "refit", 3); },
       Name::UseChongsuPoint,
       {{S(Param::strViewName), "View_Garage"}, {S(Param::strUseType), "refit"}, {S(Param::strNum), 3}}},
      {"match car: order and texts",
       [] { DataCounter::OnEvent_MatchCar(301, 2, 302, 303); },
       Name::MatchCar,
       {{S(Param::strCarCode1), "301"},
        {S(Param::strMatchType), "2"},
        {S(Param::strCarCode2), "302"},
        {S(Param::strCarCode3), "303"}}},
      {"earn item",
       [] { DataCounter::OnEvent_EarnItem(5001, 2, "View_Task"); },
       Name::EarnItem,
       {{S(Param::strItemCode), 5001}, {S(Param::strNum), 2}, {S(Param::strViewName), "View_Task"}}},
      {"teach step", [] { DataCounter::OnEvent_TeachStep(4); }, Name::TeachStep, {{S(Param::strStep), 4}}},
  };
  for (const Case& c : cases) {
    host.ClearLog();
    c.send();
    const auto* call = counter().Last("OnEvent");
    ASSERT_NE(call, nullptr) << c.name;
    EXPECT_EQ(call->args, std::vector<std::string>{S(c.event)}) << c.name;
    ASSERT_EQ(call->params.size(), c.params.size()) << c.name;
    for (size_t i = 0; i < c.params.size(); ++i) {
      EXPECT_EQ(call->params[i].first, c.params[i].first) << c.name << " " << i;
      EXPECT_EQ(call->params[i].second.toDebugString(), c.params[i].second.toDebugString())
          << c.name << " " << i;
      // Compares the kind of value too, so the number 3 and the text 3 cannot pass for each other,
      // whatever their debug texts look like.
      EXPECT_EQ(call->params[i].second.isString(), c.params[i].second.isString()) << c.name << " " << i;
    }
    EXPECT_EQ(Logged("DataCounter."), 0) << c.name << ": events are not logged";
  }
}

TEST_F(CounterPoolTest, PoolPreloadedOnceFromTheNamedObjectUnderThePoolParent) {
  host::GameObject* parent = host.Get<host::Manager_BLL>().transParent_Pool();
  ASSERT_NE(parent, nullptr);
  const size_t before = parent->children().size();
  PoolManager::LoadPoolObject("Pool_Effect_Race");
  PoolManager::LoadPoolObject("Pool_Effect_Race");
  EXPECT_EQ(parent->children().size(), before + 1) << "one object for two loads";
  ASSERT_EQ(PoolManager::State().pools.count("Pool_Effect_Race"), 1u);
  const auto& pool = PoolManager::State().pools.at("Pool_Effect_Race");
  EXPECT_EQ(pool.obj->name(), "Pool_Effect_Race");
  EXPECT_EQ(pool.obj->parent(), parent);
  EXPECT_EQ(Logged("PoolManager.LoadPoolObject() Pool_Effect_Race is already loaded!~"), 1);
  PoolManager::ReleasePool("Pool_Effect_Race");
  EXPECT_EQ(Logged("PoolManager.ReleasePool() Pool_Effect_Race"), 1);
  EXPECT_EQ(PoolManager::State().pools.count("Pool_Effect_Race"), 1u) << "released pools stay listed";
}

TEST_F(CounterPoolTest, PoolWhoseBundleLacksTheObjectIsReportedAndTriedAgainLater) {
  auto& views = sim::ViewManager::Of(host);
  // Bundle and object share one name here. The failed load must add no entry, because an entry
  // would make the next load count as already loaded.
  views.SetMissingAsset("Pool_Missing", "Pool_Missing");
  PoolManager::LoadPoolObject("Pool_Missing");
  EXPECT_EQ(PoolManager::State().pools.count("Pool_Missing"), 0u);
  EXPECT_EQ(Logged("PoolManager.LoadPoolObject() the bundle Pool_Missing holds no object"), 1);
  views.ClearMissingAsset("Pool_Missing", "Pool_Missing");
  PoolManager::LoadPoolObject("Pool_Missing");
  ASSERT_EQ(PoolManager::State().pools.count("Pool_Missing"), 1u) << "a later call tries again";
  EXPECT_EQ(PoolManager::State().pools.at("Pool_Missing").obj->name(), "Pool_Missing");
}

}  // namespace
}  // namespace paddock::test
