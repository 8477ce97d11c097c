/*
 * Fetches the GameData held by the current client.
 */
#include "Data/GameData.h"

#include "Framework/Client.h"

namespace paddock {

GameData& GameData::Get() {
  return Client::Current().Get<GameData>();
}

}  // namespace paddock
