/*
 * Brings a client to the state the hub needs without playing the login: start-up, the gateway
 * link, then an own-player record written straight into the host's global data. The hub prefab is
 * set last, and the scene and the hub open only when a test asks. Tests shape progress and unlock
 * rows before opening the hub.
 */
#include "Lobby/LobbyFixture.h"

#include "ConfigTables/unlock_view.pb.h"
#include "Data/Tables.h"
#include "Logic/Network.h"
#include "Support/Boot.h"
#include "Tools/SceneLoader.h"
#include "host/Net.h"
#include "host/Race.h"

namespace paddock::test {

void LobbyTest::SetUp() {
  RunStartUp(host);
  ConnectGateway(host, "10.0.2.1", 9200);

  me = std::make_shared<host::PlayerInfo>();
  me->PlayerId = kPlayerId;
  me->PlayerName = "疾风车手";
  me->Level = 3;
  me->Sex = host::SexFemale;
  me->Experience = 150;
  me->UpExperience = 100;
  me->DownExperience = 300;
  me->PlayerClothes = {"PDK_female_ubody_1001", "PDK_female_lbody_1001", "PDK_female_shoes_1001",
                       "PDK_female_hair_1001", "PDK_female_face_01"};
  me->currentCar = std::make_shared<host::CarVO>();
  me->currentCar->car_id = 301;
  host.Get<host::GlobalData>().playerInfo = me;
  Progress(1, 2);
  sim::UseHubPrefab(host);
}

void LobbyTest::Progress(int64_t chapter, int64_t level) {
  auto& pve = GameValue::Get().PVE_Data;
  pve.iSectionCurr = chapter;
  pve.iLevelCurr = level;
}

void LobbyTest::SetUnlock(const std::string& code, std::optional<int32_t> needLevel) {
  auto rows = std::make_shared<std::vector<pb::unlock_view>>();
  for (const auto& e : Tables::Get().Data_unlock_view)
    if (e.row->scode() != code) rows->push_back(*e.row);
  if (needLevel) {
    pb::unlock_view row;
    row.set_scode(code);
    row.set_ineedlevel(*needLevel);
    row.set_sdes("功能" + code);
    rows->push_back(row);
  }
  // Entries point into the vector, so they are built only after the last push_back, which could
  // move the rows. The table takes the shared vector along with them, which keeps the pointers
  // valid.
  std::vector<TextTable<pb::unlock_view>::Entry> entries;
  for (const auto& r : *rows) entries.push_back({r.scode(), &r});
  Tables::Get().Data_unlock_view = TextTable<pb::unlock_view>(rows, std::move(entries));
}

void LobbyTest::EnterLobby(const std::string& area, bool walkIn) {
  auto& gv = GameValue::Get();
  gv.AreaPanelNumber = area;
  SceneLoader::Load(SceneLoader::kLobbyScene);
  host.RunFrames(5);
  if (!walkIn) gv.LoadFirstMark = false;
}

void LobbyTest::OpenHub(double settle) {
  GameLib::LoadView("View_MainMenu");
  host.Advance(settle);
}

int LobbyTest::CountLog(const std::string& text) const {
  int n = 0;
  // Adds one per log line holding the text, so a line with it twice counts once.
  for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
  return n;
}

}  // namespace paddock::test
