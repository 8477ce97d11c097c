// The channel SDK's login answer: "0" (failed), "1" (cancelled) or four fields joined by "|":
// user id, user name, token, channel id. Fields keep their positions: an empty one stays
// empty instead of letting the next one slide into its place.
#pragma once

#include <string>
#include <string_view>

namespace paddock {

struct SdkAnswer {
  enum class Kind { Failed, Cancelled, User };
  Kind kind = Kind::Failed;
  std::string uid, username, token, cid;
};

// Kind::Failed for "0" and for anything that is not four fields with a user id and a token;
// Kind::Cancelled for "1". An empty or "0" channel id becomes "5000".
SdkAnswer ParseSdkAnswer(std::string_view text);

}  // namespace paddock
