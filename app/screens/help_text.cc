// The help manual and the About text. The manual describes the program as it
// behaves; when a screen, a key or a default changes, change its paragraph here.
#include "app/screens/help_text.h"

#include <algorithm>
#include <vector>

#include "base/utf8.h"
#include "ui/style_tags.h"
#include "ui/unicode.h"

namespace kivo::app {

namespace {

constexpr std::string_view kHelpText =
    R"help(                                   [yellow::b]Welcome to KIVO[::-]

[white]KIVO is a Morse code (CW) trainer for radio amateurs. Use it for routine practice,
for head copy, or to find the limits of your copying under simulated bad band
conditions: static, fading and drifting signals.[-]

KIVO does the usual input processing: characters that have no Morse code are dropped,
runs of spaces are compressed and letter case is ignored. It also has less usual
features: prosigns, filtering of characters you choose, expansion of contractions,
European and Esperanto letters, graduating speed (the text speeds up from the
character speed to an end speed as it plays) and wave shaping of every tone, so that
even very short elements at high speeds start and end cleanly. Speed, tone and
impairments can be changed during play: pause, change them, and resume.

KIVO is a text user interface. Everything is done with Ctrl plus a letter; a few
function keys are offered as alternatives, and [yellow]F1[-] shows this help. In the menu
screens, Tab moves to the next field, and back-tab (Shift-Tab) is a quick way to move
back through the fields.

[green::b]Getting Started: Entering Text[::-]

[white]Type or paste your text into the text input box;[-] the usual editing keys work (cursor
keys, Backspace, Delete). Or press [yellow]Ctrl-F[-] (or [yellow]F3[-]) to choose a .txt file from a
folder list; its text, already cleaned up for sending, replaces what is in the box.
Then press [yellow]Ctrl-P[-] to play. While KIVO plays, the input box shows the characters
already sounded; press the [yellow]Spacebar[-] to hide them for head copy, and again to
show them.

[green::b]Dynamic Menus & Navigation[::-]

[white]The menu bar at the top shows[-] only the shortcuts that make sense at the moment: there
is no Options while playing, and Wave and Erase appear only when the input box holds
text. In the Options and Timing screens:

