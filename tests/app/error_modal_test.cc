#include "app/error_modal.h"

#include <gtest/gtest.h>

namespace kivo::app {
namespace {

TEST(ErrorModalTextTest, HeadingOneLinePerMessageClosingLine) {
  EXPECT_EQ(ErrorModalText({"Tone clamped to 200-2000 Hz"}),
            "[yellow::b]Configuration Adjustments Required:[::-]\n\n"
            "- Tone clamped to 200-2000 Hz\n"
            "\n[white]Value(s) must be corrected to Save.[-]");
  EXPECT_EQ(ErrorModalText({"a", "b", "c"}),
            "[yellow::b]Configuration Adjustments Required:[::-]\n\n"
            "- a\n- b\n- c\n"
            "\n[white]Value(s) must be corrected to Save.[-]");
}

}  // namespace
}  // namespace kivo::app
