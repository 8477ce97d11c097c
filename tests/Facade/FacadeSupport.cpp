/*
 * Fills the view and unlock tables the facade tests read and registers the screen classes that
 * some of those rows open. Rows are built as protobuf arrays and then wrapped in lookup tables
 * that replace the previous ones whole, so a second call drops what the first one put in. A test
 * can therefore call PutViewRows again midway to change one row, because the fixed rows come back
 * with it.
 */
#include "FacadeSupport.h"

#include "Framework/TableLoader.h"

namespace paddock::test {

namespace {

// The loading screen's role as the facade sees it, with the bar run out at once.
class FakeLoading : public Screen, public LoadingScreenRole {
 public:
  // The callback runs before the dismissal, while the screen is still there. A caller without a
  // callback still gets the dismissal.
  void PrepareRelease(BoxCallback callback, const host::Value& userData) override {
    Journal::Add("loading prepare-release");
    if (callback) callback(userData);
    GameLib::LoadingDismiss();
  }

 protected:
  void Init_MsgCallback() override { Journal::Add("loading init"); }
  void OnDestroy() override { Journal::Add("loading destroy"); }
};

PADDOCK_REGISTER_SCREEN("View_FacadeLoading", FakeLoading);
PADDOCK_REGISTER_SCREEN("View_FacadeA", JournalScreen);
PADDOCK_REGISTER_SCREEN("View_FacadeB", JournalScreen);
PADDOCK_REGISTER_SCREEN("View_FacadeGameBefore", JournalScreen);

}  // namespace

void PutViewRows(const std::vector<ViewRowDef>& extra) {
  std::vector<ViewRowDef> defs = {
      {"View_MessageBox", "", -1, 2},
      {"View_MessageBoxEsc", "", -1, 2},
      {"View_SMessageBox", "", -1, 2},
      {"View_LevelUp", "", -1, 2},
      {"View_Loading", "View_FacadeLoading", -1, 2},
      {"View_FacadeLoading", "", -1, 2},
      {"View_AnchorTop", "View_FacadeTop", -1, 2},
      {"View_ChatMini", "View_FacadeChatMini", -1, 2},
      {"View_FacadeA", "", 1, 1},
      {"View_FacadeB", "", 0, 0},
      {"View_GameBefore", "View_FacadeGameBefore", 0, 0},
      {"View_FacadeTop", "", -1, 2},
      {"View_FacadeChatMini", "", -1, 2},
      {"View_FacadeGameBefore", "", 0, 0},
  };
  defs.insert(defs.end(), extra.begin(), extra.end());
  auto rows = std::make_shared<pb::game_view_data_ARRAY>();
  for (auto& s : defs) {
    auto* r = rows->add_items();
    // View_FacadeA has no bundle name and opens under its own key, while View_Loading opens
    // View_FacadeLoading.
    r->set_bundlename(s.bundleName.empty() ? s.key : s.bundleName);
    r->set_iscoin(s.isCoin);
    r->set_ischat(s.isChat);
  }
  // Keys point into the defs' texts: they live with the rows.
  auto owner = std::make_shared<std::pair<decltype(rows), std::vector<ViewRowDef>>>(rows, std::move(defs));
  // defs has been moved into owner by now, so keys are read from owner->second. Def i and row i
  // belong together because both lists were filled in the same order.
  std::vector<TextTable<pb::game_view_data>::Entry> entries;
  for (int i = 0; i < rows->items_size(); ++i) {
    entries.push_back({Text(owner->second[static_cast<size_t>(i)].key), &rows->items(i)});
  }
  Tables::Get().ViewData = TextTable<pb::game_view_data>(owner, std::move(entries));
}

void PutUnlockRows(const std::vector<std::pair<std::string, int>>& codes) {
  auto rows = std::make_shared<pb::unlock_view_ARRAY>();
  for (auto& [code, level] : codes) {
    auto* r = rows->add_items();
    r->set_scode(code);
    r->set_ineedlevel(level);
  }
  // Rows are keyed by the sCode text.
  Tables::Get().Data_unlock_view =
      TableLoader::SetAssetBundleDataKey<Text>(std::shared_ptr<const pb::unlock_view_ARRAY>(rows), "sCode");
}

}  // namespace paddock::test
