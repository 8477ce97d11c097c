/*
 * Puts a started client into the state the garage tests begin from, then drives the garage and
 * reads back its display. SetUp boots the host, connects the gateway and fills in the player
 * before any garage opens; OpenGarage then loads the scene first and the view second, and
 * CloseGarage undoes them in the reverse order. Presses and replies enter through the garage's
 * click handler and the network entry, while the readers work from the host's log, the spawn pools
 * and the server's request list.
 */
#include "Garage/GarageFixture.h"

#include "Framework/GameValue.h"
#include "Logic/Network.h"
#include "Support/Boot.h"
#include "Tools/SceneLoader.h"
#include "host/Ui.h"
#include "sim/SimEngine.h"

namespace paddock::test {

void GarageTest::SetUp() {
  RunStartUp(host);
  ConnectGateway(host, "10.0.2.1", 9200);
  me = std::make_shared<host::PlayerInfo>();
  me->PlayerId = kPlayerId;
  me->PlayerName = "疾风车手";
  me->currentCar = std::make_shared<host::CarVO>();
  me->currentCar->car_id = 1004;
  host.Get<host::GlobalData>().playerInfo = me;
  auto& pve = GameValue::Get().PVE_Data;
  pve.iSectionCurr = 3;
  pve.iLevelCurr = 5;
  sim::UseGaragePrefab(host);
  Cars({1004, 1003, 1001});
}

// Replaces the lobby's list alone. The local player's currentCar keeps the id from SetUp, 1004, so
// a test that drives another car sets that field itself.
void GarageTest::Cars(std::vector<int64_t> ids) {
  auto& l = lobby();
  l.cars.clear();
  for (int64_t id : ids) {
    sim::GarageCar car;
    car.id = id;
    car.levels = {5, 4, 3, 2, 1, 10};
    l.cars.push_back(car);
  }
  l.drivenCar = ids.empty() ? 0 : ids.front();
}

void GarageTest::OpenGarage(double settle) {
  SceneLoader::Load(std::string(GameData::Data_Scene::Map_PDK_Garage));
  host.RunFrames(5);
  GameLib::LoadView(GarageBLL::kViewName);
  host.Advance(settle);
}

void GarageTest::CloseGarage() {
  if (GarageBLL* g = Garage()) GameLib::ReleaseView(g->script_bll);
  SceneLoader::Release(std::string(GameData::Data_Scene::Map_PDK_Garage));
  host.RunFrames(2);
}

// Builds a fresh controller for the press. With no garage open the object is still made, but no
// handler is called.
void GarageTest::Press(int id, const std::string& param) {
  auto obj = host::GameObject::Create("Pressed_" + std::to_string(id));
  auto& c = obj->AddComponent<host::ScriptFramework_Controller>();
  c.paramInt = id;
  c.paramString = param;
  pressed_.push_back(obj);
  if (GarageBLL* g = Garage()) g->_OnClick_Controller(c);
}

host::NetPacketPtr GarageTest::Packet(std::initializer_list<std::pair<const char*, host::Value>> fields) {
  auto p = host::NetPacket::New();
  for (const auto& [name, value] : fields) p->SetField(name, value);
  return p;
}

// Overwrites the packet's two protocol numbers, so the packet must not be null.
void GarageTest::Reply(int main, int sub, host::NetPacketPtr packet) {
  packet->protocolMain = main;
  packet->protocolSub = sub;
  Network::OnSocket(main, packet);
}

int GarageTest::Toasts() const {
  int n = 0;
  // A search limited to position 0 is a prefix test: a log line that holds the words further along
  // adds nothing.
  for (const auto& l : host.log()) n += l.rfind("[view] toast ", 0) == 0;
  return n;
}

int GarageTest::Clicks() const {
  return sim::SimPools::Of(const_cast<sim::Host&>(host)).SpawnCount("Sound_Shared", "Sound_2D_ButtonClick");
}

// A missing object and an object without a sprite both give an empty string, so an empty result
// alone doesn't tell which it was. The readers below work alike.
std::string GarageTest::SpriteOf(const host::GameObject* o) const {
  auto* s = o ? o->GetComponent<host::UISprite>() : nullptr;
  return s ? s->spriteName : std::string();
}

std::string GarageTest::TextOf(const host::GameObject* o) const {
  auto* l = o ? o->GetComponent<host::UILabel>() : nullptr;
  return l ? l->text : std::string();
}

std::string GarageTest::TextureOf(const host::GameObject* o) const {
  auto* t = o ? o->GetComponent<host::UITexture>() : nullptr;
  return t ? t->mainTexture : std::string();
}

double GarageTest::FillOf(const host::GameObject* o) const {
  auto* s = o ? o->GetComponent<host::UISprite>() : nullptr;
  return s ? s->fillAmount : 0;
}

// `from` is an index into the received list. Take the list's size before an action and pass it
// here to see just what the action sent.
std::vector<std::string> GarageTest::Requests(size_t from) const {
  std::vector<std::string> out;
  const auto& all = const_cast<sim::Host&>(host).Get<sim::GameServer>().received();
  for (size_t i = from; i < all.size(); ++i)
    out.push_back(std::to_string(all[i].main) + "-" + std::to_string(all[i].sub));
  return out;
}

}  // namespace paddock::test
