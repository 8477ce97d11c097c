/*
 * Logs openings in a list kept per client and picks the way back to the hub on closing. OnInit
 * appends an entry and remembers its index; OnDestroy marks that same entry closed, so the log
 * still tells of screens that are gone.
 */
#include "View/FeatureLeast/FeatureLeastBLL.h"

#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Tools/SceneLoader.h"

namespace paddock {

// Only names no other screen registers.

int FeatureLeastLog::Count(const std::string& view) const {
  int n = 0;
  for (const auto& o : openings) n += o.view == view;
  return n;
}

// Searches from the newest entry back. The pointer refers into the vector, so a later opening may
// invalidate it; null when the view was not opened.
const FeatureLeastLog::Opening* FeatureLeastLog::Last(const std::string& view) const {
  for (auto it = openings.rbegin(); it != openings.rend(); ++it)
    if (it->view == view) return &*it;
  return nullptr;
}

void FeatureLeastBLL::OnInit() {
  auto& log = Client::Current().Get<FeatureLeastLog>();
  log.openings.push_back({viewName(), tableParams, false});
  // An index stays good when the vector grows and moves its entries.
  index_ = log.openings.size() - 1;
  if (gameObject) {
    if (host::GameObject* button = gameObject->Find("Button_Close")) {
      if (auto* c = button->GetOrCreate<host::ScriptFramework_Controller>()) c->paramInt = close;
    }
  }
  GameLib::Print("FeatureLeastBLL: " + viewName() + " stands in for its screen");
  GameLib::BLL_RunCallback(script_bll);
}

void FeatureLeastBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == close) Click_Close();
}

void FeatureLeastBLL::Click_Close() {
  if (GameLib::FindView("View_MainMenu")) {
    DestroySelf();
  } else if (SceneLoader::GetActiveScene() == SceneLoader::kLobbyScene) {
    GameLib::LoadView("View_MainMenu", script_bll, true);
  } else {
    GameFunction::BackToMainMenu(script_bll);
  }
}

void FeatureLeastBLL::OnDestroy() {
  // The client may already be gone at teardown, and its log with it.
  Client* c = Client::CurrentOrNull();
  if (!c) return;
  auto& log = c->Get<FeatureLeastLog>();
  if (index_ < log.openings.size()) log.openings[index_].closed = true;
}

}  // namespace paddock
