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

// The formats calls are issued in: the suffix lengths behind each kind of
// prefix, the prefix a guest puts in front (with its call-area digit where
// the country uses one), and never a front prefix together with /P, /M or
// /QRP.
TEST(Callsigns, CallsFollowTheFormatsIssued) {
  const config::UserSettings settings = testing::FreshSettings();
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  const CallsignMaker maker(check);
  const struct {
    std::regex Prefixes;
    std::set<size_t> Lengths;
  } formats[] = {
      {std::regex("[KWN]"), {2, 3}},   // 1x2 and 1x3
      {std::regex("A[A-K]"), {1, 2}},  // 2x1 and 2x2, never 2x3
      {std::regex("AL"), {1, 2}},      // Alaska's AL7: 2x1 and 2x2
      {std::regex("DL|G|JA|VE"), {1, 2, 3}},
  };
  std::map<size_t, std::set<size_t>> seen;    // format -> suffix lengths
  std::map<std::string, std::string> guests;  // country -> its guest form
  for (const CallPrefix& p : CallPrefixes()) {
    if (p.Guest.empty()) continue;
    EXPECT_TRUE(guests.emplace(p.Country, p.Guest).second) << p.Country;
  }
  PracticeRandom random(5);
  int abroad = 0;
  for (int i = 0; i < 20000; ++i) {
    Callsign call;
    ASSERT_TRUE(maker.Draw(random, &call).ok());
    const CallPrefix& home = CallPrefixes()[call.Home];
    std::string text = call.Text;
    const size_t slash = text.find('/');
    if (call.Located != call.Home) {
      ++abroad;
      ASSERT_NE(slash, std::string::npos) << text;
      std::string form = guests.at(std::string(CallPrefixes()[call.Located].Country));
      const size_t hash = form.find('#');
      if (hash != std::string::npos) form[hash] = call.District;
      EXPECT_EQ(text.substr(0, slash), form) << text;
      EXPECT_EQ(text.find('/', slash + 1), std::string::npos) << "front and back: " << text;
      text = text.substr(slash + 1);
    } else if (slash != std::string::npos) {
      text = text.substr(0, slash);
    }
    ASSERT_EQ(text.rfind(home.Prefix, 0), 0u) << call.Text;
    const size_t suffix = text.size() - home.Prefix.size() - 1;
    for (size_t f = 0; f < std::size(formats); ++f) {
      if (std::regex_match(std::string(home.Prefix), formats[f].Prefixes)) seen[f].insert(suffix);
    }
  }
  EXPECT_GT(abroad, 100);
  for (size_t f = 0; f < std::size(formats); ++f) EXPECT_EQ(seen[f], formats[f].Lengths) << f;
}

// Where a call-area digit names a region, every digit the prefixes give has
// towns, so a QSO's QTH can agree with the call.
TEST(Callsigns, EveryDistrictDigitHasTowns) {
  for (const CallPrefix& p : CallPrefixes()) {
    if (p.Country != "USA" && p.Country != "CANADA" && p.Country != "AUSTRALIA" &&
        p.Country != "JAPAN" && p.Country != "RUSSIA") {
      continue;
    }
    for (char d : p.Digits) EXPECT_FALSE(PlacesIn(p.Country, d).empty()) << p.Prefix << d;
  }
  EXPECT_TRUE(PlacesIn("GERMANY", '1').empty());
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
