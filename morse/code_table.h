// The live Morse code tables: MorseTable (code point -> code) and
// ProsignTable (prosign name without brackets -> code). A code is a text of
// '.' and '-' ("-.-." is C; BK holds one space: "-... -.-").
//
// The tables are published as immutable snapshots: RebuildMorseTable builds
// a fresh CodeTables and swaps it in atomically; readers call
// LiveCodeTables() once and keep that snapshot for as long as they work
// (a whole word, a whole session or export), so a rebuild on the UI thread
// never changes a table under a reader. Before the first rebuild the live
// snapshot is empty.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kivo::morse {

struct CodeTables {
  std::unordered_map<char32_t, std::string> MorseTable;
  std::unordered_map<std::string, std::string> ProsignTable;

  // Code of an upper-case character, or nullptr when it is not sendable.
  const std::string* CodeOf(char32_t cp) const;
  // Code of a prosign by name (upper case, no brackets), or nullptr.
  const std::string* ProsignCode(std::string_view name) const;
  // Code of a token (see tokenizer.h): a prosign token "<NAME>" is looked up
  // by its name upper-cased, any other token by its first code point as
  // written. nullptr when unsendable.
  const std::string* TokenCode(std::string_view token) const;
};

// The current snapshot. Any thread; never null.
std::shared_ptr<const CodeTables> LiveCodeTables();

// Builds both tables from scratch from the fixed source tables, the switches
// and the skip lists, and publishes them. Reads Playprosigns from the live
// settings itself. Called on the UI thread at start-up and when Options saves.
void RebuildMorseTable(bool use_extended_punctuation, bool use_european_chars, bool use_skip,
                       const std::string& skip_list, const std::string& european_skip_list);

// The tables RebuildMorseTable would build, with the prosign switch passed
// in instead of read from the settings, without publishing them. Pure.
CodeTables BuildCodeTables(bool use_extended_punctuation, bool use_european_chars,
                           bool play_prosigns, bool use_skip, const std::string& skip_list,
                           const std::string& european_skip_list);

// Publishes `tables` as the live snapshot. For start-up paths that build
// their own tables and for tests; the same rules as RebuildMorseTable.
void PublishCodeTables(CodeTables tables);

}  // namespace kivo::morse
