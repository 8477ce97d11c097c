/*
 * Plays the far end of a connection: bytes given to Receive become requests, a rule or handler
 * decides the answer, and the answer waits in a time-ordered outbox until TakeDue hands it out.
 * Accept has to come first, because Receive ignores bytes of a session that is not the current
 * one. Handlers answer through Replies, which either queues what they send or collects it so that
 * a fault can alter it. Due times are measured on the host's real clock.
 */
#include "sim/Server/GameServer.h"

#include <algorithm>
#include <cmath>

#include "Common/Protocal.h"
#include "Data/FieldName.h"

namespace sim {

namespace {

// Registrations run while static objects are being initialised, in no fixed order across source
// files, so the map is built on first use.
std::map<std::string, ServerFeature>& Features() {
  static std::map<std::string, ServerFeature> features;
  return features;
}

int64_t Micros(double seconds) {
  return (std::isfinite(seconds) && seconds > 0) ? static_cast<int64_t>(std::llround(seconds * 1e6)) : 0;
}

std::string Ids(int main, int sub) {
  return paddock::Protocal::IdText(main, sub);
}

}  // namespace

ServerFeatureRegistration::ServerFeatureRegistration(const char* name, ServerFeature install) {
  Features()[name] = install;
}

PADDOCK_SIM_COMPONENT(GameServer, GameServer);

GameServer::GameServer(Host& host) : host_(host) {
  for (auto& [name, install] : Features()) install(*this);
}

void GameServer::On(int main, int sub, ServerHandler handler) {
  // A later handler for the same ids replaces the earlier one.
  handlers_[{main, sub}] = std::move(handler);
}

void GameServer::On(int main, int sub, RequestHandler handler) {
  On(main, sub, [this, handler](const ServerRequest& r, Replies& out) { handler(*this, r, out); });
}

bool GameServer::Handles(int main, int sub) const {
  return handlers_.count({main, sub}) != 0;
}

void GameServer::Script(int main, int sub, ServerRule rule) {
  // Rules are kept in the order they were added, and Handle tries them in that order.
  rules_.push_back({main, sub, std::move(rule)});
}

void GameServer::Push(int main, int sub, host::NetPacketPtr packet, double delay) {
  // The session stays 0, so the packet is not tied to the present connection and outlives its
  // close.
  Outgoing out;
  std::string why;
  if (!codec::Encode(main, sub, packet ? *packet : host::NetPacket(), out.bytes, &why)) {
    host_.WriteLog("[server] cannot send " + Ids(main, sub) + ": " + why);
    return;
  }
  Queue(Now() + delay, std::move(out));
}

void GameServer::PushBytes(std::string bytes, double delay) {
  Outgoing out;
  out.bytes = std::move(bytes);
  Queue(Now() + delay, std::move(out));
}

void GameServer::Disconnect(double delay) {
  Outgoing out;
  out.close = true;
  Queue(Now() + delay, std::move(out));
}

void GameServer::Refuse(const std::string& url, int port, bool refuse) {
  refused_[url + ":" + std::to_string(port)] = refuse;
}

int GameServer::Count(int main, int sub) const {
  return static_cast<int>(std::count_if(received_.begin(), received_.end(),
                                        [&](auto& r) { return r.main == main && r.sub == sub; }));
}

const ServerRequest* GameServer::Last(int main, int sub) const {
  // Searches from the newest request. The pointer leads into received_, so the next arrival or
  // ClearReceived can invalidate it.
  for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
    if (it->main == main && it->sub == sub) return &*it;
  }
  return nullptr;
}

bool GameServer::Accept(const std::string& url, int port, uint64_t session) {
  std::string endpoint = url + ":" + std::to_string(port);
  auto it = refused_.find(endpoint);
  // A refusal returns before any state changes, so a current session carries on.
  if (it != refused_.end() && it->second) return false;
  session_ = session;
  endpoint_ = endpoint;
  // Drops a half-read frame of the previous connection, which would otherwise be joined to the
  // first bytes of this one.
  reader_.Reset();
  return true;
}

