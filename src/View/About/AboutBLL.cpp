/*
 * Draws the settings screen from the stored choices and turns clicks into changes that show at
 * once. Opening and clicking share one path: Init_View and the click handlers both go through
 * SelectLeft, ChooseQuality and ChooseModel, so a stored choice is applied by the same code as a
 * tapped one. ChooseQuality and ChooseModel update marks, texts, the host's settings record and
 * the device preferences, and save the host configuration last. The sound switches take a shorter
 * path, which also tells the sound manager but saves no host configuration.
 */
#include "View/About/AboutBLL.h"

#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Other/ManagerSoundBLL.h"
#include "host/Android.h"
#include "host/Lobby.h"
#include "host/Race.h"
#include "host/Scene.h"
#include "host/Time.h"
#include "host/Tools.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_About", AboutBLL);

namespace {

// Returned by reference, so an assignment through it changes the host's own record;
// SaveLocalConfig is the separate step that has it saved.
host::GlobalData::GameSettingsRecord& Settings() {
  return Host().Get<host::GlobalData>().GameSettings;
}

// Without a global manager nothing is saved and the choice still stands in the settings record.
void SaveLocalConfig() {
  if (auto* manager = Host().Find<host::GlobalManager>()) manager->SaveLocalConfig();
}

// The range test relies on the four quality ids being consecutive, 71 to 74.
bool IsQuality(int id) {
  return id >= AboutModel::quality_L && id <= AboutModel::quality_A;
}

// The two marks get opposite states, so one call switches the pair over.
void Mark(host::GameObject* on, host::GameObject* off, bool state) {
  GameLib::SetGameObjectActive(on, state);
  GameLib::SetGameObjectActive(off, !state);
}

}  // namespace

// ------------------------------------------------------------------ opening

void AboutBLL::Init_View() {
  AboutModel& m = *model;
  using T = GameValue::BackFullType;
  // The frame is kept in the model because OnDestroy has to close it.
  m.baseLowHigh = PublicBaseLowHigh::New(gameObject.get(), T::BackTiled, T::LongArc, T::ViewLines);
  InitLeft();
  // Both stored choices are read first: saving the quality rewrites the host's configuration,
  // the stored control type among it.
  int quality = static_cast<int>(
      GameLib::PlayerPrefs_GetInt(std::string(PlayerPrefsKey::KEY_QUALITY), AboutModel::quality_H));
  // This needs no range check like the quality below, because ModeOfStoredType answers one of the
  // four modes for any text.
  const int mode = AboutModel::ModeOfStoredType(
      GameLib::PlayerPrefs_GetString(host::GlobalManager::CONFIG_CONTROL_TYPE, "LeftHand"));
  // A stored quality outside the four buttons reads as the default.
  if (!IsQuality(quality)) quality = AboutModel::quality_H;
  // This also writes the quality back, so a stored value that was out of range is replaced by 73.
  ChooseQuality(quality);
  // The stored mode is the current one, so opening on it shows no toast.
  m.iModel = mode;
  ChooseModel(mode);
  ShowSound();
  // The callback comes last, when the tabs, both choices and the sound marks are already in place.
  GameLib::BLL_RunCallback(script_bll);
}

// Makes one button per kTabs entry from the template and ends by selecting the first. The position
// advances even when a copy fails, so the names Left_1 and Left_2 stay tied to their entries.
void AboutBLL::InitLeft() {
  AboutModel& m = *model;
  int position = 0;
  for (const AboutModel::Tab& tab : AboutModel::kTabs) {
    ++position;
    host::GameObjectPtr button =
        GameLib::CreateObject(*m.prefabLeft, "Left_" + std::to_string(position), m.objTabGrid);
    if (!button) {
      GameLib::PrintRed("AboutBLL: the tab template made no tab " + std::to_string(position));
      continue;
    }
    button->SetActive(true);
    if (auto* control = button->GetOrCreate<host::ScriptFramework_Controller>()) {
      // Both tabs share one button id; the key in paramString is what tells them apart when the
      // click reaches Click_Left.
      control->paramInt = Button::left_key;
      control->paramString = std::string(tab.key);
      if (script_bll) script_bll->AddController(*button);
    }
    // Both looks must be found before the loop below renames them to the tab's key, the text
    // SelectLeft later hands to the checked box.
    host::GameObject* back = button->Find("Back");
    host::GameObject* front = button->Find("Front");
    for (host::GameObject* look : {back, front}) {
      if (!look) continue;
      if (host::GameObject* label = look->Find("Label"))
        if (auto* text = label->GetOrCreate<host::UILabel>()) text->text = std::string(tab.label);
      look->setName(std::string(tab.key));
    }
    if (front) m.checkBoxLeft->listObject.push_back(front->self());
    if (back) m.checkBoxLeft->listBackObject.push_back(back->self());
  }
  // The grid is laid out once, after the last button has been added.
  if (auto* grid = m.objTabGrid->GetOrCreate<host::UIGrid>()) grid->Reposition();
  SelectLeft(std::string(AboutModel::kTabs[0].key));
}

