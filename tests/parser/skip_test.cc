#include "parser/skip.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "config/contractions.h"

namespace kivo::parser {
namespace {

// The prosign table as the program passes it: the skip list's own prosigns
// are already gone from it (here BT), the others are there.
const ProsignMap kProsignsWithoutBT = {{"AR", ".-.-."}, {"KA", "-.-.-"}, {"SK", "...-.-"}};
const ProsignMap kProsignsWithBT = {{"AR", ".-.-."}, {"BT", "-...-"}};

TEST(ApplySkipTest, EdgeCases) {
  struct Case {
    const char* SkipList;
    const ProsignMap* Prosigns;
    const char* In;
    const char* Out;
  } cases[] = {
      // The apostrophe expands contractions first; leftover apostrophes go.
      {"'", &kProsignsWithoutBT, "DON'T STOP, IT'S HIS", "DO NOT STOP, IT IS HIS"},
      {"'", &kProsignsWithoutBT, "SHE'S O'CLOCK 'QUOTED'", "SHE IS OCLOCK QUOTED"},
      {"'", &kProsignsWithoutBT, "CAN'TWON'T", "CANNOTWILL NOT"},  // substrings, not words
      // Each expansion shifts the apostrophes that follow it.
      {"'", &kProsignsWithoutBT, "CAN'T IT'S CAN'T", "CANNOT IT IS CANNOT"},
      {"'", &kProsignsWithoutBT, "don't", "dont"},  // upper case only
      // A prosign the table no longer holds records nothing: its group stays
      // in the text and its letters are not skipped.
      {"<bt>=", &kProsignsWithoutBT, "A=B <BT> = C", "AB <BT> C"},
      // A known prosign is removed, in upper and lower case.
      {"<bt>=", &kProsignsWithBT, "A=B <BT> = C<bt>D", "AB CD"},
      // An unknown group skips nothing, not even its letters.
      {"<zz>q", &kProsignsWithoutBT, "<ZZ> ZQ", "<ZZ> Z"},
      // No closing bracket: '<', A and R are single characters.
      {"<ar", &kProsignsWithoutBT, "<BT> ARK <AR>", "BT> K >"},
      // Only the group itself is cut from the list; the '>' left over is skipped.
      {"<<ar>>", &kProsignsWithoutBT, "<<AR> <AR> A>B", "<AR AB"},
      {"< >", &kProsignsWithoutBT, "<AR> <>", "<AR> <>"},  // one unknown group: nothing
      // "<>" names no group: it is the two characters '<' and '>'.
      {"<>", &kProsignsWithoutBT, "<AR> A<>B", "AR AB"},
      // A sharp s in the list skips the sharp s of the upper-cased text.
      {"\u00df", &kProsignsWithoutBT, "STRA\u00dfE", "STRAE"},
      // Lower-case list entries skip the upper-case text; the space is never skipped.
      {"x y \u00e9", &kProsignsWithoutBT, "XYZ \u00c9T X", "Z T"},
      // Empty sets: the text comes back exactly, extra spaces included.
      {"", &kProsignsWithoutBT, "  A   B  ", "  A   B  "},
      {"   ", &kProsignsWithoutBT, "  A   B  ", "  A   B  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetSkipListAndApply(c.In, c.SkipList, *c.Prosigns, 0), c.Out)
        << "skip list " << c.SkipList << ", text " << c.In;
  }
}

TEST(ApplySkipTest, ExpandsEveryContractionOfTheTable) {
  std::string in;
  std::string out;
  for (const config::Contraction& c : config::Contractions) {
    in.append(c.From).append(" ");
    out.append(c.To).append(" ");
  }
  out.pop_back();  // the result is compressed
  EXPECT_EQ(config::Contractions.size(), 17u);
  EXPECT_EQ(SetSkipListAndApply(in, "'", {}, 0), out);
}

TEST(ApplySkipTest, CompressesAndCapsRunsAfterRemoving) {
  EXPECT_EQ(SetSkipListAndApply("  AAAA Q  B ", "q", {}, 2), "AA B");
  EXPECT_EQ(SetSkipListAndApply("  AAAA Q  B ", "q", {}, 0), "AAAA B");
}

TEST(ApplySkipTest, EachSetSkipListReplacesTheSetsWhole) {
  SetSkipList("x", {});
  EXPECT_EQ(ApplySkip("XY", 0), "Y");
  SetSkipList("y", {});
  EXPECT_EQ(ApplySkip("XY", 0), "X");
  SetSkipList("", {});
  EXPECT_EQ(ApplySkip(" XY ", 0), " XY ");
}

// A file load (worker) and a session start (UI thread) each run the pair; an
// interleaving would apply the other caller's sets.
TEST(ApplySkipTest, ConcurrentPairsNeverSeeEachOthersSets) {
  auto run = [](const char* skip, const char* expected, int* wrong) {
    for (int i = 0; i < 2000; ++i) {
      if (SetSkipListAndApply("A B", skip, {}, 0) != expected) ++*wrong;
    }
  };
  int wrong_a = 0;
  int wrong_b = 0;
  std::thread a(run, "a", "B", &wrong_a);
  std::thread b(run, "b", "A", &wrong_b);
  a.join();
  b.join();
  EXPECT_EQ(wrong_a, 0);
  EXPECT_EQ(wrong_b, 0);
}

}  // namespace
}  // namespace kivo::parser
