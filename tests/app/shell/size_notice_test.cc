#include "app/shell/size_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/memory_screen.h"

namespace kivo::app {
namespace {

TEST(SizeNoticeTest, TooSmallEitherWay) {
  EXPECT_FALSE(TooSmall(kMinimumColumns, kMinimumRows));
  EXPECT_FALSE(TooSmall(200, 60));
  EXPECT_TRUE(TooSmall(kMinimumColumns - 1, kMinimumRows));
  EXPECT_TRUE(TooSmall(kMinimumColumns, kMinimumRows - 1));
  EXPECT_EQ(TooSmallText(), "terminal too small: needs 60\u00D720");
}

TEST(SizeNoticeTest, ReplacesTheFrameOnlyWhenTooSmall) {
  ui::MemoryScreen screen(kMinimumColumns, kMinimumRows);
  screen.Put(0, 0, U'X', ui::Style{});
  DrawSizeNotice(screen);
  EXPECT_EQ(screen.Text(0, 0, 1), "X");

  ui::MemoryScreen small(40, 10);
  small.Put(0, 0, U'X', ui::Style{});
  DrawSizeNotice(small);
  EXPECT_EQ(small.Text(0, 0, 1), " ");
  const std::string notice = TooSmallText();
  // 31 characters, centred on the middle row.
  EXPECT_EQ(small.Text(4, 5, 31), notice);

  // Narrower than the notice: it is clipped, never drawn off the screen.
  ui::MemoryScreen narrow(10, 3);
  DrawSizeNotice(narrow);
  EXPECT_EQ(narrow.Text(0, 1, 10), "terminal t");
}

}  // namespace
}  // namespace kivo::app
