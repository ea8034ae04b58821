#include "app/training/koch_course.h"

#include <cstdio>

#include "app/training/history_access.h"
#include "history/history_store.h"
#include "practice/koch.h"
#include "practice/practice_form.h"

namespace kivo::app {
namespace {

// The lesson the result page offers (0: none); UI thread only.
int g_offered_lesson = 0;

std::string MinutesAndSeconds(double seconds) {
  const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d:%02d", whole / 60, whole % 60);
  return buffer;
}

std::string CountLine(bool stopped_early, double played_seconds) {
  if (!stopped_early) return "[#00FF00]Counts toward passing: it ran its full length.[-]";
  if (KochSessionCounts(stopped_early, played_seconds)) {
    return "[#00FF00]Counts toward passing: stopped after " + MinutesAndSeconds(played_seconds) +
           ", at least 1 minute.[-]";
  }
  return "[yellow]Does not count toward passing: stopped after " +
         MinutesAndSeconds(played_seconds) +
         "; a session counts when it runs its full length or at least 1 minute.[-]";
}

}  // namespace

int CurrentKochLesson() {
  int lesson = 1;
  if (history::HistoryStore* store = HistoryForShowing()) (void)store->KochCurrentLesson(&lesson);
  return lesson;
}

std::string KochCharactersLine(int lesson) {
  const std::string_view chars = practice::KochCharacters(lesson);
  std::string line = "Characters:";
  for (char c : chars) line += std::string(" ") + c;
  return line + " (new: " + chars.back() + ")";
}

std::string KochIntroductionText(int lesson) {
  const std::string_view chars = practice::KochCharacters(lesson);
  const std::string newest(1, chars.back());
  const std::string pair = std::string(1, chars[chars.size() - 2]) + newest;
  return newest + " " + newest + " " + newest + " " + newest + " " + pair + " " + pair + " " + pair;
}

std::string KochIntroductionHeading(int lesson) {
  const std::string_view chars = practice::KochCharacters(lesson);
  return std::string("[#00FF00]New character: ") + chars.back() + ", then " +
         chars[chars.size() - 2] + " and " + chars.back() + " side by side[-]";
}

bool KochSessionCounts(bool stopped_early, double played_seconds) {
  return !stopped_early || played_seconds >= kKochMinimumSeconds;
}

std::string KochNextStepLine(int lesson, const training::CopyScore& score) {
  const int next = practice::NextKochLesson(lesson, score.CharPercent);
  if (next != lesson) {
    return "Lesson " + std::to_string(lesson) + " passed: press n for lesson " +
           std::to_string(next) + " (adds " + practice::KochCharacters(next).back() + ")";
  }
  if (score.CharPercent >= practice::kKochPassPercent) {
    return "Lesson " + std::to_string(lesson) + " passed: the course is complete";
  }
  std::string line = std::to_string(score.CharPercent) + "% \u2014 " +
                     std::to_string(static_cast<int>(practice::kKochPassPercent)) +
                     "% moves you on";
  const training::CharCount* weakest = nullptr;
  for (const training::CharCount& c : score.PerChar) {
    if (c.Sent - c.Correct > 0 &&
        (weakest == nullptr || c.Sent - c.Correct > weakest->Sent - weakest->Correct)) {
      weakest = &c;
    }
  }
  if (weakest != nullptr) {
    line += "; weakest here: " + weakest->Character + " (" +
            std::to_string(weakest->Sent - weakest->Correct) + " missed)";
  }
  return line;
}

std::string KochResultLines(int lesson, const training::CopyScore& score, bool stopped_early,
                            double played_seconds) {
  g_offered_lesson = 0;
  const bool counts = KochSessionCounts(stopped_early, played_seconds);
  const int next = counts ? practice::NextKochLesson(lesson, score.CharPercent) : lesson;
  if (history::HistoryStore* store = HistoryForReading()) {
    if (counts) (void)store->RecordKochScore(lesson, score.CharPercent);
    (void)store->SetKochCurrentLesson(next);
  }
  std::string lines = "[yellow]Lesson " + std::to_string(lesson) + ". " +
                      KochCharactersLine(lesson) + "[-]\n" +
                      CountLine(stopped_early, played_seconds);
  if (!counts) return lines;
  if (next != lesson) g_offered_lesson = next;
  const bool passed = score.CharPercent >= practice::kKochPassPercent;
  return lines + "\n" + (passed ? "[#00FF00]" : "[yellow]") + KochNextStepLine(lesson, score) +
         "[-]";
}

int OfferedKochLesson() { return g_offered_lesson; }

void ForgetKochOffer() { g_offered_lesson = 0; }

}  // namespace kivo::app
