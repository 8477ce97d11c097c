/*
 * Gives bare friend rows and buttons the child objects, components and collector lists that the
 * drawing code reads by position. UseFriendRowPrefabs hooks this into the match view's setup,
 * where each listed prefab is dressed in place.
 */
#include "sim/SimSocial.h"

#include <string>

#include "host/Ui.h"
#include "sim/SimViewManager.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::SocialityData, SimSocialityData);

namespace {

template <class T>
host::GameObject* Part(host::GameObject& root, const char* name) {
  // An existing child of that name is reused, so the prefab's own object gets the component
  // instead of a duplicate.
  host::GameObject* o = root.FindChild(name);
  if (!o) o = root.AddChild(name);
  o->AddComponent<T>();
  return o;
}

void Collect(host::GameObject& root, std::initializer_list<host::GameObject*> parts) {
  auto& c = root.AddComponent<host::ObjectCollector>();
  // Emptied first so that positions count from 0 in the order of the parts given.
  c.list.clear();
  for (host::GameObject* p : parts) c.list.push_back(p->self());
}

}  // namespace

void DressFriendRow(host::GameObject& row) {
  // The order in this list is the contract with the readers: inserting a part in the middle shifts
  // every later index.
  Collect(row, {Part<host::UISprite>(row, "Back"), Part<host::UIWidget>(row, "Name"),
                Part<host::UILabel>(row, "LabelName"), Part<host::UILabel>(row, "LabelLevel"),
                Part<host::UISprite>(row, "SpriteSex"), Part<host::UILabel>(row, "LabelStatus"),
                Part<host::UIGrid>(row, "Buttons"), Part<host::UITexture>(row, "Head"),
                Part<host::UITexture>(row, "Border")});
}

void DressFriendButton(host::GameObject& button) {
  Collect(button, {Part<host::UISprite>(button, "Back"), Part<host::UILabel>(button, "Label"),
                   Part<host::UISprite>(button, "Icon")});
}

void UseFriendRowPrefabs(Host& host) {
  constexpr size_t kRow = 19;
  constexpr size_t kButton = 27;
  ViewManager::Of(host).SetPrefabSetup("View_PVPMatch", [](host::GameObject&, const host::ObjectList& list) {
    if (list.size() <= kButton) return;
    // An empty entry is passed over without stopping the other from being dressed.
    if (list[kRow]) DressFriendRow(*list[kRow]);
    if (list[kButton]) DressFriendButton(*list[kButton]);
  });
}

}  // namespace sim
