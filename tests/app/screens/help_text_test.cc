#include "app/screens/help_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "ui/style_tags.h"

namespace kivo::app {
namespace {

using ::testing::ElementsAreArray;

// The style tags the manual may use, with the closing tag each one takes.
struct TagRule {
  std::string_view Open;
  std::string_view Close;
};
constexpr TagRule kTags[] = {
    {"[yellow::b]", "[::-]"}, {"[green::b]", "[::-]"}, {"[white]", "[-]"}, {"[yellow]", "[-]"},
    {"[red]", "[-]"},         {"[blue]", "[-]"},       {"[green]", "[-]"},
};
// Bracketed text shown as it stands (no colour of that name exists).
constexpr std::string_view kLiteralBrackets[] = {"[Input Modified]"};

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n', start)) {
    lines.emplace_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// The text as the help window shows it: every style tag removed.
std::string Visible(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool tag = false;
    for (const TagRule& rule : kTags) {
      for (std::string_view t : {rule.Open, rule.Close}) {
        if (text.substr(i, t.size()) == t) {
          i += t.size();
          tag = true;
          break;
        }
      }
      if (tag) break;
    }
    if (!tag) out += text[i++];
  }
  return out;
}

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return "";
  size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// The cells of a "| a | b | c |" table line, trimmed; empty when the line is
// not a table row (rule lines of dashes included).
std::vector<std::string> Cells(std::string_view line) {
  std::vector<std::string> cells;
  if (line.size() < 2 || line.front() != '|' || line.back() != '|' || line[1] == '-') return cells;
  size_t start = 1;
  for (size_t bar = line.find('|', start); bar != std::string_view::npos;
       bar = line.find('|', start)) {
    cells.push_back(Trim(line.substr(start, bar - start)));
    start = bar + 1;
  }
  return cells;
}

// The rows of the table whose header row has the given first cells.
std::vector<std::vector<std::string>> TableAfter(const std::vector<std::string>& header) {
  std::vector<std::string> lines = Lines(Visible(HelpText()));
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Cells(lines[i]) != header) continue;
    EXPECT_EQ(lines[i + 1].substr(0, 2), "|-") << "rule line under the header";
    for (size_t j = i + 2; j < lines.size() && !Cells(lines[j]).empty(); ++j) {
      rows.push_back(Cells(lines[j]));
    }
    break;
  }
  return rows;
}

TEST(HelpTextTest, KeyTableRowsAreShownAsTabled) {
  const std::vector<std::vector<std::string>> expected = {
      {"Ctrl-F, F3", "File", "Open a .txt file for playback"},
      {"Ctrl-P", "Play/Pause", "Start or pause the current loaded input text"},
      {"Ctrl-S", "Stop", "Halt playback immediately (cannot be resumed)"},
      {"Ctrl-W", "Wave", "Export current text to .wav file(s)"},
      {"Ctrl-E,Ctrl-L", "Erase", "Clear the current text input aka screen clear"},
      {"Ctrl-T", "Timing", "Speed, Tone, and IWR settings"},
      {"Ctrl-O", "Options", "Parser, messaging, and text processing options"},
      {"Ctrl-A", "Audio", "Audio impacting impairements (QRN, QSB, Drift, etc.)"},
      {"Ctrl-D", "Data-Stats", "View statistics and IWR counts. Use when play stops,"},
      {"", "", "any new input clears the old data."},
      {"F2", "F2-train", "The Training page: copy practice, the Koch course,"},
      {"", "", "practice texts and Progress (when nothing plays)."},
      {"CtrlB", "aBout", "App info and License"},
      {"F1", "Help", "This screen text."},
      {"Ctrl-Q", "Quit", "Exit KIVO."},
      {"ESC", "Close", "Cancel/Close menus without saving"},
      {"Spacebar", "Hide/Unhide", "Toggle text visibility during audio playback."},
      {"F5, F6", "Speed", "Character speed 1 wpm down/up (also while playing)"},
      {"F7, F8", "Tone", "Tone 10 Hz down/up (also while playing)"},
  };
  EXPECT_THAT(TableAfter({"Key", "Menu Name", "Purpose"}), ElementsAreArray(expected));
  // The header is white; it follows the sentence that introduces the table.
  std::string_view text = HelpText();
  size_t intro = text.find("A few keys offer alternatives.\n\n[white]| Key ");
  EXPECT_NE(intro, std::string_view::npos);
}

