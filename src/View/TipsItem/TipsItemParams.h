// The tips popup's parameter record. What `items` holds depends on the kind:
//   Rewards       a list of reward records {id, count, des}
//   Describe      the item template id of a reward box
//   ActiveAward   an item template id
//   ItemDescribe  a record {itemId, count}
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/Script.h"
#include "host/Value.h"

namespace paddock {

struct TipsItemParams : host::ViewParams {
  host::Value items;
  std::function<void()> callBack;
  std::string tip_type = "Rewards";  // a value of EnumTipWindowType, by name

  bool HasEntries() const override { return !items.isNil() || callBack || tip_type != "Rewards"; }

  // The record as the opener hands it over; a kind that is not a text keeps Rewards.
  static std::shared_ptr<TipsItemParams> FromOpener(host::Value items, std::function<void()> callBack,
                                                    const host::Value& tipType);
};

}  // namespace paddock
