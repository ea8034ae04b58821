// Every generator, under a table of character switches, emits text that the
// player's preparation keeps exactly and of which every token sounds.
#include "practice/sendable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "morse/tokenizer.h"
#include "parser/prepare.h"
#include "practice/text_request.h"
#include "testing/practice_settings.h"

namespace kivo::practice {
namespace {

struct Variant {
  const char* Name;
  std::function<void(config::UserSettings&)> Edit;
};

std::vector<Variant> Variants() {
  return {
      {"fresh installation", [](config::UserSettings&) {}},
      {"prosigns on", [](config::UserSettings& s) { s.Playprosigns = true; }},
      {"repeat limit 1", [](config::UserSettings& s) { s.RepeatLimit = 1; }},
      {"repeat limit 2, prosigns on",
       [](config::UserSettings& s) {
         s.RepeatLimit = 2;
         s.Playprosigns = true;
       }},
      {"no repeat limit", [](config::UserSettings& s) { s.RepeatLimit = 0; }},
      {"skip E, 5, slash and BT",
       [](config::UserSettings& s) {
         s.Playprosigns = true;
         s.UseSkip = true;
         s.SkipList = "e5/<bt>";
       }},
      {"skip the brackets",
       [](config::UserSettings& s) {
         s.Playprosigns = true;
         s.UseSkip = true;
         s.SkipList = "<>";
       }},
      {"extended and European sets",
       [](config::UserSettings& s) {
         s.UseExtendedPunctuation = true;
         s.UseEuropeanChars = true;
         s.Playprosigns = true;
       }},
  };
}

std::vector<CharacterRecord> SomeHistory() {
  return {{"K", 40, 39}, {"Q", 30, 12},   {"5", 25, 20}, {"/", 12, 3},
          {"E", 50, 30}, {"<BT>", 20, 5}, {"?", 15, 14}, {"Ä", 12, 2}};
}

TEST(Sendable, EveryGeneratedTextSurvivesPreparationWhole) {
  const TextKind kinds[] = {TextKind::kKoch, TextKind::kWeak,  TextKind::kCallsigns,
                            TextKind::kQso,  TextKind::kWords, TextKind::kAbbreviations};
  for (const Variant& v : Variants()) {
    config::UserSettings settings = testing::FreshSettings();
    v.Edit(settings);
    const morse::CodeTables tables = testing::TablesFor(settings);
    for (TextKind kind : kinds) {
      for (uint64_t seed = 1; seed <= 12; ++seed) {
        TextRequest request;
        request.Kind = kind;
        request.Lesson = static_cast<int>(seed * 3 % 40) + 1;
        request.Minutes = 0.5;
        request.Length = seed % 2 ? GroupLength::kFive : GroupLength::kRandom2To7;
        request.Seed = seed;
        request.Settings = settings;
        request.History = SomeHistory();
        std::string text;
        const Status status = GenerateText(request, &text);
        SCOPED_TRACE(std::string(v.Name) + ", " + std::string(TextKindName(kind)) + ", seed " +
                     std::to_string(seed));
        ASSERT_TRUE(status.ok()) << status.message();
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(parser::PrepareBody(text, settings, tables), text);
        EXPECT_EQ(parser::PrepareForPlay(text, settings, tables).Text, text);
        for (const std::string& token : morse::Tokenize(text))
          if (token != " ") {
            EXPECT_NE(tables.TokenCode(token), nullptr) << "token " << token;
          }
        if (!settings.Playprosigns) {
          EXPECT_EQ(text.find('<'), std::string::npos) << text;
        }
      }
    }
  }
}

TEST(Sendable, ProsignsFallBackToThePlainFormsOperatorsUse) {
  struct Case {
    bool Prosigns;
    const char* Skip;
    const char* Name;
    const char* Want;
  };
  const Case cases[] = {
      {true, "", "BT", "<BT>"}, {false, "", "BT", "="},     {false, "", "AR", "+"},
      {false, "", "KN", "KN"},  {true, "", "KN", "<KN>"},   {false, "", "SK", "SK"},
      {true, "", "SK", "<SK>"}, {true, "<bt>", "BT", "="},  {false, "=", "BT", ""},
      {true, "<", "AR", "+"},   {true, "<KN>", "KN", "KN"},
  };
  for (const Case& c : cases) {
    config::UserSettings settings = testing::FreshSettings();
    settings.Playprosigns = c.Prosigns;
    settings.UseSkip = c.Skip[0] != '\0';
    settings.SkipList = c.Skip;
    const morse::CodeTables tables = testing::TablesFor(settings);
    const SendableCheck check(settings, tables);
    EXPECT_EQ(check.Prosign(c.Name), c.Want)
        << c.Name << " prosigns " << c.Prosigns << " skip " << c.Skip;
  }
}

TEST(Sendable, FitsRefusesWhatPreparationWouldChange) {
  config::UserSettings settings = testing::FreshSettings();  // repeat limit 3
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  EXPECT_TRUE(check.Fits("CQ DE K1ABC"));
  EXPECT_TRUE(check.Fits("EEE"));
  EXPECT_FALSE(check.Fits("EEEE"));   // capped to three
  EXPECT_FALSE(check.Fits("cq"));     // upper-cased
  EXPECT_FALSE(check.Fits("A  B"));   // spaces compressed
  EXPECT_FALSE(check.Fits("DON'T"));  // apostrophe not in the set
  EXPECT_FALSE(check.Fits("<BT>"));   // prosigns off: kept by preparation but silent
  EXPECT_FALSE(check.Fits(""));
}

}  // namespace
}  // namespace kivo::practice
