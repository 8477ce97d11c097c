// Controls of the help popup, from the view's control list: 0 title, 1 help text (carrying the
// drag-scroll), 2 the close button.
#pragma once

#include <functional>
#include <memory>

#include "Framework/Screen.h"
#include "View/DetailHelp/DetailHelpParams.h"
#include "host/Ui.h"

namespace paddock {

class DetailHelpModel : public Model {
 public:
  DetailHelpModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                  const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  host::UILabel* TitleLabel = nullptr;
  host::UILabel* HintinfoLabel = nullptr;
  host::UIDragScrollView* HintinfoDrag = nullptr;  // on the help label's object

  std::function<void()> callBack;
  std::shared_ptr<DetailHelpParams> params;  // none when the opener gave another kind of record
};

}  // namespace paddock
