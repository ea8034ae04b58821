// The settings record as JSON text: the fixed key table, the writer that
// produces the exact bytes of the settings file, and the reader that fills a
// record from a hand-editable document. Pure functions; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/status.h"
#include "config/settings.h"

namespace kivo::config {

// One field of UserSettings and its JSON key, in file order.
struct SettingsField {
  using Member = std::variant<int64_t UserSettings::*, bool UserSettings::*, double UserSettings::*,
                              std::string UserSettings::*>;
  std::string_view Key;
  Member Target;
};

// All 33 fields, in the order of the record and of the file.
const std::array<SettingsField, 33>& SettingsFields();

// Appends `text` as a quoted JSON string. Besides the mandatory escapes
// (quote, backslash, control characters as \b \f \n \r \t or \u00xx) it
// writes <, > and & as \u003c, \u003e, \u0026 and U+2028, U+2029 as
// \u2028, \u2029, so the file is safe to embed in HTML or script. Each byte
// that is not part of valid UTF-8 is written as \ufffd.
void AppendJSONString(std::string_view text, std::string* out);

// Appends a finite real in its shortest round-trip form: plain decimal
// (20, 12.5, 0.001) for magnitudes from 1e-6 up to 1e21, exponent form
// (1e-7, 1e+21) outside; large whole values are the shortest digits padded
// with zeros (9223372036854776000), and -0 keeps its sign. Returns an error,
// appending nothing, for not-a-number and infinities, which JSON cannot hold.
Status AppendJSONNumber(double value, std::string* out);

// Decodes `document` into *settings:
//   - keys match field keys ignoring letter case (an exact match wins);
//     keys that match no field are ignored;
//   - an absent key or a null value leaves the field as it was;
//   - a value of the wrong type (including a number with a fraction or an
//     exponent, or out of range, for an integer field, and a number too
//     large for a 64-bit real) is an error, but the other keys are still
//     decoded; the error names every such key;
//   - a document that is not well-formed JSON is an error and changes
//     nothing. A document that is well formed but not an object is an error
//     and changes nothing; the document null changes nothing and is no error.
// Bytes that are not valid UTF-8, and \u escapes of unpaired surrogates,
// read as U+FFFD.
Status DecodeSettings(std::string_view document, UserSettings* settings);

}  // namespace kivo::config
