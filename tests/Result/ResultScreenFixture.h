// The online result on a seated room: racers with their kept drivers and cars, the roster of
// the match, the race-end record, and the result opened as the race-end flow opens it. The
// prefab starts as the packaged one does (stages, the second white backdrop and the item
// templates hidden) and carries an intro clip when a test gives it one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Result/ResultFixture.h"
#include "View/PVPGameResult/PVPGameResultBLL.h"

namespace paddock::test {

struct Racer {
  int64_t id = 0;
  std::string name;
  bool robot = false;
  int64_t team = 0;
  std::string time = "01:30:00";
  bool keptCar = true;
  bool keptDriver = true;
};

class ResultScreenTest : public ResultTest {
 protected:
  static constexpr const char* kView = "View_PVPGameResult";
  void SetUp() override;

  // Seats the finishers (in rank order) and the players who left, keeps their drivers and
  // cars, and returns the race-end record. The local player's rewards: base gold 80, added 20,
  // experience 100 + 20, no item.
  host::Value Race(const std::vector<Racer>& finishers, const std::vector<Racer>& left = {},
                   bool team = false, int64_t winTeam = 0);
  // Opens the result as the finish camera does; with an intro clip of that length.
  void OpenResult(const host::Value& pack, std::optional<double> introClip = std::nullopt);
  PVPGameResultBLL* Screen() { return GameLib::FindScreen<PVPGameResultBLL>(kView); }
  const PVPGameResultModel& M() { return *Screen()->state(); }
  // Runs until the count shows `count` (it shows 16 first).
  void UntilCount(int count);
  // Six single racers: the local player at `ownPlace` (from 1), computer drivers elsewhere.
  std::vector<Racer> Six(int ownPlace = 2);

  host::GameObjectPtr Kept(int64_t id, const char* kind);
  std::vector<host::GameObjectPtr> keep_;
};

}  // namespace paddock::test
