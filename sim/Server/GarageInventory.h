// The stand-in server's garage inventory: the four lists the garage asks for when it opens
// (23-7 with the item type, answered by 23-8 with the type and the list of that type):
// pendants (10), materials (11), parts (12) and components (13, with their level, experience
// and the parts they were made of). A test changes the lists here, leaves fields out of every
// entry, answers another type than asked, or scripts the server (GameServer::Script) to
// delay, drop or answer with an error.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

struct InventoryEntry {
  int64_t templateId = 0;
  int64_t count = 1;
  int64_t itemId = 0;                // 0: numbered in list order from the type times 1000
  std::optional<int64_t> starLevel;  // components only; none leaves the field out
  int64_t exp = 0;
  // Components: the template ids of the parts they were made of (none: the field is absent).
  std::optional<std::vector<int64_t>> madeOf;
};

struct GarageInventoryServer {
  static InventoryEntry Item(int64_t templateId, int64_t count) {
    return {templateId, count, 0, std::nullopt, 0, std::nullopt};
  }
  std::map<int64_t, std::vector<InventoryEntry>> lists{
      {10, {Item(2011, 1), Item(2012, 1)}},
      {11, {Item(3001, 12), Item(3002, 8), Item(3003, 12), Item(3004, 12), Item(3005, 12)}},
      {12, {Item(4011, 1), Item(4012, 2), Item(4013, 1), Item(4021, 1), Item(4031, 1)}},
      {13,
       {{5001, 1, 0, 2, 150, std::vector<int64_t>{4011, 4012, 4013}},
        {5002, 1, 0, std::nullopt, 0, std::vector<int64_t>{4021, 4022, 4023}}}},
  };
  // Entry fields every answer leaves out (wire names).
  std::set<std::string> omitFields;
  // The type an answer names instead of the one asked for.
  std::optional<int64_t> answerType;
  double delay = 0.2;  // seconds until each answer
  int asked = 0;
};

// The answer listing the held entries of a type (an entry without its own item id is
// numbered in list order from the type times 1000).
host::NetPacketPtr InventoryAnswer(const GarageInventoryServer& st, int64_t type);

}  // namespace sim
