#include "app/shell/echo.h"

#include <gtest/gtest.h>

namespace kivo::app {
namespace {

TEST(EchoTokenTest, IgnoredAndCleanedReports) {
  const struct {
    std::string Text;
    int Index;
    std::optional<std::string> Token;
  } cases[] = {
      {"", 0, std::nullopt},
      {" ", -1, std::nullopt},
      {"E", -1, std::nullopt},
      {"E", 0, "E"},
      {" Q ", 1, "Q"},
      {"<AR>", 0, "<AR>"},
      {"[red]", 2, std::nullopt},
      {"[x]A[y]", 3, "A"},
      {"\t\xC3\x84\n", 0, "\xC3\x84"},
      {"[unclosed", 0, "[unclosed"},
      // Bracketed runs: the shortest, never across a line feed.
      {"A [note] B [x]", 0, "A  B"},
      {"[a]]b[c", 0, "]b[c"},
      {"[a\nb]", 0, "[a\nb]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EchoToken(c.Text, c.Index), c.Token) << c.Text << " " << c.Index;
  }
}

TEST(AppendEchoTest, WordsJoinWithOneSpace) {
  // CQ DE as the echo task reports it: tokens with their indexes and the
  // word-gap report in between, which adds nothing.
  std::string echo;
  const struct {
    std::string Text;
    int Index;
  } reports[] = {{"C", 0}, {"Q", 1}, {" ", -1}, {"D", 0}, {"E", 1}, {" ", -1}};
  for (const auto& r : reports) {
    if (auto token = EchoToken(r.Text, r.Index)) AppendEcho(&echo, *token, r.Index, 80, 20);
  }
  EXPECT_EQ(echo, "CQ DE");
}

TEST(AppendEchoTest, OverflowStartsAgain) {
  // Inside 20 x 5: 80 bytes fit; the token that would pass 80 empties it.
  std::string echo(79, 'A');
  AppendEcho(&echo, "B", 1, 20, 5);
  EXPECT_EQ(echo, std::string(79, 'A') + "B");
  AppendEcho(&echo, "C", 1, 20, 5);
  EXPECT_EQ(echo, "C");
  // After a restart a word's first token gets no leading space.
  echo = std::string(80, 'A');
  AppendEcho(&echo, "D", 0, 20, 5);
  EXPECT_EQ(echo, "D");
  // A box without an inside never overflows.
  echo = std::string(500, 'A');
  AppendEcho(&echo, "E", 1, 0, 5);
  EXPECT_EQ(echo.size(), 501u);
  echo = std::string(500, 'A');
  AppendEcho(&echo, "E", 1, 20, 0);
  EXPECT_EQ(echo.size(), 501u);
  // One row: width * 0 is less than any text, so each token starts afresh.
  echo = "XY";
  AppendEcho(&echo, "Z", 0, 20, 1);
  EXPECT_EQ(echo, "Z");
}

TEST(RemoveLastEchoTest, TakesBackTheLastToken) {
  const struct {
    const char* Echo;
    const char* Token;
    int Index;
    const char* After;
  } cases[] = {
      {"CQ DE", "E", 1, "CQ D"}, {"CQ D", "D", 0, "CQ"},  // the space that began the word goes too
      {"D", "D", 0, ""},         {"CQ <AR>", "<AR>", 0, "CQ"},
      {"CQ", "E", 1, "CQ"},  // the echo started again since: nothing
  };
  for (const auto& c : cases) {
    std::string echo = c.Echo;
    RemoveLastEcho(&echo, c.Token, c.Index);
    EXPECT_EQ(echo, c.After) << c.Echo;
  }
}

TEST(AsterisksTest, OnePerByte) {
  EXPECT_EQ(Asterisks(""), "");
  EXPECT_EQ(Asterisks("CQ DE"), "*****");
  EXPECT_EQ(Asterisks("\xC3\x84"), "**");
}

}  // namespace
}  // namespace kivo::app
