// A tiny program of the widget layer alone, for the real-terminal test:
// it shows the last key it received, the screen size, a text area to type
// into, and a dialog page that Esc opens and closes. Ctrl-C ends it through
// the toolkit, which gives the terminal back. Ctrl-X ends it the way a
// watchdog would: a worker thread suspends the screen, prints and exits
// with status 3 while the UI thread still runs.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "ui/application.h"
#include "ui/flex.h"
#include "ui/modal.h"
#include "ui/pages.h"
#include "ui/text_area.h"
#include "ui/text_view.h"
#include "ui/theme.h"

using namespace kivo::ui;

int main() {
  Theme theme;
  theme.Background = Color::Hex(0x1B2B44);
  theme.ContrastBackground = Color::Hex(0x006400);
  SetTheme(theme);

  Application app;
  auto pages = std::make_shared<Pages>();
  auto title = std::make_shared<TextView>();
  title->SetDynamicColors(true);
  title->SetTextAlign(Align::kCenter);
  title->SetText("[#00FF00::b]KIVO widget demo[::-]");
  auto status = std::make_shared<TextView>();
  status->SetText("last key: none");
  auto size = std::make_shared<TextView>();
  size->SetBackgroundColor(Color::Hex(0x4682B4));
  auto area = std::make_shared<TextArea>();
  area->SetBorder(true);
  area->SetTitle(" [white]Text Input ");
  area->SetPlaceholder("Type here; Esc opens a dialog; Ctrl-C quits.");
  auto layout = std::make_shared<Flex>(Flex::Direction::kVertical);
  layout->AddItem(title, 1, 0, false)
      .AddItem(area, 0, 1, true)
      .AddItem(status, 1, 0, false)
      .AddItem(size, 1, 0, false);
  pages->AddPage("main", layout, true, true);

  auto dialog = std::make_shared<Modal>();
  dialog->SetText("[yellow]dialog open[-]\nEsc closes it");
  dialog->AddButtons({"OK"});
  dialog->SetDoneFunc([&](int, const std::string&) {
    pages->RemovePage("dialog");
    app.SetFocus(area.get());
  });

  int count = 0;
  app.SetInputCapture([&](const KeyEvent& e) -> std::optional<KeyEvent> {
    ++count;
    status->SetText("last key: " + e.Name() + " (" + std::to_string(count) + " keys)");
    if (e.Key == Key::kEscape) {
      if (pages->HasPage("dialog")) {
        pages->RemovePage("dialog");
        app.SetFocus(area.get());
      } else {
        pages->AddPage("dialog", dialog, true, true);
        app.SetFocus(dialog.get());
      }
      return std::nullopt;
    }
    if (e.IsCtrl('x')) {
      std::thread([&app] {
        app.Suspend([] {
          std::printf("\n[demo] suspended from a worker\n");
          std::fflush(stdout);
          _exit(3);
        });
      }).detach();
      return std::nullopt;
    }
    if (e.Key == Key::kCtrl && !e.IsCtrl('c')) return std::nullopt;  // shown, not typed
    return e;
  });
  app.SetBeforeDrawFunc([](Screen& screen) {
    screen.SetCursorShape(CursorShape::kBlinkingBlock);
    return false;
  });
  app.SetAfterDrawFunc([&](Screen& screen) {
    // Shown from the next frame on; the resize itself redraws twice.
    std::string text =
        "size " + std::to_string(screen.Width()) + "x" + std::to_string(screen.Height());
    if (size->GetText() != text) {
      size->SetText(text);
      app.QueueRedraw();
    }
  });
  app.SetRoot(pages);
  app.SetFocus(area.get());
  kivo::Status s = app.Run();
  if (!s.ok()) {
    std::fprintf(stderr, "demo: %s\n", s.message().c_str());
    return 2;
  }
  std::printf("demo: clean exit after %d keys, text %zu bytes\n", count, area->GetText().size());
  return 0;
}