TEST(HelpTextTest, SettingTablesListEveryFieldInDialogOrder) {
  std::vector<std::string> options, audio;
  std::vector<std::vector<std::string>> rows = TableAfter({"Setting", "Description"});
  for (const auto& row : rows) {
    if (!row[0].empty()) options.push_back(row[0]);
  }
  EXPECT_THAT(options,
              ElementsAreArray({"Play ProSigns", "Extended Punctuation", "European Characters",
                                "Use Skip", "Skip List", "Start Delay", "Repeat Limit",
                                "Random Order", "Random Words", "Word Builder", "Word Separator",
                                "Use Start Msg", "Start Msg Text", "Use End Msg", "End Msg Text"}));
  // The audio table is the second Setting/Description table.
  std::string text = Visible(HelpText());
  size_t audio_heading = text.find("Audio Screen (Ctrl-A)");
  ASSERT_NE(audio_heading, std::string::npos);
  for (const std::string& line : Lines(std::string_view(text).substr(audio_heading))) {
    std::vector<std::string> cells = Cells(line);
    if (cells.size() == 2 && !cells[0].empty() && cells[0] != "Setting") audio.push_back(cells[0]);
  }
  EXPECT_THAT(audio, ElementsAreArray({"Static (QRN)", "Fading (QSB)", "Tone Drift", "Speed Drift",
                                       "Key Clicks"}));
  EXPECT_NE(text.find("default 3"), std::string::npos) << "Repeat Limit row names its default";
}

TEST(HelpTextTest, TitleAndHeadingsAreTaggedAndInOrder) {
  std::vector<std::string> lines = Lines(HelpText());
  ASSERT_FALSE(lines.empty());
  const std::string title = "[yellow::b]Welcome to KIVO[::-]";
  size_t indent = lines[0].find_first_not_of(' ');
  EXPECT_EQ(lines[0].substr(indent), title);
  EXPECT_GE(indent, 30u) << "the title is centred by leading spaces";

  std::vector<std::string> headings;
  for (const std::string& line : lines) {
    if (line.find("[green::b]") == std::string::npos) continue;
    ASSERT_EQ(line.rfind("[green::b]", 0), 0u) << line;
    ASSERT_EQ(line.substr(line.size() - 5), "[::-]") << line;
    headings.push_back(line.substr(10, line.size() - 15));
  }
  EXPECT_THAT(headings, ElementsAreArray(
                            {"Getting Started: Entering Text", "Dynamic Menus & Navigation",
                             "Supported Characters & Punctuation", "ProSigns & Equivalents",
                             "Options Screen (Ctrl-O) - Settings", "The Skip List & Contractions",
                             "Audio Screen (Ctrl-A) - Audio-impacting impairments",
                             "WAV File Export (Ctrl-W)", "IWR - Instant Word Recognition Feature",
                             "Training (F2)", "Speed Drills (F2, the Training page)"}));
}

TEST(HelpTextTest, TopicsStandInTheirSections) {
  std::string_view text = HelpText();
  // Each fact, and the heading it must follow (and precede the next one).
  struct Case {
    std::string_view Fact;
    std::string_view After;
    std::string_view Before;
  };
  const Case cases[] = {
      {"Ctrl-F", "Getting Started", "Dynamic Menus"},
      {"[red]Warning: on Windows, plugging in or unplugging headphones", "Dynamic Menus",
       "A few keys offer alternatives."},
      {"<AR> <AS> <BT> <KA> <SK> <VA> <VE> <SN> <BK> <HH> <DU> <SOS> <CH> <KN>", "ProSigns &",
       "Options Screen"},
      {"17 common English contractions", "The Skip List", "Audio Screen"},
      {"[green]green[-] status line", "The Skip List", "Audio Screen"},
      {"[blue]blue[-] reminder line", "The Skip List", "Audio Screen"},
      {"[yellow][Input Modified][-]", "The Skip List", "Audio Screen"},
      {"[yellow]Note: the Timing and Audio screens act on audio that is already playing",
       "Audio Screen", "WAV File Export"},
      {"16-bit mono", "WAV File Export", "IWR - Instant"},
      {"[blue]kivoIWR.txt[-]", "IWR - Instant", "[red]Warning: tones near the 2000 Hz"},
      {"ESC always returns to the", "[red]Warning: tones near the 2000 Hz", "73!"},
  };
  for (const Case& c : cases) {
    size_t at = text.find(c.Fact);
    ASSERT_NE(at, std::string_view::npos) << c.Fact;
    EXPECT_LT(text.find(c.After), at) << c.Fact;
    EXPECT_GT(text.find(c.Before, text.find(c.After)), at) << c.Fact;
  }
}

