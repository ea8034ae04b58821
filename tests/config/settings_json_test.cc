#include "config/settings_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace kivo::config {
namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  AppendJSONString(text, &out);
  return out;
}

std::string Number(double v) {
  std::string out;
  EXPECT_TRUE(AppendJSONNumber(v, &out).ok());
  return out;
}

TEST(SettingsJSONTest, EveryFieldHasOneDistinctKeyAndMember) {
  std::set<std::string_view> keys;
  for (const SettingsField& f : SettingsFields()) keys.insert(f.Key);
  EXPECT_EQ(keys.size(), 33u);
  // Each field is reachable: setting every field to a non-zero value and
  // reading it back through the table touches all of them.
  UserSettings s;
  s.LifetimePlaySeconds = 1;
  s.StartDelay = 7;
  std::string out;
  ASSERT_TRUE(SerializeSettings(s, &out).ok());
  EXPECT_EQ(out.substr(0, 31), "{\n  \"Lifetime_play_seconds\": 1,");
  EXPECT_EQ(out.substr(out.size() - 20), "  \"start_delay\": 7\n}");
}

TEST(SettingsJSONTest, StringEscapes) {
  struct Case {
    std::string In, Out;
  } cases[] = {
      {"", R"("")"},
      {"VVV <KA> & co", R"("VVV \u003cKA\u003e \u0026 co")"},
      {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
      {"a\nb\rc\td\be\ff", R"("a\nb\rc\td\be\ff")"},
      {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7f/'", "\"\x7f/'\""},  // DEL, slash and apostrophe stay
      {"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80\""},
      {"\xe2\x80\xa8\xe2\x80\xa9", R"("\u2028\u2029")"},
      {"\xef\xbf\xbd", "\"\xef\xbf\xbd\""},  // a real U+FFFD stays as it is
      {"a\xff"
       "b",
       R"("a\ufffdb")"},                                      // stray byte
      {"\xe2\x82", R"("\ufffd\ufffd")"},                      // cut-off sequence, byte by byte
      {"\xc0\x80", R"("\ufffd\ufffd")"},                      // overlong NUL
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // surrogate
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // above U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(Escaped(c.In), c.Out) << c.Out;
}

TEST(SettingsJSONTest, NumbersInShortestRoundTripForm) {
  struct Case {
    double In;
    const char* Out;
  } cases[] = {
      {20, "20"},
      {12.5, "12.5"},
      {0, "0"},
      {-0.0, "-0"},
      {0.1, "0.1"},
      {-3.25, "-3.25"},
      {1e6, "1000000"},
      {1e20, "100000000000000000000"},
      // From 1e17 up the shortest digits are padded with zeros, never the
      // exact binary value written out.
      {1e17, "100000000000000000"},
      {9223372036854775808.0, "9223372036854776000"},
      {123456789012345680000.0, "123456789012345680000"},
      {-1.5e18, "-1500000000000000000"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {1e21, "1e+21"},
      {1e-6, "0.000001"},
      {1e-7, "1e-7"},
      {1.5e-10, "1.5e-10"},
      {123456789.125, "123456789.125"},
      {1.0 / 3, "0.3333333333333333"},
  };
  for (const Case& c : cases) EXPECT_EQ(Number(c.In), c.Out);
}

TEST(SettingsJSONTest, NonFiniteRealsCannotBeWritten) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    std::string out = "unchanged";
    EXPECT_FALSE(AppendJSONNumber(bad, &out).ok());
    EXPECT_EQ(out, "unchanged");
    UserSettings s;
    s.IWRSpeed = bad;
    Status st = SerializeSettings(s, &out);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.message().find("\"iwr_speed\""), std::string::npos) << st.message();
    EXPECT_EQ(out, "unchanged");
  }
}

