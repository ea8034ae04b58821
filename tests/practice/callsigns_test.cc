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
    ASSERT_TRUE(std::regex_match(call.Text, m, kCallShape)) << call.Text;
    if (m[1].matched) additions["front"]++;
    if (m[2].matched) additions[m[2].str()]++;
    const std::string_view home = CallPrefixes()[call.Home].Prefix;
    EXPECT_NE(call.Text.find(home), std::string::npos) << call.Text << " from " << home;
    calls.insert(call.Text);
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
    EXPECT_TRUE(seen.insert(p.Prefix).second) << "twice: " << p.Prefix;
    EXPECT_FALSE(p.Digits.empty()) << p.Prefix;
    EXPECT_GT(p.Weight, 0u) << p.Prefix;
    EXPECT_TRUE(KnownCountry(p.Country)) << p.Prefix << " " << p.Country;
    EXPECT_FALSE(NamesOf(p.Country).empty()) << p.Country;
  }
  for (const char* p :
       {"K",  "W",  "N",  "AA", "AL", "VE", "G",  "M",  "DL", "F",  "I",  "EA", "JA", "VK", "ZL",
        "PY", "LU", "UA", "SP", "OK", "OH", "SM", "LA", "ON", "PA", "HB", "OE", "YU", "9A"})
    EXPECT_TRUE(seen.count(p)) << p;
}

TEST(Callsigns, CharacterSetShapesWhatCanBeMade) {
  struct Case {
    const char* Skip;
    bool Usable;
    const char* Absent;  // characters no call may hold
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
    settings.SkipList = c.Skip;
    const morse::CodeTables tables = testing::TablesFor(settings);
    const SendableCheck check(settings, tables);
    std::string text;
    const Status s = GenerateCallsigns(300, 3, check, &text);
    ASSERT_EQ(s.ok(), c.Usable) << c.Skip << ": " << s.message();
    if (!c.Usable) continue;
    EXPECT_EQ(text.find_first_of(c.Absent), std::string::npos) << c.Skip << ": " << text;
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