// Every bracket is a listed tag or a listed literal, each colour is closed by
// its own kind of closing tag before another opens, and nothing stays open:
// so the HTML export produces balanced spans.
TEST(HelpTextTest, TagsAreOnlyTheListedOnesAndBalanced) {
  std::string_view text = HelpText();
  std::string_view open_close;  // closing tag expected while a colour is open
  int green_plain = 0;
  for (size_t i = text.find('['); i != std::string_view::npos; i = text.find('[', i)) {
    std::string_view rest = text.substr(i);
    size_t len = 0;
    for (std::string_view lit : kLiteralBrackets) {
      if (rest.starts_with(lit)) len = lit.size();
    }
    if (len == 0 && (rest.starts_with("[-]") || rest.starts_with("[::-]"))) {
      len = rest[1] == '-' ? 3 : 5;
      ASSERT_EQ(rest.substr(0, len), open_close) << "unexpected close at byte " << i;
      open_close = {};
    }
    for (const TagRule& rule : kTags) {
      if (len == 0 && rest.starts_with(rule.Open)) {
        ASSERT_TRUE(open_close.empty()) << "nested colour at byte " << i;
        len = rule.Open.size();
        open_close = rule.Close;
        if (rule.Open == "[green]") {
          ++green_plain;
          EXPECT_EQ(rest.substr(0, 15), "[green]green[-]");
        }
        if (rule.Open == "[blue]") {
          EXPECT_TRUE(rest.starts_with("[blue]blue[-]") ||
                      rest.starts_with("[blue]kivoIWR.txt[-]"));
        }
      }
    }
    ASSERT_GT(len, 0u) << "unlisted bracket: " << rest.substr(0, 20);
    i += len;
  }
  EXPECT_TRUE(open_close.empty());
  EXPECT_EQ(green_plain, 1);
}

// "[::-]" ends only the bold; the colour of a title or heading stays in force
// on screen until the next colour tag. So what follows a heading must set its
// colour before any text appears, or the body would show in heading colours.
TEST(HelpTextTest, BodyTextAfterAHeadingSetsItsOwnColour) {
  std::string_view text = HelpText();
  int headings = 0;
  for (std::string_view bold : {"[yellow::b]", "[green::b]"}) {
    for (size_t at = text.find(bold); at != std::string_view::npos; at = text.find(bold, at + 1)) {
      ++headings;
      size_t end = text.find("[::-]", at) + 5;
      size_t next = text.find_first_not_of(" \n", end);
      ASSERT_NE(next, std::string_view::npos);
      std::string_view rest = text.substr(next);
      EXPECT_TRUE(rest.starts_with("[white]") || rest.starts_with("[green::b]"))
          << "after byte " << at << ": " << rest.substr(0, 30);
    }
  }
  EXPECT_EQ(headings, 12);
}

TEST(HelpTextTest, SizeAndLayoutFitTheHelpWindow) {
  std::string_view text = HelpText();
  // About 11 KB, and the training section on top.
  EXPECT_GE(text.size(), 10u * 1024);
  EXPECT_LE(text.size(), 15u * 1024);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find_first_of("\r\t"), std::string_view::npos);
  // The help window is 90 columns with two frame columns.
  for (const std::string& line : Lines(Visible(text))) {
    EXPECT_LE(utf8::Length(line), 88u) << line;
  }
}

TEST(AboutTextTest, NameVersionCreditContactTermsAndDisclaimer) {
  std::vector<std::string> lines = Lines(AboutText());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "About [yellow]KIVO[-]");
  EXPECT_EQ(lines[1], "Version 1.1.0");
  std::string_view text = AboutText();
  EXPECT_NE(text.find("the KIVO developers"), std::string_view::npos);
  EXPECT_NE(text.find("issue tracker"), std::string_view::npos);
  EXPECT_NE(text.find("commercial"), std::string_view::npos);
  bool disclaimer = false;
  for (const std::string& line : lines) {
    if (line.find("WITHOUT WARRANTY") == std::string::npos) continue;
    disclaimer = true;
    EXPECT_EQ(line, utf8::ToUpper(line)) << "the disclaimer is in capitals";
  }
  EXPECT_TRUE(disclaimer);
}

}  // namespace
}  // namespace kivo::app