  - [yellow]Tab[-] and [yellow]back-tab[-] move from field to field.
  - A one-character field (a check box) is toggled with [yellow]Enter[-] or [yellow]space[-].
  - A digit or a mode name is picked from a drop-down list.
  - Numbers and texts are simply typed in.

[yellow]ESC[-] leaves any menu without saving.

[red]Warning: on Windows, plugging in or unplugging headphones while KIVO plays can hang
the sound output. KIVO then has to be restarted.[-]

A few keys offer alternatives.

[white]| Key           | Menu Name   | Purpose                                              |[-]
|---------------|-------------|------------------------------------------------------|
| [yellow]Ctrl-F, F3[-]    | File        | Open a .txt file for playback                        |
| [yellow]Ctrl-P[-]        | Play/Pause  | Start or pause the current loaded input text         |
| [yellow]Ctrl-S[-]        | Stop        | Halt playback immediately (cannot be resumed)        |
| [yellow]Ctrl-W[-]        | Wave        | Export current text to .wav file(s)                  |
| [yellow]Ctrl-E,Ctrl-L[-] | Erase       | Clear the current text input aka screen clear        |
| [yellow]Ctrl-T[-]        | Timing      | Speed, Tone, and IWR settings                        |
| [yellow]Ctrl-O[-]        | Options     | Parser, messaging, and text processing options       |
| [yellow]Ctrl-A[-]        | Audio       | Audio impacting impairements (QRN, QSB, Drift, etc.) |
| [yellow]Ctrl-D[-]        | Data-Stats  | View statistics and IWR counts. Use when play stops, |
|               |             | any new input clears the old data.                   |
| [yellow]F2[-]            | F2-train    | The Training page: copy practice, the Koch course,   |
|               |             | practice texts and Progress (when nothing plays).    |
| [yellow]CtrlB[-]         | aBout       | App info and License                                 |
| [yellow]F1[-]            | Help        | This screen text.                                    |
| [yellow]Ctrl-Q[-]        | Quit        | Exit KIVO.                                           |
| [yellow]ESC[-]           | Close       | Cancel/Close menus without saving                    |
| [yellow]Spacebar[-]      | Hide/Unhide | Toggle text visibility during audio playback.        |
| [yellow]F5, F6[-]        | Speed       | Character speed 1 wpm down/up (also while playing)   |
| [yellow]F7, F8[-]        | Tone        | Tone 10 Hz down/up (also while playing)              |

[green::b]Supported Characters & Punctuation[::-]

[white]Always sent:[-] the letters A-Z, the digits 0-9 and the basic punctuation marks
  [yellow]. , ? / = + -[-]
Extended punctuation, sent when "Extended Punctuation" is switched on in Options:
  [yellow]: ; " @ ' ! $ ( )[-]
European and Esperanto letters, sent when "European & Esparanto Chars" is on:
  [yellow]Ä Ö Ü É Á Å Ç Ñ À È Ĉ Ĝ Ĥ Ĵ Ŝ Ŭ[-]
Everything else that has no Morse code is dropped before the text is sent.

[green::b]ProSigns & Equivalents[::-]

[white]Prosigns are written in angle brackets.[-] The supported prosigns are:
  [yellow]<AR> <AS> <BT> <KA> <SK> <VA> <VE> <SN> <BK> <HH> <DU> <SOS> <CH> <KN>[-]
With "Play ProSigns" off, bracketed prosigns are ignored, in the start and end
messages too. The keyboard equivalents [yellow]+[-] (AR), [yellow]=[-] (BT) and [yellow]-[-] (DU) still sound
unless you skip them. Any other use of "<" or ">" is ignored.

[green::b]Options Screen (Ctrl-O) - Settings[::-]

[white]| Setting              | Description                                                 |[-]
|----------------------|-------------------------------------------------------------|
| [yellow]Play ProSigns[-]        | Send bracketed prosigns such as <AR> and <SK>. The keys -,  |
|                      | + and = are not affected by this switch. The prosign <BK>   |
|                      | is sounded as B and K.                                      |
| [yellow]Extended Punctuation[-] | Also send : ; " @ ' ! $ ( )                                 |
| [yellow]European Characters[-]  | Also send the European and Esperanto letters; the button    |
|                      | "European & Esparanto Chars Skip" picks any to leave out.   |
| [yellow]Use Skip[-]             | Apply the Skip List below before the text is sent.          |
| [yellow]Skip List[-]            | Characters and prosigns to drop silently, e.g. XYZ789<SK>.  |
| [yellow]Start Delay[-]          | Seconds (0 to 5) counted down in the input box before the   |
|                      | first word sounds.                                          |
| [yellow]Repeat Limit[-]         | Longest run of one repeated character that is kept, 2 to 9, |
|                      | default 3: HELLLLO is then sent as HELLLO.                  |
| [yellow]Random Order[-]         | Send the words in random order.                             |
| [yellow]Random Words[-]         | Shuffle the letters inside each word.                       |
| [yellow]Word Builder[-]         | Build each word up letter by letter: THE is sent as T, TH,  |
|                      | THE, THE. Cannot be used together with Random Words.        |
| [yellow]Word Separator[-]       | Characters or prosigns sent between built-up words, one     |
|                      | picked at random each time, e.g. <BT>.,+                    |
| [yellow]Use Start Msg[-]        | Send the Start Msg Text before the text.                    |
| [yellow]Start Msg Text[-]       | The start message; VVV <KA> unless you change it.           |
| [yellow]Use End Msg[-]          | Send the End Msg Text after the text.                       |
| [yellow]End Msg Text[-]         | The end message; <AR> unless you change it.                 |

[green::b]The Skip List & Contractions[::-]

[white]With Use Skip on,[-] every character and prosign listed in the Skip List is dropped from
the text before it is sent. Upper and lower case mean the same; write the entries
together or apart (XYZ789<SK> or x y z 7 8 9 <sk>).

If the Skip List holds the apostrophe ('), 17 common English contractions are expanded
first (DON'T becomes DO NOT, IT'S becomes IT IS, CAN'T becomes CANNOT ...), and then
the remaining apostrophes are removed.

The [green]green[-] status line under the input box tells what KIVO is doing: Ready,
Playing, Paused, Stopped. The [blue]blue[-] reminder line beneath it repeats the timing
settings, and shows a yellow [yellow][Input Modified][-] flag whenever the Options will change
the text before it sounds (Play ProSigns, Use Skip, Random Order, Random Words or Word
Builder is on).

[green::b]Audio Screen (Ctrl-A) - Audio-impacting impairments[::-]

[white]Each impairment is Off,[-] Light, Heavy or Severe; Key Clicks is on or off. "Clear All"
switches everything off at once.

[white]| Setting      | Description                                                         |[-]
|--------------|---------------------------------------------------------------------|
| [yellow]Static (QRN)[-] | Background hiss with sudden lightning crashes; the hiss grows with  |
|              | each level.                                                         |
| [yellow]Fading (QSB)[-] | The signal slowly fades and comes back over a 15-second cycle.      |
| [yellow]Tone Drift[-]   | The pitch wanders up and down: 10, 30 or 60 Hz either side.         |
| [yellow]Speed Drift[-]  | The sending speed wanders: up to 5, 15 or 30 percent either way.    |
| [yellow]Key Clicks[-]   | Hard clicks at the start and end of every element, as from a badly  |
|              | shaped keyer.                                                       |

[yellow]Note: the Timing and Audio screens act on audio that is already playing. Pause
with Ctrl-P, make the change, resume with Ctrl-R: it is heard from the next word.[-]

[green::b]WAV File Export (Ctrl-W)[::-]

[white]Ctrl-W saves the text[-] as a numbered series of 16-bit mono WAV files instead of playing
it. Choose the folder (it is created when missing), a file name prefix, the minutes
per file (1 to 60, default 10) and, if you like, the maximum number of files. The
screen shows the approximate playing time and size of the output before you save.
Files of about 10 MB (8 minutes each) are handy for sending to a phone by e-mail.
The impairments of the Audio screen are not applied to WAV files.

[green::b]IWR - Instant Word Recognition Feature[::-]

[white]Words listed for IWR[-] are sent faster than the rest of the text, in standard timing
and at a tone of their own, so that you learn to hear them as whole words. Switch the
drill on, and set its speed (above the character speed) and its tone, in the Timing
screen (Ctrl-T).

The list is the file [blue]kivoIWR.txt[-]. A sample copy is created in KIVO's configuration
folder, next to kivo_config.json; the "Edit IWR" button of the Timing screen edits
it. A copy in the folder KIVO is started from takes priority over the sample (and is
then the one "Edit IWR" shows); edit it with any text editor.

File format: one word per line, in any case and any order. Lines starting with # are
comments. A word ending in * also matches its variants with , . ? or : added, so QRZ*
matches QRZ QRZ, QRZ. QRZ? and QRZ:. Changes made with another editor are read the
next time KIVO starts.

The drill is ignored for words shuffled by Random Words and for the letter-by-letter
steps of Word Builder. With Word Builder and IWR both on, each built-up word is
sounded once more at IWR speed.

[green::b]Training (F2)[::-]

[white]F2 opens the Training page[-] when nothing plays. Each line has its key in green; the
key or Enter on the chosen line opens it, and Esc goes back:

  - [yellow]c[-] Copy the input text: the text of the input box, as copy practice.
  - [yellow]k[-] Koch lesson: code groups of your current lesson of the Koch course.
  - [yellow]w[-] Weak characters: groups of the characters you copy worst (each sent at
    least 10 times in the last 30 days), the worst most often; slow or wrong answers in
    the recognition drill count too.
  - [yellow]s[-] Callsigns, [yellow]q[-] QSO, [yellow]o[-] Common words, [yellow]a[-] Abbreviations and Q codes.
  - [yellow]p[-] Progress: accuracy per character, your recent copy scores and speeds,
    practice minutes per day, and totals for today, this week and all time.

Each practice text first shows a small form (minutes, group length or count); Enter
starts it.

[white]Copy practice:[-] the text plays with your settings and no echo; type what you copy
into the box. [yellow]Ctrl-P[-] pauses and resumes, [yellow]Ctrl-S[-] stops early: only characters that
sounded whole count as sent. Once the text has ended or was stopped, [yellow]Enter[-] scores
the copy: characters and words in percent, the sent text coloured character by
character (what you copied under a wrong one), and the characters missed or confused
most. A copy is compared by sound: [yellow]=[-] and <BT>, [yellow]+[-] and <AR>, <SK> and <VA> are the
same. On the result page [yellow]R[-] plays the same exercise again with a new text; [yellow]Esc[-]
goes back. [yellow]Esc[-] on the copy page leaves without scoring.

[white]The Koch course:[-] lesson 1 sends K and M, and every lesson adds one character, in
the order K M U R E S N A P T L W I . J Z = F O Y , V G 5 / Q 9 2 H 3 8 B ? 4 7 C 1 D
6 0 X, up to lesson 40. The form opens on your current lesson (the one you practised
last, or the next once you passed it) and names the lesson's characters and its new
one; [yellow]i[-] there introduces the new character: it sounds a few times with its letter
shown, then beside the one before. A lesson is passed with 90% of the characters
right in a session that counts: one that ran its full length, or at least 1 minute
when stopped early. The result page says whether the session counted and gives the
next step in one line: press [yellow]n[-] for the next lesson, or the score that moves you
on and your weakest character.

[white]The practice history[-] keeps every session (its speed, score, per-character counts
and confusions) in ~/.local/share/KIVO/kivo_history.db. On the command line,
[yellow]kivo history[-] prints the sessions and minutes of today, this week and all time and
the last sessions; [yellow]kivo history --csv[-] prints every session for a spreadsheet
(with [yellow]--responses[-] the drill's answers).

[green::b]Speed Drills (F2, the Training page)[::-]

[white]Key i, instant character recognition:[-] type each character as soon as you know it.
The time runs from the end of its sound at the device to your key. Wrong, or later than
the limit (0.5-3 s), shows it, plays it again and brings it back sooner; slow and missed
characters come more often. The result lists count, accuracy and median time per
character, slowest first. [yellow]Key t, callsign sprint:[-] 50 calls; type each, then
Enter. Right: faster by the step, wrong: slower, with the right call shown. [yellow]F6[-]
plays it again for half its points. A seed repeats the same calls. [yellow]Esc[-] ends a drill.
[white]Key r, a pileup:[-] Enter, F3 TU, F4 me, F5 him, F6 B4, F7 ?, F8 AGN, Up/Down RIT, Esc Esc.

[red]Warning: tones near the 2000 Hz limit may spoil the sound at high speeds.[-]

Experiment with the settings until the practice suits you; ESC always returns to the
previous screen. Good luck with your copying, and 73!
)help";

// Paragraphs are single lines: the About view wraps them to its width.
constexpr std::string_view kAboutText = R"about(About [yellow]KIVO[-]
Version 1.1.0

Morse code (CW) practice for radio amateurs, written by the KIVO developers.
Report problems and ideas through the project's issue tracker.

[yellow]Licence and terms of use[-]
You may share, copy and change KIVO, as long as you give credit to the KIVO developers and do not use it, or anything made from it, for commercial purposes. These terms are those of the Creative Commons Attribution-NonCommercial 4.0 International licence; read it in full at https://creativecommons.org/licenses/by-nc/4.0/

THIS SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR ITS USE. YOU USE IT AT YOUR OWN RISK.
)about";

// The colour the screen shows the manual's "[blue]" spans in.
constexpr std::string_view kScreenBlue = "[#00BFFF]";
constexpr int kMinLastColumn = 12;

int VisibleWidth(std::string_view raw) { return ui::TextWidth(ui::StripStyleTags(raw)); }

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

bool IsTableLine(std::string_view line) {
  const std::string plain = ui::StripStyleTags(line);
  return !plain.empty() && plain.front() == '|';
}

// A line indented this far is centred (the manual's title), not a list or
// example line: the view centres it again at its own width.
constexpr size_t kCentredIndent = 20;

std::string Recentred(std::string_view line, int width) {
  const size_t indent = line.find_first_not_of(' ');
  if (indent == std::string_view::npos || indent < kCentredIndent) return std::string(line);
  const std::string_view rest = line.substr(indent);
  const int pad = std::max(0, (width - VisibleWidth(rest)) / 2);
  return std::string(static_cast<size_t>(pad), ' ') + std::string(rest);
}

// A line of running text: it continues on the next line when that is one
// too (not a table row, an indented list or example line, a heading or a
// blank line).
bool IsProseLine(std::string_view line) {
  if (line.find("[green::b]") != std::string_view::npos) return false;
  const std::string plain = ui::StripStyleTags(line);
  return !plain.empty() && plain.front() != ' ' && plain.front() != '|';
}

// One table line cut at its "|": what stands before the first and after the
// last (style tags), and the cells between.
struct TableLine {
  std::string Prefix;
  std::string Suffix;
  std::vector<std::string> Cells;
  bool Separator = false;  // "|---|---|"
};

TableLine SplitTableLine(std::string_view line) {
  TableLine t;
  const size_t first = line.find('|');
  const size_t last = line.rfind('|');
  t.Prefix = std::string(line.substr(0, first));
  t.Suffix = std::string(line.substr(last + 1));
  size_t start = first + 1;
  while (start <= last) {
    size_t bar = line.find('|', start);
    t.Cells.emplace_back(line.substr(start, bar - start));
    start = bar + 1;
  }
  const std::string plain = ui::StripStyleTags(line.substr(first, last - first + 1));
  t.Separator = plain.find_first_not_of("|-") == std::string::npos;
  return t;
}

// Greedy word wrap of `text` at `width` visible columns; a word wider than
// that stands alone on its row.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> rows(1);
  int used = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const int w = VisibleWidth(word);
    if (used > 0 && used + 1 + w > width) {
      rows.emplace_back();
      used = 0;
    }
    if (used > 0) {
      rows.back() += ' ';
      ++used;
    }
    rows.back() += word;
    used += w;
  }
  return rows;
}

// A table block laid out again for `width` columns; false when its first
// columns leave too little room (the block is then kept as written).
bool FitTable(const std::vector<std::string_view>& block, int width, std::string* out) {
  struct Row {
    TableLine Line;
    std::string Text;  // the last cell's words, continuation rows joined
  };
  std::vector<Row> rows;
  for (std::string_view raw : block) {
    TableLine t = SplitTableLine(raw);
    if (t.Cells.size() < 2) return false;
    std::string last(utf8::TrimSpace(t.Cells.back()));
    bool continuation = !t.Separator && !rows.empty() && !rows.back().Line.Separator;
    for (size_t i = 0; continuation && i + 1 < t.Cells.size(); ++i) {
      continuation = ui::StripStyleTags(utf8::TrimSpace(t.Cells[i])).empty();
    }
    if (continuation) {
      if (!last.empty()) rows.back().Text += (rows.back().Text.empty() ? "" : " ") + last;
      continue;
    }
    rows.push_back(Row{std::move(t), std::move(last)});
  }
  // "|" before each leading cell and after the last of them.
  int leading = 1;
  for (size_t i = 0; i + 1 < rows.front().Line.Cells.size(); ++i) {
    leading += VisibleWidth(rows.front().Line.Cells[i]) + 1;
  }
  const int room = width - leading - 3;  // " " text " |"
  if (room < kMinLastColumn) return false;
  for (const Row& row : rows) {
    const TableLine& t = row.Line;
    std::string lead = "|";
    std::string blank = "|";
    for (size_t i = 0; i + 1 < t.Cells.size(); ++i) {
      lead += t.Cells[i] + "|";
      blank += (t.Separator ? std::string(static_cast<size_t>(VisibleWidth(t.Cells[i])), '-')
                            : std::string(static_cast<size_t>(VisibleWidth(t.Cells[i])), ' ')) +
               "|";
    }
    if (t.Separator) {
      *out +=
          t.Prefix + lead + std::string(static_cast<size_t>(room + 2), '-') + "|" + t.Suffix + "\n";
      continue;
    }
    std::vector<std::string> wrapped = WrapWords(row.Text, room);
    for (size_t k = 0; k < wrapped.size(); ++k) {
      const int pad = std::max(0, room - VisibleWidth(wrapped[k]));
      *out += t.Prefix + (k == 0 ? lead : blank) + " " + wrapped[k] +
              std::string(static_cast<size_t>(pad), ' ') + " |" + t.Suffix + "\n";
    }
  }
  return true;
}

}  // namespace

