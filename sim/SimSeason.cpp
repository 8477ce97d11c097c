#include "sim/SimSeason.h"

#include "host/Engine.h"
#include "sim/SimViewManager.h"

namespace sim {

namespace {
constexpr const char* kPanelClip = "SeasonLevelUp_Show";
}

void UseSeasonPrefabs(Host& host, SeasonPrefabs prefabs) {
  auto& views = ViewManager::Of(host);
  views.SetPrefabSetup("View_Season", [](host::GameObject& root, const host::ObjectList& list) {
    constexpr size_t kBuyText = 9, kCellTemplate = 27, kTicketPanel = 30;
    if (list.size() <= kTicketPanel) return;
    list[kBuyText]->SetParent(root.AddChild("Button_Buy"));
    // Hidden until the screen shows them: the drag area and its hint, the confirm panel, the
    // reward panel, the cell template and the season-ticket panel.
    for (size_t i : {size_t{12}, size_t{15}, size_t{19}, size_t{20}, kCellTemplate, kTicketPanel})
      list[i]->SetActive(false);
  });
  views.SetPrefabSetup("View_SeasonLevelUp",
                       [&host, prefabs](host::GameObject&, const host::ObjectList& list) {
                         if (list.empty()) return;
                         host::GameObject& panel = *list[0];
                         panel.AddComponent<host::AnimationFunction>();
                         auto& anim = panel.AddComponent<host::Animation>();
                         anim.clock = &host;
                         auto& clip = anim.AddClip(kPanelClip, prefabs.levelUpClip);
                         if (prefabs.levelUpEnds)
                           clip.events.push_back({prefabs.levelUpClip, "onCallEnd", ""});
                         anim.Play(kPanelClip);  // the panel animates as soon as it shows
                       });
}

}  // namespace sim
