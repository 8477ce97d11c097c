/*
 * Turns loosely typed opener data into the effect popup's typed parameters, and converts race
 * scores to and from a record of fields. FromOpener is tolerant: info it cannot use leaves the
 * optional parts unset, and the popup decides what to do without them.
 */
#include "View/PublicEffect/PublicEffectParams.h"

namespace paddock {

std::shared_ptr<PublicEffectParams> PublicEffectParams::FromOpener(const host::Value& enumType,
                                                                   std::function<void()> funcEnterScene,
                                                                   const host::Value& info) {
  auto p = std::make_shared<PublicEffectParams>();
  p->enumType = enumType.asString();
  p->funcEnterScene = std::move(funcEnterScene);
  if (info.isRecord()) {
    if (p->enumType == "purchaseVehicle") {
      // An id that does not convert leaves carId unset; CarObtained then takes it as 0 and loads
      // no car.
      if (auto id = info["carId"].toInt()) p->carId = *id;
    } else if (p->enumType == "mapChallengeRnakChange") {
      p->raceScore = std::make_shared<host::RaceScoreData>(RaceScoreFromValue(info));
    }
  }
  return p;
}

// The keys must stay spelled exactly as RaceScoreFromValue reads them, the capital S in
// server_best_Score included, since a mismatched key would come back as 0 or empty.
host::Value RaceScoreToValue(const host::RaceScoreData& s) {
  host::Value v;
  v.set("RaceMode", s.RaceMode);
  v.set("old_map_id", s.old_map_id);
  v.set("new_map_id", s.new_map_id);
  v.set("old_ranking", s.old_ranking);
  v.set("new_ranking", s.new_ranking);
  v.set("old_score", s.old_score);
  v.set("new_score", s.new_score);
  v.set("my_best_score", s.my_best_score);
  v.set("server_best_Score", s.server_best_Score);
  v.set("is_end", s.is_end);
  v.set("BeatPlayer", s.BeatPlayer);
  v.set("BeatScore", s.BeatScore);
  return v;
}

host::RaceScoreData RaceScoreFromValue(const host::Value& r) {
  host::RaceScoreData s;
  s.RaceMode = r["RaceMode"].asInt();
  s.old_map_id = r["old_map_id"].asInt();
  s.new_map_id = r["new_map_id"].asInt();
  s.old_ranking = r["old_ranking"].asInt();
  s.new_ranking = r["new_ranking"].asInt();
  s.old_score = r["old_score"].asInt();
  s.new_score = r["new_score"].asInt();
  s.my_best_score = r["my_best_score"].asInt();
  s.server_best_Score = r["server_best_Score"].asInt();
  s.is_end = r["is_end"].asBool();
  s.BeatPlayer = r["BeatPlayer"].asString();
  s.BeatScore = r["BeatScore"].asInt();
  return s;
}

}  // namespace paddock