std::string HelpTextForScreen(std::string_view text, int width) {
  std::string lightened;
  size_t start = 0;
  for (size_t at = text.find("[blue]"); at != std::string_view::npos;
       at = text.find("[blue]", start)) {
    lightened += text.substr(start, at - start);
    lightened += kScreenBlue;
    start = at + 6;
  }
  lightened += text.substr(start);

  const std::vector<std::string_view> lines = SplitLines(lightened);
  std::string out;
  for (size_t i = 0; i < lines.size();) {
    if (!IsTableLine(lines[i])) {
      // A paragraph written over several lines becomes one, which the view
      // wraps at words to its width (hard breaks made for 88 columns left
      // a stray word on every other row of a narrower view).
      std::string line = Recentred(lines[i], width);
      while (IsProseLine(line) && i + 1 < lines.size() && IsProseLine(lines[i + 1])) {
        line += ' ';
        line += lines[++i];
      }
      out += line;
      if (++i < lines.size()) out += '\n';
      continue;
    }
    std::vector<std::string_view> block;
    int widest = 0;
    for (; i < lines.size() && IsTableLine(lines[i]); ++i) {
      block.push_back(lines[i]);
      widest = std::max(widest, VisibleWidth(lines[i]));
    }
    std::string fitted;
    if (widest <= width || !FitTable(block, width, &fitted)) {
      fitted.clear();
      for (std::string_view l : block) (fitted += l) += '\n';
    }
    out += fitted;
    if (i >= lines.size()) out.pop_back();  // the text ended with the table
  }
  return out;
}

std::string_view HelpText() { return kHelpText; }

std::string_view AboutText() { return kAboutText; }

}  // namespace kivo::app