void GameServer::Closed(uint64_t session) {
  // A late close of an older session must not end the one that replaced it.
  if (session != session_) return;
  session_ = 0;
  reader_.Reset();
  // Answers still on their way to a closed connection are lost with it.
  std::erase_if(outbox_, [&](auto& e) { return e.second.session == session; });
}

void GameServer::Receive(uint64_t session, std::string_view bytes) {
  if (session != session_) return;
  for (auto& item : reader_.Feed(bytes)) {
    if (item.problem != codec::Problem::None) {
      host_.WriteLog("[server] dropped " + codec::Describe(item));
      continue;
    }
    // A local copy is passed on, so the reference stays valid if a callback clears or grows
    // received_.
    ServerRequest request{item.main, item.sub, item.packet, endpoint_, session, Now()};
    received_.push_back(request);
    // Runs before Handle looks at the rules, so a rule scripted in this callback can already take
    // this request.
    if (arrival_) arrival_(request);
    Handle(request);
  }
}

void GameServer::Handle(const ServerRequest& request) {
  ServerRule* rule = nullptr;
  for (auto& r : rules_) {
    if ((r.main == -1 || r.main == request.main) && (r.sub == -1 || r.sub == request.sub) &&
        r.rule.times != 0) {
      // A skipping rule counts the request and the search goes on, so one request can count down
      // several rules. The search stops at the first rule that applies, so later rules do not
      // count that request.
      if (r.rule.skip > 0) {
        --r.rule.skip;
        continue;
      }
      rule = &r.rule;
      break;
    }
  }
  // The rule is copied because the erase below can remove it and onApply may script new ones. A
  // times of 1 drops to 0 and is erased; -1 is not counted down and stays.
  ServerRule applied = rule ? *rule : ServerRule{};
  if (rule && rule->times > 0) --rule->times;
  std::erase_if(rules_, [](const Rule& r) { return r.rule.times == 0; });
  if (applied.onApply) applied.onApply(request);

  // The order of these checks sets which effect wins when a rule has several: drop, then error,
  // then a plain disconnect, then a broken frame.
  if (applied.drop) return;
  Replies replies(*this, request, applied.delay);
  if (applied.errorCode) {
    replies.Error(*applied.errorCode, applied.errorText);
    return;
  }
  if (applied.disconnect && applied.cutAfter < 0) {
    replies.Disconnect();
    return;
  }
  const ServerHandler* handler = applied.answer ? &applied.answer : nullptr;
  auto it = handlers_.find({request.main, request.sub});
  if (!handler && it != handlers_.end()) handler = &it->second;
  if (applied.pushBroken != ServerRule::Broken::None) {
    PushBrokenAhead(request, applied, handler);
    return;
  }
  if (!handler) {
    host_.WriteLog("[server] no answer for " + Ids(request.main, request.sub));
    if (applied.disconnect || applied.hangUpAfter) replies.Disconnect();
    return;
  }
  if (applied.hangUpAfter) {
    HangUpAfterAnswer(request, applied, *handler);
    return;
  }
  if (!applied.disconnect) {
    (*handler)(request, replies);
    return;
  }
  // Hang up part-way through the first answer.
  const auto captured = Captured(request, applied.delay, handler);
  // Bytes and close share one outbox entry, so nothing can come between them. With cutAfter 20, a
  // 50-byte frame loses its last 30 bytes and an 18-byte frame goes whole; further answers are
  // discarded. A handler that sent nothing leaves a bare close at the rule's delay.
  Outgoing cut = Outgoing::Close(request.session);
  double due = Now() + applied.delay;
  if (!captured.empty()) {
    due = captured.front().first;
    const std::string& bytes = captured.front().second.bytes;
    cut.bytes = bytes.substr(0, std::min<size_t>(bytes.size(), static_cast<size_t>(applied.cutAfter)));
  }
  Queue(due, std::move(cut));
}

