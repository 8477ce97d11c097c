/*
 * Resolves the tables through the current client on each call, keeping no static copy.
 */
#include "Data/Tables.h"

#include "Framework/Client.h"

namespace paddock {

Tables& Tables::Get() {
  return Client::Current().Get<Tables>();
}

}  // namespace paddock
