// The colours of the program's screens in one table: every background a
// screen fills and every colour its text is written in (by widget settings
// or by style tags). The terminal screen keeps each text colour readable on
// each background (ui::ReadableColors); the theme's contrast test goes
// through this table in every colour depth. Plain constants; any thread.
#pragma once

#include <cstdint>

namespace kivo::app {

inline constexpr uint32_t kThemeMainBackground = 0x1B2B44;      // screens and dialogs
inline constexpr uint32_t kThemeContrastBackground = 0x006400;  // focus, selections, buttons
inline constexpr uint32_t kThemeReminderBackground = 0x4682B4;  // the reminder line
inline constexpr uint32_t kThemeErrorBackground = 0x8B0000;     // the error window
inline constexpr uint32_t kThemeFieldBackground = 0x000000;     // unfocused input fields
inline constexpr uint32_t kThemeFocusedButton = 0xFFFFFF;       // a button with the focus

inline constexpr uint32_t kThemeBackgrounds[] = {
    kThemeMainBackground,  kThemeContrastBackground, kThemeReminderBackground,
    kThemeErrorBackground, kThemeFieldBackground,    kThemeFocusedButton,
};

// The text colours: white, yellow, the status green (#00FF00), green,
// red, blue, gray, black, the help's light blue (#00BFFF) and the copy
// result's magenta; the focused button's text is the contrast green.
inline constexpr uint32_t kThemeTextColors[] = {
    0xFFFFFF,
    0xFFFF00,
    0x00FF00,
    0x008000,
    0xFF0000,
    0x0000FF,
    0x808080,
    0x000000,
    0x00BFFF,
    0xFF00FF,
    kThemeContrastBackground,
};

}  // namespace kivo::app
