#include "practice/text_request.h"

#include <chrono>

#include "morse/code_table.h"
#include "practice/sendable.h"

namespace kivo::practice {

std::string_view TextKindName(TextKind kind) { return KindOf(kind).Name; }

std::optional<TextKind> ParseTextKind(std::string_view name) {
  if (const PracticeKind* k = FindKind(name)) return k->Kind;
  return std::nullopt;
}

int DefaultCount(TextKind kind) { return KindOf(kind).DefaultCount; }

Status GenerateText(const TextRequest& request, std::string* out) {
  const config::UserSettings& s = request.Settings;
  const morse::CodeTables tables =
      morse::BuildCodeTables(s.UseExtendedPunctuation, s.UseEuropeanChars, s.Playprosigns,
                             s.UseSkip, s.SkipList, s.EuropeanSkipList);
  const SendableCheck check(s, tables);
  const PracticeKind& kind = KindOf(request.Kind);
  const int count = request.Count == 0 ? kind.DefaultCount : request.Count;
  // Written to be false for NaN too.
  if (kind.Takes(kTakesMinutes) &&
      !(request.Minutes >= kMinMinutes && request.Minutes <= kMaxMinutes))
    return Status::Error(std::string(kMinutesRangeMessage));
  if (kind.Takes(kTakesCount) && (count < kMinCount || count > kMaxCount))
    return Status::Error(std::string(kCountRangeMessage));
  std::string text;
  if (Status status = kind.Generate(request, count, check, &text); !status.ok()) return status;
  *out = std::move(text);
  return Status::OK();
}

uint64_t SeedFromClock() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace kivo::practice
