#include "Framework/GameFinished.h"

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/SLoadingTools.h"

namespace paddock::GameFinished {

GameFinishedState& State() {
  return Client::Current().Get<GameFinishedState>();
}

void ReceivedOnGaming(const PacketPtr& packet) {
  SLoadingTools::Dismiss();  // the wait the race's end put up
  auto params = std::make_shared<host::ViewParams>();
  params->table.set("pack", host::Value(packet));
  GameLib::LoadView("View_PVEGameResult", nullptr, false, params);
  // The race's manager object would show through the result.
  if (host::GameObject* managers = FindSceneObject("GameManagers(Clone)")) managers->SetActive(false);
}

}  // namespace paddock::GameFinished
