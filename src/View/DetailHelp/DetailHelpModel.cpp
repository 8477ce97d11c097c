/*
 * Binds the popup's controls by their index in the view's list and narrows the parameter record to
 * the popup's own type, leaving it null for another type.
 */
#include "View/DetailHelp/DetailHelpModel.h"

namespace paddock {

DetailHelpModel::DetailHelpModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                                 const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  TitleLabel = Get<host::UILabel>(0);
  HintinfoLabel = Get<host::UILabel>(1);
  HintinfoDrag = Get<host::UIDragScrollView>(1);
  Button(2, 1);  // close
  params = std::dynamic_pointer_cast<DetailHelpParams>(tableParams);
}

}  // namespace paddock
