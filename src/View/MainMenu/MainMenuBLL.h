// The lobby hub (View_MainMenu): every feature is entered from here and nearly every screen
// returns here. It stands over the lobby scene, whose controller owns the cameras, the car and
// the driver spots; the hub asks it for the car, puts the driver on the scene's anchor, gates
// each feature's entry by the unlock table, prefetches the best score of every map, checks
// the level and the resource version, and runs the hall (MainMenuAnimationBLL) and its guides.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "Tools/TimeCounter.h"
#include "View/MainMenu/MainMenuAnimationBLL.h"
#include "View/MainMenu/MainMenuModel.h"
#include "View/NewGuid/GuideStep.h"

namespace paddock {

class MainMenuBLL : public Screen {
 public:
  using Button = MainMenuModel::Button;

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  // --- operations other screens and the hall call ---
  void Click_Garage();
  void Click_Home();
  void Click_Shopping();
  void Click_PVPMatch();
  void Click_QualifyingMatch();
  void Click_Phone(bool on);
  void Click_Music();
  void InitMusic();
  void Click_Action();
  void ShowHideView(bool on);
  void SetCameraActive(bool on);
  // End of the red-point request chain.
  void FinishedLink();
  void SkipAnimAndForceCameraA();

  // --- guides ---
  // Whether the guide code saved for the player has a step list here.
  static bool IsHaveGuide();
  static bool HasGuideList(int64_t code);
  // The step list of a code (empty without one); a list that hands on sets iNewGuideCode.
  std::vector<GuideStep> GetGuideData(int64_t code);
  // The hub's guide start: the saved code goes before a handed-over one.
  bool CheckGuide();
  void ViewOver();

  MainMenuModel* state() { return model.get(); }
  MainMenuAnimationBLL& hall() { return animation_; }

 protected:
  void OnInit() override;
  void Init_MsgCallback() override;
  void Init_Data() override;
  void Init_View() override;
  void OnDestroy() override;

 private:
  void BuildModel();
  void SendRequests();
  void Action_OnLoadOver();
  void Send_GetCarList();
  void Receive_ChallengeData(const PacketPtr& packet);
  void Receive_GetCarList(const PacketPtr& packet);
  void CheckLevel();
  void CheckResVersion();
  void InitOtherData();
  void CameraActive();
  void Guide();
  void ClosePhonePanel();
  void ShowForward();
  // Opens a feature screen: in the hub's place (replace) or over it.
  void Open(const std::string& view, bool replace, host::ViewParamsPtr params = nullptr);

  std::unique_ptr<MainMenuModel> model;
  MainMenuAnimationBLL animation_;
  Subscription rankCallback_;
  Subscription garageCallback_;
  TimeCounter::Handle redChain_;
};

}  // namespace paddock
