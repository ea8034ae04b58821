#include "base/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tests/testing/scratch.h"

namespace kivo::log {
namespace {

using kivo::testing::ReadFile;

TEST(LogTest, LinesCarryTheDateTimePrefixAndOneLineFeed) {
  kivo::testing::ScratchDir dir;
  const std::string path = dir.Path("kivo.log");
  ASSERT_TRUE(OpenLogFile(path).ok());
  Line("first");
  Line("second\n");
  Line("two\nlines");
  std::string text = ReadFile(path).value_or("");
  CloseLogFile();
  const std::regex expected(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d first\n)"
                            R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d second\n)"
                            R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d two\nlines\n)");
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
  EXPECT_TRUE(std::filesystem::exists(path));  // not empty, so kept
}

TEST(LogTest, EmptyLogIsDeletedOnClose) {
  kivo::testing::ScratchDir dir;
  const std::string path = dir.Path("kivo.log");
  ASSERT_TRUE(OpenLogFile(path).ok());
  EXPECT_TRUE(std::filesystem::exists(path));
  CloseLogFile();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(LogTest, ReopeningAppends) {
  kivo::testing::ScratchDir dir;
  const std::string path = dir.Path("kivo.log");
  ASSERT_TRUE(OpenLogFile(path).ok());
  Line("one");
  CloseLogFile();
  ASSERT_TRUE(OpenLogFile(path).ok());
  Line("two");
  CloseLogFile();
  std::string text = ReadFile(path).value_or("");
  EXPECT_NE(text.find(" one\n"), std::string::npos);
  EXPECT_NE(text.find(" two\n"), std::string::npos);
}

TEST(LogTest, OpenFailureIsReported) {
  kivo::testing::ScratchDir dir;
  EXPECT_FALSE(OpenLogFile(dir.Path("missing/kivo.log")).ok());
}

TEST(LogTest, RealsInShortestExactForm) {
  EXPECT_EQ(Real(20), "20");
  EXPECT_EQ(Real(12.5), "12.5");
  EXPECT_EQ(Real(0.1), "0.1");
  EXPECT_EQ(Real(-1.75), "-1.75");
}

}  // namespace
}  // namespace kivo::log
