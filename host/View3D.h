// The UI kit's free 3D view (`UI3DBgSubViewCtrl`) and the model shower it looks through
// (`UI3DModelShower`), as the home room and the garage drive them: a view controller moves its
// camera into a 3D close-up of what its model shower centres on and back, and reports the end
// of each camera move through its callback slot. The camera work is the host's; these
// components keep what was asked of them and time the move on the host's clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/GameObject.h"
#include "host/Time.h"

namespace host {

// The transform a 3D view centres on.
class UI3DModelShower : public Component {
 public:
  // The anchor, or none (also once its object was destroyed).
  GameObject* AnchorGameObject() const;
  void SetAnchorGameObject(GameObject* anchor);

 private:
  std::weak_ptr<GameObject> anchor_;
};

class UI3DBgSubViewCtrl : public Component {
 public:
  ~UI3DBgSubViewCtrl() override;

  // The model shower the close-up uses, and the 2D camera a scene's view hands over to.
  UI3DModelShower* ModelShower() const;
  void SetModelShower(UI3DModelShower* shower);
  GameObject* Camera2D() const;
  void SetCamera2D(GameObject* camera);

  // Called once each camera move (into or out of the 3D view) has ended.
  std::function<void()> onCallMoveCameraEnd;

  void Enter3DView();
  void Exit3DView();

  bool in3DView() const { return in3D_; }
  // Ends the camera move under way now (one that never ends by itself included); false when
  // no move is under way.
  bool FinishMove();
  // Timing of a camera move: `moveSeconds` of real time on `clock`; a negative time never
  // ends. Without a clock a move ends at once.
  TimeService* clock = nullptr;
  double moveSeconds = 0.5;

  // What was asked, in order: "enter" and "exit", each with the anchor's name at that moment.
  struct Call {
    std::string action;
    std::string anchor;
  };
  std::vector<Call> calls;
  int movesEnded = 0;

 private:
  void Move(const char* action, bool in3D);
  void EndMove();
  std::weak_ptr<GameObject> shower_;
  std::weak_ptr<GameObject> camera2D_;
  bool in3D_ = false;
  bool moving_ = false;
  uint64_t timer_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host
