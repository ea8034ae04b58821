#include "history/utc_time.h"

#include <gtest/gtest.h>

namespace kivo::history {
namespace {

TEST(UtcTimeTest, OneFormForEveryStoredMoment) {
  EXPECT_EQ(UtcTimeText(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(UtcTimeText(1798770630), "2027-01-01T02:30:30Z");
  EXPECT_EQ(FormatUtc(1798770630, "%Y%m%dT%H%M%SZ"), "20270101T023030Z");
  // As text they sort as the moments do.
  EXPECT_LT(UtcTimeText(1798770630), UtcTimeText(1798770631));
  EXPECT_LT(UtcTimeText(999999999), UtcTimeText(1000000000));
}

}  // namespace
}  // namespace kivo::history
