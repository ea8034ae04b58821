#include "morse/sndfile/id3v2_tag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kivo::morse {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Id3v24TagTest, TextFramesAreUtf8WithSynchsafeSizes) {
  // "Müller 1": ü is two bytes in UTF-8, so the body is 1 + 9 bytes.
  const std::vector<uint8_t> tag = BuildId3v24Tag({{"TIT2", "M\xC3\xBCller 1"}, {"TRCK", "1/3"}});
  std::vector<uint8_t> expected = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 10 + 10 + 10 + 4};
  for (const uint8_t b : Bytes("TIT2")) expected.push_back(b);
  for (const uint8_t b : {0, 0, 0, 10, 0, 0, 3}) expected.push_back(b);
  for (const uint8_t b : Bytes("M\xC3\xBCller 1")) expected.push_back(b);
  for (const uint8_t b : Bytes("TRCK")) expected.push_back(b);
  for (const uint8_t b : {0, 0, 0, 4, 0, 0, 3}) expected.push_back(b);
  for (const uint8_t b : Bytes("1/3")) expected.push_back(b);
  EXPECT_EQ(tag, expected);
}

TEST(Id3v24TagTest, CommentCarriesLanguageAndEmptyDescription) {
  const std::vector<uint8_t> tag = BuildId3v24Tag({{"COMM", "20 wpm"}});
  const std::vector<uint8_t> body(tag.begin() + 20, tag.end());
  std::vector<uint8_t> expected = {3, 'e', 'n', 'g', 0};
  for (const uint8_t b : Bytes("20 wpm")) expected.push_back(b);
  EXPECT_EQ(body, expected);
  EXPECT_EQ(tag[17], expected.size());
}

TEST(Id3v24TagTest, EmptyTextsAndBadIdsWriteNoFrameAndNoFramesNoTag) {
  EXPECT_TRUE(BuildId3v24Tag({}).empty());
  EXPECT_TRUE(BuildId3v24Tag({{"TIT2", ""}, {"tit2", "x"}, {"TIT", "x"}, {"TIT2X", "x"}}).empty());
}

TEST(Id3v24TagTest, SizesAreSevenBitsPerByte) {
  struct Case {
    uint32_t Value;
    std::vector<uint8_t> Bytes;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {127, {0, 0, 0, 127}},
      {128, {0, 0, 1, 0}},
      {300, {0, 0, 2, 44}},
      {(1u << 28) - 1, {127, 127, 127, 127}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    AppendSynchsafe(c.Value, &out);
    EXPECT_EQ(out, c.Bytes) << c.Value;
  }
}

TEST(Id3v24TagTest, ALongTitleGetsASynchsafeFrameSize) {
  const std::string title(200, 'A');
  const std::vector<uint8_t> tag = BuildId3v24Tag({{"TIT2", title}});
  // Frame body 201 = 1*128 + 73; tag content 211 = 1*128 + 83.
  EXPECT_EQ(std::vector<uint8_t>(tag.begin() + 6, tag.begin() + 10),
            (std::vector<uint8_t>{0, 0, 1, 83}));
  EXPECT_EQ(std::vector<uint8_t>(tag.begin() + 14, tag.begin() + 18),
            (std::vector<uint8_t>{0, 0, 1, 73}));
  EXPECT_EQ(tag.size(), 10u + 211u);
}

}  // namespace
}  // namespace kivo::morse
