#include "parser/prepare.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "morse/playlist.h"
#include "tests/parser/testing/tables.h"

namespace kivo::parser {
namespace {

using testing::RebuildTables;
using testing::TableSwitches;

// Settings as the user keeps them, with the code tables built from the same
// switches (the skip list acts on both, as in the program).
struct Prepared {
  config::UserSettings Settings;
  std::shared_ptr<const morse::CodeTables> Tables;
};

Prepared Make(const TableSwitches& sw, int64_t repeat_limit = 3) {
  Prepared s;
  s.Settings.Playprosigns = sw.WithProsigns;
  s.Settings.UseExtendedPunctuation = sw.ExtendedPunctuation;
  s.Settings.UseEuropeanChars = sw.EuropeanChars;
  s.Settings.UseSkip = sw.WithSkip;
  s.Settings.SkipList = sw.SkipList;
  s.Settings.RepeatLimit = repeat_limit;
  s.Tables = RebuildTables(sw);
  return s;
}

TEST(PrepareForPlayTest, RunsEveryStepInOrder) {
  Prepared s = Make(TableSwitches().Prosigns());
  struct Case {
    const char* In;
    const char* Out;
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
  for (const Case& c : cases)
    EXPECT_EQ(PrepareForPlay(c.In, s.Settings, *s.Tables).Text, c.Out) << c.In;
}

TEST(PrepareForPlayTest, SkipListActsThroughTablesAndSkipSets) {
  // The prosign of the list stays in the text (unsendable, so silent); "="
  // goes, and the letters B and T stay.
  Prepared bt = Make(TableSwitches().Prosigns().Skip("<bt>="));
  EXPECT_EQ(bt.Tables->ProsignCode("BT"), nullptr);
  EXPECT_EQ(PrepareForPlay("a=b <bt> = t", bt.Settings, *bt.Tables).Text, "AB <BT> T");

  Prepared apostrophe = Make(TableSwitches().Extended().Skip("'"));
  EXPECT_EQ(
      PrepareForPlay("Don\u2019t stop, it's his", apostrophe.Settings, *apostrophe.Tables).Text,
      "DO NOT STOP, IT IS HIS");
  Prepared kept = Make(TableSwitches().Extended());
  EXPECT_EQ(PrepareForPlay("don't stop", kept.Settings, *kept.Tables).Text, "DON'T STOP");

  Prepared open = Make(TableSwitches().Prosigns().Skip("<ar"));
  EXPECT_EQ(PrepareForPlay("<bt> park", open.Settings, *open.Tables).Text, "BT> PK");

  Prepared lower = Make(TableSwitches().Skip("x y"));
  EXPECT_EQ(PrepareForPlay("xyz yx", lower.Settings, *lower.Tables).Text, "Z");

  // Skipping switched off leaves the list without effect.
  TableSwitches off_switches;
  off_switches.SkipList = "x";
  Prepared off = Make(off_switches);
  EXPECT_EQ(PrepareForPlay("xyz", off.Settings, *off.Tables).Text, "XYZ");
}

TEST(PrepareForPlayTest, FramesWithStartAndEndMessagesOnce) {
  Prepared s = Make(TableSwitches().Prosigns());
  s.Settings.StartMsg = true;
  s.Settings.EndMsg = true;
  s.Settings.StartMsgText = " \t";
  EXPECT_TRUE(FillDefaultMessages(&s.Settings));
  EXPECT_EQ(s.Settings.StartMsgText, "VVV <KA>");
  EXPECT_EQ(s.Settings.EndMsgText, "<AR>");
  EXPECT_FALSE(FillDefaultMessages(&s.Settings));

  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"test", "VVV <KA> TEST <AR>"},
      {"vvv <ka> test <ar>", "VVV <KA> TEST <AR>"},  // already framed: not twice
      {"  vvv   <ka>  test", "VVV <KA> TEST <AR>"},
      {"", "VVV <KA> <AR>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrepareForPlay(c.In, s.Settings, *s.Tables).Text, c.Out) << c.In;

  s.Settings.StartMsgText = "  de k1abc\u2026 ";
  s.Settings.EndMsgText = "[x]";  // bracketed runs are removed from the body only
  EXPECT_EQ(PrepareMessage(s.Settings.StartMsgText, *s.Tables), "DE K1ABC...");
  EXPECT_EQ(PrepareForPlay("qsl", s.Settings, *s.Tables).Text, "DE K1ABC... QSL X");

  s.Settings.StartMsg = false;
  s.Settings.EndMsg = false;
  EXPECT_FALSE(FillDefaultMessages(&s.Settings));
  EXPECT_EQ(PrepareForPlay("qsl", s.Settings, *s.Tables).Text, "QSL");
}

TEST(PrepareForPlayTest, SwitchedOffMessagesWithEmptyTextsStayEmpty) {
  // Only a message that is on gets the default text; one that is off keeps
  // its empty text and frames nothing.
  struct Case {
    bool Start, End;
    const char* StartText;
    const char* EndText;
    const char* Out;
  } cases[] = {
      {false, false, "", "", "QSL"},
      {true, false, "VVV <KA>", "", "VVV <KA> QSL"},
      {false, true, "", "<AR>", "QSL <AR>"},
  };
  for (const Case& c : cases) {
    Prepared s = Make(TableSwitches().Prosigns());
    s.Settings.StartMsg = c.Start;
    s.Settings.EndMsg = c.End;
    s.Settings.StartMsgText = "";
    s.Settings.EndMsgText = "";
    EXPECT_EQ(FillDefaultMessages(&s.Settings), c.Start || c.End) << c.Out;
    EXPECT_EQ(s.Settings.StartMsgText, c.StartText) << c.Out;
    EXPECT_EQ(s.Settings.EndMsgText, c.EndText) << c.Out;
    const morse::FramedText framed = PrepareForPlay("qsl", s.Settings, *s.Tables);
    EXPECT_EQ(framed.Text, c.Out);
    EXPECT_EQ(framed.StartWords, c.Start ? 2u : 0u) << c.Out;
    EXPECT_EQ(framed.EndWords, c.End ? 1u : 0u) << c.Out;
  }
}

TEST(PrepareForPlayTest, CountsEachMessageAsItsFilteredWords) {
  // A message counts the words the filter leaves of it, whether it frames
  // the text in front or behind.
  struct Case {
    const char* Message;
    size_t Want;
  } cases[] = {
      {"VVV <KA>", 2},
      {"  vvv   de  ", 2},
      {"$ VVV", 1},     // "$" has no code while extended
                        // punctuation is off
      {"A\u00A0B", 1},  // a no-break space is not kept, the letters join
      {"A\tB\nC", 3},
      {"A\r\nB", 2},
      {"\u201CHI\u201D", 1},
      {"", 0},
  };
  auto counts = [](Prepared s, const char* message) {
    s.Settings.StartMsg = s.Settings.EndMsg = true;
    s.Settings.StartMsgText = s.Settings.EndMsgText = message;
    const morse::FramedText framed = PrepareForPlay("qsl", s.Settings, *s.Tables);
    return std::pair(framed.StartWords, framed.EndWords);
  };
  const Prepared plain = Make(TableSwitches().Prosigns());
  for (const Case& c : cases) {
    EXPECT_EQ(counts(plain, c.Message), std::pair(c.Want, c.Want)) << c.Message;
  }
  EXPECT_EQ(counts(Make(TableSwitches().Prosigns().Extended()), "$ VVV"),
            std::pair(size_t{2}, size_t{2}));
}

TEST(PrepareForPlayTest, CountsOnlyWordsThatAreTheMessages) {
  struct Case {
    const char* Name;
    const char* In;
    const char* Start;  // nullptr: start message off
    const char* End;    // nullptr: end message off
    const char* Text;
    size_t StartWords, EndWords;
  } cases[] = {
      {"framed in", "test", "VVV <KA>", "<AR>", "VVV <KA> TEST <AR>", 2, 1},
      {"already framed", "vvv <ka> test <ar>", "VVV <KA>", "<AR>", "VVV <KA> TEST <AR>", 2, 1},
      {"empty body", "", "VVV <KA>", "<AR>", "VVV <KA> <AR>", 2, 1},
      {"start message is the whole text", "vvv <ka>", "VVV <KA>", "<AR>", "VVV <KA> <AR>", 2, 1},
      {"both messages are the whole text", "<ar>", "<AR>", "<AR>", "<AR>", 1, 0},
      {"messages overlap in the text", "a b c", "A B C", "B C", "A B C", 3, 0},
      {"dropped characters", "hi", "$ vvv", "$ <ar>", "VVV HI <AR>", 1, 1},
      {"message filtered away", "hi", "$$", "\u00A0", "HI", 0, 0},
      {"repeats capped", "hi", "eeeee", nullptr, "EEE HI", 1, 0},
      {"messages off", "vvv <ka> hi <ar>", nullptr, nullptr, "VVV <KA> HI <AR>", 0, 0},
      // The body begins (ends) with the message's letters, but inside a word:
      // the message is not framed in and no word of the text is taken for it.
      {"start inside a word", "vvv <ka>b test", "VVV <KA>", nullptr, "VVV <KA>B TEST", 0, 0},
      {"end inside a word", "test x<ar>", nullptr, "<AR>", "TEST X<AR>", 0, 0},
  };
  for (const Case& c : cases) {
    Prepared s = Make(TableSwitches().Prosigns());
    s.Settings.StartMsg = c.Start != nullptr;
    s.Settings.StartMsgText = c.Start ? c.Start : "";
    s.Settings.EndMsg = c.End != nullptr;
    s.Settings.EndMsgText = c.End ? c.End : "";
    const morse::FramedText framed = PrepareForPlay(c.In, s.Settings, *s.Tables);
    EXPECT_EQ(framed.Text, c.Text) << c.Name;
    EXPECT_EQ(framed.StartWords, c.StartWords) << c.Name;
    EXPECT_EQ(framed.EndWords, c.EndWords) << c.Name;
  }
}

// The playlist of a session as the runner builds it from the prepared text.
std::vector<std::string> Playlist(const Prepared& s, const char* in) {
  const morse::FramedText framed = PrepareForPlay(in, s.Settings, *s.Tables);
  morse::PlaylistRandom rng(3);
  std::vector<morse::PlayContext> out;
  EXPECT_TRUE(morse::BuildSessionPlaylist(
      {framed.Text, framed.StartWords, framed.EndWords, s.Settings, *s.Tables, nullptr, nullptr},
      rng, &out));
  std::vector<std::string> words;
  for (const morse::PlayContext& e : out) words.push_back(e.Word);
  return words;
}

TEST(PrepareForPlayTest, MessageWordsAreNeverBuiltUpOrShuffled) {
  using ::testing::ElementsAre;
  Prepared s = Make(TableSwitches().Prosigns());
  s.Settings.WordBuilder = true;
  s.Settings.StartMsg = s.Settings.EndMsg = true;
  s.Settings.StartMsgText = "$ VVV";
  s.Settings.EndMsgText = "<AR>";
  // One start word: HI is body and built up.
  EXPECT_THAT(Playlist(s, "hi"), ElementsAre("VVV", "H", "HI", "HI", "<AR>"));
  // The body begins with the start message's letters inside its first word:
  // the message is not framed in, and that word is body, built up.
  s.Settings.StartMsgText = "VVV";
  EXPECT_THAT(Playlist(s, "vvvx"), ElementsAre("V", "VV", "VVV", "VVVX", "VVVX", "<AR>"));
  // A body that is the start message: sent once, as it is.
  EXPECT_THAT(Playlist(s, "vvv"), ElementsAre("VVV", "<AR>"));

  // Random order: the messages keep their places, the body words move.
  s.Settings.WordBuilder = false;
  s.Settings.RandomOrder = true;
  s.Settings.StartMsgText = "VVV <KA>";
  const std::vector<std::string> body = {"B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
  std::string in = "vvv <ka>";  // already framed in front
  for (const std::string& w : body) in += " " + w;
  std::vector<std::string> got = Playlist(s, in.c_str());
  ASSERT_EQ(got.size(), body.size() + 3);
  EXPECT_THAT(std::vector(got.begin(), got.begin() + 2), ElementsAre("VVV", "<KA>"));
  EXPECT_EQ(got.back(), "<AR>");
  std::vector<std::string> moved(got.begin() + 2, got.end() - 1);
  EXPECT_NE(moved, body) << "ten words kept their order";
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, body);
}

TEST(PrepareLoadedFileTest, NormalisesSkipsAndFiltersWithoutCompressing) {
  Prepared s = Make(TableSwitches());
  EXPECT_EQ(PrepareLoadedFile("cq cq\nde", s.Settings, *s.Tables), "CQ CQ DE");
  EXPECT_EQ(PrepareLoadedFile("a  b\r\n\r\nc [d] $", s.Settings, *s.Tables), "A  B  C D ");

  // An empty skip list with skipping on changes nothing, extra spaces included.
  Prepared empty = Make(TableSwitches().Skip(""));
  EXPECT_EQ(PrepareLoadedFile(" a  b ", empty.Settings, *empty.Tables), " A  B ");
  // A non-empty one compresses right after removing.
  Prepared q = Make(TableSwitches().Skip("q"));
  EXPECT_EQ(PrepareLoadedFile(" a  q b ", q.Settings, *q.Tables), "A B");
}

TEST(PrepareForExportTest, SameStepsAsAFileLoad) {
  Prepared s = Make(TableSwitches().Prosigns().Skip("'"));
  EXPECT_EQ(PrepareForExport("i'm  [x] here\n", s.Settings, *s.Tables), "I AM X HERE");
  Prepared plain = Make(TableSwitches());
  EXPECT_EQ(PrepareForExport("hello  world\n", plain.Settings, *plain.Tables), "HELLO  WORLD ");
}

}  // namespace
}  // namespace kivo::parser
