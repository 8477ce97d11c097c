// The home room (View_Home) over the home scene Map_PDK_Home: the driver on the stand in the
// current outfit, turned by full-screen drags, a close-up on the driver's neck with height
// buttons and its way out, the scene's show mode, and the ways to the wardrobe, the shop and
// back to the hall. Its show/hide function is published as CallHomeActived while it is open.
#pragma once

#include <string>

#include "View/Home/HomeModel.h"
#include "host/Gesture.h"
#include "host/Models.h"

namespace paddock {

class HomeBLL : public ScreenOf<HomeModel> {
 public:
  using Button = HomeModel::controller_type;
  // Where the room is: the room itself, the close-up, on the way out of it, or the show mode.
  enum class State { Room, CloseUp, Leaving, Show };

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  void OnDragMove(const host::GestureInfo& gesture);
  void CallBackLoadRole(host::ActorView* figure);
  void ShowHideView(bool on);
  void Click_Show();
  void Click_BackMain();
  void Click_BackPack(const std::string& view);
  void Click_ShoppingMall();
  void Click_Enter3D();
  void Click_CloseEnter3D();
  void Click_LongTap(const std::string& direction);

  State state() const { return state_; }
  const HomeModel* home() const { return model.get(); }

 protected:
  void Init_View() override;
  void OnDestroy() override;

 private:
  void SetDrag(bool on);
  void ChooseShower();
  void LoadRole();
  void LeaveAfterTween();
  void OnCameraMoveEnd();
  void LeaveShow();

  State state_ = State::Room;
  bool backing_ = false;  // on the way back to the hall
};

}  // namespace paddock
