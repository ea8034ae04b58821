#include "practice/form_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kivo::practice {
namespace {

struct NumberCase {
  const char* Field;
  std::optional<double> Value;  // empty: not read, *out untouched
};

// The whole and the real readers in [1, 40] and [0.5, 60] alike, on one table
// of what users type.
TEST(FormNumbers, OnlyAWholeFieldInRangeIsRead) {
  const std::vector<NumberCase> whole = {
      {"12", 12},         {" 40 ", 40},
      {"1", 1},           {"0", {}},
      {"41", {}},         {"", {}},
      {"   ", {}},        {"4a", {}},
      {"4.0", {}},        {"+4", {}},
      {"-1", {}},         {"\t4", {}},
      {"3000000000", {}}, {"99999999999999999999", {}},
  };
  for (const NumberCase& c : whole) {
    int small = -7;
    int64_t wide = -7;
    const bool read_small = WholeIn(c.Field, 1, 40, &small);
    const bool read_wide = WholeIn(c.Field, int64_t{1}, int64_t{40}, &wide);
    EXPECT_EQ(read_small, c.Value.has_value()) << c.Field;
    EXPECT_EQ(read_wide, c.Value.has_value()) << c.Field;
    EXPECT_EQ(small, c.Value ? static_cast<int>(*c.Value) : -7) << c.Field;
    EXPECT_EQ(wide, c.Value ? static_cast<int64_t>(*c.Value) : -7) << c.Field;
  }
  const std::vector<NumberCase> real = {
      {"0.5", 0.5}, {" 60 ", 60}, {"2.25", 2.25}, {"5", 5},    {"0.4", {}}, {"60.01", {}},
      {"", {}},     {"1,5", {}},  {"1e1", {}},    {"inf", {}}, {"nan", {}}, {"5 5", {}},
  };
  for (const NumberCase& c : real) {
    double out = -7;
    EXPECT_EQ(RealIn(c.Field, 0.5, 60, &out), c.Value.has_value()) << c.Field;
    EXPECT_EQ(out, c.Value.value_or(-7)) << c.Field;
  }
}

TEST(FormNumbers, OnlySpacesAroundAreTrimmed) {
  EXPECT_EQ(TrimmedField("  K1ABC "), "K1ABC");
  EXPECT_EQ(TrimmedField("a b"), "a b");
  EXPECT_EQ(TrimmedField("\tx\t"), "\tx\t");
  EXPECT_EQ(TrimmedField("   "), "");
}

}  // namespace
}  // namespace kivo::practice
