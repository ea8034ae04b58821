#include "morse/playlist.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kivo::morse {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

CodeTables Tables(bool prosigns = true, bool extended = false, bool european = false) {
  return BuildCodeTables(extended, european, prosigns, false, "", "");
}

// Entries written as text: a trailing '*' marks IsIWR, a leading '~' HideText.
std::vector<std::string> Show(const std::vector<PlayContext>& playlist) {
  std::vector<std::string> out;
  for (const PlayContext& e : playlist) {
    out.push_back((e.HideText ? "~" : "") + e.Word + (e.IsIWR ? "*" : ""));
  }
  return out;
}

IWRMatcher ListOf(std::vector<std::string> words) {
  return [words](const std::string& w) {
    return std::find(words.begin(), words.end(), w) != words.end();
  };
}

// A session playlist of `text` whose first `startWords` and last `endWords`
// words are given as the start and end message.
std::vector<PlayContext> Session(const std::string& text, const config::UserSettings& s,
                                 const CodeTables& tables, IWRMatcher is_iwr = nullptr,
                                 size_t start_words = 0, size_t end_words = 0) {
  PlaylistRandom rng(7);
  std::vector<PlayContext> out;
  EXPECT_TRUE(BuildSessionPlaylist(
      {text, start_words, end_words, s, tables, std::move(is_iwr), nullptr}, rng, &out));
  return out;
}

TEST(SeparatorsTest, ParsesTheSetting) {
  const CodeTables tables = Tables();
  struct Case {
    std::string Setting;
    std::vector<std::string> Want;
  } cases[] = {
      {"", {}},
      {"<BT>", {"<BT>"}},
      {"< b t >", {"<BT>"}},
      {"k", {"K"}},
      {"a<bt>a", {"A", "<BT>", "A"}},
      {"<B>", {}},          // one letter
      {"<BTXY>", {}},       // four letters
      {"<B2>", {}},         // a digit
      {"<ZZ>", {}},         // not a prosign
      {"<AR", {}},          // never closed
      {"<<BT>", {"<BT>"}},  // the second "<" restarts the group
      {">?", {"?"}},        // ">" outside a group has no code
      {"sos<sos>", {"S", "O", "S", "<SOS>"}},
      {"=/=", {"=", "/", "="}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(ParseSeparators(c.Setting, tables), ElementsAreArray(c.Want)) << c.Setting;
  }
  EXPECT_THAT(ParseSeparators("<BT>", Tables(/*prosigns=*/false)), IsEmpty());
}

TEST(SendableFormTest, KeepsSendableTokensAsWritten) {
  const CodeTables tables = Tables();
  struct Case {
    std::string Word, Want;
  } cases[] = {
      {"A$B", "AB"}, {"<AR>", "<AR>"}, {"<ar>K", "<ar>K"},
      {"<ZZ>", ""},  {"$", ""},        {"qrz?", "qrz?"},
  };
  for (const Case& c : cases) EXPECT_EQ(SendableForm(c.Word, tables), c.Want) << c.Word;
  EXPECT_EQ(SendableForm("<AR>K", Tables(/*prosigns=*/false)), "K");
}

TEST(WordPrefixesTest, EndOnCharacterBoundaries) {
  EXPECT_THAT(WordPrefixes("THE"), ElementsAre("T", "TH"));
  EXPECT_THAT(WordPrefixes("ÄĜB"), ElementsAre("Ä", "ÄĜ"));
  EXPECT_THAT(WordPrefixes("Ä"), IsEmpty());
  EXPECT_THAT(WordPrefixes(""), IsEmpty());
  // A prosign is one sent character.
  EXPECT_THAT(WordPrefixes("A<BT>C"), ElementsAre("A", "A<BT>"));
  EXPECT_THAT(WordPrefixes("<KN>E"), ElementsAre("<KN>"));
}

TEST(ShuffleWordTest, IsAUniformPermutationOfTheCharacters) {
  PlaylistRandom rng(1);
  std::set<std::string> seen;
  for (int i = 0; i < 600; ++i) seen.insert(shuffleWord("ÄBC", rng));
  EXPECT_THAT(seen, ElementsAre("BCÄ", "BÄC", "CBÄ", "CÄB", "ÄBC", "ÄCB"));
  // A prosign moves whole.
  seen.clear();
  for (int i = 0; i < 200; ++i) seen.insert(shuffleWord("A<BT>", rng));
  EXPECT_THAT(seen, ElementsAre("<BT>A", "A<BT>"));
}

TEST(SessionPlaylistTest, OptionTable) {
  struct Case {
    const char* Name;
    std::string Text;
    bool WordBuilder, IWR, RandomWords;
    std::string Separator;
    std::vector<std::string> Want;
  } cases[] = {
      {"plain", "A B C", false, false, false, "", {"A", "B", "C"}},
      {"unsendable words skipped", "A $ <ZZ> B", false, false, false, "", {"A", "B"}},
      {"builder",
       "AM IT",
       true,
       false,
       false,
       "<BT>",
       {"A", "AM", "AM", "<BT>", "I", "IT", "IT", "<BT>"}},
      {"builder with IWR",
       "AM IT",
       true,
       true,
       false,
       "<BT>",
       {"A", "AM", "AM", "AM*", "<BT>", "I", "IT", "IT", "IT*", "<BT>"}},
      {"separator in the text", "A ? B", true, false, false, "?", {"A", "?", "B", "?"}},
      {"repeated separator without builder", "A ? ? B", false, false, false, "?", {"A", "?", "B"}},
      {"builder without separators", "AM", true, false, false, "", {"A", "AM", "AM"}},
      {"one letter is not built up", "E", true, true, false, "K", {"E", "K"}},
      {"bracket word", "<AR>", true, true, true, "", {"<AR>"}},
      {"multi-byte letters", "ÄB", true, false, false, "", {"Ä", "ÄB", "ÄB"}},
      // One letter of two bytes is longer than one byte: built up, with no
      // prefix (none ends on a character boundary).
      {"one multi-byte letter", "Ä", true, true, false, "K", {"Ä", "Ä", "Ä*", "K"}},
  };
  const CodeTables european = Tables(true, false, /*european=*/true);
  for (const Case& c : cases) {
    config::UserSettings s;
    s.WordBuilder = c.WordBuilder;
    s.IWREnabled = c.IWR;
    s.RandomWords = c.RandomWords;
    s.WordSeparator = c.Separator;
    EXPECT_THAT(Show(Session(c.Text, s, european)), ElementsAreArray(c.Want)) << c.Name;
  }
}

TEST(SessionPlaylistTest, MarksListedWords) {
  config::UserSettings s;
  EXPECT_THAT(Show(Session("THE CAT AND", s, Tables(), ListOf({"THE", "AND"}))),
              ElementsAre("THE*", "CAT", "AND*"));
}

TEST(SessionPlaylistTest, RandomWordsShuffleAndNeverMark) {
  config::UserSettings s;
  s.RandomWords = true;
  std::vector<PlayContext> got = Session("THE A", s, Tables(), ListOf({"THE", "A"}));
  ASSERT_EQ(got.size(), 2u);
  std::string letters = got[0].Word;
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, "EHT");
  EXPECT_FALSE(got[0].IsIWR);
  EXPECT_EQ(got[1].Word, "A");  // one letter: not shuffled, still marked
  EXPECT_TRUE(got[1].IsIWR);

  // A letter of two bytes counts as longer than one byte: "shuffled" (it
  // stays as it is) and therefore never marked.
  got = Session("Ä", s, Tables(true, false, /*european=*/true), ListOf({"Ä"}));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Word, "Ä");
  EXPECT_FALSE(got[0].IsIWR);
}

