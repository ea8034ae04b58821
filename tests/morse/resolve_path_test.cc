#include "morse/resolve_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace kivo::morse {
namespace {

TEST(ResolvePathTest, Cases) {
  setenv("HOME", "/home/op", 1);
  setenv("KIVO_TEST_DIR", "/data/wav", 1);
  unsetenv("KIVO_TEST_UNSET");
  struct Case {
    const char* In;
    const char* Want;
  } cases[] = {
      {"./kivoIWR.txt", "kivoIWR.txt"},
      {"~/x", "/home/op/x"},
      {"~", "/home/op"},
      {"%USERPROFILE%/docs", "/home/op/docs"},
      {"%userprofile%/docs", "/home/op/docs"},
      {"%HOME%/a", "/home/op/a"},
      {"$home/a", "/home/op/a"},
      {"$HOME/a", "/home/op/a"},
      {"", "."},
      {"$KIVO_TEST_DIR/out", "/data/wav/out"},
      {"${KIVO_TEST_DIR}x/out", "/data/wavx/out"},
      {"a/$KIVO_TEST_UNSET/b", "a/b"},
      {"cost$", "cost$"},
      {"a$-b", "a$-b"},
      {"${unclosed", "${unclosed"},
      {"x/~/y", "x/~/y"},           // only a leading marker
      {"~x", "/home/opx"},          // "~" is replaced by home, whatever follows it
      {"$HOMEX/y", "/home/opX/y"},  // the five characters of "$HOME", not a variable name
      {"~/$KIVO_TEST_DIR", "/home/op/data/wav"},  // marker first, then variables
      {"a//b/./c/../d/", "a/b/d"},
      {"/../a", "/a"},
      {"../../a", "../../a"},
      {"a/..", "."},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.In), c.Want) << c.In;
}

// Variables are expanded in the path after the marker has been replaced, so
// a reference inside the home directory's own name is expanded too.
TEST(ResolvePathTest, VariablesAreExpandedAfterTheMarker) {
  setenv("KIVO_TEST_DIR", "/data/wav", 1);
  setenv("HOME", "/h/$KIVO_TEST_DIR", 1);
  EXPECT_EQ(ResolvePath("~/a"), "/h/data/wav/a");
  EXPECT_EQ(ResolvePath("%HOME%/a"), "/h/data/wav/a");
}

TEST(ResolvePathTest, WithoutAHomeTheMarkerBecomesTheWorkingDirectory) {
  unsetenv("HOME");
  EXPECT_EQ(ResolvePath("~/x"), "x");
  EXPECT_EQ(ResolvePath("%USERPROFILE%/docs"), "docs");
}

TEST(JoinPathTest, JoinsAndCleans) {
  EXPECT_EQ(JoinPath("/c/", "KIVO"), "/c/KIVO");
  EXPECT_EQ(JoinPath("", "kivoIWR.txt"), "kivoIWR.txt");
  EXPECT_EQ(JoinPath(".", "./a"), "a");
}

}  // namespace
}  // namespace kivo::morse
