// The typographic characters that text preparation replaces by their plain
// keyboard forms before anything else looks at a text: curly quotation marks,
// en and em dashes and the ellipsis. Shared by text preparation and by the
// session playlist, which must count message words exactly as prepared.
#pragma once

namespace kivo::config {

// The plain ASCII replacement of `cp`, or nullptr when `cp` is not replaced.
// A replacement is never longer in UTF-8 than the character it replaces.
constexpr const char* TypographicReplacement(char32_t cp) {
  switch (cp) {
    case U'\u201C':  // left double quotation mark
    case U'\u201D':  // right double quotation mark
      return "\"";
    case U'\u2018':  // left single quotation mark
    case U'\u2019':  // right single quotation mark
      return "'";
    case U'\u2013':  // en dash
    case U'\u2014':  // em dash
      return "-";
    case U'\u2026':  // horizontal ellipsis
      return "...";
    default:
      return nullptr;
  }
}

}  // namespace kivo::config
