/*
 * Answers story queries from a list of scripted bindings and records what was asked and which
 * stories were reported as ended. Each scripted query turns its arguments into texts and goes
 * through Reply, which logs the call and uses the first binding that matches. Tests change the
 * answers with Bind and Unbind.
 */
#include "sim/SimStory.h"

#include <algorithm>

namespace sim {

PADDOCK_SIM_COMPONENT(host::StoryTrigger, sim::StoryTrigger);
PADDOCK_SIM_COMPONENT(host::StorySender, sim::StorySender);

namespace {

// The number of arguments must agree before any are compared. Only a bound "*" is a wildcard; one
// among the asked arguments is plain text.
bool Matches(const std::vector<std::string>& bound, const std::vector<std::string>& asked) {
  if (bound.size() != asked.size()) return false;
  for (size_t i = 0; i < bound.size(); ++i)
    if (bound[i] != "*" && bound[i] != asked[i]) return false;
  return true;
}

std::string Call(const std::string& query, const std::vector<std::string>& args) {
  std::string out = query + "(";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
  return out + ")";
}

}  // namespace

// Career level 0, 0 stands for the prologue: the naming story, offered once (the track
// tutorial's end asks the same level again and gets nothing).
StoryTrigger::StoryTrigger(Host&) {
  Bind("IsTriggerOpenPve", {"0", "0"}, {std::vector<int64_t>{9}, true});
}

StoryTrigger& StoryTrigger::Of(Host& host) {
  return static_cast<StoryTrigger&>(host.Get<host::StoryTrigger>());
}

void StoryTrigger::Bind(const std::string& query, std::vector<std::string> args, Answer answer) {
  // Dropping the old binding also drops its used-up mark, so binding a one-time answer again makes
  // it available again. The new one joins the end of the list.
  Unbind(query, args);
  bindings_.push_back({query, std::move(args), std::move(answer)});
}

void StoryTrigger::Unbind(const std::string& query, const std::vector<std::string>& args) {
  // Arguments are compared literally here, so "*" removes only a binding made with "*".
  std::erase_if(bindings_, [&](const Binding& b) { return b.query == query && b.args == args; });
}

host::StoryTriggerList StoryTrigger::Reply(const std::string& query, const std::vector<std::string>& args) {
  asked.push_back(Call(query, args));
  // Binding order decides: if {"*", "0"} was bound before {"1", "0"}, the query (1, 0) gets the
  // wildcard's answer.
  for (Binding& b : bindings_) {
    if (b.query != query || !Matches(b.args, args)) continue;
    // A used-up binding still ends the search, so later matching bindings are not tried.
    if (b.answer.once && b.given) return std::vector<host::StoryTriggerRecord>{};
    // Set before the answer is chosen, so a one-time "nothing at all" is used up too and turns
    // into an empty list on the next call.
    b.given = true;
    if (!b.answer.stories) return std::nullopt;
    std::vector<host::StoryTriggerRecord> records;
    for (int64_t id : *b.answer.stories) records.push_back({id});
    return records;
  }
  return std::vector<host::StoryTriggerRecord>{};
}

host::StoryTriggerList StoryTrigger::IsTriggerOpenPve(int64_t chapter, int64_t level) {
  return Reply("IsTriggerOpenPve", {std::to_string(chapter), std::to_string(level)});
}

host::StoryTriggerList StoryTrigger::IsTriggerFinishPve(int64_t chapter, int64_t level, int64_t stars) {
  return Reply("IsTriggerFinishPve", {std::to_string(chapter), std::to_string(level), std::to_string(stars)});
}

host::StoryTriggerList StoryTrigger::IsTriggerGainCar(const std::string& level, const std::string& place) {
  return Reply("IsTriggerGainCar", {level, place});
}

host::StoryTriggerList StoryTrigger::IsTriggerUnlockSystem_Pdk(const std::string& code) {
  return Reply("IsTriggerUnlockSystem_Pdk", {code});
}

StorySender& StorySender::Of(Host& host) {
  return static_cast<StorySender&>(host.Get<host::StorySender>());
}

void StorySender::SendEndStory(int64_t storyId) {
  endReports.push_back(storyId);
  host_.WriteLog("[story] end report " + std::to_string(storyId));
}

}  // namespace sim
