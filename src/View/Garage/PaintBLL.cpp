/*
 * Runs a repaint from preview to reply. A click on a colour moves the tick, loads the material on
 * the lift car and stores the button number in iColorIndex; the confirm click turns that number
 * into a colour code and sends it. The reply then refreshes the car's record before anything is
 * drawn from it. Button 1 stands for the factory colour, so its number, its code and its stored
 * value have to be kept apart.
 */
#include "View/Garage/PaintBLL.h"

#include <string>

#include "Common/Protocal.h"
#include "ConfigTables/car_info.pb.h"
#include "Data/FieldName.h"
#include "Data/TableHelpers.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Other/ManagerSoundBLL.h"
#include "Tools/CarGenerateTools.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"
#include "host/Analytics.h"
#include "host/Garage.h"
#include "host/Items.h"
#include "host/Models.h"
#include "host/Pools.h"
#include "host/Popups.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

namespace {

namespace AE = host::AmbushEvent;
namespace P = Protocal;
constexpr int kColors = 7;
constexpr const char* kPool = "Sound_CarColor";

}  // namespace

GarageModel& PaintBLL::M() {
  return bll_.M();
}

int64_t PaintBLL::FactoryColor(int64_t carId) {
  const pb::car_info* row = TableHelpers::CarBaseRow(carId);
  return row ? row->icolorcode() : 0;
}

void PaintBLL::Tick(int64_t index) {
  GarageModel& m = M();
  if (m.colorGroup) m.colorGroup->ClickShowOne("Gou_" + std::to_string(index));
  for (size_t i = 0; i < m.tableColorLabel.size(); ++i)
    GameLib::SetGameObjectActive(m.tableColorLabel[i] ? m.tableColorLabel[i]->gameObject : nullptr,
                                 static_cast<int64_t>(i) + 1 != index);
}

void PaintBLL::InitViewPaint(GarageModel& m) {
  m.tableColorLabel.clear();
  if (host::CheckedBox* group = m.colorGroup) {
    host::GameObject* grid = group->gameObject;
    group->listObject.clear();
    for (int i = 1; i <= kColors; ++i) {
      const std::string n = std::to_string(i);
      host::GameObject* tick = grid->Find("Color_" + n + "/Gou_" + n);
      host::GameObject* name = grid->Find("Color_" + n + "/Color_" + n + "1");
      if (tick) group->listObject.push_back(tick->self());
      // A missing name still takes its place as nullptr, because Tick finds names by position,
      // entry 0 being colour 1. A missing tick can be left out, since ticks are picked by object
      // name.
      m.tableColorLabel.push_back(name ? name->GetOrCreate<host::UILabel>() : nullptr);
    }
    for (host::UILabel* label : m.tableColorLabel)
      GameLib::SetGameObjectActive(label ? label->gameObject : nullptr, true);
    group->ClickShowOne("0");
  }
  const int64_t stored = m.carShowCurr ? m.carShowCurr->car_color : 0;
  // A stored colour of 0 is shown as button 1.
  Tick(stored == 0 ? 1 : stored);
  GameLib::SetGameObjectActive(m.btn_Paint_Sure, false);
}

void PaintBLL::Click_ChangeColor(host::ScriptFramework_Controller& control) {
  GarageModel& m = M();
  std::optional<int64_t> index = host::Value(control.paramString).toInt();
  // The check comes before Tick, so a bad number or a missing car leaves the ticks, the preview
  // and iColorIndex as they were.
  if (!index || *index < 1 || *index > kColors || !m.carShowCurr) {
    GameLib::PrintRed("PaintBLL.Click_ChangeColor() no colour " + control.paramString);
    return;
  }
  Tick(*index);
  // Button 1 takes its code from the car's base row; buttons 2 to 7 are their own codes.
  // Click_Paint_Sure works the code out again by the same rule, so the two must change together.
  const int64_t code = *index == 1 ? FactoryColor(m.carShowCurr->car_id) : *index;
  if (m.transformCar) GameLib::LoadCarMat(m.transformCar, m.carShowCurr.get(), code);
  m.iColorIndex = static_cast<int>(*index);
  // Here button 1 counts as 0, matching InitViewPaint. With a stored colour of 0, picking 1 hides
  // the confirm button and picking 3 shows it.
  const int64_t compared = *index == 1 ? 0 : *index;
  GameLib::SetGameObjectActive(m.btn_Paint_Sure, compared != m.carShowCurr->car_color);
}

void PaintBLL::Click_Paint_Sure() {
  GarageModel& m = M();
  if (!m.carShowCurr) return;
  const int64_t code = m.iColorIndex == 1 ? FactoryColor(m.carShowCurr->car_id) : m.iColorIndex;
  bll_.Request_GARAGEINVENTORY_ComposeItem(P::MAIN_GARAGE, P::GARAGE_RequestChangeColor, {host::Value(code)});
}

void PaintBLL::Parse_ChangeColor(const host::NetPacket& packet) {
  GarageModel& m = M();
  // toInt gives an optional, and an empty one also differs from 0, so a reply without a result
  // counts as a failure.
  if (packet.GetField(FieldName::result).toInt() != 0) {
    GameFunction::SendDataAmbush(AE::CheKu_LackerFailed);
    return GarageBLL::Toast("喷漆失败，钻石不足");
  }
  const int64_t carId = packet.GetField(FieldName::car_id).toInt().value_or(0);
  // The host's garage takes the reply first, so what follows can work from the new record.
  if (auto* garage = Host().Find<host::GarageViewModel>()) garage->ResponseCarInfo(packet, 1);
  bll_.RefreshCar(carId);
  bll_.Click_Paint();
  GarageBLL::Toast("喷漆成功");
  GameFunction::SendDataAmbush(AE::CheKu_LackerSuccess);
  // A colour without its voice in the pool plays nothing; the rest goes on.
  const std::string voice =
      "girl02_color_00" + std::to_string(packet.GetField("car_color").toInt().value_or(0) - 1);
  // The voice name ends in the replied colour minus one: car_color 3 asks for girl02_color_002.
  auto* pools = Host().Find<host::PoolContents>();
  if (pools && pools->HasObject(kPool, voice)) {
    ManagerSoundBLL::SoundEffect_Play(voice, kPool);
  } else {
    GameLib::Print("PaintBLL: the pool " + std::string(kPool) + " has no " + voice);
  }
  // The line-up copy of this car is dressed again with the refreshed record. Stands are named
  // by three characters of their car's id, which other cars may share: a copy of another car
  // keeps its own dress.
  const std::string prefix = std::to_string(carId).substr(0, 3);
  const int64_t own = OwnPlayerId();
  for (const auto& stand : m.table_ZhanTaiParent) {
    // For car 1012 the prefix is "101", which a stand for car 1013 would carry too.
    if (!stand || stand->name() != prefix || stand->children().empty() || !m.carShowCurr) continue;
    host::GameObject* model = stand->children().back().get();
    const auto* view = model->GetComponent<host::CarView>();
    // A model without a CarView has no id to rule it out, so it is dressed as well.
    if (view && view->CarId != carId) continue;
    GameLib::LoadPartInfo(model->self(), model->name(), std::to_string(own), m.carShowCurr.get());
  }
}

}  // namespace paddock