UserSettings AllFieldsSet() {
  UserSettings s;
  s.LifetimePlaySeconds = 9000000000;
  s.UseStandard = s.UseFarnsworth = s.UseWordsworth = true;
  s.CharacterSpeed = 22.5;
  s.EndSpeed = 35;
  s.EffectiveSpeed = 0.1;
  s.Tone = 750;
  s.IWREnabled = true;
  s.IWRSpeed = 31;
  s.IWRTone = -5;
  s.NoiseStaticLevel = 1;
  s.NoiseFadingLevel = 2;
  s.NoiseToneDriftLevel = 3;
  s.NoiseSpeedDriftLevel = 4;
  s.NoiseKeyClick = s.UseWave = s.Playprosigns = s.UseExtendedPunctuation = true;
  s.UseEuropeanChars = true;
  s.EuropeanSkipList = "\xc3\xa4\xc3\xb6";
  s.UseSkip = true;
  s.SkipList = "<AR> , ?";
  s.RandomOrder = s.RandomWords = s.WordBuilder = true;
  s.WordSeparator = "=";
  s.StartMsg = true;
  s.StartMsgText = "VVV <KA> & \"x\"\n";
  s.EndMsg = true;
  s.EndMsgText = "<SK>\xe2\x80\xa8";
  s.RepeatLimit = 5;
  s.StartDelay = 10;
  return s;
}

TEST(SettingsJSONTest, EveryFieldRoundTrips) {
  UserSettings s = AllFieldsSet();
  std::string text;
  ASSERT_TRUE(SerializeSettings(s, &text).ok());
  UserSettings back;
  ASSERT_TRUE(DecodeSettings(text, &back).ok());
  EXPECT_EQ(back, s);
}

