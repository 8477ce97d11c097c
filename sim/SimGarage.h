// The garage's native side in the sim: the garage scene (Map_PDK_Garage) with its scene
// collector "Collector_Garage", the lifts and arms, the line-up stands and the turntable
// "Map_PDK_CheKu"/"Map_PDK_CheKu_ZhanShiTai", every clip with a length a test sets (or leaves
// out), the close-up camera controller and model shower, the garage screen's prefab (the
// performance bars' labels), and the time-left texts.
//
// Scene collector entries: 0 close-up camera controller, 2 car holder, 3 camera with bloom,
// 4 an object hidden at open, 8 an object shown at open, 9 camera without bloom, 10 model
// shower, 13 lifts and arms (0 lift B, 1 lift A, 2 making arm, 3 installing arm, 4 lift B car
// holder, 5 lift A car holder under the close-up turntable, 6 seven part-model collectors),
// 14 the five line-up stands, 15 their effect holders.
//
// Reach it through the host: sim::GarageScene::Of(host).
#pragma once

#include <map>
#include <set>
#include <string>

#include "host/Garage.h"
#include "sim/SimHost.h"

namespace sim {

class SimSceneLoader;

class GarageScene {
 public:
  explicit GarageScene(Host& host) : host_(host) {}
  static GarageScene& Of(Host& host);

  // --- script (read when the scene is built) ---
  double cameraClip = 1.0;                    // the eight camera-screen moves and the two close-up clips
  double liftClip = 0.5;                      // each lift clip
  double armClip = 0.8;                       // the arms' open clips
  std::map<std::string, double> clipLengths;  // by clip name, over the three above
  std::set<std::string> missingClips;         // clips the scene lacks
  double closeUpMove = 0.5;                   // a move of the close-up camera controller

  static constexpr const char* kScene = "Map_PDK_Garage";
  static constexpr const char* kCollector = "Collector_Garage";
  static constexpr const char* kTurntable = "Map_PDK_CheKu";
  static constexpr const char* kTurntableTop = "Map_PDK_CheKu_ZhanShiTai";

  // Fills a garage scene root.
  void Build(host::GameObject& root);

 private:
  double Length(const std::string& clip, double fallback) const;
  Host& host_;
};

// Hooks the garage scene's builder into the scene loader.
void InstallGarageScene(Host& host, SimSceneLoader& loader);

// The garage screen's prefab as the packaged one comes: every performance bar of the car
// panel carries its "Label", the list templates and the pendant tabs' selected looks wait
// hidden, the paint grid's colour buttons carry their indexes, and a line-up chooser item
// holds its order label inside its order mark.
void UseGaragePrefab(Host& host);

// Time left, in one form for cars and bag items: "永久" for good, "已过期" once past, else
// "剩余<d>天<h>小时" ("剩余<h>小时<m>分" under a day, with "<s>秒" when asked), on the server's
// (UTC) clock of the device zone; a car is past due from its end on, by the same clock.
class SimUtilsEx : public host::UtilsEx {
 public:
  explicit SimUtilsEx(Host& host) : host_(host) {}
  std::string GetLeftTime(int64_t endTime, bool withSeconds) override;
  // Timed out once the end time is reached; never for the end time 0.
  bool IsTimeOut(int64_t endTime) override;
  // A bag item's, from its start and length (a length of 0 is for good), without seconds.
  std::string GetLeftTimeForBag(int64_t startTime, int64_t timeLeft) override;

 private:
  Host& host_;
};

}  // namespace sim
