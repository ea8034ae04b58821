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
    const char* text;
    std::vector<std::string> tokens;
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
    EXPECT_THAT(Tokenize(c.text), ElementsAreArray(c.tokens)) << c.text;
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