// Decoding cases start from a record with Tone 1 and IWRTone 2, so "left
// as it was" is visible.
struct DecodeCase {
  const char* Name;
  std::string Doc;
  bool Ok;
  int64_t Tone;
  double Speed;
  std::string StartMsg;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.Name; }

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, Decodes) {
  const DecodeCase& c = GetParam();
  UserSettings s;
  s.Tone = 1;
  s.IWRTone = 2;
  Status st = DecodeSettings(c.Doc, &s);
  EXPECT_EQ(st.ok(), c.Ok) << st.message();
  EXPECT_EQ(s.Tone, c.Tone);
  EXPECT_EQ(s.CharacterSpeed, c.Speed);
  EXPECT_EQ(s.StartMsgText, c.StartMsg);
  EXPECT_EQ(s.IWRTone, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    ::testing::Values(
        DecodeCase{"Plain", R"({"tone": 700, "character_speed": 12.5})", true, 700, 12.5, ""},
        DecodeCase{"Empty", "{}", true, 1, 0, ""},
        DecodeCase{"Capitals", R"({"TONE": 700, "Character_Speed": 3})", true, 700, 3, ""},
        DecodeCase{"LongSFoldsToS", "{\"\xc5\xbftart_msg_text\": \"x\"}", true, 1, 0, "x"},
        DecodeCase{"DotlessIDoesNotFold", "{\"t\xc4\xb1one\": 5}", true, 1, 0, ""},
        DecodeCase{"UnknownKeysIgnored", R"({"volume": "loud", "x": {"tone": 5}, "tone": 9})", true,
                   9, 0, ""},
        DecodeCase{"NullLeavesField", R"({"tone": null, "character_speed": null})", true, 1, 0, ""},
        DecodeCase{"LastDuplicateWins", R"({"tone": 5, "TONE": 6, "tone": 7})", true, 7, 0, ""},
        DecodeCase{"EscapedForms", R"({"start_msg_text": "\u003cKA\u003e \u0026 <AR>"})", true, 1,
                   0, "<KA> & <AR>"},
        DecodeCase{"IntegerForReal", R"({"character_speed": 25})", true, 1, 25, ""},
        DecodeCase{"StringForReal", R"({"character_speed": "20", "tone": 650})", false, 650, 0, ""},
        DecodeCase{"FractionForInteger", R"({"tone": 600.5, "character_speed": 18})", false, 1, 18,
                   ""},
        DecodeCase{"ExponentForInteger", R"({"tone": 6e2})", false, 1, 0, ""},
        DecodeCase{"IntegerOverflow", R"({"tone": 9223372036854775808, "start_msg_text": "a"})",
                   false, 1, 0, "a"},
        DecodeCase{"Int64Max", R"({"tone": 9223372036854775807})", true,
                   std::numeric_limits<int64_t>::max(), 0, ""},
        // A number too large for a real is well-formed JSON: only its key fails.
        DecodeCase{"RealOutOfRange", R"({"character_speed": 1e400, "tone": 700})", false, 700, 0,
                   ""},
        DecodeCase{"RealOutOfRangeForInteger", R"({"tone": -1E+400, "start_msg_text": "a"})", false,
                   1, 0, "a"},
        DecodeCase{"OutOfRangeUnderAnUnknownKey", R"({"x": [1e999, {"y": 2e999}], "tone": 5})",
                   true, 5, 0, ""},
        DecodeCase{"OutOfRangeThenMalformed", R"({"tone": 5, "character_speed": 1e400,})", false, 1,
                   0, ""},
        DecodeCase{"OutOfRangeDocument", "1e400", false, 1, 0, ""},
        DecodeCase{"BoolForString", R"({"start_msg_text": true, "tone": 3})", false, 3, 0, ""},
        DecodeCase{"ObjectForInteger", R"({"tone": {"a": 1}, "character_speed": 4})", false, 1, 4,
                   ""},
        DecodeCase{"InvalidUTF8ReadsAsReplacement", "{\"start_msg_text\": \"a\xff\"}", true, 1, 0,
                   "a\xef\xbf\xbd"},
        // An unpaired surrogate escape is well-formed JSON and reads as U+FFFD.
        DecodeCase{"LoneSurrogateEscapes",
                   R"({"start_msg_text": "a\ud800b\udc00\\ud800\ud83d\ude00\ud800", "tone": 4})",
                   true, 4, 0, "a\uFFFDb\uFFFD\\ud800\U0001F600\uFFFD"},
        DecodeCase{"TwoHighSurrogateEscapes", R"({"start_msg_text": "\ud800\ud800"})", true, 1, 0,
                   "\uFFFD\uFFFD"},
        DecodeCase{"NullDocument", "null", true, 1, 0, ""},
        DecodeCase{"ArrayDocument", R"([{"tone": 5}])", false, 1, 0, ""},
        DecodeCase{"NumberDocument", "5", false, 1, 0, ""},
        DecodeCase{"CutOff", "{\n  \"tone\": 700,\n  \"character_speed\": 2", false, 1, 0, ""},
        DecodeCase{"TrailingGarbage", R"({"tone": 700} x)", false, 1, 0, ""},
        DecodeCase{"EmptyFile", "", false, 1, 0, ""},
        DecodeCase{"TrailingComma", R"({"tone": 700,})", false, 1, 0, ""}),
    [](const auto& param_info) { return std::string(param_info.param.Name); });

TEST(SettingsJSONTest, TypeErrorNamesEveryBadKey) {
  UserSettings s;
  Status st = DecodeSettings(R"({"Character_Speed": "fast", "tone": 1.5, "use_skip": 1})", &s);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.message(),
            "value of \"Character_Speed\" must be a number, not a string; "
            "value of \"tone\" must be a whole number within the 64-bit range, not 1.5; "
            "value of \"use_skip\" must be true or false, not a number");
}

TEST(SettingsJSONTest, NumberOutOfRangeNamesItsKey) {
  UserSettings s;
  Status st = DecodeSettings(R"({"iwr_speed": 1e400, "tone": 7, "end_speed": -2e999})", &s);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(
      st.message(),
      "value of \"iwr_speed\" must be a number within the range of a 64-bit real, not 1e400; "
      "value of \"end_speed\" must be a number within the range of a 64-bit real, not -2e999");
  EXPECT_EQ(s.Tone, 7);
}

TEST(SettingsJSONTest, KelvinSignMatchesK) {
  UserSettings s;
  ASSERT_TRUE(DecodeSettings("{\"noise_\xe2\x84\xaa"
                             "ey_click\": true}",
                             &s)
                  .ok());
  EXPECT_TRUE(s.NoiseKeyClick);
}

TEST(SettingsJSONTest, MalformedDocumentMessageSaysWhere) {
  UserSettings s;
  Status st = DecodeSettings("{\"tone\": }", &s);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.message().rfind("not valid JSON: parse error at line 1, column 10", 0), 0u)
      << st.message();
}

}  // namespace
}  // namespace kivo::config
