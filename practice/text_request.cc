#include "practice/text_request.h"

#include <array>
#include <chrono>

#include "morse/code_table.h"
#include "practice/callsigns.h"
#include "practice/koch.h"
#include "practice/sendable.h"
#include "practice/word_drill.h"

namespace kivo::practice {
namespace {

constexpr std::array<std::pair<TextKind, std::string_view>, 6> kNames = {{
    {TextKind::kKoch, "koch"},
    {TextKind::kWeak, "weak"},
    {TextKind::kCallsigns, "callsigns"},
    {TextKind::kQso, "qso"},
    {TextKind::kWords, "words"},
    {TextKind::kAbbreviations, "abbreviations"},
}};

}  // namespace

std::string_view TextKindName(TextKind kind) {
  for (const auto& [k, name] : kNames)
    if (k == kind) return name;
  return "";
}

std::optional<TextKind> ParseTextKind(std::string_view name) {
  for (const auto& [k, n] : kNames)
    if (n == name) return k;
  return std::nullopt;
}

int DefaultCount(TextKind kind) {
  switch (kind) {
    case TextKind::kCallsigns:
      return 20;
    case TextKind::kWords:
      return 50;
    case TextKind::kAbbreviations:
      return 30;
    default:
      return 0;
  }
}

Status GenerateText(const TextRequest& request, std::string* out) {
  const config::UserSettings& s = request.Settings;
  const morse::CodeTables tables =
      morse::BuildCodeTables(s.UseExtendedPunctuation, s.UseEuropeanChars, s.Playprosigns,
                             s.UseSkip, s.SkipList, s.EuropeanSkipList);
  const SendableCheck check(s, tables);
  const int count = request.Count == 0 ? DefaultCount(request.Kind) : request.Count;
  const bool timed = request.Kind == TextKind::kKoch || request.Kind == TextKind::kWeak;
  // Written to be false for NaN too.
  if (timed && !(request.Minutes >= kMinMinutes && request.Minutes <= kMaxMinutes))
    return Status::Error("Minutes must be a number from 0.5 to 60");
  if (!timed && request.Kind != TextKind::kQso && (count < kMinCount || count > kMaxCount))
    return Status::Error("Count must be a whole number from 1 to 500");
  std::string text;
  Status status;
  switch (request.Kind) {
    case TextKind::kKoch:
      status = GenerateKoch({request.Lesson, request.Minutes, request.Length, request.Seed}, check,
                            &text);
      break;
    case TextKind::kWeak:
      status = GenerateWeak({request.Minutes, request.Length, request.Seed}, request.History, check,
                            &text);
      break;
    case TextKind::kCallsigns:
      status = GenerateCallsigns(count, request.Seed, check, &text);
      break;
    case TextKind::kQso:
      status = GenerateQso(request.Style, request.Seed, check, &text);
      break;
    case TextKind::kWords:
      status = GenerateCommonWords(count, request.Seed, check, &text);
      break;
    case TextKind::kAbbreviations:
      status = GenerateAbbreviations(count, request.Seed, check, &text);
      break;
  }
  if (!status.ok()) return status;
  *out = std::move(text);
  return Status::OK();
}

uint64_t SeedFromClock() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace kivo::practice