TEST(SessionPlaylistTest, RandomOrderKeepsTheMessagesInPlace) {
  config::UserSettings s;
  s.RandomOrder = true;
  s.WordBuilder = true;
  s.WordSeparator = "=";
  s.StartMsg = true;
  s.StartMsgText = "VVV <KA>";
  s.EndMsg = true;
  s.EndMsgText = "<AR>";
  const std::vector<std::string> body = {"B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
  std::string text = "VVV <KA>";
  for (const std::string& w : body) text += " " + w;
  text += " <AR>";

  std::vector<std::string> got = Show(Session(text, s, Tables(), ListOf({"VVV"}), 2, 1));
  ASSERT_EQ(got.size(), 2 + 2 * body.size() + 1);
  EXPECT_EQ(got[0], "VVV");  // never marked, built up or followed by a separator
  EXPECT_EQ(got[1], "<KA>");
  EXPECT_EQ(got.back(), "<AR>");
  std::vector<std::string> words;
  for (size_t i = 2; i + 1 < got.size(); i += 2) {
    words.push_back(got[i]);
    EXPECT_EQ(got[i + 1], "=");
  }
  EXPECT_NE(words, body) << "ten words kept their order";
  std::sort(words.begin(), words.end());
  EXPECT_EQ(words, body);
}

TEST(SessionPlaylistTest, MessageWordsAreTheGivenCountsNotTheStoredTexts) {
  // The stored start message "$ VVV" reaches the framed text as "VVV" (the
  // "$" has no code), so text preparation counts one start word and HI is
  // body; the stored texts' own word counts play no part.
  config::UserSettings s;
  s.WordBuilder = true;
  s.StartMsg = true;
  s.StartMsgText = "$ VVV";
  s.EndMsg = true;
  s.EndMsgText = "$ <AR>";
  EXPECT_THAT(Show(Session("VVV HI <AR>", s, Tables(), nullptr, 1, 1)),
              ElementsAre("VVV", "H", "HI", "HI", "<AR>"));
  // Counts of zero: every word is body, whatever the settings hold.
  EXPECT_THAT(Show(Session("VVV HI", s, Tables())),
              ElementsAre("V", "VV", "VVV", "VVV", "H", "HI", "HI"));
}

TEST(SessionPlaylistTest, MessagesLongerThanTheTextAreNotTaken) {
  config::UserSettings s;
  s.WordBuilder = true;
  s.StartMsg = true;
  s.StartMsgText = "A B C";
  s.EndMsg = true;
  s.EndMsgText = "D E";
  // Three words: all start words, none left for the end message.
  EXPECT_THAT(Show(Session("A B C", s, Tables(), nullptr, 3, 2)), ElementsAre("A", "B", "C"));
  // Two words: too few for the start message; the end message takes both.
  EXPECT_THAT(Show(Session("IT IS", s, Tables(), nullptr, 3, 2)), ElementsAre("IT", "IS"));
  // No start words: the end message takes the last two.
  s.StartMsg = false;
  EXPECT_THAT(Show(Session("IT IS ME", s, Tables(), nullptr, 0, 2)),
              ElementsAre("I", "IT", "IT", "IS", "ME"));
  // A start message that is the whole text: taken whole, one entry, not
  // built up (one-letter words cannot tell the two readings apart).
  s.StartMsg = true;
  s.StartMsgText = "VVV";
  s.EndMsg = false;
  EXPECT_THAT(Show(Session("VVV", s, Tables(), nullptr, 1, 0)), ElementsAre("VVV"));
  // No message words: the whole text is body.
  s.StartMsg = false;
  s.StartMsgText = "";
  s.EndMsgText = "";
  EXPECT_THAT(Show(Session("VVV HI <KA>", s, Tables())),
              ElementsAre("V", "VV", "VVV", "VVV", "H", "HI", "HI", "<KA>"));
}

TEST(SessionPlaylistTest, StopEndsTheBuilding) {
  config::UserSettings s;
  s.StartMsg = true;
  s.StartMsgText = "VVV";
  int polls = 0;
  PlaylistRandom rng(1);
  std::vector<PlayContext> out;
  SessionPlaylistSource source{
      "VVV A B C", 1, 0, s, Tables(), nullptr, [&] { return ++polls > 2; }};
  EXPECT_FALSE(BuildSessionPlaylist(source, rng, &out));
  EXPECT_THAT(Show(out), ElementsAre("VVV", "A", "B"));
}

TEST(ExportPlaylistTest, OptionTable) {
  struct Case {
    const char* Name;
    std::vector<std::string> Words;
    bool WordBuilder, IWR, RandomWords;
    std::vector<std::string> Want;
  } cases[] = {
      {"plain, listed word marked", {"THE", "CAT"}, false, false, false, {"THE*", "CAT"}},
      {"builder with IWR", {"THE"}, true, true, false, {"~T", "~TH", "THE", "~THE*"}},
      {"builder wins over random words", {"THE"}, true, true, true, {"~T", "~TH", "THE", "~THE*"}},
      {"builder without IWR", {"AM"}, true, false, false, {"~A", "AM"}},
      {"one letter, listed", {"E"}, true, true, true, {"E*"}},
      {"bracket word", {"<AR>"}, true, true, true, {"<AR>"}},
      {"unsendable skipped", {"$", "A"}, false, false, false, {"A"}},
      {"one multi-byte letter is built up", {"Ä"}, true, true, false, {"Ä", "~Ä*"}},
      {"one multi-byte letter is shuffled", {"Ä"}, false, false, true, {"Ä"}},
  };
  const CodeTables tables = Tables(true, false, /*european=*/true);
  for (const Case& c : cases) {
    config::UserSettings s;
    s.WordBuilder = c.WordBuilder;
    s.IWREnabled = c.IWR;
    s.RandomWords = c.RandomWords;
    PlaylistRandom rng(3);
    EXPECT_THAT(Show(BuildExportPlaylist(c.Words, s, tables, ListOf({"THE", "E", "Ä"}), rng)),
                ElementsAreArray(c.Want))
        << c.Name;
  }
}

TEST(ExportPlaylistTest, RandomWordsShuffleWithoutMarks) {
  config::UserSettings s;
  s.RandomWords = true;
  PlaylistRandom rng(3);
  std::vector<PlayContext> got = BuildExportPlaylist({"THE"}, s, Tables(), ListOf({"THE"}), rng);
  ASSERT_EQ(got.size(), 1u);
  std::string letters = got[0].Word;
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, "EHT");
  EXPECT_FALSE(got[0].IsIWR);
  EXPECT_FALSE(got[0].HideText);
}

}  // namespace
}  // namespace kivo::morse
