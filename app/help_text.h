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

#include <string_view>

namespace kivo::app {

// The user manual shown by the help screen and written by the HTML export.
std::string_view HelpText();

// The About screen: name, version, credit, contact, terms and disclaimer.
std::string_view AboutText();

}  // namespace kivo::app
