#include "app/training/copy_result_page.h"

#include <algorithm>

#include "app/shell/main_screen.h"
#include "app/training/full_page.h"
#include "app/training/koch_course.h"
#include "app/training/result_text.h"
#include "app/training/training_page.h"
#include "ui/pages.h"

namespace kivo::app {
namespace {

// The last result shown; UI thread only.
training::CopyScore g_last_score;

}  // namespace

void ShowCopyResult(const training::CopyScore& score, const std::string& koch_line) {
  g_last_score = score;
  const int width = std::max(20, Main().MainPages->rect().Width - 2);
  std::string text = ResultText(score, width);
  if (!koch_line.empty()) text = koch_line + "\n\n" + text;
  std::string keys = " [#00FF00]Esc[white] back";
  if (NextKochLessonOffered()) keys = " [#00FF00]n[white] next lesson " + keys;
  OpenFullPage(kCopyResultPage, "Copy Result", TextPage(text), keys, nullptr);
}

std::optional<ui::KeyEvent> HandleCopyResultKey(const ui::KeyEvent& event) {
  if (event.IsRune(U'n') && NextKochLessonOffered()) {
    const std::string accepted = AcceptNextKochLesson();
    ShowCopyResult(g_last_score, accepted);
    return std::nullopt;
  }
  if (event.Key == ui::Key::kEscape) {
    ForgetKochOffer();
    CloseTrainingSubpage(kCopyResultPage);
    return std::nullopt;
  }
  if (event.Key == ui::Key::kCtrl) return std::nullopt;
  return event;
}

}  // namespace kivo::app