// The model or its frame may be absent if the screen goes away before Init_View has made them.
void AboutBLL::OnDestroy() {
  if (model && model->baseLowHigh) model->baseLowHigh->Close();
}

// ------------------------------------------------------------------ clicks

void AboutBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  // Quality and mode buttons pass their own id on as the choice, while a tab passes its text key.
  const int id = controller.paramInt;
  switch (id) {
    case Button::close:
      Click_Close();
      break;
    case Button::login_out:
      Click_Logout();
      break;
    case Button::left_key:
      Click_Left(controller.paramString);
      break;
    case Button::effect:
      Click_Effect();
      break;
    case Button::music:
      Click_Music();
      break;
    case Button::quality_L:
    case Button::quality_M:
    case Button::quality_H:
    case Button::quality_A:
      Click_Quality(id);
      break;
    case Button::model_1:
    case Button::model_2:
    case Button::model_3:
    case Button::model_4:
      Click_Model(id);
      break;
    case Button::ShowConsole:
    case Button::ShowInfo:
      Click_Hidden(id);
      break;
    default:  // right_model does nothing
      break;
  }
}

void AboutBLL::Click_Close() {
  if (auto* views = Host().Find<host::Manager_BLL>()) views->UpdatePerformance(false);
  // This key holds the position as text, while KEY_QUALITY holds the button id: after
  // ChooseQuality(73) the settings record has 3, and KEY_QUALITY has 73.
  GameLib::PlayerPrefs_Set(std::string(PlayerPrefsKey::KEY_QUALITY_1F),
                           std::to_string(Settings().performanType));
  GameFunction::ShowHideAnchorTop(true);
  GameLib::LoadView("View_MainMenu", script_bll, true);
}

void AboutBLL::Click_Logout() {
  GameFunction::Logout();
}

void AboutBLL::Click_Left(const std::string& key) {
  SelectLeft(key);
}

void AboutBLL::SelectLeft(const std::string& key) {
  AboutModel& m = *model;
  // An unknown key is refused before anything changes, so the current tab and page stay as they
  // are.
  const bool known = key == AboutModel::kTabs[0].key || key == AboutModel::kTabs[1].key;
  if (!known) {
    GameLib::PrintRed("AboutBLL: no tab " + key);
    return;
  }
  // One key serves both calls because the front and back looks of a tab carry the same name; the
  // mode group uses a "Back_" prefix instead.
  m.checkBoxLeft->ClickShowOne(key);
  m.checkBoxLeft->ClickHideOne(key);
  GameLib::SetGameObjectActive(m.pageSetting, key == AboutModel::kTabs[0].key);
  GameLib::SetGameObjectActive(m.pageOperation, key == AboutModel::kTabs[1].key);
}

void AboutBLL::Click_Quality(int id) {
  ChooseQuality(id);
}

// The id must be 71 to 74, since the position indexes the text table unchecked. For 73 the
// position is 3, and the description is entry 7 of kQualityText.
void AboutBLL::ChooseQuality(int id) {
  AboutModel& m = *model;
  const int position = id - AboutModel::constValueQuality;
  m.checkBoxQuality->ClickShowOne(std::to_string(id));
  m.iQuality = id;
  m.labelQualityTitle->text = std::string(AboutModel::kQualityText[position + 4]);
  Settings().performanType = position;
  // The button id is stored, not the position, because Init_View tests the value it reads against
  // the button ids.
  GameLib::PlayerPrefs_Set(std::string(PlayerPrefsKey::KEY_QUALITY), id);
  SaveLocalConfig();
}

void AboutBLL::Click_Model(int id) {
  // The event belongs to a tap only; opening the screen calls ChooseModel directly and sends none.
  GameFunction::SendDataAmbush(host::AmbushEvent::buttonModel);
  ChooseModel(id);
}

// The id must be 81 to 84. For 84 the position is 4, so the name is entry 4 of kModelText and the
// description entry 8.
void AboutBLL::ChooseModel(int id) {
  AboutModel& m = *model;
  const int position = id - AboutModel::constValueModel;
  const std::string name(AboutModel::kModelText[position]);
  // This compares with the old mode, so it has to come before iModel is set below. Tapping the
  // current mode again shows no toast but still stores and saves it.
  if (id != m.iModel)
    GameLib::ShowSMessageBox(
        GameLib::ReplaceString(GameFunction::LanguageText("Text_Mode"), std::vector<std::string>{name}));
  m.checkBoxModel->ClickShowOne(std::to_string(id));
  m.checkBoxModel->ClickHideOne("Back_" + std::to_string(id));
  m.iModel = id;
  m.labelModel->text = std::string(AboutModel::kModelText[position + 4]);
  GameLib::PlayerPrefs_Set(std::string(PlayerPrefsKey::KEY_MODEL), id);
  GameLib::SetGameObjectActive(m.objRightModel, false);
  // The control type must be set before the save, because opening reads the mode back from the
  // host's stored type and not from KEY_MODEL.
  Settings().controlType = AboutModel::ControlTypeOf(id);
  SaveLocalConfig();
}

