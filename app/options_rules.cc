#include "app/options_rules.h"

#include <unordered_set>
#include <vector>

#include "config/utf8.h"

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

}  // namespace

OptionsEntry LoadOptionsEntry(const config::UserSettings& s) {
  OptionsEntry e;
  e.Playprosigns = s.Playprosigns;
  e.UseExtendedPunctuation = s.UseExtendedPunctuation;
  e.UseEuropeanChars = s.UseEuropeanChars;
  e.UseSkip = s.UseSkip;
  e.SkipList = s.SkipList;
  e.StartDelayIndex = OptionIndexOf(kStartDelayOptions, s.StartDelay);
  e.RepeatLimitIndex = OptionIndexOf(kRepeatLimitOptions, s.RepeatLimit);
  e.RandomOrder = s.RandomOrder;
  e.RandomWords = s.RandomWords;
  e.WordBuilder = s.WordBuilder;
  e.WordSeparator = s.WordSeparator;
  e.StartMsg = s.StartMsg;
  e.StartMsgText = s.StartMsgText.empty() ? std::string(kDefaultStartMsgText) : s.StartMsgText;
  e.EndMsg = s.EndMsg;
  e.EndMsgText = s.EndMsgText.empty() ? std::string(kDefaultEndMsgText) : s.EndMsgText;
  e.EuropeanSkips = s.EuropeanSkipList;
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
  s->Playprosigns = e.Playprosigns;
  s->UseExtendedPunctuation = e.UseExtendedPunctuation;
  s->UseEuropeanChars = e.UseEuropeanChars;
  s->UseSkip = e.UseSkip;
  s->SkipList = NormalizeSkipList(e.SkipList);
  s->EuropeanSkipList = e.EuropeanSkips;
  s->RandomOrder = e.RandomOrder;
  s->RandomWords = e.RandomWords;
  s->WordBuilder = e.WordBuilder;
  s->WordSeparator = e.WordSeparator;
  s->StartMsgText = e.StartMsgText;
  s->EndMsgText = e.EndMsgText;
  s->StartMsg = e.StartMsg;
  s->EndMsg = e.EndMsg;
  s->StartDelay = optionValue(kStartDelayOptions, e.StartDelayIndex);
  s->RepeatLimit = optionValue(kRepeatLimitOptions, e.RepeatLimitIndex);
}

}  // namespace kivo::app
