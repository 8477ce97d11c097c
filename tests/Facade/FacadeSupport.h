// Small screens, registry rows and a fixture shared by the facade tests.
#pragma once

#include <string>
#include <vector>

#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/Screen.h"
#include "Support/SimFixture.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

// What the test screens did, in order ("View_TestA init", "View_TestA click 3", ...).
struct Journal {
  std::vector<std::string> lines;
  static std::vector<std::string>& Of() { return Client::Current().Get<Journal>().lines; }
  static void Add(std::string line) { Of().push_back(std::move(line)); }
};

// A screen that writes its lifecycle to the journal. Button 1 closes it, button 2 stays.
class JournalScreen : public Screen {
 public:
  host::ViewParamsPtr params() const { return tableParams; }

 protected:
  void Init_MsgCallback() override { Journal::Add(viewName() + " init"); }
  void Init_View() override {
    if (listObject.size() > 1) {
      Model m(gameObject, script_bll, listObject, tableParams);
      m.Button(0, 1);
      m.Button(1, 2);
    }
  }
  void _OnClick_Event(host::ScriptFramework_Controller& c) override {
    Journal::Add(viewName() + " click " + std::to_string(c.paramInt));
    if (c.paramInt == 1) DestroySelf();
  }
  void OnDestroy() override { Journal::Add(viewName() + " destroy"); }
};

struct ViewRowDef {
  std::string key;
  std::string bundleName;  // "" for the key itself
  int isCoin = 0;
  int isChat = 0;
};

// Registry rows the facade tests open: the common boxes and the journal screens; the rows of
// screens other parts build name stand-ins (View_Loading names View_FacadeLoading, a loading
// screen that runs its bar out at once; the bars and the showcase name bare prefabs).
void PutViewRows(const std::vector<ViewRowDef>& extra = {});
// Unlock rows: code -> needed level.
void PutUnlockRows(const std::vector<std::pair<std::string, int>>& rows);

class FacadeTest : public SimTest {
 protected:
  void SetUp() override { PutViewRows(); }
  sim::ViewManager& views = sim::ViewManager::Of(host);
};

}  // namespace paddock::test
