#include "app/training/koch_course.h"

#include "app/training/history_access.h"
#include "history/history_store.h"
#include "practice/practice_form.h"

namespace kivo::app {
namespace {

// The lesson the result page offers (0: none); UI thread only.
int g_offered_lesson = 0;

}  // namespace

int CurrentKochLesson() {
  int lesson = 1;
  if (history::HistoryStore* store = HistoryForShowing()) (void)store->KochCurrentLesson(&lesson);
  return lesson;
}

std::string KochResultLine(int lesson, int percent) {
  g_offered_lesson = 0;
  if (history::HistoryStore* store = HistoryForReading()) {
    (void)store->RecordKochScore(lesson, percent);
  }
  const int next = practice::NextKochLesson(lesson, percent);
  if (next == lesson) {
    return "[yellow]Lesson " + std::to_string(lesson) + ": " + std::to_string(percent) + "%; " +
           std::to_string(static_cast<int>(practice::kKochPassPercent)) + "% moves you on.[-]";
  }
  g_offered_lesson = next;
  return "[#00FF00]Lesson " + std::to_string(lesson) + " passed with " + std::to_string(percent) +
         "%. Press n to go on to lesson " + std::to_string(next) + ".[-]";
}

std::string AcceptNextKochLesson() {
  if (g_offered_lesson == 0) return "";
  const int next = g_offered_lesson;
  g_offered_lesson = 0;
  history::HistoryStore* store = HistoryForReading();
  if (store == nullptr || !store->SetKochCurrentLesson(next).ok()) {
    return "[red]Lesson " + std::to_string(next) + " could not be saved in the history.[-]";
  }
  return "[#00FF00]Lesson " + std::to_string(next) + " is now your current lesson.[-]";
}

bool NextKochLessonOffered() { return g_offered_lesson != 0; }

void ForgetKochOffer() { g_offered_lesson = 0; }

}  // namespace kivo::app
