// The Options dialog's rules without its widgets: loading the boxes from
// the stored settings (default message texts, drop-down fallbacks), the one
// refused combination, the skip-list normalisation, and storing.
//
// Pure functions; the dialog calls them on the UI thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "config/settings.h"

namespace kivo::app {

inline constexpr std::array<std::string_view, 6> kStartDelayOptions = {"0", "1", "2",
                                                                       "3", "4", "5"};
inline constexpr std::array<std::string_view, 8> kRepeatLimitOptions = {"2", "3", "4", "5",
                                                                        "6", "7", "8", "9"};
inline constexpr std::string_view kDefaultStartMsgText = "VVV <KA>";
inline constexpr std::string_view kDefaultEndMsgText = "<AR>";
inline constexpr std::string_view kBuilderAndRandomWordsMessage =
    "Word Builder and Random Words cannot both be enabled. Random Words disabled.";

// What the dialog's widgets hold, plus the working copy of the European
// skip list that the selector edits.
struct OptionsEntry {
  bool Playprosigns = false;
  bool UseExtendedPunctuation = false;
  bool UseEuropeanChars = false;
  bool UseSkip = false;
  std::string SkipList;
  int StartDelayIndex = 0;   // into kStartDelayOptions
  int RepeatLimitIndex = 0;  // into kRepeatLimitOptions
  bool RandomOrder = false;
  bool RandomWords = false;
  bool WordBuilder = false;
  std::string WordSeparator;
  bool StartMsg = false;
  std::string StartMsgText;
  bool EndMsg = false;
  std::string EndMsgText;
  std::string EuropeanSkips;

  bool operator==(const OptionsEntry&) const = default;
};

// The widgets' contents at opening and on Reset: fields as stored, an empty
// message text replaced by its default, a drop-down value without a
// matching option shown as the first option.
OptionsEntry LoadOptionsEntry(const config::UserSettings& settings);

// The message that refuses a Save, or nullopt when Save may store.
std::optional<std::string> RefuseOptions(const OptionsEntry& entry);

// Splits at runs of white space, lower-cases each piece, drops a piece seen
// before and joins the rest with single blanks, in first-seen order.
std::string NormalizeSkipList(std::string_view text);

// Writes the entry into a settings record: the skip list normalised, the
// texts exactly as they stand, the drop-downs as the numbers they show.
void StoreOptions(const OptionsEntry& entry, config::UserSettings* settings);

// Index of the option whose text is `value` in decimal, else 0.
template <size_t N>
int OptionIndexOf(const std::array<std::string_view, N>& options, int64_t value) {
  std::string text = std::to_string(value);
  for (size_t i = 0; i < N; ++i) {
    if (options[i] == text) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace kivo::app
