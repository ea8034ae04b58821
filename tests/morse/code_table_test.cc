#include "morse/code_table.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "config/settings.h"

namespace kivo::morse {
namespace {

CodeTables Build(bool ext, bool euro, bool prosigns, bool skip, const std::string& skip_list,
                 const std::string& euro_skip = "") {
  return BuildCodeTables(ext, euro, prosigns, skip, skip_list, euro_skip);
}

TEST(CodeTableTest, EverySwitchOffGivesTheBaseTableAndNoProsigns) {
  CodeTables t = Build(false, false, false, false, "");
  EXPECT_EQ(t.MorseTable.size(), 43u);
  EXPECT_TRUE(t.ProsignTable.empty());
  // A few exact codes, the keyboard marks included.
  EXPECT_EQ(*t.CodeOf(U'C'), "-.-.");
  EXPECT_EQ(*t.CodeOf(U'0'), "-----");
  EXPECT_EQ(*t.CodeOf(U'?'), "..--..");
  EXPECT_EQ(*t.CodeOf(U'+'), ".-.-.");
  EXPECT_EQ(*t.CodeOf(U'-'), "-....-");
  EXPECT_EQ(t.CodeOf(U'c'), nullptr);
  EXPECT_EQ(t.CodeOf(U':'), nullptr);
}

TEST(CodeTableTest, SwitchesAddTheirTables) {
  EXPECT_EQ(Build(true, false, false, false, "").MorseTable.size(), 43u + 9u);
  EXPECT_EQ(Build(false, true, false, false, "").MorseTable.size(), 43u + 16u);
  CodeTables all = Build(true, true, true, false, "");
  EXPECT_EQ(all.MorseTable.size(), 43u + 9u + 16u);
  EXPECT_EQ(all.ProsignTable.size(), 14u);
  EXPECT_EQ(*all.CodeOf(U'"'), ".-..-.");
  EXPECT_EQ(*all.CodeOf(U'\u016C'), "..--");
  EXPECT_EQ(*all.ProsignCode("BK"), "-... -.-");
  EXPECT_EQ(*all.ProsignCode("SOS"), "...---...");
  EXPECT_EQ(*all.ProsignCode("KN"), "-.--.");  // the invitation to one station, as QSOs send it
}

TEST(CodeTableTest, SkipListRemovesCharactersAndProsignsOnlyWhenSkippingIsOn) {
  CodeTables on = Build(false, false, true, true, "XY7<BT>=");
  for (char32_t cp : {U'X', U'Y', U'7', U'='}) EXPECT_EQ(on.CodeOf(cp), nullptr);
  EXPECT_EQ(on.MorseTable.size(), 39u);
  EXPECT_EQ(on.ProsignCode("BT"), nullptr);
  EXPECT_EQ(on.ProsignTable.size(), 13u);

  CodeTables off = Build(false, false, true, false, "XY7<BT>=");
  EXPECT_EQ(off.MorseTable.size(), 43u);
  EXPECT_EQ(off.ProsignTable.size(), 14u);
}

TEST(CodeTableTest, SkipListEdgeCases) {
  struct Case {
    const char* Skip;
    size_t Morse;
    size_t Prosigns;
  } cases[] = {
      {"x y", 41, 14},     // lower case removes capitals; the space removes nothing
      {"<AR", 41, 14},     // unclosed bracket: "<", A, R; the prosign AR stays
      {"<QQ>", 43, 14},    // a bracketed name that is not a prosign
      {"<<SK>>", 43, 13},  // runs of brackets collapse
      {"<sk>", 43, 13},    // prosign names are upper-cased too
  };
  for (const Case& c : cases) {
    CodeTables t = Build(false, false, true, true, c.Skip);
    EXPECT_EQ(t.MorseTable.size(), c.Morse) << c.Skip;
    EXPECT_EQ(t.ProsignTable.size(), c.Prosigns) << c.Skip;
  }
  EXPECT_NE(Build(false, false, true, true, "<AR").ProsignCode("AR"), nullptr);
}

TEST(CodeTableTest, EuropeanSkipListAppliesOnlyWithEuropeanLetters) {
  CodeTables on = Build(false, true, false, false, "", "\u00E4\u015C");  // lower-case ä, Ŝ
  EXPECT_EQ(on.MorseTable.size(), 43u + 14u);
  EXPECT_EQ(on.CodeOf(U'\u00C4'), nullptr);
  EXPECT_EQ(on.CodeOf(U'\u015C'), nullptr);
  // Any listed character goes, whatever table it came from.
  EXPECT_EQ(Build(false, true, false, false, "", "A").CodeOf(U'A'), nullptr);
  EXPECT_EQ(Build(false, false, false, false, "", "\u00C4A").MorseTable.size(), 43u);
}

TEST(CodeTableTest, ProsignsOffLeavesPlusSendable) {
  for (bool skip : {false, true}) {
    CodeTables t = Build(false, false, false, skip, "<AR>");
    EXPECT_TRUE(t.ProsignTable.empty());
    EXPECT_NE(t.CodeOf(U'+'), nullptr);
  }
}

TEST(CodeTableTest, TokenCodeLooksUpProsignsByNameAndOthersByFirstCharacter) {
  CodeTables t = Build(false, true, true, false, "");
  EXPECT_EQ(*t.TokenCode("<AR>"), ".-.-.");
  EXPECT_EQ(*t.TokenCode("\u00C4"), ".-.-");
  EXPECT_EQ(t.TokenCode("<>"), nullptr);
  EXPECT_EQ(t.TokenCode("<"), nullptr);
  EXPECT_EQ(t.TokenCode(""), nullptr);
}

TEST(CodeTableTest, RebuildReadsProsignSwitchFromSettingsAndRestoresSkippedCharacters) {
  config::UpdateSettings([](config::UserSettings& s) { s.Playprosigns = true; });
  RebuildMorseTable(false, false, true, "X", "");
  std::shared_ptr<const CodeTables> first = LiveCodeTables();
  EXPECT_EQ(first->CodeOf(U'X'), nullptr);
  EXPECT_EQ(first->ProsignTable.size(), 14u);

  config::UpdateSettings([](config::UserSettings& s) { s.Playprosigns = false; });
  RebuildMorseTable(false, false, true, "", "");
  std::shared_ptr<const CodeTables> second = LiveCodeTables();
  EXPECT_NE(second->CodeOf(U'X'), nullptr);
  EXPECT_TRUE(second->ProsignTable.empty());
  // The reader that took the first snapshot still sees it unchanged.
  EXPECT_EQ(first->CodeOf(U'X'), nullptr);
  EXPECT_EQ(first->ProsignTable.size(), 14u);

  RebuildMorseTable(false, false, true, "", "");
  EXPECT_EQ(LiveCodeTables()->MorseTable, second->MorseTable);
  EXPECT_EQ(LiveCodeTables()->ProsignTable, second->ProsignTable);
}

// Readers on other threads while the UI thread rebuilds: each snapshot is
// whole (run under ThreadSanitizer this also proves there is no race).
TEST(CodeTableTest, ReadersSeeWholeSnapshotsDuringRebuilds) {
  RebuildMorseTable(false, false, false, "", "");
  std::thread reader([] {
    for (int i = 0; i < 2000; ++i) {
      std::shared_ptr<const CodeTables> t = LiveCodeTables();
      size_t n = t->MorseTable.size();
      ASSERT_TRUE(n == 43u || n == 52u) << n;
    }
  });
  for (int i = 0; i < 200; ++i) RebuildMorseTable(i % 2 == 0, false, false, "", "");
  reader.join();
}

}  // namespace
}  // namespace kivo::morse
