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
  const char* name;
  std::function<void(config::UserSettings&)> edit;
};

std::vector<Variant> variants() {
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

std::vector<CharacterRecord> someHistory() {
  return {{"K", 40, 39}, {"Q", 30, 12},   {"5", 25, 20}, {"/", 12, 3},
          {"E", 50, 30}, {"<BT>", 20, 5}, {"?", 15, 14}, {"Ä", 12, 2}};
}

TEST(Sendable, EveryGeneratedTextSurvivesPreparationWhole) {
  const TextKind kinds[] = {TextKind::kKoch, TextKind::kWeak,  TextKind::kCallsigns,
                            TextKind::kQso,  TextKind::kWords, TextKind::kAbbreviations};
  for (const Variant& v : variants()) {
    config::UserSettings settings = testing::FreshSettings();
    v.edit(settings);
    const morse::CodeTables tables = testing::TablesFor(settings);
    for (TextKind kind : kinds) {
      for (uint64_t seed = 1; seed <= 12; ++seed) {
        TextRequest request;
        request.kind = kind;
        request.lesson = static_cast<int>(seed * 3 % 40) + 1;
        request.minutes = 0.5;
        request.length = seed % 2 ? GroupLength::kFive : GroupLength::kRandom2To7;
        request.seed = seed;
        request.settings = settings;
        request.history = someHistory();
        std::string text;
        const Status status = GenerateText(request, &text);
        SCOPED_TRACE(std::string(v.name) + ", " + std::string(TextKindName(kind)) + ", seed " +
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
    bool prosigns;
    const char* skip;
    const char* name;
    const char* want;
  };
  const Case cases[] = {
      {true, "", "BT", "<BT>"}, {false, "", "BT", "="},    {false, "", "AR", "+"},
      {false, "", "KN", "KN"},  {true, "", "KN", "KN"},    {false, "", "SK", "SK"},
      {true, "", "SK", "<SK>"}, {true, "<bt>", "BT", "="}, {false, "=", "BT", ""},
      {true, "<", "AR", "+"},
  };
  for (const Case& c : cases) {
    config::UserSettings settings = testing::FreshSettings();
    settings.Playprosigns = c.prosigns;
    settings.UseSkip = c.skip[0] != '\0';
    settings.SkipList = c.skip;
    const morse::CodeTables tables = testing::TablesFor(settings);
    const SendableCheck check(settings, tables);
    EXPECT_EQ(check.Prosign(c.name), c.want)
        << c.name << " prosigns " << c.prosigns << " skip " << c.skip;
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
