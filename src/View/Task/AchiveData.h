// One stage of an achievement as the achievement-list packet carries it, and the one reader
// of the records of the list and status packets (the achievements tab and the lobby hub's red
// point both read them through it).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Logic/PacketReader.h"
#include "host/GameObject.h"

namespace paddock {

struct AchiveData {
  int64_t achiveItem_Id = 0;      // also the id space of the worn title
  int64_t achiveItem_Status = 0;  // 2 under way, 3 reached with the reward waiting, 4 taken
  std::string achiveItem_Name;
  std::string achiveItem_Desc;
  int64_t achiveItem_AchiType = 0;  // the kind: stages of one kind form one group
  int64_t achiveItem_Star = 0;      // stage number within the kind
  int64_t achiveItem_ProgLen = 0;
  int64_t achiveItem_Prog = 0;
  int64_t achiveItem_RewardValue = 0;
  int64_t achiveItem_TitleId = 0;
  int64_t achiveItem_TitleGrade = 0;
  int64_t rValue = 0;                       // reward count
  int64_t rId = -2;                         // reward item id
  std::string title;                        // the title this stage grants
  std::weak_ptr<host::GameObject> itemObj;  // the row that shows this stage
  // Whether the record carried "rId": a stage without one shows no reward icon, even where
  // the catalogue holds the default id.
  bool rIdSent = false;

  // Progress over target; 0 for a target of 0 (a ratio the sorts can compare).
  double Ratio() const;
};

// The stage records of an achievement-list packet: keys "_0" to "_<count>" of
// Achive_ReqStucts, in order, absent keys skipped.
std::vector<AchiveData> ReadAchiveRecords(const PacketReader& packet);

// One entry of the status reply; a key the entry lacks is none.
struct AchiveStatus {
  int64_t id = 0;
  std::optional<int64_t> status;
  std::optional<int64_t> prog;
};
// The entries "_0" to "_<count>" of Achive_ReqStatusStucts.
std::vector<AchiveStatus> ReadAchiveStatus(const PacketReader& packet);

}  // namespace paddock
