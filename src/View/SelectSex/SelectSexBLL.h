// Role creation View_SelectSex: six drivers on the lobby's stands, sex and outfit choice,
// the create-role request under its reply watchdog, and the hand-over to the prologue.
#pragma once

#include <string>

#include "Dal/LoginDal.h"
#include "View/SelectSex/SelectSexModel.h"
#include "host/Gesture.h"
#include "host/Models.h"

namespace paddock {

class SelectSexBLL : public ScreenOf<SelectSexModel> {
 public:
  enum Button {
    exit = 1,
    setting = 2,
    enter = 3,
    male = 4,
    female = 5,
    cloth = 10,
    arrow_left = 21,
    arrow_right = 22
  };

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  SelectSexModel* GetModel() { return model.get(); }

  void LoadSequence();
  void LoadRoleInSelectScene(int stand, const std::string& outfit);
  void LoadRoleOver(host::ActorView* figure, int stand);
  void ClickChangeParent();
  void SetOpenAnimation();
  void AnimationPlay();
  void ChangeHead(host::UITexture* texture, int64_t playerId, int sex, int outfit);
  void ResetParentRatation();
  void OnDragMove(const host::GestureInfo& gesture);
  void Click_Select(const host::ScriptFramework_Controller& control);
  void Click_Cloth(const host::ScriptFramework_Controller& control);
  void Click_Enter();
  void SendCreatePlayer();
  void StartCounter();
  void StopCounter();
  void Update();
  void CallBack_ACCOUNT(const PacketPtr& packet);
  void CallBack_FailAccount(const PacketPtr& packet);
  void Parse_SendRoleActor(const host::NetPacket& packet);
  void Parse_RoleOver(const PacketPtr& packet);
  void Load_NextScene();

  // Outfit code of an outfit number (1 "1001", 2 "1010", 3 "1011").
  static int64_t OutfitCode(int outfit);
  static const char* DefaultOutfit(int sex, int outfit);

 protected:
  void Init_MsgCallback() override;
  void Init_View() override;
  void OnDestroy() override;

 private:
  void ShowCloth(int outfit);
  LoginDal::Slot accountSlot_, errorSlot_;
  bool holdsTicker_ = false;  // the shared ticker's slot runs LoadSequence
};

}  // namespace paddock
