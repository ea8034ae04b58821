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
  const config::UserSettings& s = request.settings;
  const morse::CodeTables tables =
      morse::BuildCodeTables(s.UseExtendedPunctuation, s.UseEuropeanChars, s.Playprosigns,
                             s.UseSkip, s.SkipList, s.EuropeanSkipList);
  const SendableCheck check(s, tables);
  const int count = request.count == 0 ? DefaultCount(request.kind) : request.count;
  const bool timed = request.kind == TextKind::kKoch || request.kind == TextKind::kWeak;
  // Written to be false for NaN too.
  if (timed && !(request.minutes >= kMinMinutes && request.minutes <= kMaxMinutes))
    return Status::Error("Minutes must be a number from 0.5 to 60");
  if (!timed && request.kind != TextKind::kQso && (count < kMinCount || count > kMaxCount))
    return Status::Error("Count must be a whole number from 1 to 500");
  std::string text;
  Status status;
  switch (request.kind) {
    case TextKind::kKoch:
      status = GenerateKoch({request.lesson, request.minutes, request.length, request.seed}, check,
                            &text);
      break;
    case TextKind::kWeak:
      status = GenerateWeak({request.minutes, request.length, request.seed}, request.history, check,
                            &text);
      break;
    case TextKind::kCallsigns:
      status = GenerateCallsigns(count, request.seed, check, &text);
      break;
    case TextKind::kQso:
      status = GenerateQso(request.style, request.seed, check, &text);
      break;
    case TextKind::kWords:
      status = GenerateCommonWords(count, request.seed, check, &text);
      break;
    case TextKind::kAbbreviations:
      status = GenerateAbbreviations(count, request.seed, check, &text);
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
