#include "drills/sprint_calls.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/practice/testing/practice_settings.h"

namespace kivo::drills {
namespace {

class SprintCallsTest : public ::testing::Test {
 protected:
  config::UserSettings settings_ = practice::testing::FreshSettings();
  morse::CodeTables tables_ = practice::testing::TablesFor(settings_);
  practice::SendableCheck check_{settings_, tables_};
};

TEST_F(SprintCallsTest, ListFileIsReadWordByWord) {
  struct Case {
    const char* Text;
    std::vector<std::string> Want;
  };
  const Case cases[] = {
      {"", {}},
      {"dl2abc\nK1AB  G4XYZ\r\n\tW1A", {"DL2ABC", "K1AB", "G4XYZ", "W1A"}},
      {"K1AB k1ab K1AB", {"K1AB"}},               // kept once
      {"K1AB K1A%B DL2ABC", {"K1AB", "DL2ABC"}},  // % has no code
      {"EEEE9 K1AB", {"K1AB"}},                   // a run over the repeat limit
      {"\n\n  \r\n\t\n", {}},                     // blank lines only
      {"\xEF\xBB\xBF", {}},                       // a byte-order mark alone
      {"\xEF\xBB\xBF"
       "dl2abc\r\nk1ab\r\n",
       {"DL2ABC", "K1AB"}},                // BOM, CR LF
      {"\xEF\xBB\xBF\r\nK1AB", {"K1AB"}},  // BOM, then a blank line
      {"K1AB\rW1A\r", {"K1AB", "W1A"}},    // CR alone ends a line too
      {"g4xyz G4XYZ g4Xyz DL2ABC dl2abc", {"G4XYZ", "DL2ABC"}},
      // 16 characters is the longest call; a longer word is no call.
      {"VP2E/DL1ABC/QRPP VP2E/DL1ABC/QRPPX K1AB", {"VP2E/DL1ABC/QRPP", "K1AB"}},
      {"CALLSIGNSFORTHECONTEST W1A", {"W1A"}},
      {"K1AB\xEF\xBB\xBF W1A", {"W1A"}},  // a mark inside a word does not sound
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCallList(c.Text, check_), c.Want) << c.Text;
}

TEST_F(SprintCallsTest, TheSeedFixesTheCallsAndTheirOrder) {
  for (const std::vector<std::string>& list :
       {std::vector<std::string>{}, std::vector<std::string>{"K1AB", "DL2ABC", "G4XYZ", "W1A"}}) {
    std::vector<std::string> a, b, c;
    ASSERT_TRUE(SprintCalls(kSprintCalls, 42, list, check_, &a).ok());
    ASSERT_TRUE(SprintCalls(kSprintCalls, 42, list, check_, &b).ok());
    ASSERT_TRUE(SprintCalls(kSprintCalls, 43, list, check_, &c).ok());
    EXPECT_EQ(a.size(), size_t{kSprintCalls});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
  }
}

TEST_F(SprintCallsTest, AShortListComesInRoundsWithoutACallFollowingItself) {
  const std::vector<std::string> list = {"K1AB", "DL2ABC", "G4XYZ"};
  std::vector<std::string> calls;
  ASSERT_TRUE(SprintCalls(kSprintCalls, 5, list, check_, &calls).ok());
  std::map<std::string, int> seen;
  for (size_t i = 0; i < calls.size(); ++i) {
    ++seen[calls[i]];
    if (i > 0) {
      EXPECT_NE(calls[i], calls[i - 1]) << i;
    }
  }
  // 16 whole rounds of three and two of the 17th.
  for (const std::string& call : list) {
    EXPECT_GE(seen[call], 16) << call;
    EXPECT_LE(seen[call], 17) << call;
  }
}

TEST_F(SprintCallsTest, AListWithoutAUsableCallIsRefused) {
  std::vector<std::string> calls = {"untouched"};
  const Status s = SprintCalls(kSprintCalls, 1, {"K%AB"}, check_, &calls);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message(), kNoUsableCalls);
  EXPECT_EQ(calls, std::vector<std::string>{"untouched"});
}

}  // namespace
}  // namespace kivo::drills
