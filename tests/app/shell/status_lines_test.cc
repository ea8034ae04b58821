#include "app/shell/status_lines.h"

#include <gtest/gtest.h>

#include "ui/draw.h"
#include "ui/style_tags.h"
#include "ui/unicode.h"

namespace kivo::app {
namespace {

const std::string kTitle = "[#00FF00::b] KIVO[white::-]\n";

// Every state's menu, fitted to a bar of each width: never wider than the
// bar, Quit wherever the state has it, F2-train kept at 80 columns and more,
// and a menu that fits left exactly as it is.
TEST(FitMenuTextTest, KeepsTrainAndQuitAt80AndQuitBelow) {
  struct Menu {
    PlayStateValue State;
    bool HasText;
    int64_t Words;
  };
  const Menu menus[] = {{StateReady, false, 0}, {StateReady, true, 0},   {StateReady, false, 1},
                        {StateReady, true, 1},  {StateStopped, true, 1}, {StatePlaying, true, 1},
                        {StatePaused, true, 1}};
  for (const Menu& m : menus) {
    const std::string full = MenuText(m.State, m.HasText, m.Words);
    const std::string keys = full.substr(full.find('\n') + 1);
    for (int width : {200, 100, 80, 70, 60, 40, 20, 8}) {
      const std::string fitted = FitMenuText(full, width);
      const std::string line = fitted.substr(fitted.find('\n') + 1);
      const int shown = ui::RunsWidth(ui::ParseStyledText(line, ui::Style{}));
      const std::string where = std::to_string(m.State) + "/" + std::to_string(m.HasText) + "/" +
                                std::to_string(m.Words) + " at " + std::to_string(width);
      EXPECT_EQ(fitted.substr(0, fitted.find('\n')), full.substr(0, full.find('\n'))) << where;
      EXPECT_LE(shown, width) << where << ": " << line;
      if (ui::RunsWidth(ui::ParseStyledText(keys, ui::Style{})) <= width) {
        EXPECT_EQ(fitted, full) << where;
      }
      if (keys.find(kQuitMenuLabel) != std::string::npos && width >= 8) {
        EXPECT_NE(line.find(kQuitMenuLabel), std::string::npos) << where << ": " << line;
      }
      if (keys.find(kTrainMenuLabel) != std::string::npos && width >= 80) {
        EXPECT_NE(line.find(kTrainMenuLabel), std::string::npos) << where << ": " << line;
      }
    }
  }
  // The first step leaves About out and keeps the rest whole.
  const std::string longest = MenuText(StateReady, true, 1);
  const std::string at90 = FitMenuText(longest, 90);
  EXPECT_EQ(at90.find(kAboutMenuLabel), std::string::npos);
  EXPECT_NE(at90.find("[white]ata-Stats  "), std::string::npos) << at90;
  EXPECT_EQ(FitMenuText(MenuText(StatePlaying, true, 1), 20), MenuText(StatePlaying, true, 1));
}

TEST(MenuTextTest, EachStateAndBothInsertions) {
  const std::string base =
      "[#00FF00]F[white]ile  [#00FF00]P[white]lay  [#00FF00]T[white]iming  [#00FF00]A[white]udio  "
      "[#00FF00]O[white]ption  [#00FF00]F1[white]-help  [#00FF00]F2[white]-train  "
      "a[#00FF00]B[white]out  "
      "[#00FF00]Q[white]uit ";
  const std::string with_text =
      "[#00FF00]F[white]ile  [#00FF00]P[white]lay  [#00FF00]W[white]ave  [#00FF00]E[white]rase  "
      "[#00FF00]T[white]iming  [#00FF00]A[white]udio  [#00FF00]O[white]ption  [#00FF00]F1[white]-"
      "help  [#00FF00]F2[white]-train  a[#00FF00]B[white]out  [#00FF00]Q[white]uit ";
  const std::string with_stats =
      "[#00FF00]F[white]ile  [#00FF00]P[white]lay  [#00FF00]T[white]iming  [#00FF00]A[white]udio  "
      "[#00FF00]O[white]ption  [#00FF00]D[white]ata-Stats  [#00FF00]F1[white]-help  "
      "[#00FF00]F2[white]-train  a[#00FF00]B[white]out  [#00FF00]Q[white]uit ";
  const std::string both =
      "[#00FF00]F[white]ile  [#00FF00]P[white]lay  [#00FF00]W[white]ave  [#00FF00]E[white]rase  "
      "[#00FF00]T[white]iming  [#00FF00]A[white]udio  [#00FF00]O[white]ption  [#00FF00]D[white]"
      "ata-Stats  [#00FF00]F1[white]-help  [#00FF00]F2[white]-train  a[#00FF00]B[white]out  "
      "[#00FF00]Q[white]uit ";
  const std::string playing = "[#00FF00]P[white]ause  [#00FF00]S[white]top [#00FF00]A[white]udio";
  const std::string paused =
      "[#00FF00]R[white]esume  [#00FF00]S[white]top  [#00FF00]T[white]iming  [#00FF00]A[white]udio "
      " [#00FF00]Q[white]uit ";
  struct Case {
    PlayStateValue State;
    bool HasText;
    int64_t Words;
    std::string Menu;
  };
  const Case cases[] = {
      {StateReady, false, 0, base},
      {StateStopped, false, 0, base},
      {StateReady, true, 0, with_text},
      {StateReady, false, 1, with_stats},
      {StateStopped, true, 7, both},
      {StatePlaying, true, 7, playing},
      {StatePlaying, false, 0, playing},
      {StatePaused, true, 3, paused},
      {static_cast<PlayStateValue>(9), true, 3, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MenuText(c.State, c.HasText, c.Words), kTitle + c.Menu)
        << c.State << " " << c.HasText << " " << c.Words;
  }
}

TEST(StatusTextTest, FourStatesAndUnknown) {
  EXPECT_EQ(StatusText(StateReady), " [#00FF00]Ready");
  EXPECT_EQ(StatusText(StateStopped), " [#00FF00]Stopped");
  EXPECT_EQ(StatusText(StatePlaying), " [#00FF00]Playing");
  EXPECT_EQ(StatusText(StatePaused), " [#00FF00]Paused");
  EXPECT_EQ(StatusText(static_cast<PlayStateValue>(-1)), std::nullopt);
}

config::UserSettings Speeds(double character, double effective) {
  config::UserSettings s;
  s.CharacterSpeed = character;
  s.EffectiveSpeed = effective;
  s.UseFarnsworth = true;
  s.IWREnabled = true;
  s.IWRSpeed = 30;
  return s;
}

TEST(BlueLineTextTest, LongAndShortForms) {
  EXPECT_EQ(BlueLineText(Speeds(20, 15)),
            " [black]Mode: Farnsworth | Character Speed: 20 wpm | Effective Speed: 15 wpm | "
            "IWR: ON (30 wpm) ");
  config::UserSettings ww = Speeds(25, 12.5);
  ww.UseFarnsworth = false;
  ww.UseWordsworth = true;
  ww.IWREnabled = false;
  ww.IWRSpeed = 35.5;
  EXPECT_EQ(BlueLineText(ww),
            " [black]Mode: Wordsworth | Character Speed: 25 wpm | Effective Speed: 12.5 wpm | "
            "IWR: OFF (35.5 wpm) ");
  // Equal or higher effective speed: the short form, whatever the mode.
  EXPECT_EQ(BlueLineText(Speeds(20, 20)), " [black]Character Speed: 20 wpm | IWR: ON (30 wpm) ");
  EXPECT_EQ(BlueLineText(Speeds(20, 25)), " [black]Character Speed: 20 wpm | IWR: ON (30 wpm) ");
  // Standard mode ignores the effective speed, so the line never names a
  // spacing mode that is not in use (the fresh defaults are Standard 20/15).
  config::UserSettings standard = Speeds(20, 15);
  standard.UseFarnsworth = false;
  standard.UseStandard = true;
  EXPECT_EQ(BlueLineText(standard), " [black]Character Speed: 20 wpm | IWR: ON (30 wpm) ");
}

TEST(BlueLineTextTest, InputModifiedBySwitchesThatChangeTheText) {
  const std::string short_form = " [black]Character Speed: 20 wpm | IWR: ON (30 wpm) ";
  const std::string modified = short_form + " [yellow][Input Modified][-]";
  using Field = bool config::UserSettings::*;
  const struct {
    Field Setting;
    bool Modifies;
  } cases[] = {
      {&config::UserSettings::RandomWords, true},
      {&config::UserSettings::RandomOrder, true},
      {&config::UserSettings::UseSkip, true},
      {&config::UserSettings::WordBuilder, true},
      {&config::UserSettings::Playprosigns, true},
      {&config::UserSettings::UseExtendedPunctuation, false},
      {&config::UserSettings::UseEuropeanChars, false},
      {&config::UserSettings::NoiseKeyClick, false},
  };
  EXPECT_EQ(BlueLineText(Speeds(20, 20)), short_form);
  for (const auto& c : cases) {
    config::UserSettings s = Speeds(20, 20);
    s.*c.Setting = true;
    EXPECT_EQ(BlueLineText(s), c.Modifies ? modified : short_form);
  }
}

}  // namespace
}  // namespace kivo::app

