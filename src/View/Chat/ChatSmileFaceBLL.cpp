/*
 * Builds the emoticon picker once, hidden, under the chat screen's root and then only toggles it.
 * InitData clones one template cell per code, and each clone carries its code as its controller
 * text, so a tap can be traced back to the emoticon. The panel is remembered in a file-wide weak
 * pointer which the show, hide and query calls lock first, so before InitData, after Close or once
 * the object is gone they do nothing or return false.
 */
#include "View/Chat/ChatSmileFaceBLL.h"

#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "View/Chat/ChatModel.h"
#include "host/Script.h"
#include "host/Ui.h"
#include "host/ViewManager.h"

namespace paddock::ChatSmileFaceBLL {
namespace {

constexpr const char* kPanel = "View_SmileFace";
constexpr const char* kOwner = "ChatSmileFaceBLL";

std::weak_ptr<host::GameObject>& Panel() {
  static std::weak_ptr<host::GameObject> panel;
  return panel;
}

}  // namespace

// Pads to three digits by range: 7 gives face_01_007, 42 gives face_01_042 and 120 gives
// face_01_120.
std::string FaceCode(int i) {
  std::string n = std::to_string(i);
  if (i < 10)
    n = "00" + n;
  else if (i < 100)
    n = "0" + n;
  return "face_01_" + n;
}

// Compares against each code in full, so face_01_7 without padding fails, as does a number above
// smileMaxCount.
bool IsOfferedFace(std::string_view text) {
  const int count = GameValue::Get().smileMaxCount;
  for (int i = 1; i <= count; ++i)
    if (text == FaceCode(i)) return true;
  return false;
}

void InitData(ChatModel& model) {
  host::GameObjectPtr panel = Host().Get<host::Manager_BLL>().LoadUIObjectByDependencies(
      kPanel, true, kPanel, model.gameObject.get());
  if (!panel) {
    GameLib::PrintRed("ChatSmileFaceBLL.InitData() 没有表情面板 " + std::string(kPanel));
    return;
  }
  Panel() = panel;
  GameLib::SetGameObjectActive(panel, false);
  host::GameObject* collectorObj = panel->Find("Collector");
  if (!collectorObj) collectorObj = panel->AddChild("Collector");
  model.listObject.push_back(panel);
  model.listObject.push_back(collectorObj->self());
  auto* collector = collectorObj->GetOrCreate<host::ObjectCollector>();
  host::GameObject* grid = collector ? collector->At(0) : nullptr;
  host::GameObject* item = collector ? collector->At(1) : nullptr;
  if (!grid || !item) return;
  auto& engine = Host().Get<host::Engine>();
  for (int i = 1; i <= GameValue::Get().smileMaxCount; ++i) {
    const std::string code = FaceCode(i);
    host::GameObjectPtr face = engine.Instantiate(*item, grid);
    if (!face) continue;
    face->setName(code);
    if (host::GameObjectPtr tex = GameFunction::GetFaceIcon(code, kOwner))
      face->GetOrCreate<host::UITexture>()->mainTexture = tex->name();
    auto* control = face->GetOrCreate<host::ScriptFramework_Controller>();
    control->paramInt = ChatModel::icon_face;
    control->paramString = code;
    // The cell's id and code are set before it is registered with the screen's script.
    if (model.script_bll) model.script_bll->AddController(*face);
    GameFunction::SetDragScrollViewActive(face.get(), 2, 12);
    face->SetActive(true);
  }
  // The template is hidden only after the cloning, and before the grid is laid out.
  GameLib::SetGameObjectActive(item, false);
  GameLib::RefreshGrid(grid, 3, 130, 130);
}

bool IsShown() {
  auto panel = Panel().lock();
  return panel && panel->activeSelf();
}

bool ClickSmile() {
  auto panel = Panel().lock();
  if (!panel) return false;
  panel->SetActive(!panel->activeSelf());
  return panel->activeSelf();
}

void ClickHide() {
  if (auto panel = Panel().lock()) panel->SetActive(false);
}

void Close() {
  Panel().reset();
}

}  // namespace paddock::ChatSmileFaceBLL
