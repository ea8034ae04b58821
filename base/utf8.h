// UTF-8 helpers shared by the engine: decoding and encoding code points and
// Unicode-aware upper-casing and white-space tests (per code point, through
// utf8proc). Pure functions; any thread.
//
// Invalid bytes decode as U+FFFD one byte at a time, so walking a string
// always advances and never reads past its end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kivo::utf8 {

// Decodes the code point starting at text[pos]; stores its byte length in
// *length (at least 1 while pos < text.size()).
char32_t DecodeAt(std::string_view text, size_t pos, size_t* length);

// True for a continuation byte (10xxxxxx), which never starts a code point.
inline bool IsContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length of the sequence that `lead` starts: 1 for ASCII, 2 to 4 for
// the lead bytes of valid UTF-8 (C2-DF, E0-EF, F0-F4), 0 for a byte that
// starts none (a continuation byte, C0, C1, F5-FF). For a decoder that
// receives its bytes in pieces and must know how many are still to come.
size_t SequenceLength(unsigned char lead);

// The start of the code point before `pos` (0 at 0): back over at most
// three continuation bytes to a lead byte whose sequence, as DecodeAt reads
// it, ends exactly at `pos`; otherwise the byte before `pos`, which then
// stands alone (as DecodeAt reads invalid bytes one at a time).
size_t PreviousStart(std::string_view text, size_t pos);

// `offset` (at most text.size()) moved back over the continuation bytes it
// lies on, so that it is not inside a multi-byte sequence.
size_t BoundaryAtOrBefore(std::string_view text, size_t offset);

// Appends the UTF-8 form of `cp` to *out.
void Append(char32_t cp, std::string* out);
std::string Encode(char32_t cp);

// All code points of `text`, in order.
std::vector<char32_t> Decode(std::string_view text);

// Number of code points in `text`.
size_t Length(std::string_view text);

// Simple (one-to-one) Unicode upper case of one code point / a whole text.
char32_t ToUpper(char32_t cp);
std::string ToUpper(std::string_view text);
char32_t ToLower(char32_t cp);
std::string ToLower(std::string_view text);

// Unicode white space (the White_Space property: space, tab, line feed,
// vertical tab, form feed, carriage return, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool IsSpace(char32_t cp);

// `text` without the white space at either end (a view into `text`).
std::string_view TrimSpace(std::string_view text);

// Splits at runs of white space; no empty fields.
std::vector<std::string> Fields(std::string_view text);

}  // namespace kivo::utf8
