// The texts of the menu bar, the status line and the blue reminder line.
// Pure builders; the widgets are set by refreshUI and updateBlueLine
// (main_screen.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/shell/app_state.h"
#include "config/settings.h"
#include "ui/key.h"

namespace kivo::app {

inline constexpr char kReadyStatus[] = " [#00FF00]Ready";
inline constexpr char kStoppedStatus[] = " [#00FF00]Stopped";
inline constexpr char kPlayingStatus[] = " [#00FF00]Playing";
inline constexpr char kPausedStatus[] = " [#00FF00]Paused";
inline constexpr char kPlaybackCompleteStatus[] = " [#00FF00]Playback Complete";
inline constexpr char kPreparingStatus[] = " [#00FF00]Preparing to Play...";
// Followed by the reason a dialog's settings or the edited word list could
// not be written (a read-only file, a full disk).
inline constexpr char kSettingsNotSavedPrefix[] = " [red]Settings not saved: ";
inline constexpr char kWordListNotSavedPrefix[] = " [red]Word list not saved: ";
// F5-F8's changes ("Character Speed: 21 wpm", "Tone: 610 Hz") follow it.
inline constexpr char kQuickTimingPrefix[] = " [#00FF00]";
// Ctrl-W with no sendable word in the input box (an empty box, hidden echo
// asterisks, text that the export would leave empty).
inline constexpr char kNothingToExportStatus[] = " [yellow]Nothing to export";
inline constexpr char kEngineCrashedStatus[] = " [red::b]Engine Crashed![::-]";

inline constexpr char kMenuTitle[] = "[#00FF00::b] KIVO[white::-]\n";
inline constexpr char kBaseMenu[] =
    "[#00FF00]F[white]ile  [#00FF00]P[white]lay  [#00FF00]T[white]iming  [#00FF00]A[white]udio  "
    "[#00FF00]O[white]ption  [#00FF00]F1[white]-help  [#00FF00]F2[white]-train  "
    "a[#00FF00]B[white]out  "
    "[#00FF00]Q[white]uit ";
// Parts of the menu entries that the fit rule looks for.
inline constexpr char kAboutMenuLabel[] = "[white]out";
inline constexpr char kTrainMenuLabel[] = "F2[white]-train";
inline constexpr char kQuitMenuLabel[] = "Q[white]uit";
inline constexpr char kPlayingMenu[] =
    "[#00FF00]P[white]ause  [#00FF00]S[white]top [#00FF00]A[white]udio";
inline constexpr char kPausedMenu[] =
    "[#00FF00]R[white]esume  [#00FF00]S[white]top  [#00FF00]T[white]iming  [#00FF00]A[white]udio  "
    "[#00FF00]Q[white]uit ";

// The status-line text of a state; nothing for a value that is not one of
// the four states (the status line is then left alone).
std::optional<std::string> StatusText(PlayStateValue state);

// The whole menu bar: the title line and the key menu of `state`. In the
// ready and stopped states the base menu gains Wave and Erase after Play
// when the input box holds text, and Data-Stats after Option when at least
// one word was played. An unknown state gets the title line alone.
std::string MenuText(PlayStateValue state, bool has_text, int64_t words_played);

// `menu` (as from MenuText) for a menu bar `width` columns wide. A key line
// that fits stays as it is; otherwise, step by step until it fits: aBout is
// left out, the entries are parted by one blank instead of two, "F1-help"
// becomes "F1" and "Data-Stats" "Data", F2-train is left out, and then
// entries from the right, Quit always the last. Every state's menu keeps
// F2-train and Quit at 80 columns, and Quit wherever it fits at all. A
// width of 0 or less leaves the menu as it is.
std::string FitMenuText(const std::string& menu, int width);

// A status line `text` (style tags allowed) for a line `width` columns
// wide. One that fits is kept. Otherwise the longest path in it (a word
// with a "/") loses its leading folders, replaced by "…", until the line
// fits or only the file name is left; the rest, the reason above all, is
// never shortened (a line still too wide is cut by the view at its end).
std::string FitStatusText(const std::string& text, int width);

// The key a click on the menu bar's key line stands for: `menu` as shown
// (fitted), centred in `width` columns, clicked at `column` (from 0). File
// is Ctrl-F, Play and Pause Ctrl-P, F1-help F1 and so on; nothing between
// entries or for the title line.
std::optional<ui::KeyEvent> MenuKeyAt(const std::string& menu, int width, int column);

// The key-hint line at the bottom of the main screen: the keys that work in
// `state`, fitted to `width` columns (hints from the right are left out,
// the quit key last). 80 columns hold every state's whole line.
std::string HintText(PlayStateValue state, int width);

// The reminder line for `settings`: the long form with the mode and both
// speeds when the effective speed is below the character speed, otherwise
// the short form; " [yellow][Input Modified][-]" after it when any switch
// that changes the text before sending is on.
std::string BlueLineText(const config::UserSettings& settings);

}  // namespace kivo::app
