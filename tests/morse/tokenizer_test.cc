#include "morse/tokenizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"

namespace kivo::morse {
namespace {

using ::testing::ElementsAreArray;

TEST(TokenizeTest, Cases) {
  struct Case {
    const char* Text;
    std::vector<std::string> Tokens;
  } cases[] = {
      {"", {}},
      {"<<AR>>", {"<AR>"}},
      {"A<B", {"A", "<", "B"}},
      {"<A B>", {"<A B>"}},
      {"<AR><BT>", {"<AR>", "<BT>"}},
      {"<>", {"<>"}},
      {"\u00C41", {"\u00C4", "1"}},
      {"A B", {"A", " ", "B"}},
      {"<A<B>C", {"<A<B>", "C"}},  // a later "<" inside the stretch belongs to it
      {">>A", {">", "A"}},
      {"<", {"<"}},
      {"\xFF"
       "A",
       {"\xFF", "A"}},  // an invalid byte is a token of its own
  };
  for (const Case& c : cases) {
    EXPECT_THAT(Tokenize(c.Text), ElementsAreArray(c.Tokens)) << c.Text;
  }
}

TEST(TokenizeTest, IsProsignToken) {
  EXPECT_TRUE(IsProsignToken("<AR>"));
  EXPECT_TRUE(IsProsignToken("<>"));
  EXPECT_FALSE(IsProsignToken("<"));
  EXPECT_FALSE(IsProsignToken(">"));
  EXPECT_FALSE(IsProsignToken("A"));
}

}  // namespace
}  // namespace kivo::morse
