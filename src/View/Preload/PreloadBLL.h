// The start screen View_Preload: version line, announcement, the server list with its states
// and the pre-selection, and the way to the login screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "View/Preload/PreloadModel.h"

namespace paddock {

class PreloadBLL : public ScreenOf<PreloadModel> {
 public:
  enum Button { enter = 1, close = 2, show_server = 3, button_left = 11, button_item = 12 };

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  PreloadModel* GetModel() { return model.get(); }

  void InitServerList();
  void DrawServerListCurr(const std::vector<host::ServerVo>& servers);
  void ServerRecommend(const host::ServerVo& server);
  // The state's sprite, and whether the "new" badge shows.
  static std::pair<std::string, bool> GetStateServer(host::ServerState state);
  void ClickServerItem(const host::ScriptFramework_Controller& control);
  void ClickShowServer(bool on);
  void RefreshVersionInfo();
  void GoToLogin();

 protected:
  void Init_View() override;
  void OnDestroy() override;
};

}  // namespace paddock
