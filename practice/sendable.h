// What a generator may emit: text that the player's preparation leaves
// exactly as written and of which every token sounds. Generators ask here
// before they put a word, a character or a prosign into a text, so a
// generated text never loses characters between the generator and the ear
// (skipped characters, characters outside the switched-on sets, prosigns
// while prosigns are off, runs longer than the repeat limit).
//
// Holds references: `settings` and `tables` must outlive the check. Fits
// runs the real preparation, which replaces the shared skip sets under their
// lock when UseSkip is on; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "morse/code_table.h"

namespace kivo::practice {

class SendableCheck {
 public:
  SendableCheck(const config::UserSettings& settings, const morse::CodeTables& tables)
      : settings_(settings), tables_(tables) {}

  // True when `text` is non-empty, comes out of parser::PrepareBody
  // unchanged (single spaces, no run over the repeat limit, nothing
  // filtered or skipped) and every token of it has a code.
  bool Fits(std::string_view text) const;

  // How a prosign is written in generated text: "<NAME>" when it sounds;
  // otherwise the plain form that stands for it when that fits: "=" for BT
  // and "+" for AR (the same codes), its letters for KN and SK (sent as two
  // letters, as operators write them; the code tables have no KN prosign at
  // all); otherwise empty (leave it out).
  std::string Prosign(std::string_view name) const;

  // RepeatLimit of the settings: the longest run of one character that
  // survives preparation, or 0 for no limit.
  int64_t RepeatLimit() const { return settings_.RepeatLimit; }

  const config::UserSettings& settings() const { return settings_; }
  const morse::CodeTables& tables() const { return tables_; }

 private:
  const config::UserSettings& settings_;
  const morse::CodeTables& tables_;
};

}  // namespace kivo::practice
