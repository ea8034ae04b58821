// The cells every screen keeps: wide characters and combining marks.
#include "ui/memory_screen.h"

#include <gtest/gtest.h>

namespace kivo::ui {
namespace {

TEST(MemoryScreenTest, CombiningMarksJoinTheCharacterToTheirLeft) {
  const Style red{Color::Hex(0xFF0000), Color::Default(), kAttrNone};
  const Style blue{Color::Hex(0x0000FF), Color::Default(), kAttrNone};
  MemoryScreen s(6, 1);
  s.Put(0, 0, U'\u0301', red);  // nothing to its left: dropped
  s.Put(0, 0, U'e', red);
  s.Put(1, 0, U'\u0301', blue);  // onto the e, in the e's style
  s.Put(1, 0, U'字', red);
  s.Put(3, 0, U'\u0308', red);  // onto the wide character
  s.Put(3, 0, U'\u0301', red);
  s.Put(3, 0, U'\u0302', red);  // a third mark does not fit
  s.Put(3, 0, U'\u200b', red);  // zero width but no mark: not drawn
  EXPECT_EQ(s.Line(0), "e\u0301字\u0308\u0301   ");
  EXPECT_EQ(s.StyleAt(0, 0), red);
  // A character put over a cell takes its marks away.
  s.Put(0, 0, U'a', red);
  s.Put(2, 0, U'b', red);  // over the wide character's right half
  EXPECT_EQ(s.Line(0), "a b   ");
}

}  // namespace
}  // namespace kivo::ui
