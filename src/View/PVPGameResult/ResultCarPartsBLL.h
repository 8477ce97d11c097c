// The online result's panel of the car parts that gained experience in the race: drawn once
// from the part-experience message the receiver kept, which is emptied afterwards.
#pragma once

namespace paddock {

class PVPGameResultModel;

namespace ResultCarPartsBLL {

inline constexpr const char* kOwner = "ResultCarPartsBLL";
inline constexpr double kCellWidth = 300;
inline constexpr int kFallbackNeed = 100;  // a part without upgrade rows
inline constexpr int kFallbackQuality = 1;

// Entries 1-3 fill the first row grid, 4-6 the second, the 7th and later the seventh slot.
// Sets the model's isHaveParts from "soltNum"; the kept message is emptied in any case.
void DrawCarItem(PVPGameResultModel& model);

}  // namespace ResultCarPartsBLL
}  // namespace paddock
