/*
 * Answers the next button by handing BackToMainMenu a return target that names
 * View_QualifyingMatch with a fresh parameter record, so no result data travels back; other click
 * ids are ignored.
 */
#include "View/QualifyingGameResult/QualifyingGameResultBLL.h"

#include <memory>

#include "Framework/GameFunction.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_QualifyingGameResult", QualifyingGameResultBLL);

void QualifyingGameResultBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == QualifyingGameResultModel::next) Click_Next();
}

void QualifyingGameResultBLL::Click_Next() {
  GameFunction::BackToMainMenu(script_bll,
                               ReturnToMenu{"View_QualifyingMatch", std::make_shared<host::ViewParams>()});
}

}  // namespace paddock
