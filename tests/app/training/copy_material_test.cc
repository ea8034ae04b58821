// Properties of copy practice over its whole material: for every practice
// kind, many seeds and several character sets, what a generator writes is
// what the session sounds, and a learner who copies exactly what sounded
// (as written, or by sound in another spelling) scores 100 % with no
// confusion; a copy with words left out or added, or a session cut by a
// stop, is scored within 0-100 % and its per-character rows agree with the
// score. The session is followed through the real preparation, playlist and
// echo rules, without a sound device.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/shell/echo.h"
#include "app/training/copy_record.h"
#include "base/utf8.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "morse/playlist.h"
#include "morse/tokenizer.h"
#include "parser/prepare.h"
#include "practice/koch.h"
#include "practice/practice_kind.h"
#include "practice/text_request.h"
#include "practice/weak_chars.h"
#include "training/copy_score.h"
#include "training/copy_units.h"

namespace kivo::app {
namespace {

config::UserSettings Fresh() {
  config::UserSettings s;
  s.CharacterSpeed = 20;
  s.EffectiveSpeed = 15;
  s.Tone = 600;
  s.UseStandard = true;
  s.IWREnabled = true;
  s.IWRSpeed = 30;
  s.IWRTone = 600;
  s.RepeatLimit = 3;
  return s;
}

struct SettingsCase {
  const char* Name;
  config::UserSettings Settings;
  bool Reshapes = false;  // the session sends the text otherwise than written
};

std::vector<SettingsCase> SettingsCases() {
  std::vector<SettingsCase> cases;
  cases.push_back({"fresh", Fresh()});
  config::UserSettings prosigns = Fresh();
  prosigns.Playprosigns = true;
  cases.push_back({"prosigns", prosigns});
  config::UserSettings everything = prosigns;
  everything.UseExtendedPunctuation = true;
  everything.UseEuropeanChars = true;
  everything.RepeatLimit = 0;
  cases.push_back({"every set, no repeat limit", everything});
  config::UserSettings tight = Fresh();
  tight.RepeatLimit = 1;
  tight.UseFarnsworth = true;
  tight.UseStandard = false;
  tight.EffectiveSpeed = 10;
  cases.push_back({"repeat limit 1, Farnsworth", tight});
  config::UserSettings skipping = prosigns;
  skipping.UseSkip = true;
  skipping.SkipList = "E5<BT>/";
  cases.push_back({"skipping E 5 <BT> /", skipping});
  config::UserSettings graduating = Fresh();
  graduating.EndSpeed = 35;
  cases.push_back({"graduating 20-35", graduating});
  config::UserSettings builder = prosigns;
  builder.WordBuilder = true;
  builder.WordSeparator = "= <BT> / <KN>";
  builder.StartMsg = true;
  builder.EndMsg = true;
  cases.push_back({"word builder, separators, start and end message", builder, true});
  config::UserSettings shuffled = prosigns;
  shuffled.RandomOrder = true;
  shuffled.RandomWords = true;
  shuffled.UseExtendedPunctuation = true;
  cases.push_back({"words and letters shuffled", shuffled, true});
  return cases;
}

morse::CodeTables TablesOf(const config::UserSettings& s) {
  return morse::BuildCodeTables(s.UseExtendedPunctuation, s.UseEuropeanChars, s.Playprosigns,
                                s.UseSkip, s.SkipList, s.EuropeanSkipList);
}

// What a session of `text` sounds, as the copy session keeps it: the
// preparation and playlist of a session, each sendable token as the echo
// task reports it, appended by the echo's rule.
std::string Sounded(const std::string& text, const config::UserSettings& settings,
                    const morse::CodeTables& tables, uint64_t seed) {
  config::UserSettings s = settings;
  parser::FillDefaultMessages(&s);
  const morse::FramedText framed = parser::PrepareForPlay(text, s, tables);
  std::vector<morse::PlayContext> playlist;
  morse::PlaylistRandom rng(seed);
  morse::BuildSessionPlaylist(
      {framed.Text, framed.StartWords, framed.EndWords, s, tables, nullptr, nullptr}, rng,
      &playlist);
  std::string echo;
  for (const morse::PlayContext& entry : playlist) {
    const std::vector<std::string> tokens = morse::Tokenize(entry.Word);
    for (size_t j = 0; j < tokens.size(); ++j) {
      if (tables.TokenCode(tokens[j]) == nullptr) continue;
      const auto token = EchoToken(tokens[j], static_cast<int>(j));
      if (token) AppendEcho(&echo, *token, static_cast<int>(j), 0, 0);
    }
  }
  return echo;
}

// Every spelling of the fullest code table, by its sound.
const std::map<std::string, std::vector<std::string>>& SpellingsBySound() {
  static const auto* groups = [] {
    auto* g = new std::map<std::string, std::vector<std::string>>();
    const morse::CodeTables all = morse::BuildCodeTables(true, true, true, false, "", "");
    for (const auto& [cp, code] : all.MorseTable) (*g)[code].push_back(utf8::Encode(cp));
    for (const auto& [name, code] : all.ProsignTable) (*g)[code].push_back("<" + name + ">");
    for (auto& [code, spellings] : *g) std::sort(spellings.begin(), spellings.end());
    return g;
  }();
  return *groups;
}

// `sounded` as a learner may write it down: lower case, and each character
// in any spelling that sounds the same (<BT> for =, + for <AR>, ...).
std::string CopiedBySound(const std::string& sounded, const morse::CodeTables& tables,
                          std::mt19937_64& rng) {
  std::string copy;
  for (const std::string& token : morse::Tokenize(sounded)) {
    const std::string* code = tables.TokenCode(token);
    if (code == nullptr) {
      copy += token;
      continue;
    }
    const std::vector<std::string>& spellings = SpellingsBySound().at(*code);
    copy += utf8::ToLower(spellings[rng() % spellings.size()]);
  }
  return copy;
}

std::vector<std::string> Words(const std::string& text) { return utf8::Fields(text); }

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The score's own figures and the rows it leaves in the history agree.
void ExpectConsistent(const training::CopyScore& score, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_GE(score.CharPercent, 0);
  EXPECT_LE(score.CharPercent, 100);
  EXPECT_GE(score.WordPercent, 0);
  EXPECT_LE(score.WordPercent, 100);
  EXPECT_LE(score.WordsCorrect, score.WordsSent);
  int sent = 0, wrong_sent = 0;
  for (const training::CharCount& c : score.PerChar) {
    EXPECT_GT(c.Sent, 0) << c.Character;
    EXPECT_LE(c.Correct, c.Sent) << c.Character;
    sent += c.Sent;
    wrong_sent += c.Sent - c.Correct;
  }
  EXPECT_EQ(sent, score.CharsSent);
  int confused = 0, confused_sent = 0;
  for (const training::Confusion& c : score.Confusions) {
    EXPECT_GT(c.Count, 0);
    EXPECT_FALSE(c.Sent.empty() && c.Copied.empty());
    confused += c.Count;
    if (!c.Sent.empty()) confused_sent += c.Count;
  }
  EXPECT_EQ(confused, score.CharErrors);
  EXPECT_EQ(confused_sent, wrong_sent);
  int marks_sent = 0;
  for (const training::CharMark& m : score.Marks) marks_sent += m.Sent.empty() ? 0 : 1;
  EXPECT_EQ(marks_sent, score.CharsSent);
  const history::CopyResult rows = CopyResultOf(score);
  EXPECT_EQ(rows.CharsSent, score.CharsSent);
  EXPECT_EQ(rows.CharErrors, score.CharErrors);
  int row_sends = 0;
  for (const history::CharStat& c : rows.Chars) row_sends += c.Sent;
  EXPECT_EQ(row_sends, score.CharsSent);
}

struct Material {
  std::string What;
  practice::TextRequest Request;
};

// Requests of every kind and option at and between their bounds.
std::vector<Material> MaterialFor(const config::UserSettings& settings, int seeds) {
  std::vector<Material> out;
  auto add = [&](std::string what, practice::TextRequest r) {
    r.Settings = settings;
    for (int seed = 1; seed <= seeds; ++seed) {
      r.Seed = static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ull;
      out.push_back({what + " seed " + std::to_string(seed), r});
    }
  };
  for (int lesson : {1, 2, 7, 20, 33, 39, 40}) {
    practice::TextRequest r;
    r.Kind = practice::TextKind::kKoch;
    r.Lesson = lesson;
    r.Minutes = 0.5;
    r.Length = lesson % 2 ? practice::GroupLength::kRandom2To7 : practice::GroupLength::kFive;
    add("koch " + std::to_string(lesson), r);
  }
  {
    practice::TextRequest r;
    r.Kind = practice::TextKind::kWeak;
    r.Minutes = 0.5;
    r.Length = practice::GroupLength::kRandom2To7;
    r.History = {{"Q", 20, 5},    {"<BT>", 30, 10}, {"=", 12, 2},    {"+", 40, 10},
                 {"<AR>", 11, 3}, {"<SK>", 15, 3},  {"<KN>", 20, 4}, {"\u00C4", 30, 1},
                 {"5", 25, 20},   {"/", 20, 15},    {"Y", 9, 0},     {"E", 50, 40}};
    add("weak", r);
  }
  for (practice::QsoStyle style :
       {practice::QsoStyle::kRagchew, practice::QsoStyle::kContest, practice::QsoStyle::kAny}) {
    practice::TextRequest r;
    r.Kind = practice::TextKind::kQso;
    r.Style = style;
    add("qso " + std::to_string(static_cast<int>(style)), r);
  }
  for (practice::TextKind kind : {practice::TextKind::kCallsigns, practice::TextKind::kWords,
                                  practice::TextKind::kAbbreviations}) {
    for (int count : {1, 2, 60}) {
      practice::TextRequest r;
      r.Kind = kind;
      r.Count = count;
      add(std::string(practice::TextKindName(kind)) + " " + std::to_string(count), r);
    }
  }
  return out;
}

constexpr int kSeeds = 25;

// Every text sounds exactly as written: nothing dropped, nothing added,
// every token has a code.
TEST(CopyMaterialTest, EveryTextSoundsAsWritten) {
  for (const SettingsCase& sc : SettingsCases()) {
    const morse::CodeTables tables = TablesOf(sc.Settings);
    for (const Material& m : MaterialFor(sc.Settings, kSeeds)) {
      SCOPED_TRACE(std::string(sc.Name) + ": " + m.What);
      std::string text;
      const Status status = practice::GenerateText(m.Request, &text);
      ASSERT_TRUE(status.ok()) << status.message();
      ASSERT_FALSE(text.empty());
      // Only the lesson's characters, or the weak pool's.
      std::set<std::string> drawn_from;
      if (m.Request.Kind == practice::TextKind::kKoch) {
        for (char c : practice::KochCharacters(m.Request.Lesson)) drawn_from.insert({c});
      } else if (m.Request.Kind == practice::TextKind::kWeak) {
        const practice::SendableCheck check(sc.Settings, tables);
        for (const std::string& t : practice::WeakPool(m.Request.History, check).Tokens) {
          drawn_from.insert(t);
        }
      }
      for (const std::string& token : morse::Tokenize(text)) {
        if (token == " ") continue;
        EXPECT_NE(tables.TokenCode(token), nullptr) << "'" << token << "'";
        if (!drawn_from.empty()) {
          EXPECT_EQ(drawn_from.count(token), 1u) << "'" << token << "'";
        }
      }
      if (!sc.Reshapes) {
        EXPECT_EQ(Sounded(text, sc.Settings, tables, 1), text);
      }
    }
  }
}

// A copy of exactly what sounded, as written or by sound in other
// spellings and lower case, is perfect.
TEST(CopyMaterialTest, APerfectCopyScoresFullMarks) {
  std::mt19937_64 rng(20);
  for (const SettingsCase& sc : SettingsCases()) {
    const morse::CodeTables tables = TablesOf(sc.Settings);
    const training::SoundKeys sounds = training::BuildSoundKeys(tables);
    for (const Material& m : MaterialFor(sc.Settings, kSeeds)) {
      std::string text;
      ASSERT_TRUE(practice::GenerateText(m.Request, &text).ok());
      const std::string sounded = Sounded(text, sc.Settings, tables, 1);
      const std::string by_sound = CopiedBySound(sounded, tables, rng);
      for (const std::string& copy : {sounded, by_sound}) {
        SCOPED_TRACE(std::string(sc.Name) + ": " + m.What + "\nsent:   " + sounded +
                     "\ncopied: " + copy);
        const training::CopyScore score = training::ScoreCopy(sounded, copy, sounds);
        EXPECT_EQ(score.CharErrors, 0);
        EXPECT_EQ(score.CharPercent, 100);
        EXPECT_EQ(score.WordPercent, 100);
        EXPECT_TRUE(score.Confusions.empty()) << training::ConfusionSummary(score.Confusions, 5);
        for (const training::CharCount& c : score.PerChar) EXPECT_EQ(c.Correct, c.Sent);
        ExpectConsistent(score, "perfect");
      }
    }
  }
}

// Words left out or added never score above 100 % or below 0 %, and the
// rows agree with the score.
TEST(CopyMaterialTest, MissingAndExtraWordsStayInRange) {
  std::mt19937_64 rng(7);
  for (const SettingsCase& sc : SettingsCases()) {
    const morse::CodeTables tables = TablesOf(sc.Settings);
    const training::SoundKeys sounds = training::BuildSoundKeys(tables);
    for (const Material& m : MaterialFor(sc.Settings, 4)) {
      std::string text;
      ASSERT_TRUE(practice::GenerateText(m.Request, &text).ok());
      const std::string sounded = Sounded(text, sc.Settings, tables, 1);
      const std::vector<std::string> words = Words(sounded);
      std::vector<std::string> fewer = words, more = words, shifted = words;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(rng() % fewer.size()));
      more.insert(more.begin() + static_cast<std::ptrdiff_t>(rng() % (more.size() + 1)),
                  words[rng() % words.size()]);
      std::rotate(shifted.begin(), shifted.begin() + 1, shifted.end());
      const std::vector<std::string> copies = {
          Join(fewer), Join(more), Join(shifted), "", sounded + " " + sounded, "?? <> < > <<<"};
      for (const std::string& copy : copies) {
        const training::CopyScore score = training::ScoreCopy(sounded, copy, sounds);
        ExpectConsistent(score, std::string(sc.Name) + ": " + m.What + "\ncopied: " + copy);
      }
      // A word left out costs exactly its characters.
      const training::CopyScore missing = training::ScoreCopy(sounded, Join(fewer), sounds);
      EXPECT_EQ(missing.WordsCorrect, missing.WordsSent - 1) << sounded << " / " << Join(fewer);
    }
  }
}

// A stop cuts the character that was sounding: what is kept is exactly the
// characters before it, and a copy of those scores 100 %.
TEST(CopyMaterialTest, ACutCharacterIsNeverScored) {
  for (const SettingsCase& sc : SettingsCases()) {
    const morse::CodeTables tables = TablesOf(sc.Settings);
    const training::SoundKeys sounds = training::BuildSoundKeys(tables);
    for (const Material& m : MaterialFor(sc.Settings, 2)) {
      std::string text;
      ASSERT_TRUE(practice::GenerateText(m.Request, &text).ok());
      // Each word's tokens, as the echo task reports them.
      std::vector<std::vector<std::string>> words;
      for (const std::string& w : Words(text)) words.push_back(morse::Tokenize(w));
      std::string whole;
      for (size_t w = 0; w < words.size(); ++w) {
        for (size_t j = 0; j < words[w].size(); ++j) {
          std::string kept = whole;
          AppendEcho(&kept, words[w][j], static_cast<int>(j), 0, 0);
          RemoveLastEcho(&kept, words[w][j], static_cast<int>(j));
          ASSERT_EQ(kept, whole) << m.What << " cut at word " << w << " token " << j;
          if (!kept.empty() && w % 7 == 0 && j == 1) {
            const training::CopyScore score = training::ScoreCopy(kept, kept, sounds);
            EXPECT_EQ(score.CharPercent, 100) << kept;
          }
          AppendEcho(&whole, words[w][j], static_cast<int>(j), 0, 0);
        }
      }
      EXPECT_EQ(whole, text);
    }
  }
}

// A stop after the last character (in the closing word gap) stopped
// nothing: the session sounded its whole text, whatever the settings make
// of it; one character short, it did not.
TEST(CopyMaterialTest, AWholeSessionIsToldFromAStoppedOne) {
  for (const SettingsCase& sc : SettingsCases()) {
    config::UserSettings s = sc.Settings;
    parser::FillDefaultMessages(&s);
    const morse::CodeTables tables = TablesOf(s);
    for (const Material& m : MaterialFor(s, 2)) {
      SCOPED_TRACE(std::string(sc.Name) + ": " + m.What);
      std::string text;
      ASSERT_TRUE(practice::GenerateText(m.Request, &text).ok());
      const std::string whole = Sounded(text, s, tables, 9);
      std::vector<std::string> tokens = morse::Tokenize(whole);
      while (!tokens.empty() && tokens.back() == " ") tokens.pop_back();
      tokens.pop_back();
      std::string short_by_one;
      for (const std::string& t : tokens) short_by_one += t;
      EXPECT_EQ(SoundedWholeText(text, whole, s, tables), !s.RandomWords);
      EXPECT_FALSE(SoundedWholeText(text, short_by_one, s, tables));
    }
  }
}

}  // namespace
}  // namespace kivo::app
