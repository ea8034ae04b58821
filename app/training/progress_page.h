// The page "Progress": what the history says about the learner's practice
// (progress_text.h), read on a worker so that a long history never holds
// up the screen. The page opens at once with a "working" line; the figures
// replace it when the worker is done, or a line saying the history could
// not be read. `c` shows the character table (typing a character there
// shows its accuracy per week), Esc goes back. UI thread only.
//
// The first screen is a list of sections (ProgressSections(), in
// progress_page.cc): a new section is one more entry there, with the
// queries it runs on the worker and the text it makes of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "history/history_store.h"
#include "ui/key.h"

namespace kivo::app {

inline constexpr char kProgressPage[] = "progress";

// What a section is given on the worker.
struct ProgressContext {
  std::string Now;  // history::UtcNow() when the page opened
  int Width = 80;   // the page's body
  int Rows = 22;
};

struct ProgressSection {
  std::string Name;
  // Runs on the progress worker with a read-only store of its own; returns
  // the section's text (style tags, ending with a blank line), or the
  // failure of its queries.
  std::function<Status(history::HistoryStore& store, const ProgressContext& context,
                       std::string* text)>
      Load;
};

// The first screen's sections, in order.
const std::vector<ProgressSection>& ProgressSections();

// Opens the progress page over the training page.
void ShowProgress();

// The keys while the progress page is in front: `c` the character table,
// a character there its weeks, Esc back. Returns the key for the page
// otherwise.
std::optional<ui::KeyEvent> HandleProgressKey(const ui::KeyEvent& event);

}  // namespace kivo::app
