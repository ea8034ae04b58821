// The skip sets: characters and prosign tokens the user chose never to send.
//
// The process holds one pair of skip sets (empty at start). SetSkipList
// replaces both from a skip list; ApplySkip removes what they name from a
// text. The sets are shared between the UI thread (session start, wave
// export) and the file loader's worker, so they are guarded by one lock, and
// SetSkipListAndApply runs a SetSkipList + ApplySkip pair under that lock as
// one step: a file load and a session start can never interleave their pairs.
// Callers should use the pair; the single operations exist for callers that
// only need one half.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kivo::parser {

// Prosign name (upper case, no brackets) -> code, as
// morse::CodeTables::ProsignTable holds it.
using ProsignMap = std::unordered_map<std::string, std::string>;

// Replaces the skip sets from `skip_list` (as the Options dialog stores it:
// lower case, single spaces between pieces). Each bracket group "<...>" (a
// '<', one or more characters other than '>', a '>') is recorded, upper-cased,
// as a skipped prosign token when its name (the group with leading and
// trailing '<' and '>' trimmed, upper-cased) is a key of `prosign_table`; known
// or not, the group is then cut out of the list, so the letters of an unknown
// group are not skipped one by one. Every code point left, upper-cased,
// except the space, becomes a skipped character. Any thread.
void SetSkipList(std::string_view skip_list, const ProsignMap& prosign_table);

// Applies the skip sets to `text` (normalised, upper-cased text):
//   1. both sets empty -> the text unchanged (not even compressed);
//   2. the apostrophe skipped -> English contractions expanded first;
//   3. every occurrence of each skipped prosign token removed, in its upper-
//      and then its lower-case form (tokens in sorted order);
//   4. every skipped character dropped;
//   5. CompressSpace of the result with `repeat_limit`.
// Any thread; linear in the text for a fixed skip list.
std::string ApplySkip(std::string_view text, int64_t repeat_limit);
// The same with the live CurrentSettings().RepeatLimit.
std::string ApplySkip(std::string_view text);

// SetSkipList(skip_list, prosign_table) then ApplySkip(text, repeat_limit) under
// the skip-set lock, so the apply sees exactly the sets its own list built.
std::string SetSkipListAndApply(std::string_view text, std::string_view skip_list,
                                const ProsignMap& prosign_table, int64_t repeat_limit);

}  // namespace kivo::parser
