// The settings screen (View_About): graphics quality, race control mode, music and effect
// switches, logout and back to the hub, and two hidden developer controls (the debug console
// and the channel-id box) reached by counted taps within a two-second window. Every choice
// applies at once, goes into the host's game settings and into the device preferences.
#pragma once

#include <string>

#include "View/About/AboutModel.h"

namespace paddock {

class AboutBLL : public ScreenOf<AboutModel> {
 public:
  using Button = AboutModel::ButtonId;
  // The fixed label of the channel-id box, before the id.
  static constexpr const char* kChannelLabel = "渠道号：";

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  void Click_Close();
  void Click_Logout();
  void Click_Left(const std::string& key);
  void Click_Quality(int id);
  void Click_Model(int id);
  void Click_Music();
  void Click_Effect();
  void Click_Hidden(int id);
  const AboutModel* state() const { return model.get(); }

 protected:
  void Init_View() override;
  void OnDestroy() override;

 private:
  void InitLeft();
  void SelectLeft(const std::string& key);
  void ChooseQuality(int id);
  void ChooseModel(int id);
  void ShowSound();
  void ToggleConsole();
  void ShowChannelId();
};

}  // namespace paddock
