// The effect popup: the match-found effect, the reveal of a car just obtained,
// and the map-challenge rank change with the confirmation of a change of map
// and the upload of the race's ghost. Opened over the calling screen; the kinds
// other than match found run their close action once when the popup closes.
#pragma once

#include <string>

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "View/PublicEffect/PublicEffectModel.h"

namespace paddock {

class PublicEffectBLL : public ScreenOf<PublicEffectModel> {
 public:
  enum Button { close = 1, up_rank = 2, give_up = 3, full_close = 4, shadow_close = 11, up_shadow = 12 };

  static constexpr const char* kMatchEffectBundle = "PdkEffect/UI/Eff_pipei";
  static constexpr const char* kMatchEffectName = "Eff_pipei";
  static constexpr const char* kMatchEffectOwner = "PVPSearchingBLL";
  static constexpr const char* kRevealBundle = "PDK/Purchase vehicle";
  static constexpr const char* kRevealName = "purchaseVehicle";
  static constexpr const char* kOwner = "PublicEffectBLL";
  static constexpr const char* kRevealClip = "Purchase vehicle_Anim";
  static constexpr double kRevealCameraDepth = 96;

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  void ReceiveShadow(const PacketPtr& packet);
  void ReceiveRank(const PacketPtr& packet);
  const PublicEffectModel* state() const { return model.get(); }

 protected:
  void Init_MsgCallback() override;
  void Init_View() override;
  void OnDestroy() override;

 private:
  void MatchFound();
  void CarObtained();
  void OnCarLoaded(const host::GameObjectPtr& car);
  void RankChange(const host::RaceScoreData& score);
  void ShowRankPanel(host::GameObject* templ, const host::RaceScoreData& score, const std::string& thisRace);
  void ShowMapChange(const host::RaceScoreData& score);
  void ConfirmMapChange();
  void StartUpload();
  void OnUploadAnswer(host::HttpStatus status);
  void EndUpload();
  void Close();
  std::string MapName(int64_t mapId) const;
  std::string Time(int64_t msec) const;

  Subscription shadowCallback_;
  Subscription rankCallback_;
};

}  // namespace paddock
