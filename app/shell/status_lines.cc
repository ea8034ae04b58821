#include "app/shell/status_lines.h"

#include <vector>

#include "base/log.h"
#include "ui/draw.h"
#include "ui/style_tags.h"
#include "ui/unicode.h"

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
  const std::string title = newline == std::string::npos ? "" : menu.substr(0, newline + 1);
  const std::string keys = newline == std::string::npos ? menu : menu.substr(newline + 1);
  auto width_of = [](const std::string& line) {
    return ui::RunsWidth(ui::ParseStyledText(line, ui::Style{}));
  };
  if (width_of(keys) <= width) return menu;

  // The entries of the key line, as separated by two blanks.
  std::vector<std::string> entries;
  for (size_t from = 0;;) {
    const size_t at = keys.find("  ", from);
    entries.push_back(keys.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 2;
  }
  std::string separator = "  ";
  auto joined = [&] {
    std::string line;
    for (size_t i = 0; i < entries.size(); ++i) line += (i == 0 ? "" : separator) + entries[i];
    return line;
  };
  auto erase = [&](const char* label) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].find(label) != std::string::npos) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  };
  auto shorten = [&](const char* from, const char* to) {
    for (std::string& e : entries) ReplaceFirst(e, from, to);
  };
  auto fits = [&] { return width_of(joined()) <= width; };
  // Less needed first: About (still on Ctrl-B and in the help), wider gaps,
  // long labels; F2-train goes only below what the longest menu needs with
  // the steps before it (80 columns).
  erase(kAboutMenuLabel);
  if (!fits()) separator = " ";
  if (!fits()) shorten("-help", "");
  if (!fits()) shorten("ata-Stats", "ata");
  if (!fits()) erase(kTrainMenuLabel);
  // Then entries from the right, Quit always last to go.
  while (!fits() && entries.size() > 1) {
    const bool quit_last = entries.back().find(kQuitMenuLabel) != std::string::npos;
    entries.erase(entries.end() - (quit_last ? 2 : 1));
  }
  return title + joined();
}

std::string FitStatusText(const std::string& text, int width) {
  auto shown = [](const std::string& t) {
    return ui::RunsWidth(ui::ParseStyledText(t, ui::Style{}));
  };
  if (width <= 0 || shown(text) <= width) return text;
  // The longest word holding a "/": the path.
  size_t best_begin = std::string::npos, best_len = 0;
  for (size_t begin = 0; begin < text.size();) {
    const size_t end = std::min(text.find(' ', begin), text.size());
    const std::string_view word = std::string_view(text).substr(begin, end - begin);
    if (word.find('/') != std::string_view::npos && word.size() > best_len) {
      best_begin = begin;
      best_len = word.size();
    }
    begin = end + 1;
  }
  if (best_begin == std::string::npos) return text;
  const std::string head = text.substr(0, best_begin);
  const std::string tail = text.substr(best_begin + best_len);
  const std::string whole = text.substr(best_begin, best_len);
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    const size_t slash = whole.find('/', from);
    parts.push_back(whole.substr(from, slash == std::string::npos ? slash : slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  // Leading folders give way one by one; the file name stays.
  std::string path = whole;
  for (size_t k = parts[0].empty() ? 2 : 1; k < parts.size() && shown(head + path + tail) > width;
       ++k) {
    path = "…";
    for (size_t i = k; i < parts.size(); ++i) path += "/" + parts[i];
  }
  return head + path + tail;
}

std::optional<ui::KeyEvent> MenuKeyAt(const std::string& menu, int width, int column) {
  const size_t newline = menu.find('\n');
  const std::string line =
      ui::StripStyleTags(newline == std::string::npos ? menu : menu.substr(newline + 1));
  const int shown = ui::TextWidth(line);
  const int at = column - (shown < width ? (width - shown) / 2 : 0);
  if (at < 0 || at >= static_cast<int>(line.size()) || line[static_cast<size_t>(at)] == ' ') {
    return std::nullopt;
  }
  size_t begin = static_cast<size_t>(at), end = begin;
  while (begin > 0 && line[begin - 1] != ' ') --begin;
  while (end < line.size() && line[end] != ' ') ++end;
  const std::string word = line.substr(begin, end - begin);
  struct Entry {
    const char* Word;
    ui::KeyEvent Key;
  };
  const Entry entries[] = {
      {"File", ui::KeyEvent::Ctrl('f')},
      {"Play", ui::KeyEvent::Ctrl('p')},
      {"Pause", ui::KeyEvent::Ctrl('p')},
      {"Resume", ui::KeyEvent::Ctrl('r')},
      {"Stop", ui::KeyEvent::Ctrl('s')},
      {"Wave", ui::KeyEvent::Ctrl('w')},
      {"Erase", ui::KeyEvent::Ctrl('e')},
      {"Timing", ui::KeyEvent::Ctrl('t')},
      {"Audio", ui::KeyEvent::Ctrl('a')},
      {"Option", ui::KeyEvent::Ctrl('o')},
      {"Data-Stats", ui::KeyEvent::Ctrl('d')},
      {"Data", ui::KeyEvent::Ctrl('d')},
      {"F1-help", ui::KeyEvent::Special(ui::Key::kF1)},
      {"F1", ui::KeyEvent::Special(ui::Key::kF1)},
      {"F2-train", ui::KeyEvent::Special(ui::Key::kF2)},
      {"aBout", ui::KeyEvent::Ctrl('b')},
      {"Quit", ui::KeyEvent::Ctrl('q')},
  };
  for (const Entry& e : entries) {
    if (word == e.Word) return e.Key;
  }
  return std::nullopt;
}

std::string HintText(PlayStateValue state, int width) {
  std::vector<std::string> hints;
  switch (state) {
    case StateReady:
    case StateStopped:
      hints = {"Ctrl-P play", "F5/F6 speed", "F7/F8 tone", "Ctrl-F file", "F1 help", "Ctrl-Q quit"};
      break;
    case StatePlaying:
      hints = {"Ctrl-P pause", "Esc stop",   "Space hide",
               "F5/F6 speed",  "F7/F8 tone", "Ctrl-Q quit"};
      break;
    case StatePaused:
      hints = {"Ctrl-R resume", "Ctrl-S stop", "F5/F6 speed", "F7/F8 tone", "Ctrl-Q quit"};
      break;
  }
  auto line_of = [&hints] {
    std::string line;
    for (const std::string& h : hints) {
      const size_t space = h.find(' ');
      line += " [#00FF00]" + h.substr(0, space) + "[white]" + h.substr(space) + " ";
    }
    return line;
  };
  auto shown = [](const std::string& line) {
    return ui::RunsWidth(ui::ParseStyledText(line, ui::Style{}));
  };
  while (width > 0 && hints.size() > 1 && shown(line_of()) > width) {
    hints.erase(hints.end() - 2);
  }
  return line_of();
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
