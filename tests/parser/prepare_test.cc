#include "parser/prepare.h"

#include <gtest/gtest.h>

#include "tests/parser/testing/tables.h"

namespace kivo::parser {
namespace {

using testing::RebuildTables;
using testing::TableSwitches;

// Settings as the user keeps them, with the code tables built from the same
// switches (the skip list acts on both, as in the program).
struct Prepared {
  config::UserSettings settings;
  std::shared_ptr<const morse::CodeTables> tables;
};

Prepared Make(const TableSwitches& sw, int64_t repeatLimit = 3) {
  Prepared s;
  s.settings.Playprosigns = sw.prosigns;
  s.settings.UseExtendedPunctuation = sw.extendedPunctuation;
  s.settings.UseEuropeanChars = sw.europeanChars;
  s.settings.UseSkip = sw.skip;
  s.settings.SkipList = sw.skipList;
  s.settings.RepeatLimit = repeatLimit;
  s.tables = RebuildTables(sw);
  return s;
}

TEST(PrepareForPlayTest, RunsEveryStepInOrder) {
  Prepared s = Make(TableSwitches().Prosigns());
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"cq [note] de  \u201ck1abc\u201d\u2026\r\n<ar>", "CQ DE K1ABC... <AR>"},
      {"  hello\tworld  ", "HELLO WORLD"},
      {"1000000 kkkkk", "1000 KKK"},
      // Bracketed runs stop at a line feed; the stray brackets are unsendable.
      {"[a\nb] c", "A B C"},
      {"[yellow]73[-] [a word]", "73"},
      {"tab\tand\fform feed", "TAB ANDFORM FEED"},  // the form feed is dropped, not a gap
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PrepareForPlay(c.in, s.settings, *s.tables), c.out) << c.in;
}

TEST(PrepareForPlayTest, SkipListActsThroughTablesAndSkipSets) {
  // The prosign of the list stays in the text (unsendable, so silent); "="
  // goes, and the letters B and T stay.
  Prepared bt = Make(TableSwitches().Prosigns().Skip("<bt>="));
  EXPECT_EQ(bt.tables->ProsignCode("BT"), nullptr);
  EXPECT_EQ(PrepareForPlay("a=b <bt> = t", bt.settings, *bt.tables), "AB <BT> T");

  Prepared apostrophe = Make(TableSwitches().Extended().Skip("'"));
  EXPECT_EQ(PrepareForPlay("Don\u2019t stop, it's his", apostrophe.settings, *apostrophe.tables),
            "DO NOT STOP, IT IS HIS");
  Prepared kept = Make(TableSwitches().Extended());
  EXPECT_EQ(PrepareForPlay("don't stop", kept.settings, *kept.tables), "DON'T STOP");

  Prepared open = Make(TableSwitches().Prosigns().Skip("<ar"));
  EXPECT_EQ(PrepareForPlay("<bt> park", open.settings, *open.tables), "BT> PK");

  Prepared lower = Make(TableSwitches().Skip("x y"));
  EXPECT_EQ(PrepareForPlay("xyz yx", lower.settings, *lower.tables), "Z");

  // Skipping switched off leaves the list without effect.
  TableSwitches offSwitches;
  offSwitches.skipList = "x";
  Prepared off = Make(offSwitches);
  EXPECT_EQ(PrepareForPlay("xyz", off.settings, *off.tables), "XYZ");
}

TEST(PrepareForPlayTest, FramesWithStartAndEndMessagesOnce) {
  Prepared s = Make(TableSwitches().Prosigns());
  s.settings.StartMsg = true;
  s.settings.EndMsg = true;
  s.settings.StartMsgText = " \t";
  EXPECT_TRUE(FillDefaultMessages(&s.settings));
  EXPECT_EQ(s.settings.StartMsgText, "VVV <KA>");
  EXPECT_EQ(s.settings.EndMsgText, "<AR>");
  EXPECT_FALSE(FillDefaultMessages(&s.settings));

  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"test", "VVV <KA> TEST <AR>"},
      {"vvv <ka> test <ar>", "VVV <KA> TEST <AR>"},  // already framed: not twice
      {"  vvv   <ka>  test", "VVV <KA> TEST <AR>"},
      {"", "VVV <KA> <AR>"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrepareForPlay(c.in, s.settings, *s.tables), c.out) << c.in;

  s.settings.StartMsgText = "  de k1abc\u2026 ";
  s.settings.EndMsgText = "[x]";  // bracketed runs are removed from the body only
  EXPECT_EQ(PrepareMessage(s.settings.StartMsgText, *s.tables), "DE K1ABC...");
  EXPECT_EQ(PrepareForPlay("qsl", s.settings, *s.tables), "DE K1ABC... QSL X");

  s.settings.StartMsg = false;
  s.settings.EndMsg = false;
  EXPECT_FALSE(FillDefaultMessages(&s.settings));
  EXPECT_EQ(PrepareForPlay("qsl", s.settings, *s.tables), "QSL");
}

TEST(PrepareLoadedFileTest, NormalisesSkipsAndFiltersWithoutCompressing) {
  Prepared s = Make(TableSwitches());
  EXPECT_EQ(PrepareLoadedFile("cq cq\nde", s.settings, *s.tables), "CQ CQ DE");
  EXPECT_EQ(PrepareLoadedFile("a  b\r\n\r\nc [d] $", s.settings, *s.tables), "A  B  C D ");

  // An empty skip list with skipping on changes nothing, extra spaces included.
  Prepared empty = Make(TableSwitches().Skip(""));
  EXPECT_EQ(PrepareLoadedFile(" a  b ", empty.settings, *empty.tables), " A  B ");
  // A non-empty one compresses right after removing.
  Prepared q = Make(TableSwitches().Skip("q"));
  EXPECT_EQ(PrepareLoadedFile(" a  q b ", q.settings, *q.tables), "A B");
}

TEST(PrepareForExportTest, SameStepsAsAFileLoad) {
  Prepared s = Make(TableSwitches().Prosigns().Skip("'"));
  EXPECT_EQ(PrepareForExport("i'm  [x] here\n", s.settings, *s.tables), "I AM X HERE");
  Prepared plain = Make(TableSwitches());
  EXPECT_EQ(PrepareForExport("hello  world\n", plain.settings, *plain.tables), "HELLO  WORLD ");
}

}  // namespace
}  // namespace kivo::parser
