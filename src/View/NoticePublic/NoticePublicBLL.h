// The broadcast banner: system broadcasts scroll through it from right to left, one after
// another, on a 0.05-second real-time ticker that runs exactly while the banner is not idle.
// Always loaded; shown when a broadcast arrives, hidden when the last one has passed.
#pragma once

#include <string>

#include "Framework/Screen.h"
#include "View/NoticePublic/NoticePublicModel.h"

namespace paddock {

class NoticePublicBLL : public ScreenOf<NoticePublicModel> {
 public:
  enum Button { close = 1 };
  static constexpr double kTickSeconds = 0.05;

  // Queues a broadcast; an idle banner starts moving it at once.
  void InitText(const std::string& text);
  // Queues a broadcast on the open banner; without one nothing.
  static void InitTextOfOpen(const std::string& text);
  // One tick of the ticker.
  void DrawText();

  const NoticePublicModel* state() const { return model.get(); }

 protected:
  void OnDestroy() override;

 private:
  void ShowHead();
};

}  // namespace paddock
