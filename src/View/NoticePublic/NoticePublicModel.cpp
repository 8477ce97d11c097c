/*
 * Takes just the scrolling label, position 3 of the control list; the scroll state keeps the
 * header's defaults.
 */
#include "View/NoticePublic/NoticePublicModel.h"

namespace paddock {

NoticePublicModel::NoticePublicModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                                     const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  label = Get<host::UILabel>(3);
}

}  // namespace paddock
