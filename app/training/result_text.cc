#include "app/training/result_text.h"

#include <algorithm>
#include <vector>

#include "base/utf8.h"

namespace kivo::app {
namespace {

using training::CharMark;

// One character place: the top line shows the sent (or extra) character in
// its colour, the line under it what was copied instead.
struct Cell {
  std::string Top;
  const char* Color;
  std::string Under;
  int Width;
};

// A tag-safe form of one character: a copied '[' could open a style tag, so
// it is shown as the look-alike U+2045.
std::string Escaped(const std::string& text) { return text == "[" ? "\u2045" : text; }

std::string Pad(int n) { return std::string(static_cast<size_t>(std::max(0, n)), ' '); }

Cell CellOf(const CharMark& mark) {
  Cell c;
  switch (mark.Verdict) {
    case CharMark::Kind::kCorrect:
      c = {mark.Sent, kCorrectColor, "", 0};
      break;
    case CharMark::Kind::kWrong:
      c = {mark.Sent, kWrongColor, mark.Copied, 0};
      break;
    case CharMark::Kind::kMissed:
      c = {mark.Sent, kMissedColor, "", 0};
      break;
    case CharMark::Kind::kExtra:
      c = {mark.Copied, kExtraColor, "", 0};
      break;
  }
  c.Width = static_cast<int>(std::max(utf8::Length(c.Top), utf8::Length(c.Under)));
  return c;
}

}  // namespace

std::string CharactersLine(const training::CopyScore& s) {
  return "Characters: " + std::to_string(s.CharPercent) + "% (" + std::to_string(s.CharErrors) +
         (s.CharErrors == 1 ? " error in " : " errors in ") + std::to_string(s.CharsSent) + ")";
}

std::string WordsLine(const training::CopyScore& s) {
  return "Words: " + std::to_string(s.WordPercent) + "% (" + std::to_string(s.WordsCorrect) +
         " of " + std::to_string(s.WordsSent) + ")";
}

std::string ResultText(const training::CopyScore& score, int width) {
  std::string out = " [white]" + CharactersLine(score) + "\n [white]" + WordsLine(score) + "\n\n";

  // Words of cells, each word starting at a sent word's first mark.
  std::vector<std::vector<Cell>> words;
  for (const CharMark& mark : score.Marks) {
    if (words.empty() || mark.WordStart) words.emplace_back();
    words.back().push_back(CellOf(mark));
  }
  std::string top = " ", under = " ";
  int used = 1;
  auto flush = [&] {
    if (used > 1) out += top + kPlainMark + "\n" + "[red]" + under + "\n";
    top = " ";
    under = " ";
    used = 1;
  };
  for (const auto& word : words) {
    int word_width = 0;
    for (const Cell& c : word) word_width += c.Width;
    if (used > 1 && used + 1 + word_width > width) flush();
    if (used > 1) {
      top += std::string(kPlainMark) + ' ';
      under += ' ';
      ++used;
    }
    for (const Cell& c : word) {
      top += c.Color + Escaped(c.Top) + Pad(c.Width - static_cast<int>(utf8::Length(c.Top)));
      under += Escaped(c.Under) + Pad(c.Width - static_cast<int>(utf8::Length(c.Under)));
      used += c.Width;
    }
  }
  flush();
  out += std::string("\n ") + kCorrectColor + "correct" + kPlainMark + "  " + kWrongColor +
         "wrong (copied below)" + kPlainMark + "  " + kMissedColor + "missed" + kPlainMark + "  " +
         kExtraColor + "copied, never sent" + kPlainMark + "[white]\n";
  const std::string worst = training::ConfusionSummary(score.Confusions, 5);
  out +=
      "\n [white]Most missed or confused: " + (worst.empty() ? std::string("none") : worst) + "\n";
  return out;
}

}  // namespace kivo::app
