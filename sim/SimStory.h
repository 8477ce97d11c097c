// Stand-ins of the host's story side: the story-trigger service, answering each game event
// from a per-test script, and the story sender, which records the end reports.
//
// Console lines: "[story] end report <id>".
//
// Reach them through the host: sim::StoryTrigger::Of(host), sim::StorySender::Of(host).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Login.h"
#include "host/Story.h"
#include "sim/SimHost.h"

namespace sim {

class StoryTrigger : public host::StoryTrigger {
 public:
  explicit StoryTrigger(Host&);
  static StoryTrigger& Of(Host& host);

  // One scripted answer: nothing at all (stories unset), or records carrying these story ids
  // (an empty list answers an empty list). With `once` the answer is given one time; after
  // that the event answers an empty list, as a host does for a story already played.
  struct Answer {
    std::optional<std::vector<int64_t>> stories;
    bool once = false;
  };
  // Binds the answer to a query ("IsTriggerOpenPve", "IsTriggerFinishPve", "IsTriggerGainCar",
  // "IsTriggerUnlockSystem_Pdk") and its arguments as texts; "*" matches any argument. A later
  // binding of the same query and arguments replaces the earlier one. Unbound events answer an
  // empty list.
  void Bind(const std::string& query, std::vector<std::string> args, Answer answer);
  void Unbind(const std::string& query, const std::vector<std::string>& args);
  void Clear() { bindings_.clear(); }

  bool enterGuide = false;
  int enterGuideAsked = 0;
  // Every query, as "IsTriggerOpenPve(0, 0)", in order.
  std::vector<std::string> asked;

  bool IsTriggerEnterGuide() override {
    ++enterGuideAsked;
    return enterGuide;
  }
  host::StoryTriggerList IsTriggerOpenPve(int64_t chapter, int64_t level) override;
  host::StoryTriggerList IsTriggerFinishPve(int64_t chapter, int64_t level, int64_t stars) override;
  host::StoryTriggerList IsTriggerGainCar(const std::string& level, const std::string& place) override;
  host::StoryTriggerList IsTriggerUnlockSystem_Pdk(const std::string& code) override;

 private:
  struct Binding {
    std::string query;
    std::vector<std::string> args;
    Answer answer;
    bool given = false;
  };
  host::StoryTriggerList Reply(const std::string& query, const std::vector<std::string>& args);
  std::vector<Binding> bindings_;
};

class StorySender : public host::StorySender {
 public:
  explicit StorySender(Host& host) : host_(host) {}
  static StorySender& Of(Host& host);
  void SendEndStory(int64_t storyId) override;
  std::vector<int64_t> endReports;  // in order

 private:
  Host& host_;
};

}  // namespace sim
