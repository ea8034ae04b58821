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

// The actions of the page shown; UI thread only.
CopyResultActions g_actions;

bool NextLessonOffered() { return g_actions.NextLesson && OfferedKochLesson() != 0; }

}  // namespace

void ShowCopyResult(const training::CopyScore& score, const std::string& header,
                    CopyResultActions actions) {
  g_actions = std::move(actions);
  // The sent and copied rows are aligned for the page's width, so they are
  // laid out again when a resize changes it.
  std::shared_ptr<ui::TextView> body = TextPage("");
  body->SetTextForWidth([score, header](int page_width) {
    std::string text = ResultText(score, std::max(20, page_width - 2));
    return header.empty() ? text : header + "\n\n" + text;
  });
  std::string keys;
  if (g_actions.Repeat) keys += " [#00FF00]R[white] repeat ";
  if (NextLessonOffered()) keys += " [#00FF00]n[white] next lesson ";
  keys += " [#00FF00]Esc[white] back";
  OpenFullPage(kCopyResultPage, "Copy Result", body, keys, nullptr);
}

std::optional<ui::KeyEvent> HandleCopyResultKey(const ui::KeyEvent& event,
                                                morse::IWRManager& manager) {
  if ((event.IsRune(U'R') || event.IsRune(U'r')) && g_actions.Repeat) {
    auto repeat = g_actions.Repeat;
    ForgetKochOffer();
    Main().MainPages->RemovePage(kCopyResultPage);
    repeat(manager);
    return std::nullopt;
  }
  if (event.IsRune(U'n') && NextLessonOffered()) {
    auto next = g_actions.NextLesson;
    ForgetKochOffer();
    Main().MainPages->RemovePage(kCopyResultPage);
    next(manager);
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
