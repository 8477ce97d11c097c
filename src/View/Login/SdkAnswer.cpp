/*
 * Splits the SDK's answer at its bars and accepts it only with all required fields.
 */
#include "View/Login/SdkAnswer.h"

#include <vector>

namespace paddock {

SdkAnswer ParseSdkAnswer(std::string_view text) {
  SdkAnswer a;
  if (text == "1") {
    a.kind = SdkAnswer::Kind::Cancelled;
    return a;
  }
  // The kind starts as Failed, so an early return reports failure.
  if (text == "0") return a;
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    size_t bar = text.find('|', start);
    // The piece after the last bar counts too: "a||t|" gives "a", "", "t" and "", a valid user
    // with no name and channel "5000".
    fields.push_back(
        text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (fields.size() != 4 || fields[0].empty() || fields[2].empty()) return a;
  a.kind = SdkAnswer::Kind::User;
  a.uid = fields[0];
  a.username = fields[1];
  a.token = fields[2];
  a.cid = (fields[3].empty() || fields[3] == "0") ? std::string("5000") : std::string(fields[3]);
  return a;
}

}  // namespace paddock
