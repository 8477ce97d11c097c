/*
 * Collects the chapter screen's controls when the screen opens. Fixed controls come from the
 * object list by position, while the six level cards are looked up by name under the level grid. A
 * part that is not found leaves its Slot pointer null.
 */
#include "View/PVESection/PVESectionModel.h"

#include <string>

namespace paddock {

PVESectionModel::PVESectionModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                                 const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  buttonClose = Button(0, close);
  chapterPanel = Obj(1);
  chapterGrid = Obj(2);
  tabs = Get<host::CheckedBox>(3);
  levelGrid = Obj(4);
  tabPrefab = Obj(5);
  guideCamera1 = Obj(6);
  guideCamera2 = Obj(7);
  for (int k = 0; k < kSlots; ++k) {
    Slot& s = slots[static_cast<size_t>(k)];
    // Slots count from 0 but their objects from 1, so slots[0] holds "Content_1" and slots[5]
    // holds "Content_6". A card that is absent keeps a null root.
    s.root = levelGrid->Find("Content_" + std::to_string(k + 1));
    if (!s.root) continue;
    auto part = [&](const char* path) { return s.root->Find(path); };
    if (auto* o = part("Label_Title")) s.title = o->GetOrCreate<host::UILabel>();
    if (auto* o = part("Label_Name")) s.name = o->GetOrCreate<host::UILabel>();
    s.starGroup = part("Stars");
    for (int i = 0; i < 3; ++i)
      if (auto* o = part(("Stars/Star_" + std::to_string(i + 1)).c_str()))
        s.stars[static_cast<size_t>(i)] = o->GetOrCreate<host::UISprite>();
    if (auto* o = part("Texture_Icon")) s.icon = o->GetOrCreate<host::UITexture>();
    if (auto* o = part("Sprite_Mode")) s.mode = o->GetOrCreate<host::UISprite>();
    s.marker = part("NeedMark");
  }
}

}  // namespace paddock
