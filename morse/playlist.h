// Playlist building for the session runner and the batch export.
//
// A playlist is the ordered list of PlayContext entries that one session
// plays or one export renders, built completely before anything sounds. The
// builders here are pure: they read the settings copy, the code-table
// snapshot and the word-list test they are given, draw from the generator
// they are given, and touch no shared state, so tests can drive them with
// fixed inputs and a seeded generator. Any thread.
//
// A word is built up or shuffled when its form is longer than one byte (so
// a word of one ASCII letter never is, while one multi-byte letter such as
// "Ä" is). Word-builder prefixes always end on a character boundary, so no
// entry ever holds half of a multi-byte letter.
#pragma once

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "morse/code_table.h"
#include "morse/play_context.h"

namespace kivo::morse {

// The pseudo-random generator of one session or one export. Shuffles are
// uniform permutations (Fisher-Yates); separators are picked uniformly.
using PlaylistRandom = std::mt19937_64;

// A generator seeded with the current time in nanoseconds.
PlaylistRandom NewPlaylistRandom();

// Whether a word, in its sendable form, is on the instant-word-recognition
// list. The builders call it with the exact text of the entry.
using IWRMatcher = std::function<bool(const std::string& form)>;

// The sendable form of a word: its tokens kept in order and exactly as
// written when they can be sent (a prosign token whose upper-cased name is a
// prosign of `tables`, or another token whose upper-cased first character
// has a code), joined without separators.
std::string SendableForm(std::string_view word, const CodeTables& tables);

// True when `form` begins with '<' and ends with '>' (such a word is never
// built up or shuffled).
bool IsBracketWord(std::string_view form);

// The sent characters of `word` (letters, and prosigns such as "<BT>" as
// one) in a uniformly random order.
std::string shuffleWord(std::string_view word, PlaylistRandom& rng);

// The proper prefixes of `form` one sent character longer each: for "ÄBC"
// these are "Ä" and "ÄB", for "A<BT>C" "A" and "A<BT>". Empty for a word of
// one character or none.
std::vector<std::string> WordPrefixes(std::string_view form);

// The separator list of the WordSeparator setting, in order (it may hold the
// same text twice). Spaces are skipped; "<" opens a group that a ">" closes;
// a closed group of two or three ASCII letters naming a prosign of `tables`
// is taken in upper case; any other character outside a group is taken in
// upper case when it has a code; other groups and an unclosed one are
// dropped.
std::vector<std::string> ParseSeparators(std::string_view setting, const CodeTables& tables);

// What a session's playlist is built from.
struct SessionPlaylistSource {
  // The prepared, framed text of the session.
  std::string_view Text;
  // How many of its first and last words are the start and end message
  // (FramedText): they keep their places and are sent as they are.
  size_t StartWords;
  size_t EndWords;
  // The settings copy taken when the session started.
  const config::UserSettings& Settings;
  const CodeTables& Tables;
  IWRMatcher IsIWR;
  // Polled before each word of the body; true ends the building.
  std::function<bool()> StopRequested;
};

// Builds a session's playlist into *out: the start words (none when the text
// has fewer than start_words words), the body (shuffled when RandomOrder is
// on; each word shuffled, built up, marked for IWR and followed by a
// separator as the settings ask), the end words (none when fewer than
// end_words words remain after the start words). Message words are sent as
// they are. Returns false (with *out partly filled) when StopRequested
// answered true.
bool BuildSessionPlaylist(const SessionPlaylistSource& source, PlaylistRandom& rng,
                          std::vector<PlayContext>* out);

// Builds an export playlist from `words` (no start or end words, no
// separators, no stop check). With WordBuilder on, a word longer than one
// byte becomes its prefixes (hidden), the word, and with IWREnabled on
// the word again marked IWR and hidden; otherwise RandomWords shuffles it, or
// it is sent as it is, marked when the list matches it.
std::vector<PlayContext> BuildExportPlaylist(const std::vector<std::string>& words,
                                             const config::UserSettings& settings,
                                             const CodeTables& tables, const IWRMatcher& is_iwr,
                                             PlaylistRandom& rng);

}  // namespace kivo::morse
