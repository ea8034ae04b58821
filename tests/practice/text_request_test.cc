#include "practice/text_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "testing/practice_settings.h"

namespace kivo::practice {
namespace {

constexpr TextKind kKinds[] = {TextKind::kKoch, TextKind::kWeak,  TextKind::kCallsigns,
                               TextKind::kQso,  TextKind::kWords, TextKind::kAbbreviations};

TextRequest RequestFor(TextKind kind, uint64_t seed) {
  TextRequest r;
  r.Kind = kind;
  r.Lesson = 7;
  r.Minutes = 1;
  r.Seed = seed;
  r.Settings = testing::FreshSettings();
  r.History = {{"Q", 20, 10}, {"Y", 20, 15}};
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
    ASSERT_TRUE(GenerateText(RequestFor(kind, 5), &a).ok()) << TextKindName(kind);
    ASSERT_TRUE(GenerateText(RequestFor(kind, 5), &b).ok());
    ASSERT_TRUE(GenerateText(RequestFor(kind, 6), &c).ok());
    EXPECT_EQ(a, b) << TextKindName(kind);
    EXPECT_NE(a, c) << TextKindName(kind);
  }
}

TEST(TextRequest, CountsDefaultPerKind) {
  struct Case {
    TextKind Kind;
    int Count;
    size_t Words;
  };
  const Case cases[] = {
      {TextKind::kCallsigns, 0, 20}, {TextKind::kWords, 0, 50}, {TextKind::kAbbreviations, 0, 30},
      {TextKind::kCallsigns, 7, 7},  {TextKind::kWords, 3, 3},
  };
  for (const Case& c : cases) {
    TextRequest r = RequestFor(c.Kind, 1);
    r.Count = c.Count;
    std::string text;
    ASSERT_TRUE(GenerateText(r, &text).ok());
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), ' ')) + 1, c.Words)
        << TextKindName(c.Kind) << " " << c.Count;
  }
}

TEST(TextRequest, FailuresLeaveTheOutputAlone) {
  TextRequest bad_timing = RequestFor(TextKind::kKoch, 1);
  bad_timing.Settings.UseFarnsworth = true;  // two modes on
  TextRequest bad_lesson = RequestFor(TextKind::kKoch, 1);
  bad_lesson.Lesson = 41;
  TextRequest no_history = RequestFor(TextKind::kWeak, 1);
  no_history.History.clear();
  TextRequest too_long = RequestFor(TextKind::kKoch, 1);
  too_long.Minutes = 1e9;
  TextRequest not_a_number = RequestFor(TextKind::kWeak, 1);
  not_a_number.Minutes = std::nan("");
  TextRequest too_many = RequestFor(TextKind::kWords, 1);
  too_many.Count = 501;
  TextRequest negative = RequestFor(TextKind::kCallsigns, 1);
  negative.Count = -1;
  for (const TextRequest& r :
       {bad_timing, bad_lesson, no_history, too_long, not_a_number, too_many, negative}) {
    std::string out = "untouched";
    EXPECT_FALSE(GenerateText(r, &out).ok());
    EXPECT_EQ(out, "untouched");
  }
  std::string out;
  EXPECT_EQ(GenerateText(no_history, &out).message(), kNoHistoryYet);
}

}  // namespace
}  // namespace kivo::practice