void GameServer::HangUpAfterAnswer(const ServerRequest& request, const ServerRule& rule,
                                   const ServerHandler& handler) {
  // The close takes the latest due time: answers due at 10.2 and 10.5 put it at 10.5. It is queued
  // last, so at equal times it still follows the answer.
  double last = Now() + rule.delay;
  for (auto& [due, out] : Captured(request, rule.delay, &handler)) {
    last = std::max(last, due);
    Queue(due, std::move(out));
  }
  Queue(last, Outgoing::Close(request.session));
}

void GameServer::PushBrokenAhead(const ServerRequest& request, const ServerRule& rule,
                                 const ServerHandler* handler) {
  auto captured = Captured(request, rule.delay, handler);
  // With no answer to copy, an empty packet under the request's own ids serves as the frame to
  // break.
  std::string first = captured.empty() ? codec::Encode(request.main, request.sub, host::NetPacket())
                                       : captured.front().second.bytes;
  Outgoing broken;
  broken.session = request.session;
  if (rule.pushBroken == ServerRule::Broken::Truncated) {
    broken.bytes = codec::ShortenedBody(first);
  } else {
    codec::Item ids = codec::DecodeDatagram(first);
    broken.bytes = codec::OversizedFrame(ids.main, ids.sub);
  }
  // Queued before the answers and at the first one's due time, so its lower sequence number puts
  // it ahead.
  Queue(captured.empty() ? Now() + rule.delay : captured.front().first, std::move(broken));
  for (auto& [due, out] : captured) Queue(due, std::move(out));
}

std::vector<std::pair<double, GameServer::Outgoing>> GameServer::Captured(const ServerRequest& request,
                                                                          double delay,
                                                                          const ServerHandler* handler) {
  std::vector<std::pair<double, Outgoing>> captured;
  // The handler really runs here, with its changes to server state; only its output is held back,
  // in the order it was sent.
  Replies capture(*this, request, delay, &captured);
  if (handler) (*handler)(request, capture);
  return captured;
}

void GameServer::Queue(double due, Outgoing out) {
  // A past due time is raised to now. The sequence number keeps keys unique, so entries due at the
  // same microsecond go out in queueing order instead of overwriting each other.
  outbox_[{std::max(Micros(due), host_.realMicros()), ++seq_}] = std::move(out);
}

std::vector<GameServer::Outgoing> GameServer::TakeDue() {
  std::vector<Outgoing> due;
  int64_t now = host_.realMicros();
  // The map is sorted by due time, so the loop can stop at the first entry still to come.
  while (!outbox_.empty() && outbox_.begin()->first.first <= now) {
    due.push_back(std::move(outbox_.begin()->second));
    outbox_.erase(outbox_.begin());
    // Entries without bytes, such as a bare close, are not kept. A cut or broken frame is kept as
    // it was sent.
    if (keepSent_ && !due.back().bytes.empty()) {
      sent_.push_back(due.back().bytes);
      if (sent_.size() > keepSent_) sent_.pop_front();
    }
  }
  return due;
}

void Replies::Send(int main, int sub, host::NetPacketPtr packet, double delay) {
  GameServer::Outgoing out;
  out.session = request_.session;
  std::string why;
  if (!codec::Encode(main, sub, packet ? *packet : host::NetPacket(), out.bytes, &why)) {
    server_.host_.WriteLog("[server] cannot answer " + Ids(main, sub) + ": " + why);
    return;
  }
  // Delays count from the request's arrival: arrival at 10 with a rule delay of 20 and a handler
  // delay of 0.2 is due at 30.2.
  Put(request_.at + extra_ + delay, std::move(out));
}

void Replies::Put(double due, GameServer::Outgoing out) {
  if (capture_) {
    capture_->emplace_back(due, std::move(out));
  } else {
    server_.Queue(due, std::move(out));
  }
}

void Replies::Error(int code, const std::string& text, double delay) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(paddock::FieldName::Error_code, code);
  p->SetField(paddock::FieldName::Error_info, text);
  Send(paddock::Protocal::MAIN_ERROR, paddock::Protocal::ERROR_COMMON, p, delay);
}

void Replies::Disconnect(double delay) {
  Put(request_.at + extra_ + delay, GameServer::Outgoing::Close(request_.session));
}

}  // namespace sim