namespace kivo::app {
namespace {

// Words of a text as a reader sees them: tags, table rules and bars left out.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  const std::string plain = ui::StripStyleTags(text);
  size_t start = 0;
  while (start < plain.size()) {
    size_t end = plain.find_first_of(" \n", start);
    if (end == std::string::npos) end = plain.size();
    std::string w = plain.substr(start, end - start);
    start = end + 1;
    if (w.empty() || w.find_first_not_of("|-") == std::string::npos) continue;
    words.push_back(w);
  }
  return words;
}

constexpr std::string_view kTable =
    "Keys:\n"
    "[white]| Key    | Purpose                          |[-]\n"
    "|--------|----------------------------------|\n"
    "| [yellow]Ctrl-P[-] | Start or pause the current text  |\n"
    "| [yellow]Ctrl-D[-] | View statistics. Use when play   |\n"
    "|        | stops.                           |\n"
    "End.";

TEST(HelpTextForScreenTest, ATableWiderThanTheViewWrapsItsLastColumnUnderItself) {
  EXPECT_EQ(HelpTextForScreen(kTable, 30),
            "Keys:\n"
            "[white]| Key    | Purpose           |[-]\n"
            "|--------|-------------------|\n"
            "| [yellow]Ctrl-P[-] | Start or pause    |\n"
            "|        | the current text  |\n"
            "| [yellow]Ctrl-D[-] | View statistics.  |\n"
            "|        | Use when play     |\n"
            "|        | stops.            |\n"
            "End.");
}

TEST(HelpTextForScreenTest, KeepsWhatFitsAndWhatCannotBeFitted) {
  // Wide enough: as written.
  EXPECT_EQ(HelpTextForScreen(kTable, 45), kTable);
  EXPECT_EQ(HelpTextForScreen(kTable, 200), kTable);
  // Fewer than 12 columns left for the descriptions: as written (the view
  // then wraps the rows).
  EXPECT_EQ(HelpTextForScreen(kTable, 22), kTable);
  // A text that ends with its table keeps its end.
  EXPECT_EQ(HelpTextForScreen("| a | b c d e f g h i j k l m n o p |", 30),
            "| a | b c d e f g h i j k l  |\n|   | m n o p                |");
}

// Running text fills the width it gets: a paragraph broken for 88 columns
// is one line for the view to wrap; headings, indented lines, tables and
// blank lines keep their lines.
TEST(HelpTextForScreenTest, ParagraphsAreJoinedForTheViewToWrap) {
  struct Case {
    const char* Text;
    const char* Want;
  } cases[] = {
      {"[white]One two,[-]\nthree four.\nfive.", "[white]One two,[-] three four. five."},
      {"Para one\nends.\n\nPara two\nends.", "Para one ends.\n\nPara two ends."},
      {"[green::b]Heading[::-]\nText\nmore.", "[green::b]Heading[::-]\nText more."},
      {"Always sent: these\n  [yellow]. , ?[-]\nand more\ntext.",
       "Always sent: these\n  [yellow]. , ?[-]\nand more text."},
      {"A list:\n  - one\n  - two\nAfter it.", "A list:\n  - one\n  - two\nAfter it."},
      {"       Title\nText.", "       Title\nText."},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpTextForScreen(c.Text, 200), c.Want) << c.Text;
  // A table after running text keeps its rows.
  EXPECT_EQ(HelpTextForScreen("Keys\nbelow:\n| a | b |\n| c | d |", 200),
            "Keys below:\n| a | b |\n| c | d |");
}

// The title, centred for the widest window, is centred in the view it gets.
TEST(HelpTextForScreenTest, TheTitleIsCentredAtTheViewsWidth) {
  for (const int width : {88, 78, 58, 10}) {
    const std::string shown = HelpTextForScreen(HelpText(), width);
    const std::string first = shown.substr(0, shown.find('\n'));
    const size_t indent = first.find_first_not_of(' ');
    EXPECT_EQ(first.substr(indent), "[yellow::b]Welcome to KIVO[::-]") << width;
    EXPECT_EQ(static_cast<int>(indent), std::max(0, (width - 15) / 2)) << width;
  }
}

TEST(HelpTextForScreenTest, TheScreenShowsALighterBlue) {
  EXPECT_EQ(HelpTextForScreen("The [blue]blue[-] line and [blue]x[-].", 80),
            "The [#00BFFF]blue[-] line and [#00BFFF]x[-].");
  EXPECT_EQ(HelpTextForScreen(HelpText(), 88).find("[blue]"), std::string::npos);
  // The manual itself (and so its HTML export) keeps its own colour.
  EXPECT_NE(HelpText().find("[blue]"), std::string_view::npos);
}

// The manual at the widths of an 80- and a 60-column terminal: every table
// row as wide as the view or less, the bars of each table in the same
// columns, and not a word lost or added.
TEST(HelpTextForScreenTest, TheManualFitsNarrowViewsWithEveryWord) {
  for (int width : {78, 58, 88}) {
    SCOPED_TRACE(width);
    const std::string fitted = HelpTextForScreen(HelpText(), width);
    EXPECT_EQ(Words(fitted), Words(HelpText()));
    std::vector<std::string> bars_of_table;
    for (const std::string& line : Lines(fitted)) {
      const std::string plain = ui::StripStyleTags(line);
      if (plain.empty() || plain[0] != '|') {
        bars_of_table.clear();
        continue;
      }
      EXPECT_LE(static_cast<int>(utf8::Length(plain)), width) << plain;
      std::string bars;
      for (char c : plain) bars += c == '|' ? '|' : ' ';
      // Rows of one table have their bars at the same columns.
      if (!bars_of_table.empty()) {
        EXPECT_EQ(bars, bars_of_table.back()) << plain;
      }
      bars_of_table.push_back(bars);
    }
  }
}

}  // namespace
}  // namespace kivo::app
