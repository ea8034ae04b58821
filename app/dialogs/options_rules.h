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

#include "app/dialogs/dialog_fields.h"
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

// The Options dialog's widget fields, declared once (see dialog_fields.h),
// in the order of the dialog.
template <template <typename> class Slot>
struct OptionsFields {
  Slot<bool> Playprosigns{};
  Slot<bool> UseExtendedPunctuation{};
  Slot<bool> UseEuropeanChars{};
  Slot<bool> UseSkip{};
  Slot<std::string> SkipList{};
  Slot<int> StartDelayIndex{};   // into kStartDelayOptions
  Slot<int> RepeatLimitIndex{};  // into kRepeatLimitOptions
  Slot<bool> RandomOrder{};
  Slot<bool> RandomWords{};
  Slot<bool> WordBuilder{};
  Slot<std::string> WordSeparator{};
  Slot<bool> StartMsg{};
  Slot<std::string> StartMsgText{};
  Slot<bool> EndMsg{};
  Slot<std::string> EndMsgText{};

  bool operator==(const OptionsFields&) const = default;
};

// Calls f(a.X, b.X) for every field X, in the order above.
template <typename A, typename B, typename F>
void ForEachOptionsField(A& a, B& b, F&& f) {
  f(a.Playprosigns, b.Playprosigns);
  f(a.UseExtendedPunctuation, b.UseExtendedPunctuation);
  f(a.UseEuropeanChars, b.UseEuropeanChars);
  f(a.UseSkip, b.UseSkip);
  f(a.SkipList, b.SkipList);
  f(a.StartDelayIndex, b.StartDelayIndex);
  f(a.RepeatLimitIndex, b.RepeatLimitIndex);
  f(a.RandomOrder, b.RandomOrder);
  f(a.RandomWords, b.RandomWords);
  f(a.WordBuilder, b.WordBuilder);
  f(a.WordSeparator, b.WordSeparator);
  f(a.StartMsg, b.StartMsg);
  f(a.StartMsgText, b.StartMsgText);
  f(a.EndMsg, b.EndMsg);
  f(a.EndMsgText, b.EndMsgText);
}

// What the dialog's widgets hold, plus the working copy of the European
// skip list that the selector edits.
struct OptionsEntry : OptionsFields<ValueSlot> {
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
