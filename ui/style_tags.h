// The inline style tags every widget shares.
//
// A tag is "[" fg ":" bg ":" attrs "]" where each part may be left out from
// the right ("[yellow]", "[red::b]", "[:blue]"). fg and bg are a colour name
// or "#RRGGBB" (see ParseColor), "-" for the widget's own colour, or empty
// for "unchanged". attrs is "-" (back to the widget's own attributes) or
// letters added to the widget's own attributes: b bold, u underline,
// r reverse, l blink, d dim, i italic. "[-]" restores the colour, "[::-]"
// the attributes, "[white::-]" does both at once. Anything in brackets that
// is not such a tag ("[Input Modified]", "[]", "[x]") is plain text.
//
// Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/color.h"

namespace kivo::ui {

// A piece of text drawn in one style.
struct StyledRun {
  std::string Text;
  ui::Style Style;
  friend bool operator==(const StyledRun& a, const StyledRun& b) {
    return a.Text == b.Text && a.Style == b.Style;
  }
};

// What one tag changes. Unset parts keep the current value; a reset part
// returns to the base style.
struct StyleTag {
  enum class Part { kKeep, kSet, kReset };
  Part Fg = Part::kKeep;
  Color FgColor;
  Part Bg = Part::kKeep;
  Color BgColor;
  Part Attrs = Part::kKeep;
  uint8_t AttrBits = 0;

  // The style after this tag, from the current style and the widget's own.
  Style Apply(const Style& current, const Style& base) const;
};

// Parses the inside of a bracket (without "[" and "]"). Nothing when it is
// not a valid tag.
std::optional<StyleTag> ParseStyleTag(std::string_view inside);

// Splits tagged text into runs, starting in `base`. Adjacent text in the
// same style forms one run; empty runs are left out.
std::vector<StyledRun> ParseStyledText(std::string_view text, const Style& base);

// The text without its valid tags (invalid brackets stay).
std::string StripStyleTags(std::string_view text);

}  // namespace kivo::ui
