/*
 * Binds the collector's positions 0 to 4 once, at construction; the two balances are fetched as
 * label widgets and the rest stay plain objects, so the collector's order must match this code.
 */
#include "View/AnchorTop/AnchorTopModel.h"

#include <utility>

namespace paddock {

AnchorTopModel::AnchorTopModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                               const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  auto* collector = Get<host::ObjectCollector>(0);
  objPanel = Collected(*collector, 0);
  labelGold = Widget<host::UILabel>(Collected(*collector, 1));
  labelDiamond = Widget<host::UILabel>(Collected(*collector, 2));
  objBack = Collected(*collector, 3);
  objCamera = Collected(*collector, 4);
}

}  // namespace paddock
