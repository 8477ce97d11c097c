#include "Session.h"

#include <algorithm>
#include <ostream>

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

bool RunParts(Session& session) {
  std::vector<Entry> parts = Parts();
  std::stable_sort(parts.begin(), parts.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (Entry& e : parts) {
    session.out.Section(e.name);
    if (!e.part(session)) {
      session.out.Line("session stopped in " + e.name);
      return false;
    }
  }
  return true;
}

}  // namespace simapp
