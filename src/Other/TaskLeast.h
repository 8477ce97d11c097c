// The least of the task screen's way into the garage until the task screen lands (View_Task
// is still a least screen): the daily-task jump.
#pragma once

#include "host/Script.h"

namespace paddock::TaskBLL {

// Sends its analytics event, hides the shared low backdrop, locks the current car's bundle,
// shows the loading screen and loads the garage scene; once loaded, opens View_Garage closing
// the calling task screen and finishes the loading screen.
void Goto_Garage(host::ScriptFramework_BLL* taskScreen);

}  // namespace paddock::TaskBLL
