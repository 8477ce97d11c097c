/*
 * Reads each reward back from the labels the popup has drawn, entries 1 and 2 of a row's
 * collector, not from reward data.
 */
#include "RewardPopup.h"

#include "host/Ui.h"

namespace simapp {

std::string ShownRewards(const paddock::TipsItemBLL& tips) {
  std::string names;
  for (auto& item : tips.state()->tableItems) {
    auto* list = item.object->GetOrCreate<host::ObjectCollector>();
    names += (names.empty() ? "" : ", ") + list->At(1)->GetOrCreate<host::UILabel>()->text + " " +
             list->At(2)->GetOrCreate<host::UILabel>()->text;
  }
  return names;
}

}  // namespace simapp