namespace kivo::app {
namespace {

// A status line too long for the screen gives up the path's leading
// folders, never its reason.
TEST(FitStatusTextTest, ShortensThePathNeverTheReason) {
  const std::string full =
      std::string(kSettingsNotSavedPrefix) +
      "/home/someone/with/a/long/folder/name/.config/KIVO/kivo_config.json: Permission denied";
  struct Case {
    int Width;
    const char* Want;  // the plain text shown
  } cases[] = {
      {200,
       " Settings not saved: /home/someone/with/a/long/folder/name/.config/KIVO/"
       "kivo_config.json: Permission denied"},
      {80, " Settings not saved: \u2026/name/.config/KIVO/kivo_config.json: Permission denied"},
      {63, " Settings not saved: \u2026/KIVO/kivo_config.json: Permission denied"},
      // Only the file name left, the reason whole (the view cuts the rest).
      {40, " Settings not saved: \u2026/kivo_config.json: Permission denied"},
  };
  for (const Case& c : cases) {
    const std::string fitted = FitStatusText(full, c.Width);
    EXPECT_EQ(ui::StripStyleTags(fitted), c.Want) << c.Width;
    EXPECT_NE(fitted.find("Permission denied"), std::string::npos);
    if (c.Width >= 63) {
      EXPECT_LE(ui::RunsWidth(ui::ParseStyledText(fitted, ui::Style{})), c.Width);
    }
  }
  // Without a path: as it was.
  EXPECT_EQ(FitStatusText(" [red]Export failed: no room left on the device", 20),
            " [red]Export failed: no room left on the device");
}

// A click on the fitted menu at a column: the key of the entry there.
TEST(MenuKeyAtTest, EachEntryAndTheGapsBetween) {
  const std::string menu = MenuText(StateReady, true, 1);
  for (int width : {120, 80, 60}) {
    const std::string fitted = FitMenuText(menu, width);
    const std::string line = ui::StripStyleTags(fitted.substr(fitted.find('\n') + 1));
    const int offset = (width - ui::TextWidth(line)) / 2;
    const struct {
      const char* Word;
      ui::KeyEvent Key;
    } cases[] = {
        {"File", ui::KeyEvent::Ctrl('f')}, {"Play", ui::KeyEvent::Ctrl('p')},
        {"Wave", ui::KeyEvent::Ctrl('w')}, {"Timing", ui::KeyEvent::Ctrl('t')},
        {"Quit", ui::KeyEvent::Ctrl('q')}, {"F2-train", ui::KeyEvent::Special(ui::Key::kF2)},
    };
    for (const auto& c : cases) {
      const size_t at = line.find(c.Word);
      if (at == std::string::npos) continue;
      for (size_t i = 0; i < std::string(c.Word).size(); ++i) {
        EXPECT_EQ(MenuKeyAt(fitted, width, offset + static_cast<int>(at + i)), c.Key)
            << c.Word << " at " << width;
      }
    }
    EXPECT_EQ(MenuKeyAt(fitted, width, offset + static_cast<int>(line.find(' '))), std::nullopt);
    EXPECT_EQ(MenuKeyAt(fitted, width, 0), std::nullopt) << width;
  }
  const std::string paused = MenuText(StatePaused, true, 1);
  const std::string line = ui::StripStyleTags(paused.substr(paused.find('\n') + 1));
  const int offset = (80 - ui::TextWidth(line)) / 2;
  EXPECT_EQ(MenuKeyAt(paused, 80, offset + static_cast<int>(line.find("Resume"))),
            ui::KeyEvent::Ctrl('r'));
}

// Each state's key hints: whole within 80 columns, cut from the right on a
// narrower screen with the quit key kept, and only keys of that state.
TEST(HintTextTest, EachStateFitsAndKeepsQuit) {
  struct Case {
    PlayStateValue State;
    const char* Has;
    const char* HasNot;
  };
  const Case cases[] = {{StateReady, "Ctrl-P play", "resume"},
                        {StateStopped, "Ctrl-P play", "Esc stop"},
                        {StatePlaying, "Esc stop", "Ctrl-P play"},
                        {StatePaused, "Ctrl-R resume", "Ctrl-P"}};
  for (const Case& c : cases) {
    const std::string whole = ui::StripStyleTags(HintText(c.State, 80));
    EXPECT_LE(ui::RunsWidth(ui::ParseStyledText(HintText(c.State, 80), ui::Style{})), 80) << whole;
    EXPECT_NE(whole.find(c.Has), std::string::npos) << whole;
    EXPECT_EQ(whole.find(c.HasNot), std::string::npos) << whole;
    EXPECT_NE(whole.find("F5/F6 speed"), std::string::npos) << whole;
    EXPECT_NE(whole.find("F7/F8 tone"), std::string::npos) << whole;
    EXPECT_EQ(HintText(c.State, 200), HintText(c.State, 80));
    for (int width : {60, 40, 30}) {
      const std::string cut = HintText(c.State, width);
      EXPECT_LE(ui::RunsWidth(ui::ParseStyledText(cut, ui::Style{})), width) << cut;
      EXPECT_NE(ui::StripStyleTags(cut).find("Ctrl-Q quit"), std::string::npos) << cut;
    }
  }
}

}  // namespace
}  // namespace kivo::app
