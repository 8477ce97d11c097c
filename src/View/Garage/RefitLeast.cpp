/*
 * Notes the four pendant room calls in GarageLeastLog, with the control added for the two clicks;
 * no list is built, no car grade checked and no request sent.
 */
#include "View/Garage/RefitLeast.h"

#include <string>

#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageLeastLog.h"

namespace paddock {

void RefitBLL::InitPartType(GarageModel&) {
  GarageLeastLog::Note("RefitBLL.InitPartType");
}

void RefitBLL::Click_GuaType(host::ScriptFramework_Controller& control) {
  GarageLeastLog::Note("RefitBLL.Click_GuaType" + LeastArg(control));
}

void RefitBLL::Click_GuaItem(host::ScriptFramework_Controller& control) {
  GarageLeastLog::Note("RefitBLL.Click_GuaItem" + LeastArg(control));
}

void RefitBLL::InitList_GuaJian() {
  GarageLeastLog::Note("RefitBLL.InitList_GuaJian");
}

}  // namespace paddock
