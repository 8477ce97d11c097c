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
std::vector<Entry>& Parts() {
  static std::vector<Entry> parts;
  return parts;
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
  Parts().push_back({order, std::move(name), std::move(part)});
  return true;
}

bool RunParts(Session& session, int lastOrder) {
  std::vector<Entry> parts = Parts();
  std::stable_sort(parts.begin(), parts.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (Entry& e : parts) {
    if (e.order > lastOrder) break;
    session.out.Section(e.name);
    if (!e.part(session)) {
      session.out.Line("session stopped in " + e.name);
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

SessionRun::SessionRun(const Options& opts, std::ostream& stream)
    : options(opts),
      host(HostOptionsOf(opts)),
      client(host),
      out(stream),
      session{host, client, out, options} {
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
  if (options.fault) {
    sim::Inject(host.Get<sim::GameServer>(), *options.fault,
                [this](const sim::ServerRequest& r) { faultAt_ = r.at; });
  }
}

bool SessionRun::Play(int lastOrder) {
  return RunParts(session, lastOrder);
}

}  // namespace simapp
