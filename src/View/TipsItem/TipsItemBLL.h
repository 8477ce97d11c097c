// The reward and item tips popup: reward items dropping into view one after another, or the
// name, description and icon of one item or reward box. Hands back once when it closes;
// closing is refused while the rewards drop.
#pragma once

#include <cstdint>
#include <string>

#include "Framework/Screen.h"
#include "View/TipsItem/TipsItemModel.h"

namespace paddock {

class TipsItemBLL : public ScreenOf<TipsItemModel> {
 public:
  enum Button { close = 1, clickAwardButton = 2 };
  static constexpr const char* kOwner = "TipsItemBLL";
  static constexpr const char* kPanelClip = "View_TipsItem";
  static constexpr const char* kDropClip = "View_TipsItem_Collector";
  static constexpr const char* kOutEvent = "onOutEnd";
  static constexpr int kScrollFrom = 8;  // rewards from which the grid scrolls
  static constexpr double kGridLeftX = -533;
  static constexpr double kCellWidth = 166;

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  const TipsItemModel* state() const { return model.get(); }

 protected:
  void Init_Param() override;
  void OnDestroy() override;

 private:
  void ParseRewards();
  void ParseDescribe(int64_t boxId);
  void ParseItem(int64_t itemId, bool withCount, int64_t count);
  void StartDrop();
  void Drop(int index);
  void NextDrop();
  void Click_close();
};

}  // namespace paddock
