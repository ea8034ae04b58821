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
  // 31 and 21 characters, each centred, on the two middle rows.
  EXPECT_EQ(small.Text(4, 4, 31), notice);
  EXPECT_EQ(small.Text(9, 5, 21), kTooSmallQuitText);

  // Narrower than the notice: it wraps at words, never drawn off the
  // screen.
  ui::MemoryScreen narrow(12, 6);
  DrawSizeNotice(narrow);
  EXPECT_EQ(narrow.AllText(),
            "terminal too\n"
            "small: needs\n"
            "   60×20    \n"
            " Ctrl-Q or  \n"
            "Ctrl-C quit \n"
            "            \n");
  // Fewer rows than the notice: the first rows, nothing off the screen.
  ui::MemoryScreen flat(12, 2);
  DrawSizeNotice(flat);
  EXPECT_EQ(flat.Line(0), "terminal too");
  EXPECT_EQ(flat.Line(1), "small: needs");
}

}  // namespace
}  // namespace kivo::app
