#include "app/shell/status_lines.h"

#include <gtest/gtest.h>

namespace kivo::app {
namespace {

const std::string kTitle = "[#00FF00::b] KIVO[white::-]\n";

// The longest menu (text and stats) is 91 columns with F2-train; on a
// narrower bar the entry goes first, so Quit stays on screen.
TEST(FitMenuTextTest, DropsTheTrainEntryWhenTooWide) {
  const std::string longest = MenuText(StateReady, true, 1);
  struct Case {
    int Width;
    bool Train;
  } cases[] = {{0, true}, {91, true}, {90, false}, {80, false}};
  for (const Case& c : cases) {
    const std::string fitted = FitMenuText(longest, c.Width);
    EXPECT_EQ(fitted.find("F2[white]-train") != std::string::npos, c.Train) << c.Width;
    EXPECT_NE(fitted.find("[#00FF00]Q[white]uit"), std::string::npos) << c.Width;
  }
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
