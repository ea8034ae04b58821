// The text preparations the application runs, each in its fixed order of
// steps. Every function works on the settings copy and the code-table
// snapshot its caller holds, so one preparation sees one consistent state.
// Pure apart from the skip sets (see skip.h), which are replaced under their
// lock when UseSkip is on. Any thread; linear time.
#pragma once

#include <string>
#include <string_view>

#include "config/settings.h"
#include "morse/code_table.h"
#include "morse/framed_text.h"

namespace kivo::parser {

// The messages sent around a session when StartMsg / EndMsg is on and the
// stored text is empty or only white space.
inline constexpr std::string_view kDefaultStartMsg = "VVV <KA>";
inline constexpr std::string_view kDefaultEndMsg = "<AR>";

// Stores the default start and end messages where they are switched on and
// blank; returns whether anything changed. The session start applies it to
// the live record (UpdateSettings) so the next save writes the defaults.
bool FillDefaultMessages(config::UserSettings* settings);

// A start or end message as it is framed around the text: NormalizeText,
// FilterValidMorse with the table, white space trimmed at both ends.
std::string PrepareMessage(std::string_view message, const morse::CodeTables& tables);

// The body of a session from the input box text: bracketed runs removed,
// NormalizeText, the skip sets (when UseSkip is on) from SkipList and the
// ProsignTable, FilterValidMorse with the MorseTable, CompressSpace.
std::string PrepareBody(std::string_view input_text, const config::UserSettings& settings,
                        const morse::CodeTables& tables);

// The text a session sends (before playing): PrepareBody, then the start
// message (when on, non-empty, and the body does not already begin with it)
// and one space in front, one space and the end message (likewise) behind,
// and CompressSpace over the whole. Pass settings on which
// FillDefaultMessages has already run.
//
// With it the word counts of the two messages as they stand in that text:
// the words of a message framed in, or, when the body already begins (ends)
// with the message on a word boundary, the body's words that match it. A
// message that is off, empty, filtered away or matched only in the middle of
// a word counts 0, and the end message counts 0 when it would share a word
// with the start message, so a word of the text proper is never counted.
morse::FramedText PrepareForPlay(std::string_view input_text, const config::UserSettings& settings,
                                 const morse::CodeTables& tables);

// The text that replaces the input box after a file load: NormalizeText of
// the content, the skip sets when UseSkip is on, FilterValidMorse. Line
// breaks become single spaces; other runs of spaces stay.
std::string PrepareLoadedFile(std::string_view content, const config::UserSettings& settings,
                              const morse::CodeTables& tables);

// The text a wave export renders from the input box text: the same steps as
// PrepareLoadedFile.
std::string PrepareForExport(std::string_view input_text, const config::UserSettings& settings,
                             const morse::CodeTables& tables);

}  // namespace kivo::parser
