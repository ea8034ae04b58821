#include "practice/qso.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "practice/qso_tables.h"
#include "testing/practice_settings.h"

namespace kivo::practice {
namespace {

std::string QsoText(QsoStyle style, uint64_t seed, bool prosigns) {
  config::UserSettings settings = testing::FreshSettings();
  settings.Playprosigns = prosigns;
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  std::string text;
  const Status s = GenerateQso(style, seed, check, &text);
  EXPECT_TRUE(s.ok()) << s.message();
  return text;
}

TEST(Qso, RagchewPlacesProsignsAsOperatorsDo) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    const std::string text = QsoText(QsoStyle::kRagchew, seed, true);
    SCOPED_TRACE(text);
    EXPECT_EQ(text.rfind("CQ CQ CQ DE ", 0), 0u);
    // Each over hands back with <KN>; the last two close with <SK>.
    EXPECT_TRUE(std::regex_search(text, std::regex(" HW CPY\\? <AR> \\S+ DE \\S+ <KN> \\S+ DE ")));
    EXPECT_TRUE(std::regex_search(text, std::regex(" 73 ES GUD DX <AR> \\S+ DE \\S+ <SK> ")));
    EXPECT_TRUE(std::regex_search(text, std::regex(" UR RST (5[0-9N][0-9N]|449) ")));
    EXPECT_TRUE(std::regex_search(text, std::regex(" <BT> NAME [A-Z]+ [A-Z]+ <BT> QTH ")));
    EXPECT_TRUE(std::regex_search(text, std::regex(" RIG HR \\S+ ES ANT ")));
    EXPECT_TRUE(std::regex_search(text, std::regex(" WX [A-Z]+ TEMP [0-9]+C ")));
    EXPECT_NE(text.find(" 73 ES GL <SK> E E"), std::string::npos);
  }
}

// A US station's QTH lies in its call area: K7 calls from SEATTLE or
// PHOENIX, never from NEW YORK.
TEST(Qso, TheQthAgreesWithTheCallArea) {
  const std::regex us_call("(?:[KWN]|A[A-K])([0-9])[A-Z]+(?:/P|/M|/QRP)?|W([0-9])/\\S+");
  int checked = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    const std::string text = QsoText(QsoStyle::kRagchew, seed, true);
    std::smatch cq, qth;
    ASSERT_TRUE(std::regex_search(text, cq, std::regex("^CQ CQ CQ DE (\\S+) ")));
    ASSERT_TRUE(std::regex_search(text, qth, std::regex(" QTH ([A-Z ]+?) \\1 ")));
    const std::string call = cq[1].str();
    std::smatch m;
    if (!std::regex_match(call, m, us_call)) continue;
    const char digit = (m[1].matched ? m[1] : m[2]).str()[0];
    const auto towns = PlacesIn("USA", digit);
    EXPECT_NE(std::find(towns.begin(), towns.end(), qth[1].str()), towns.end())
        << call << " in " << qth[1].str();
    ++checked;
  }
  EXPECT_GT(checked, 30);
}

TEST(Qso, WithoutProsignsThePlainFormsStandIn) {
  const std::string text = QsoText(QsoStyle::kRagchew, 3, false);
  EXPECT_EQ(text.find('<'), std::string::npos) << text;
  EXPECT_NE(text.find(" = NAME "), std::string::npos) << text;
  EXPECT_NE(text.find(" 73 ES GUD DX + "), std::string::npos) << text;
}

TEST(Qso, ContestIsARunOfShortExchanges) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    const std::string text = QsoText(QsoStyle::kContest, seed, false);
    SCOPED_TRACE(text);
    const std::regex exchange("(\\S+) 5NN ([0-9]{3}) TU 5NN [0-9]{3,4} TU (\\S+)");
    int contacts = 0;
    int last = -1;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), exchange);
         it != std::sregex_iterator(); ++it) {
      const int serial = std::stoi((*it)[2].str());
      if (last >= 0) {
        EXPECT_EQ(serial, last + 1);  // the runner's serials count up
      }
      last = serial;
      ++contacts;
    }
    EXPECT_GE(contacts, 3);
    EXPECT_LE(contacts, 5);
    EXPECT_EQ(text.rfind("CQ TEST ", 0), 0u);
  }
}

TEST(Qso, ASeedGivesTheSameQso) {
  EXPECT_EQ(QsoText(QsoStyle::kAny, 42, true), QsoText(QsoStyle::kAny, 42, true));
  EXPECT_NE(QsoText(QsoStyle::kAny, 42, true), QsoText(QsoStyle::kAny, 43, true));
}

}  // namespace
}  // namespace kivo::practice
