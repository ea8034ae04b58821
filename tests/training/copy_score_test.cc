#include "training/copy_score.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/utf8.h"
#include "morse/code_table.h"

namespace kivo::training {
namespace {

using ::testing::ElementsAre;

SoundKeys Aliases() {
  return BuildSoundKeys(morse::BuildCodeTables(false, false, true, false, "", ""));
}

// Every character and prosign of the fullest code table, grouped by code.
std::map<std::string, std::set<std::string>> SpellingsBySound(const morse::CodeTables& tables) {
  std::map<std::string, std::set<std::string>> groups;
  for (const auto& [cp, code] : tables.MorseTable) groups[code].insert(utf8::Encode(cp));
  for (const auto& [name, code] : tables.ProsignTable) groups[code].insert("<" + name + ">");
  return groups;
}

// Any spelling that sounds the same is a correct copy, in both directions,
// and the groups are the ones the table is known to hold.
TEST(SoundKeysTest, EverySpellingOfOneSoundIsCorrect) {
  const morse::CodeTables tables = morse::BuildCodeTables(true, true, true, false, "", "");
  const SoundKeys sounds = BuildSoundKeys(tables);
  std::set<std::set<std::string>> shared;
  for (const auto& [code, spellings] : SpellingsBySound(tables)) {
    if (spellings.size() < 2) continue;
    shared.insert(spellings);
    for (const std::string& sent : spellings) {
      for (const std::string& copied : spellings) {
        const CopyScore s = ScoreCopy("K" + sent + " 5", "k" + copied + " 5", sounds);
        EXPECT_EQ(s.CharErrors, 0) << sent << " copied as " << copied;
        EXPECT_EQ(s.WordsCorrect, 2) << sent << " copied as " << copied;
        EXPECT_TRUE(s.Confusions.empty()) << sent << " copied as " << copied;
      }
    }
  }
  const std::set<std::set<std::string>> want = {
      {"\u00C1", "\u00C5", "\u00C0"},
      {"\u00C7", "\u0108"},
      {"\u00DC", "\u016C"},
      {"\u0124", "<CH>"},
      {"=", "<BT>"},
      {"+", "<AR>"},
      {"-", "<DU>"},
      {"<SK>", "<VA>"},
      {"<VE>", "<SN>", "\u015C"},
      {"(", "<KN>"},
  };
  EXPECT_EQ(shared, want);
}

TEST(SoundKeysTest, DifferentSoundsStayDifferent) {
  const SoundKeys sounds = Aliases();
  const struct {
    const char* Sent;
    const char* Copied;
    int Errors;
  } cases[] = {
      {"<AR>", "AR", 2},   // the letters are not the prosign
      {"E", ".", 1},       // a typed "." is not the code of E
      {"E", "\u00DF", 1},  // an unsendable character matches nothing
      {"<SK>", "<SK>", 0}, {"<KN>", "<kn>", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScoreCopy(c.Sent, c.Copied, sounds).CharErrors, c.Errors)
        << c.Sent << " / " << c.Copied;
  }
}

// The learner writes what was heard: a spelling the switches leave out of
// the live table (prosigns off, no extended punctuation) still sounds like
// the character sent, and one that sounds otherwise is still wrong.
TEST(SoundKeysTest, ASpellingTheSwitchesLeaveOutSoundsTheSame) {
  const SoundKeys no_prosigns =
      BuildSoundKeys(morse::BuildCodeTables(false, false, false, false, "", ""));
  const SoundKeys no_punctuation = Aliases();
  const SoundKeys skipping_plus =
      BuildSoundKeys(morse::BuildCodeTables(false, false, true, true, "+", ""));
  const struct {
    const SoundKeys& Sounds;
    const char* Sent;
    const char* Copied;
    int Errors;
  } cases[] = {
      {no_prosigns, "UR 599 = TNX +", "ur 599 <bt> tnx <ar>", 0},
      {no_prosigns, "73 -", "73 <du>", 0},
      {no_prosigns, "E", "<AR>", 1},
      {no_prosigns, "AR", "<AR>", 2},
      {no_punctuation, "<KN>", "(", 0},
      {no_punctuation, "<KN>", ")", 1},
      {skipping_plus, "<AR>", "+", 0},
  };
  for (const auto& c : cases) {
    const CopyScore s = ScoreCopy(c.Sent, c.Copied, c.Sounds);
    EXPECT_EQ(s.CharErrors, c.Errors) << c.Sent << " / " << c.Copied;
  }
}

TEST(CopyWordsTest, NormalisesAndKeepsProsignsWhole) {
  const auto words = CopyWords("  cq\t\tde  <ar>x <zz\n", Aliases());
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[0].size(), 2u);
  ASSERT_EQ(words[2].size(), 2u);
  EXPECT_EQ(words[2][0].Text, "<AR>");
  EXPECT_EQ(words[2][0].Key, words[2][0].Key.substr(0, 1) + ".-.-.");
  EXPECT_EQ(words[3].size(), 3u);  // "<ZZ" without its ">" is three characters
  // "<>" names no prosign: two characters.
  const auto empty = CopyWords("<>", Aliases());
  ASSERT_EQ(empty.size(), 1u);
  ASSERT_EQ(empty[0].size(), 2u);
  EXPECT_EQ(empty[0][0].Text, "<");
  EXPECT_EQ(empty[0][1].Text, ">");
}

TEST(ScoreCopyTest, Table) {
  struct Case {
    const char* Sent;
    const char* Copied;
    int N, E, P, W, C, Q;
  } cases[] = {
      {"CQ CQ DE K1ABC", "cq cq de k1abc", 11, 0, 100, 4, 4, 100},
      {"CQ CQ DE K1ABC", "CQ  CQ\nDE K1ABC  ", 11, 0, 100, 4, 4, 100},  // white space runs
      {"PARIS", "PARSS", 5, 1, 80, 1, 0, 0},
      {"THE QUICK FOX", "THE QUICK", 11, 3, 72, 3, 2, 66},  // 72.7 rounds down
      {"ABC", "", 3, 3, 0, 1, 0, 0},                        // empty copy
      {"", "ABC", 0, 3, 0, 0, 0, 0},                        // empty text
      {"", "", 0, 0, 0, 0, 0, 0},
      {"AB", "XYZUVW", 2, 6, 0, 1, 0, 0},         // never below 0
      {"EEEEE", "EEEEE<>", 5, 2, 60, 1, 0, 0},    // "<>" is two typed characters
      {"73 <AR>", "73 +", 3, 0, 100, 2, 2, 100},  // prosign = its character
      {"73 <AR>", "73 <ar>", 3, 0, 100, 2, 2, 100},
      {"73 <AR>", "73 AR", 3, 2, 33, 2, 1, 50},  // letters are not the prosign
      {"AB CD", "ABCD", 4, 0, 100, 2, 0, 0},     // spaces are not characters
      {"EE EE EE", "EE EEE", 6, 1, 83, 3, 1, 33},
      {"AB CD", "CD AB", 4, 4, 0, 2, 1, 50},  // a word in the wrong place still counts once
  };
  for (const Case& c : cases) {
    const CopyScore s = ScoreCopy(c.Sent, c.Copied, Aliases());
    EXPECT_EQ(s.CharsSent, c.N) << c.Sent << " / " << c.Copied;
    EXPECT_EQ(s.CharErrors, c.E) << c.Sent << " / " << c.Copied;
    EXPECT_EQ(s.CharPercent, c.P) << c.Sent << " / " << c.Copied;
    EXPECT_EQ(s.WordsSent, c.W) << c.Sent << " / " << c.Copied;
    EXPECT_EQ(s.WordsCorrect, c.C) << c.Sent << " / " << c.Copied;
    EXPECT_EQ(s.WordPercent, c.Q) << c.Sent << " / " << c.Copied;
  }
}

TEST(ScoreCopyTest, MarksCountsAndConfusions) {
  const CopyScore s = ScoreCopy("HI HE", "SI XHS", Aliases());
  using K = CharMark::Kind;
  EXPECT_THAT(
      s.Marks,
      ElementsAre(CharMark{K::kWrong, "H", "S", true}, CharMark{K::kCorrect, "I", "I", false},
                  CharMark{K::kExtra, "", "X", false}, CharMark{K::kCorrect, "H", "H", true},
                  CharMark{K::kWrong, "E", "S", false}));
  EXPECT_THAT(s.PerChar,
              ElementsAre(CharCount{"E", 1, 0}, CharCount{"H", 2, 1}, CharCount{"I", 1, 1}));
  // Each confusion with what was sent, what was copied and how often; equal
  // counts in order of their text (an extra's empty "sent" first).
  EXPECT_THAT(s.Confusions,
              ElementsAre(Confusion{"", "X", 1}, Confusion{"E", "S", 1}, Confusion{"H", "S", 1}));
}

TEST(ConfusionSummaryTest, WorstFirstWithoutExtras) {
  const std::vector<Confusion> list = {{"H", "S", 3}, {"", "X", 2}, {"5", "", 2}, {"E", "I", 1}};
  EXPECT_EQ(ConfusionSummary(list, 5),
            "H copied as S 3\u00D7, 5 missed 2\u00D7, E copied as I 1\u00D7");
  EXPECT_EQ(ConfusionSummary(list, 1), "H copied as S 3\u00D7");
  EXPECT_EQ(ConfusionSummary({}, 5), "");
}

TEST(ScoreCopyTest, ConfusionsSortedByCount) {
  const CopyScore s = ScoreCopy("HHH 555", "SSS 5", Aliases());
  EXPECT_EQ(ConfusionSummary(s.Confusions, 3), "H copied as S 3\u00D7, 5 missed 2\u00D7");
}

}  // namespace
}  // namespace kivo::training
