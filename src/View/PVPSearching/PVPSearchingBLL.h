// The searching screen (View_PVPSearching): "匹配中..." with the time spent searching on real
// time, the cancel (captain only in a team), and its close on the cancel result or the team's
// cancel notice (through the team store's match delegate, which it holds while open). A link
// lost during the search ends in the network-error box.
#pragma once

#include <memory>

#include "Framework/Screen.h"
#include "View/PVPSearching/PVPSearchingModel.h"
#include "host/Net.h"

namespace paddock {

class PVPSearchingBLL : public ScreenOf<PVPSearchingModel> {
 public:
  static constexpr const char* kViewName = "View_PVPSearching";

  void Click_Cancel();
  // A tap on close: with the link lost during the search, the box.
  void Click_Close();
  // A cancel went out for this search (the player's or the automatic one).
  void CancelSent();
  // The team store's match delegate: a cancel result or notice, or nothing.
  void CloseView(const host::NetPacketPtr& packet);
  void SameClose();
  void ResetCount();
  void Draw_Seconds();
  void PlaySccessAnimation();

  const PVPSearchingModel* state() const { return model.get(); }

 protected:
  void Init_Data() override;
  void Init_View() override;
  void OnDestroy() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 private:
  std::shared_ptr<const int> delegateTag_;  // identifies the handler this screen put in the slot
};

}  // namespace paddock
