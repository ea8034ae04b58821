#include "app/dialogs/options_rules.h"

#include <unordered_set>
#include <vector>

#include "base/utf8.h"

namespace kivo::app {
namespace {

template <size_t N>
int64_t optionValue(const std::array<std::string_view, N>& options, int index) {
  if (index < 0 || static_cast<size_t>(index) >= N) index = 0;
  std::string_view text = options[static_cast<size_t>(index)];
  int64_t value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

// A dialog field and the stored field it shows, of the same type.
template <typename T>
struct FieldPair {
  T OptionsEntry::*Shown;
  T config::UserSettings::*Stored;
};

using config::UserSettings;

// The one list of the fields that pass between the settings and the dialog
// unchanged, both ways. The skip list (normalised when stored), the message
// texts (defaulted when shown) and the drop-downs (an index shown, a number
// stored) have rules of their own.
constexpr FieldPair<bool> kSwitches[] = {
    {&OptionsEntry::Playprosigns, &UserSettings::Playprosigns},
    {&OptionsEntry::UseExtendedPunctuation, &UserSettings::UseExtendedPunctuation},
    {&OptionsEntry::UseEuropeanChars, &UserSettings::UseEuropeanChars},
    {&OptionsEntry::UseSkip, &UserSettings::UseSkip},
    {&OptionsEntry::RandomOrder, &UserSettings::RandomOrder},
    {&OptionsEntry::RandomWords, &UserSettings::RandomWords},
    {&OptionsEntry::WordBuilder, &UserSettings::WordBuilder},
    {&OptionsEntry::StartMsg, &UserSettings::StartMsg},
    {&OptionsEntry::EndMsg, &UserSettings::EndMsg},
};

constexpr FieldPair<std::string> kTexts[] = {
    {&OptionsEntry::WordSeparator, &UserSettings::WordSeparator},
    {&OptionsEntry::EuropeanSkips, &UserSettings::EuropeanSkipList},
};

// The message texts: stored as typed, shown as their default when empty.
struct MessageField {
  FieldPair<std::string> Field;
  std::string_view Fallback;
};

constexpr MessageField kMessages[] = {
    {{&OptionsEntry::StartMsgText, &UserSettings::StartMsgText}, kDefaultStartMsgText},
    {{&OptionsEntry::EndMsgText, &UserSettings::EndMsgText}, kDefaultEndMsgText},
};

}  // namespace

OptionsEntry LoadOptionsEntry(const config::UserSettings& s) {
  OptionsEntry e;
  for (const auto& f : kSwitches) e.*f.Shown = s.*f.Stored;
  for (const auto& f : kTexts) e.*f.Shown = s.*f.Stored;
  for (const auto& [f, fallback] : kMessages) {
    const std::string& stored = s.*f.Stored;
    e.*f.Shown = stored.empty() ? std::string(fallback) : stored;
  }
  e.SkipList = s.SkipList;
  e.StartDelayIndex = OptionIndexOf(kStartDelayOptions, s.StartDelay);
  e.RepeatLimitIndex = OptionIndexOf(kRepeatLimitOptions, s.RepeatLimit);
  return e;
}

std::optional<std::string> RefuseOptions(const OptionsEntry& e) {
  if (e.WordBuilder && e.RandomWords) return std::string(kBuilderAndRandomWordsMessage);
  return std::nullopt;
}

std::string NormalizeSkipList(std::string_view text) {
  std::unordered_set<std::string> seen;
  std::string out;
  for (const std::string& piece : utf8::Fields(text)) {
    std::string lower = utf8::ToLower(piece);
    if (!seen.insert(lower).second) continue;
    if (!out.empty()) out += ' ';
    out += lower;
  }
  return out;
}

void StoreOptions(const OptionsEntry& e, config::UserSettings* s) {
  for (const auto& f : kSwitches) s->*f.Stored = e.*f.Shown;
  for (const auto& f : kTexts) s->*f.Stored = e.*f.Shown;
  for (const auto& m : kMessages) s->*m.Field.Stored = e.*m.Field.Shown;
  s->SkipList = NormalizeSkipList(e.SkipList);
  s->StartDelay = optionValue(kStartDelayOptions, e.StartDelayIndex);
  s->RepeatLimit = optionValue(kRepeatLimitOptions, e.RepeatLimitIndex);
}

}  // namespace kivo::app
