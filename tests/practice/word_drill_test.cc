#include "practice/word_drill.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "practice/abbreviations.h"
#include "practice/common_words.h"
#include "testing/practice_settings.h"

namespace kivo::practice {
namespace {

std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(CommonWords, TheCompiledListHoldsFiveHundredPlainWords) {
  const std::vector<std::string>& words = CommonWords();
  ASSERT_EQ(words.size(), 500u);
  EXPECT_EQ(words.front(), "THE");
  std::set<std::string> seen;
  for (const std::string& w : words) {
    EXPECT_TRUE(seen.insert(w).second) << "twice: " << w;
    EXPECT_EQ(w.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << w;
  }
}

TEST(Abbreviations, TheTableHoldsTheCommonOnes) {
  std::set<std::string_view> seen;
  for (const Abbreviation& a : Abbreviations()) {
    EXPECT_TRUE(seen.insert(a.Text).second) << "twice: " << a.Text;
    EXPECT_FALSE(a.Meaning.empty()) << a.Text;
  }
  for (const char* a : {"ABT", "ES", "FB", "GM", "HR", "OM", "PSE", "RST", "TNX", "UR", "WX", "QTH",
                        "QRS", "QRZ", "QSL", "QSY", "73"})
    EXPECT_TRUE(seen.count(a)) << a;
}

TEST(WordDrill, CountSeedAndNoImmediateRepeat) {
  const config::UserSettings settings = testing::FreshSettings();
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  for (auto generate : {&GenerateCommonWords, &GenerateAbbreviations}) {
    std::string a, b;
    ASSERT_TRUE(generate(300, 6, check, &a).ok());
    ASSERT_TRUE(generate(300, 6, check, &b).ok());
    EXPECT_EQ(a, b);
    const std::vector<std::string> words = WordsOf(a);
    EXPECT_EQ(words.size(), 300u);
    for (size_t i = 1; i < words.size(); ++i) EXPECT_NE(words[i], words[i - 1]);
    EXPECT_FALSE(generate(0, 6, check, &a).ok());
  }
}

TEST(WordDrill, CommonWordsComeUpMostOften) {
  const config::UserSettings settings = testing::FreshSettings();
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  std::string text;
  ASSERT_TRUE(GenerateCommonWords(20000, 1, check, &text).ok());
  int top = 0, bottom = 0;
  std::set<std::string> first50(CommonWords().begin(), CommonWords().begin() + 50);
  std::set<std::string> last50(CommonWords().end() - 50, CommonWords().end());
  for (const std::string& w : WordsOf(text)) top += first50.count(w), bottom += last50.count(w);
  EXPECT_GT(top, 3 * bottom);
}

TEST(WordDrill, WordsTheSettingsWouldChangeAreLeftOut) {
  config::UserSettings settings = testing::FreshSettings();
  settings.RepeatLimit = 1;  // GOOD, ALL, 88 ... would lose a letter
  settings.UseSkip = true;
  settings.SkipList = "t";
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  std::string words, abbreviations;
  ASSERT_TRUE(GenerateCommonWords(500, 2, check, &words).ok());
  ASSERT_TRUE(GenerateAbbreviations(200, 2, check, &abbreviations).ok());
  for (const std::string& text : {words, abbreviations}) {
    EXPECT_EQ(text.find('T'), std::string::npos);
    for (size_t i = 1; i < text.size(); ++i)
      if (text[i] != ' ') {
        // The letters around the repeat (from the start when it is near).
        EXPECT_NE(text[i], text[i - 1]) << text.substr(i < 5 ? 0 : i - 5, 10);
      }
  }
}

}  // namespace
}  // namespace kivo::practice
