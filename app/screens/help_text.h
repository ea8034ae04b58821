// The fixed texts of the help and About screens.
//
// Both are compiled into the program and carry the terminal style tags that
// the text views interpret. The help text is the user manual, laid out for a
// fixed-width window of at least 88 columns (its tables are drawn with "|"
// and "-"); its tags are limited to the set that the HTML export converts
// (see help_export.h), every colour opened by a tag is closed by "[-]" or
// "[::-]" before the next one opens, so the export yields balanced spans.
// Any thread; the texts live for the whole process.
#pragma once

#include <string>
#include <string_view>

namespace kivo::app {

// The user manual shown by the help screen and written by the HTML export.
std::string_view HelpText();

// The manual as the help screen shows it in a view `width` columns wide:
// the "[blue]" spans in a lighter blue that reads on the dark dialog
// background (the HTML export keeps its own colours), each paragraph of
// running text written over several lines joined into one line (the view
// wraps it at words; headings, indented lines and tables keep their
// lines), the centred title centred again at `width`, and every table that
// is wider than the view laid out again so that it stays a table: the first
// columns keep their widths and the last column's text, joined from its
// continuation rows, wraps at words under itself. A table whose first
// columns leave fewer than 12 columns for the last is left as written.
std::string HelpTextForScreen(std::string_view text, int width);

// The About screen: name, version, credit, contact, terms and disclaimer.
std::string_view AboutText();

}  // namespace kivo::app
