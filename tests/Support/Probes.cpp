/*
 * Swaps registry rows so that opening a view loads a probe, and logs what each probe sees.
 * ProbeRegistry must run before the code under test opens its views; each probe then adds its
 * entry to the client's ProbeLog and marks that entry closed when destroyed.
 */
#include "Support/Probes.h"

#include <memory>
#include <utility>

#include "Data/Tables.h"

namespace paddock::test {

// The pointer leads into `openings`, so a later opening may invalidate it.
const ProbeLog::Opening* ProbeLog::Last(const std::string& view) const {
  for (auto it = openings.rbegin(); it != openings.rend(); ++it)
    if (it->view == view) return &*it;
  return nullptr;
}

int ProbeLog::Count(const std::string& view) const {
  int n = 0;
  for (const auto& o : openings) n += o.view == view;
  return n;
}

void ProbeScreen::Init_MsgCallback() {
  // Cuts at the first underscore, so a prefix must contain none: "Probe_Shop" is logged as
  // "View_Shop".
  const std::string view = "View_" + viewName().substr(viewName().find('_') + 1);
  auto& log = ProbeLog::Get();
  log.openings.push_back({view, tableParams});
  // An index stays right when the vector reallocates; a pointer to the entry would not.
  index_ = log.openings.size() - 1;
  OnOpened(view);
}

void ProbeScreen::OnDestroy() {
  // The client may already be gone when the screen is destroyed, and its log with it.
  if (Client* c = Client::CurrentOrNull()) {
    auto& o = c->Get<ProbeLog>().openings;
    if (index_ < o.size()) o[index_].closed = true;
  }
}

void ProbeRegistry(const std::string& prefix, const std::vector<std::string>& names) {
  auto rows = std::make_shared<pb::game_view_data_ARRAY>();
  for (const auto& e : Tables::Get().ViewData) *rows->add_items() = *e.row;
  for (const std::string& name : names) {
    bool found = false;
    for (auto& r : *rows->mutable_items()) found = found || r.bundlename() == "View_" + name;
    if (!found) {
      auto* row = rows->add_items();
      row->set_bundlename("View_" + name);
      row->set_iscoin(-1);
      row->set_ischat(2);
    }
  }
  // Keys are the rows' own names, kept beside the rows they index.
  auto owner =
      std::make_shared<std::pair<decltype(rows), std::vector<std::string>>>(rows, std::vector<std::string>{});
  auto& keys = owner->second;
  keys.reserve(static_cast<size_t>(rows->items_size()));
  for (const auto& r : rows->items()) keys.push_back(r.bundlename());
  std::vector<TextTable<pb::game_view_data>::Entry> entries;
  for (int i = 0; i < rows->items_size(); ++i) {
    auto* row = rows->mutable_items(i);
    const std::string& key = keys[static_cast<size_t>(i)];
    for (const std::string& name : names)
      if (key == "View_" + name) row->set_bundlename(prefix + "_" + name);
    entries.push_back({Text(key), &rows->items(i)});
  }
  Tables::Get().ViewData = TextTable<pb::game_view_data>(owner, std::move(entries));
}

}  // namespace paddock::test
