// Drawing helpers shared by the widgets: filling, printing styled text
// clipped to a width, and boxes with titles. UI thread, inside a draw.
#pragma once

#include <string_view>
#include <vector>

#include "ui/rect.h"
#include "ui/screen.h"
#include "ui/style_tags.h"

namespace kivo::ui {

enum class Align { kLeft, kCenter, kRight };

void FillRect(Screen& screen, const Rect& rect, const Style& style);

// Prints runs from (x, y), at most max_width columns; a wide character that
// would cross the limit is left out. Returns the columns used.
int PrintRuns(Screen& screen, int x, int y, int max_width, const std::vector<StyledRun>& runs);
// Plain text in one style.
int PrintText(Screen& screen, int x, int y, int max_width, std::string_view text,
              const Style& style);
// Runs aligned within [x, x + width).
void PrintAligned(Screen& screen, int x, int y, int width, const std::vector<StyledRun>& runs,
                  Align align);

// Columns the runs take.
int RunsWidth(const std::vector<StyledRun>& runs);

// A single-line box around rect with an optional title (tagged text, drawn
// centred in the top edge).
void DrawBox(Screen& screen, const Rect& rect, const Style& border, std::string_view title,
             const Style& title_style);

}  // namespace kivo::ui
