#include "practice/callsigns.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "practice/call_prefixes.h"
#include "practice/qso_tables.h"
#include "testing/practice_settings.h"

namespace kivo::practice {
namespace {

// A prefix is letters, a digit and a letter (9A) or a letter and a digit
// (S5); then the call-area digit and one to three letters, the first not Q.
// In front, another country's prefix (its digit too when it has only one);
// behind, /P, /M or /QRP.
const std::regex kCallShape(
    "((?:[A-Z]{1,2}|[0-9][A-Z]|[A-Z][0-9])[0-9]?/)?"
    "(?:[A-Z]{1,2}|[0-9][A-Z]|[A-Z][0-9])[0-9][A-PR-Z][A-Z]{0,2}"
    "(/P|/M|/QRP)?");

TEST(Callsigns, EveryCallHasTheShapeOfARealCall) {
  const config::UserSettings settings = testing::FreshSettings();
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  const CallsignMaker maker(check);
  PracticeRandom random(11);
  std::map<std::string, int> additions;
  std::set<std::string> calls;
  for (int i = 0; i < 5000; ++i) {
    Callsign call;
    ASSERT_TRUE(maker.Draw(random, &call).ok());
    std::smatch m;
    ASSERT_TRUE(std::regex_match(call.text, m, kCallShape)) << call.text;
    if (m[1].matched) additions["front"]++;
    if (m[2].matched) additions[m[2].str()]++;
    const std::string_view home = CallPrefixes()[call.home].prefix;
    EXPECT_NE(call.text.find(home), std::string::npos) << call.text << " from " << home;
    calls.insert(call.text);
  }
  // The additions come "now and then": each seen, none common.
  for (const char* a : {"front", "/P", "/M", "/QRP"}) {
    EXPECT_GT(additions[a], 10) << a;
    EXPECT_LT(additions[a], 400) << a;
  }
  EXPECT_GT(calls.size(), 4900u);  // hardly a repeat
}

TEST(Callsigns, ThePrefixTableCoversTheCountriesMostHeard) {
  const auto prefixes = CallPrefixes();
  EXPECT_GE(prefixes.size(), 60u);
  std::set<std::string_view> seen;
  for (const CallPrefix& p : prefixes) {
    EXPECT_TRUE(seen.insert(p.prefix).second) << "twice: " << p.prefix;
    EXPECT_FALSE(p.digits.empty()) << p.prefix;
    EXPECT_GT(p.weight, 0u) << p.prefix;
    EXPECT_TRUE(KnownCountry(p.country)) << p.prefix << " " << p.country;
    EXPECT_FALSE(NamesOf(p.country).empty()) << p.country;
  }
  for (const char* p :
       {"K",  "W",  "N",  "AA", "AL", "VE", "G",  "M",  "DL", "F",  "I",  "EA", "JA", "VK", "ZL",
        "PY", "LU", "UA", "SP", "OK", "OH", "SM", "LA", "ON", "PA", "HB", "OE", "YU", "9A"})
    EXPECT_TRUE(seen.count(p)) << p;
}

TEST(Callsigns, CharacterSetShapesWhatCanBeMade) {
  struct Case {
    const char* skip;
    bool usable;
    const char* absent;  // characters no call may hold
  };
  const Case cases[] = {
      {"/", true, "/"},
      {"0123456789", false, ""},
      {"kwn", true, "KWN"},
      {"9", true, "9"},
  };
  for (const Case& c : cases) {
    config::UserSettings settings = testing::FreshSettings();
    settings.UseSkip = true;
    settings.SkipList = c.skip;
    const morse::CodeTables tables = testing::TablesFor(settings);
    const SendableCheck check(settings, tables);
    std::string text;
    const Status s = GenerateCallsigns(300, 3, check, &text);
    ASSERT_EQ(s.ok(), c.usable) << c.skip << ": " << s.message();
    if (!c.usable) continue;
    EXPECT_EQ(text.find_first_of(c.absent), std::string::npos) << c.skip << ": " << text;
  }
}

TEST(Callsigns, CountAndSeed) {
  const config::UserSettings settings = testing::FreshSettings();
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  std::string a, b;
  ASSERT_TRUE(GenerateCallsigns(25, 8, check, &a).ok());
  ASSERT_TRUE(GenerateCallsigns(25, 8, check, &b).ok());
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::count(a.begin(), a.end(), ' '), 24);
  EXPECT_FALSE(GenerateCallsigns(0, 8, check, &a).ok());
}

}  // namespace
}  // namespace kivo::practice
