#include "app/shell/status_lines.h"

#include "base/log.h"
#include "ui/draw.h"
#include "ui/style_tags.h"

namespace kivo::app {
namespace {

// Replaces the first occurrence of `from` in `text` by `to`.
void ReplaceFirst(std::string& text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

}  // namespace

std::optional<std::string> StatusText(PlayStateValue state) {
  switch (state) {
    case StateReady:
      return kReadyStatus;
    case StateStopped:
      return kStoppedStatus;
    case StatePlaying:
      return kPlayingStatus;
    case StatePaused:
      return kPausedStatus;
  }
  return std::nullopt;
}

std::string MenuText(PlayStateValue state, bool has_text, int64_t words_played) {
  std::string menu;
  switch (state) {
    case StateReady:
    case StateStopped:
      menu = kBaseMenu;
      if (has_text) {
        ReplaceFirst(menu, "[#00FF00]P[white]lay",
                     "[#00FF00]P[white]lay  [#00FF00]W[white]ave  [#00FF00]E[white]rase");
      }
      if (words_played >= 1) {
        ReplaceFirst(menu, "[#00FF00]O[white]ption",
                     "[#00FF00]O[white]ption  [#00FF00]D[white]ata-Stats");
      }
      break;
    case StatePlaying:
      menu = kPlayingMenu;
      break;
    case StatePaused:
      menu = kPausedMenu;
      break;
  }
  return kMenuTitle + menu;
}

std::string FitMenuText(const std::string& menu, int width) {
  if (width <= 0) return menu;
  const size_t newline = menu.find('\n');
  const std::string keys = newline == std::string::npos ? menu : menu.substr(newline + 1);
  if (ui::RunsWidth(ui::ParseStyledText(keys, ui::Style{})) <= width) return menu;
  std::string fitted = menu;
  ReplaceFirst(fitted, kTrainMenuEntry, "");
  return fitted;
}

std::string BlueLineText(const config::UserSettings& s) {
  const std::string iwr = s.IWREnabled ? "ON" : "OFF";
  std::string text;
  // The long form names the spacing mode, so it is shown only in a mode that
  // uses the effective speed: Standard sends everything at the character speed.
  const bool spaced = s.UseFarnsworth || s.UseWordsworth;
  if (spaced && s.EffectiveSpeed < s.CharacterSpeed) {
    text = " [black]Mode: " + std::string(s.UseWordsworth ? "Wordsworth" : "Farnsworth") +
           " | Character Speed: " + log::Real(s.CharacterSpeed) +
           " wpm | Effective Speed: " + log::Real(s.EffectiveSpeed) + " wpm | IWR: " + iwr + " (" +
           log::Real(s.IWRSpeed) + " wpm) ";
  } else {
    text = " [black]Character Speed: " + log::Real(s.CharacterSpeed) + " wpm | IWR: " + iwr + " (" +
           log::Real(s.IWRSpeed) + " wpm) ";
  }
  if (s.RandomWords || s.RandomOrder || s.UseSkip || s.WordBuilder || s.Playprosigns) {
    text += " [yellow][Input Modified][-]";
  }
  return text;
}

}  // namespace kivo::app
