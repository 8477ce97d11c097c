/*
 * Packs the opener's items, callback and kind into one record; a text kind is stored unchecked,
 * and Init_Param deals with unknown ones.
 */
#include "View/TipsItem/TipsItemParams.h"

namespace paddock {

std::shared_ptr<TipsItemParams> TipsItemParams::FromOpener(host::Value items, std::function<void()> callBack,
                                                           const host::Value& tipType) {
  auto p = std::make_shared<TipsItemParams>();
  p->items = std::move(items);
  p->callBack = std::move(callBack);
  if (tipType.isString()) p->tip_type = tipType.asString();
  return p;
}

}  // namespace paddock
