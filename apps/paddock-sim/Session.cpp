/*
 * Keeps one process-wide list of session parts and plays them against a single host and client.
 * Parts add themselves during static initialisation, before a transcript exists, so a clash of
 * orders is stored as text and reported only when a run is asked for. A run with a stored clash
 * plays nothing; otherwise the same Session passes from part to part until one fails, the order
 * limit is passed or the stop time is reached.
 */
#include "Session.h"

#include <algorithm>
#include <ostream>

#include "sim/Server/GameServer.h"

namespace simapp {

namespace {
struct Entry {
  int order;
  std::string name;
  Part part;
};
// Built on first use, so static initialisers in other files can register whatever order those
// files are initialised in.
std::vector<Entry>& Parts() {
  static std::vector<Entry> parts;
  return parts;
}
std::string& Refused() {
  static std::string refused;
  return refused;
}
}  // namespace

void Transcript::Section(std::string_view title) {
  out_ << "== " << title << '\n';
}
void Transcript::Line(std::string_view text) {
  out_ << text << '\n';
}
void Transcript::Item(std::string_view text) {
  out_ << "  " << text << '\n';
}

bool AddPart(int order, std::string name, Part part) {
  // Two parts of one order would run in whatever order the linker left them.
  auto& parts = Parts();
  auto taken = std::find_if(parts.begin(), parts.end(), [&](const Entry& e) { return e.order == order; });
  if (taken != parts.end()) {
    Refused() += "session part \"" + name + "\" refused: order " + std::to_string(order) + " is \"" +
                 taken->name + "\"'s\n";
    return false;
  }
  // Inserting before the first larger order keeps the list sorted: with 197 and 370 held, 367 goes
  // between them.
  auto at =
      std::upper_bound(parts.begin(), parts.end(), order, [](int o, const Entry& e) { return o < e.order; });
  parts.insert(at, {order, std::move(name), std::move(part)});
  return true;
}

std::string RefusedParts() {
  return Refused();
}

bool RunParts(Session& session, int lastOrder) {
  if (!Refused().empty()) {
    session.out.Line(Refused() + "session not started");
    return false;
  }
  const std::vector<Entry>& parts = Parts();
  for (size_t i = 0; i < parts.size() && parts[i].order <= lastOrder; ++i) {
    const Entry& e = parts[i];
    session.out.Section(e.name);
    if (!e.part(session)) {
      session.out.Line("session stopped in " + e.name);
      return false;
    }
    ++session.played;
    // The stop time counts only while another part would follow; reached in the last one, the run
    // still returns true and `stopped` stays false.
    const bool more = i + 1 < parts.size() && parts[i + 1].order <= lastOrder;
    if (more && session.stopAfter && session.host.realtimeSinceStartup() >= *session.stopAfter) {
      session.stopped = true;
      return false;
    }
  }
  return true;
}

namespace {
sim::HostOptions HostOptionsOf(const Options& options) {
  sim::HostOptions h;
  h.seed = options.seed;
  h.echoLog = options.verbose;
  return h;
}
}  // namespace

// `session` refers to the members before it, so it must be declared last of them; `options` there
// is the member copy, not the caller's `opts`.
SessionRun::SessionRun(const Options& opts, std::ostream& stream)
    : options(opts),
      host(HostOptionsOf(opts)),
      client(host),
      out(stream),
      session{host, client, out, options, std::nullopt, false, 0} {
  out.Line("paddock-sim: seed " + std::to_string(options.seed));
  // (An error report counts before its line is written, so a line that comes with a new
  // count is the error's.)
  if (!options.verbose) {
    host.AddLogSink([this, seen = 0](std::string_view line) mutable {
      if (client.errorCount() != seen) {
        seen = client.errorCount();
        out.Line("ERROR " + std::string(line));
      } else if (line.rfind("[view] ", 0) == 0) {
        out.Line(line);
      }
    });
  }
  if (options.fault) InjectFault(*options.fault);
}

void SessionRun::InjectFault(const sim::Fault& fault) {
  sim::Inject(host.Get<sim::GameServer>(), fault, [this](const sim::ServerRequest& r) { faultAt_ = r.at; });
}

bool SessionRun::Play(int lastOrder) {
  return RunParts(session, lastOrder);
}

}  // namespace simapp
