// Renders the program's real main screen, as a first session shows it, on
// the in-memory screen and writes it as SVG (scripts/screenshot writes
// docs/screenshot.svg with it, so the README's picture follows the screen).
//
//   kivo_screenshot OUT.svg
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "base/utf8.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "ui/application.h"
#include "ui/memory_screen.h"

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 30;
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 18;
constexpr char kDefaultForeground[] = "#d0d0d0";
constexpr char kDefaultBackground[] = "#000000";

constexpr char kSampleText[] =
    "CQ CQ CQ DE K1ABC K1ABC K1ABC PSE K  GM OM TNX FER CALL UR RST 599 599 NAME IS "
    "JOHN JOHN QTH BOSTON BOSTON HW CPY? K";

std::string Hex(kivo::ui::Color c, const char* fallback) {
  if (c.is_default()) return fallback;
  char text[16];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(c.rgb() & 0xFFFFFF));
  return text;
}

void Escape(char32_t ch, std::string* out) {
  switch (ch) {
    case U'&':
      *out += "&amp;";
      break;
    case U'<':
      *out += "&lt;";
      break;
    case U'>':
      *out += "&gt;";
      break;
    default:
      kivo::utf8::Append(ch, out);
  }
}

// One row: a rectangle per run of one background, a text per run of one
// style, each stretched to its cells so columns line up in any font.
void Row(const kivo::ui::MemoryScreen& screen, int y, std::string* svg) {
  int x = 0;
  while (x < screen.Width()) {
    const kivo::ui::Style style = screen.StyleAt(x, y);
    int end = x;
    std::string text;
    while (end < screen.Width() && screen.StyleAt(end, y) == style) {
      const kivo::ui::Cell& cell = screen.At(end, y);
      if (!cell.Continuation) {
        Escape(cell.Ch, &text);
        for (char32_t mark : cell.Marks) {
          if (mark != 0) Escape(mark, &text);
        }
      }
      ++end;
    }
    const bool reverse = (style.Attrs & kivo::ui::kAttrReverse) != 0;
    const std::string fg =
        Hex(reverse ? style.Bg : style.Fg, reverse ? kDefaultBackground : kDefaultForeground);
    const std::string bg =
        Hex(reverse ? style.Fg : style.Bg, reverse ? kDefaultForeground : kDefaultBackground);
    const int px = x * kCellWidth, py = y * kCellHeight, width = (end - x) * kCellWidth;
    *svg += "<rect x=\"" + std::to_string(px) + "\" y=\"" + std::to_string(py) + "\" width=\"" +
            std::to_string(width) + "\" height=\"" + std::to_string(kCellHeight) + "\" fill=\"" +
            bg + "\"/>\n";
    if (text.find_first_not_of(' ') != std::string::npos) {
      *svg += "<text x=\"" + std::to_string(px) + "\" y=\"" + std::to_string(py + 14) +
              "\" textLength=\"" + std::to_string(width) +
              "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + fg + "\"";
      if (style.Attrs & kivo::ui::kAttrBold) *svg += " font-weight=\"bold\"";
      *svg += ">" + text + "</text>\n";
    }
    x = end;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kivo_screenshot OUT.svg\n");
    return 2;
  }
  using namespace kivo;
  const config::UserSettings settings = config::DefaultSettings();
  config::ReplaceSettings(settings);
  morse::RebuildMorseTable(settings.UseExtendedPunctuation, settings.UseEuropeanChars,
                           settings.UseSkip, settings.SkipList, settings.EuropeanSkipList);
  app::ResetAppState();
  auto screen = std::make_shared<ui::MemoryScreen>(kColumns, kRows);
  auto application = std::make_shared<ui::Application>();
  application->SetScreen(screen);
  app::BuildMainScreen(application);
  app::SetInputText(kSampleText);
  application->RunQueued();
  application->Draw();

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(kColumns * kCellWidth) + "\" height=\"" +
                    std::to_string(kRows * kCellHeight) +
                    "\" font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" "
                    "font-size=\"15\" xml:space=\"preserve\">\n";
  for (int y = 0; y < kRows; ++y) Row(*screen, y, &svg);
  svg += "</svg>\n";
  std::ofstream out(argv[1], std::ios::binary);
  out << svg;
  return out.good() ? 0 : 1;
}
