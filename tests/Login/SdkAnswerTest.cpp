#include <gtest/gtest.h>

#include "View/Login/SdkAnswer.h"

namespace paddock {
namespace {

TEST(SdkAnswer, FieldsKeepTheirPlaces) {
  struct Case {
    const char* text;
    SdkAnswer::Kind kind;
    const char *uid, *username, *token, *cid;
  };
  using K = SdkAnswer::Kind;
  const Case cases[] = {
      {"u1|alice|tok|7", K::User, "u1", "alice", "tok", "7"},
      {"u1|alice|tok|0", K::User, "u1", "alice", "tok", "5000"},
      // An empty user name must not move the token into its place.
      {"u1||tok|7", K::User, "u1", "", "tok", "7"},
      {"u1|alice|tok|", K::User, "u1", "alice", "tok", "5000"},
      {"0", K::Failed, "", "", "", ""},
      {"1", K::Cancelled, "", "", "", ""},
      // Short, long or hollow answers are failures, not logins with shifted fields.
      {"u1|alice|tok", K::Failed, "", "", "", ""},
      {"u1|alice|tok|7|x", K::Failed, "", "", "", ""},
      {"|alice|tok|7", K::Failed, "", "", "", ""},
      {"u1|alice||7", K::Failed, "", "", "", ""},
      {"", K::Failed, "", "", "", ""},
      // Only the exact texts are failure or cancel.
      {"10", K::Failed, "", "", "", ""},
      {"1|a|b|c", K::User, "1", "a", "b", "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SdkAnswer a = ParseSdkAnswer(c.text);
    EXPECT_EQ(a.kind, c.kind);
    EXPECT_EQ(a.uid, c.uid);
    EXPECT_EQ(a.username, c.username);
    EXPECT_EQ(a.token, c.token);
    EXPECT_EQ(a.cid, c.cid);
  }
}

}  // namespace
}  // namespace paddock