// The sound manager's state wins when there is one; otherwise the host's settings record decides.
void AboutBLL::ShowSound() {
  const bool music =
      ManagerSoundBLL::Exists() ? ManagerSoundBLL::GetState_SoundBack() : Settings().backgroundMusicOn;
  const bool effect =
      ManagerSoundBLL::Exists() ? ManagerSoundBLL::GetState_SoundEffect() : Settings().soundEffectOn;
  Mark(model->objMusicOn, model->objMusicOff, music);
  Mark(model->objEffectOn, model->objEffectOff, effect);
}

// The new state is the opposite of what ShowSound would display, read from the same source, so the
// tap flips the visible mark. The preference is stored as 1 or 0.
void AboutBLL::Click_Music() {
  const bool on =
      !(ManagerSoundBLL::Exists() ? ManagerSoundBLL::GetState_SoundBack() : Settings().backgroundMusicOn);
  Settings().backgroundMusicOn = on;
  Mark(model->objMusicOn, model->objMusicOff, on);
  ManagerSoundBLL::SetState_SoundBack(on);
  GameLib::PlayerPrefs_Set(std::string(PlayerPrefsKey::KEY_BACKMUSIC), on ? 1 : 0);
}

// Works as Click_Music does, on the effect state, marks and key.
void AboutBLL::Click_Effect() {
  const bool on =
      !(ManagerSoundBLL::Exists() ? ManagerSoundBLL::GetState_SoundEffect() : Settings().soundEffectOn);
  Settings().soundEffectOn = on;
  Mark(model->objEffectOn, model->objEffectOff, on);
  ManagerSoundBLL::SetState_SoundEffect(on);
  GameLib::PlayerPrefs_Set(std::string(PlayerPrefsKey::KEY_SOUNDEFFECT), on ? 1 : 0);
}

// ------------------------------------------------------------------ hidden controls

void AboutBLL::Click_Hidden(int id) {
  // Both targets share one count, and the target of the deciding tap chooses the action. Five taps
  // within two seconds, the fifth on ShowConsole, toggle the console; carrying on to an eighth on
  // ShowInfo opens the id box. The tests are for equality, so a sixth tap does not toggle the
  // console back.
  AboutModel& m = *model;
  ++m.iClickCount;
  const double now = Host().Get<host::TimeService>().realtimeSinceStartup();
  // Zero means that no window is running, so this tap starts one.
  if (m.iClickTime_Console <= 0) {
    m.iClickTime_Console = now;
  } else if (now - m.iClickTime_Console > AboutModel::iClickDeltaTime_Console) {
    // A late tap counts as the first of a new series, and the next tap sets the new window's start
    // time.
    m.iClickTime_Console = 0;
    m.iClickCount = 1;
  }
  if (id == Button::ShowConsole && m.iClickCount == AboutModel::iClickCount_ShowConsole) ToggleConsole();
  if (id == Button::ShowInfo && m.iClickCount == AboutModel::iClickCount_ShowInfo) ShowChannelId();
}

void AboutBLL::ToggleConsole() {
  auto* views = Host().Find<host::Manager_BLL>();
  // A missing view manager and a missing console end alike, in the log line below.
  host::GameObject* console = views ? views->objConsole() : nullptr;
  if (!console) {
    GameLib::PrintRed("AboutBLL: the build has no debug console");
    return;
  }
  console->SetActive(!console->activeSelf());
}

void AboutBLL::ShowChannelId() {
  // The box shows "0" unless the platform is Android and both host objects are there to ask.
  std::string id = "0";
  auto* tools = Host().Find<host::ScriptTools>();
  auto* android = Host().Find<host::AndroidManager>();
  if (tools && android && tools->platform() == host::RuntimePlatform::Android)
    id = android->CallJava_Back(std::string(host::AndroidCall::HostGetChannelId));
  auto box = GameLib::GetMessageBoxDefaultData(static_cast<int>(GameData::MessageBoxType::Button_OK), "",
                                               kChannelLabel + id);
  box->labelText_Middle = GameFunction::LanguageText("Text_Confirm");
  box->isPlayQuitAnimation = false;
  // The handler is empty because confirming has nothing to change on this screen.
  box->callback_Middle = [](const host::Value&) {};
  GameLib::ShowMessageBox(box);
}

}  // namespace paddock
