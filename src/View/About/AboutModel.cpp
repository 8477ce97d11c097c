/*
 * Binds the settings screen's controls and converts between mode buttons and the host's control
 * types. The constructor takes each control by its Index position, so the object list and the enum
 * have to change together. AboutBLL uses ControlTypeOf when a mode is chosen and ModeOfStoredType
 * when the stored name is read on opening.
 */
#include "View/About/AboutModel.h"

namespace paddock {

AboutModel::AboutModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                       const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  arrParams = tableParams;
  objTabGrid = Obj(kTabGrid);
  checkBoxLeft = Get<host::CheckedBox>(kTabGrid);
  pageSetting = Obj(kPageSetting);
  pageOperation = Obj(kPageOperation);
  labelQualityTitle = Get<host::UILabel>(kQualityTitle);
  checkBoxQuality = Get<host::CheckedBox>(kQualityGroup);
  checkBoxModel = Get<host::CheckedBox>(kModelGroup);
  labelModel = Get<host::UILabel>(kModelLabel);
  objEffectOn = Obj(kEffectOn);
  objEffectOff = Obj(kEffectOff);
  objMusicOn = Obj(kMusicOn);
  objMusicOff = Obj(kMusicOff);
  objRightModel = Obj(kRightModel);
  prefabLeft = Obj(kTabTemplate);
  // Positions and ids both run consecutively: i = 2 ties list entry 15 to quality 73 and entry 19
  // to mode 83.
  for (int i = 0; i < 4; ++i) {
    Button(kQualityButtons + i, quality_L + i);
    Button(kModelButtons + i, model_1 + i);
  }
  Button(kClose, close);
  Button(kLoginOut, login_out);
  Button(kEffect, effect);
  Button(kMusic, music);
  Button(kRightModelButton, right_model);
  Button(kShowConsole, ShowConsole);
  Button(kShowInfo, ShowInfo);
}

host::ControlType AboutModel::ControlTypeOf(int modeId) {
  switch (modeId) {
    case model_1:
      return host::ControlType::Gravity;
    case model_2:
      return host::ControlType::TouchType;
    case model_3:
      return host::ControlType::TwoSides;
    // Mode 84 and any unknown id end here.
    default:
      return host::ControlType::LeftHand;
  }
}

int AboutModel::ModeOfStoredType(std::string_view stored) {
  if (stored == "Gravity") return model_1;
  if (stored == "TouchType") return model_2;
  if (stored == "TwoSides") return model_3;
  // "LeftHand", an empty text and an unknown name all give mode 84, matching the default of
  // ControlTypeOf.
  return model_4;
}

}  // namespace paddock
