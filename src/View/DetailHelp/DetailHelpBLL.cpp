/*
 * Shows the opener's title and help text, sizes the text to its wrapped height and switches
 * dragging off when that height fits the window. The opener's callback is copied from the record
 * to the model at the start; closing takes it from there, runs it and then destroys the screen.
 */
#include "View/DetailHelp/DetailHelpBLL.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Framework/GameLib.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_DetailHelp", DetailHelpBLL);

namespace {

// The help label grows with its text, as its prefab's label does: every line wraps at the
// label's width.
int PrintedHeight(const host::UILabel& label) {
  // Counts wrapped rows, then adds the gaps between them. At label width 200, font size 20 and
  // spacing 5, lines printed 450 and 90 wide take 3 + 1 rows: 4 * 20 + 3 * 5 = 95.
  int lines = 0;
  size_t pos = 0;
  for (;;) {
    size_t nl = label.text.find('\n', pos);
    host::UILabel line = label;
    line.text = label.text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    double width = line.printedSize().x;
    // An empty line still takes one row, and a label without a width counts one row per line
    // instead of dividing by zero.
    lines += label.width > 0 ? std::max(1, static_cast<int>(std::ceil(width / label.width))) : 1;
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return lines * label.fontSize + (lines - 1) * label.spacingY;
}

}  // namespace

void DetailHelpBLL::Init_Param() {
  if (model->params) model->callBack = model->params->callBack;
}

void DetailHelpBLL::Init_View() {
  model->TitleLabel->text = model->params ? model->params->Title : std::string();
  model->HintinfoLabel->text = model->params ? model->params->Hintinfo : std::string();
  GameLib::SetGameObjectActive(model->TitleLabel, true);
  GameLib::SetGameObjectActive(model->HintinfoLabel, true);
  model->HintinfoLabel->height = PrintedHeight(*model->HintinfoLabel);
  if (model->HintinfoLabel->height <= kScrollHeight) model->HintinfoDrag->enabled = false;
}

void DetailHelpBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == close) Click_close();
}

void DetailHelpBLL::Click_close() {
  // Emptied before the call, so a callback that leads back here cannot run twice.
  if (auto fn = std::exchange(model->callBack, nullptr)) {
    fn();
  }
  DestroySelf();
}

}  // namespace paddock
