#include "practice/text_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "testing/practice_settings.h"

namespace kivo::practice {
namespace {

constexpr TextKind kKinds[] = {TextKind::kKoch, TextKind::kWeak,  TextKind::kCallsigns,
                               TextKind::kQso,  TextKind::kWords, TextKind::kAbbreviations};

TextRequest requestFor(TextKind kind, uint64_t seed) {
  TextRequest r;
  r.kind = kind;
  r.lesson = 7;
  r.minutes = 1;
  r.seed = seed;
  r.settings = testing::FreshSettings();
  r.history = {{"Q", 20, 10}, {"Y", 20, 15}};
  return r;
}

TEST(TextRequest, KindNamesRoundTrip) {
  const char* names[] = {"koch", "weak", "callsigns", "qso", "words", "abbreviations"};
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    EXPECT_EQ(TextKindName(kKinds[i]), names[i]);
    EXPECT_EQ(ParseTextKind(names[i]), kKinds[i]);
  }
  EXPECT_EQ(ParseTextKind("Koch"), std::nullopt);
  EXPECT_EQ(ParseTextKind(""), std::nullopt);
}

TEST(TextRequest, ASeedGivesTheSameTextOfEveryKind) {
  for (TextKind kind : kKinds) {
    std::string a, b, c;
    ASSERT_TRUE(GenerateText(requestFor(kind, 5), &a).ok()) << TextKindName(kind);
    ASSERT_TRUE(GenerateText(requestFor(kind, 5), &b).ok());
    ASSERT_TRUE(GenerateText(requestFor(kind, 6), &c).ok());
    EXPECT_EQ(a, b) << TextKindName(kind);
    EXPECT_NE(a, c) << TextKindName(kind);
  }
}

TEST(TextRequest, CountsDefaultPerKind) {
  struct Case {
    TextKind kind;
    int count;
    size_t words;
  };
  const Case cases[] = {
      {TextKind::kCallsigns, 0, 20}, {TextKind::kWords, 0, 50}, {TextKind::kAbbreviations, 0, 30},
      {TextKind::kCallsigns, 7, 7},  {TextKind::kWords, 3, 3},
  };
  for (const Case& c : cases) {
    TextRequest r = requestFor(c.kind, 1);
    r.count = c.count;
    std::string text;
    ASSERT_TRUE(GenerateText(r, &text).ok());
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), ' ')) + 1, c.words)
        << TextKindName(c.kind) << " " << c.count;
  }
}

TEST(TextRequest, FailuresLeaveTheOutputAlone) {
  TextRequest badTiming = requestFor(TextKind::kKoch, 1);
  badTiming.settings.UseFarnsworth = true;  // two modes on
  TextRequest badLesson = requestFor(TextKind::kKoch, 1);
  badLesson.lesson = 41;
  TextRequest noHistory = requestFor(TextKind::kWeak, 1);
  noHistory.history.clear();
  TextRequest tooLong = requestFor(TextKind::kKoch, 1);
  tooLong.minutes = 1e9;
  TextRequest notANumber = requestFor(TextKind::kWeak, 1);
  notANumber.minutes = std::nan("");
  TextRequest tooMany = requestFor(TextKind::kWords, 1);
  tooMany.count = 501;
  TextRequest negative = requestFor(TextKind::kCallsigns, 1);
  negative.count = -1;
  for (const TextRequest& r :
       {badTiming, badLesson, noHistory, tooLong, notANumber, tooMany, negative}) {
    std::string out = "untouched";
    EXPECT_FALSE(GenerateText(r, &out).ok());
    EXPECT_EQ(out, "untouched");
  }
  std::string out;
  EXPECT_EQ(GenerateText(noHistory, &out).message(), kNoHistoryYet);
}

}  // namespace
}  // namespace kivo::practice
