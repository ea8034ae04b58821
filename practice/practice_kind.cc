#include "practice/practice_kind.h"

#include <array>

#include "practice/callsigns.h"
#include "practice/koch.h"
#include "practice/qso.h"
#include "practice/weak_chars.h"
#include "practice/word_drill.h"

namespace kivo::practice {
namespace {

Status Koch(const TextRequest& r, int, const SendableCheck& check, std::string* out) {
  return GenerateKoch({r.Lesson, r.Minutes, r.Length, r.Seed}, check, out);
}
Status Weak(const TextRequest& r, int, const SendableCheck& check, std::string* out) {
  return GenerateWeak({r.Minutes, r.Length, r.Seed}, r.History, check, out);
}
Status Callsigns(const TextRequest& r, int count, const SendableCheck& check, std::string* out) {
  return GenerateCallsigns(count, r.Seed, check, out);
}
Status Qso(const TextRequest& r, int, const SendableCheck& check, std::string* out) {
  return GenerateQso(r.Style, r.Seed, check, out);
}
Status Words(const TextRequest& r, int count, const SendableCheck& check, std::string* out) {
  return GenerateCommonWords(count, r.Seed, check, out);
}
Status Abbreviations(const TextRequest& r, int count, const SendableCheck& check,
                     std::string* out) {
  return GenerateAbbreviations(count, r.Seed, check, out);
}

constexpr unsigned kTimed = kTakesMinutes;

const std::array<PracticeKind, 6> kKinds = {{
    {TextKind::kKoch, "koch", "Koch lesson", U'k', "Code groups of a Koch lesson",
     kTakesLesson | kTimed, 0, Koch},
    {TextKind::kWeak, "weak", "Weak characters", U'w',
     "Code groups of the characters copied worst or recognised slowest (from the history)", kTimed | kUsesHistory, 0,
     Weak},
    {TextKind::kCallsigns, "callsigns", "Callsigns", U's', "Amateur callsigns", kTakesCount, 20,
     Callsigns},
    {TextKind::kQso, "qso", "QSO", U'q', "A whole QSO", kTakesStyle, 0, Qso},
    {TextKind::kWords, "words", "Common words", U'o', "The most common English words",
     kTakesCount, 50, Words},
    {TextKind::kAbbreviations, "abbreviations", "Abbreviations and Q codes", U'a',
     "CW abbreviations and Q codes", kTakesCount, 30, Abbreviations},
}};

}  // namespace

std::span<const PracticeKind> PracticeKinds() { return kKinds; }

const PracticeKind& KindOf(TextKind kind) {
  for (const PracticeKind& k : kKinds)
    if (k.Kind == kind) return k;
  return kKinds.front();  // unreachable: every TextKind has a row
}

const PracticeKind* FindKind(std::string_view name) {
  for (const PracticeKind& k : kKinds)
    if (k.Name == name) return &k;
  return nullptr;
}

}  // namespace kivo::practice
