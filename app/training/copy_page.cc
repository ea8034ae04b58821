#include "app/training/copy_page.h"

#include <cstdio>

#include "app/training/full_page.h"
#include "base/utf8.h"
#include "ui/text_area.h"
#include "ui/text_view.h"

namespace kivo::app {

size_t CopyBoxLimit(const std::string& text) { return 4 * utf8::Length(text) + 1000; }

CopyPageWidgets OpenCopyPage(size_t max_chars, std::function<void()> cut) {
  CopyPageWidgets page;
  page.CopyBox = std::make_shared<ui::TextArea>();
  page.CopyBox->SetMaxChars(max_chars, std::move(cut));
  page.CopyBox->SetBorder(true);
  page.CopyBox->SetTitle(" [white]Your Copy ");
  page.CopyBox->SetPlaceholder("Type what you hear.");
  page.CopyBox->SetBackgroundColor(kTrainingBackground);
  OpenFullPage(kCopyPage, "Copy Practice", page.CopyBox,
               // Within 60 columns, so that Esc shows on the smallest screen.
               " [#00FF00]Ctrl-P[white] pause  [#00FF00]Ctrl-S[white] stop  "
               "[#00FF00]Enter[white] score at the end  [#00FF00]Esc[white] leave",
               &page.Status);
  return page;
}

CopyPageWidgets OpenListenPage(const std::string& title, const std::string& heading) {
  CopyPageWidgets page;
  page.Echo = TextPage("");
  ShowListenEcho(page, heading, "");
  OpenFullPage(kCopyPage, title, page.Echo,
               " [#00FF00]Ctrl-P[white] pause/resume  [#00FF00]Ctrl-S[white] stop  "
               "[#00FF00]Esc[white] back",
               &page.Status);
  return page;
}

void ShowListenEcho(const CopyPageWidgets& page, const std::string& heading,
                    const std::string& sounded) {
  if (!page.Echo) return;
  std::string spaced;
  for (char c : sounded) spaced += c == ' ' ? std::string("   ") : std::string(1, c) + " ";
  page.Echo->SetText("\n" + heading + "\n\n [yellow::b]" + spaced + "[::-]");
}

std::string CopyStatusText(const std::string& state, int64_t played_seconds,
                           const std::string& notice) {
  char elapsed[32];
  std::snprintf(elapsed, sizeof elapsed, "%d:%02d", static_cast<int>(played_seconds / 60),
                static_cast<int>(played_seconds % 60));
  return " [#00FF00]" + state + "  " + elapsed + notice;
}

}  // namespace kivo::app
