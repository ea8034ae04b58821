#include "app/screens/help_screen.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/screens/help_export.h"
#include "app/screens/help_text.h"
#include "app/shell/main_screen.h"
#include "app/shell/modal_frame.h"
#include "base/utf8.h"
#include "ui/application.h"
#include "ui/draw.h"
#include "ui/flex.h"
#include "ui/form.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

constexpr char kHelpPage[] = "help";
constexpr char kAboutPage[] = "about";
constexpr int kWidth = 90;
constexpr int kHeight = 26;

const ui::Color kBackground = ui::Color::Hex(kDialogBackground);
const ui::Color kWhite = ui::Color::Hex(0xFFFFFF);
const ui::Color kYellow = ui::Color::Hex(0xFFFF00);

// A read-only text on the dialog background. Its own text colour is white:
// the manual's "[-]" returns to it after each coloured span.
std::shared_ptr<ui::TextView> NewTextView(std::string_view text) {
  auto view = std::make_shared<ui::TextView>();
  view->SetDynamicColors(true);
  view->SetScrollable(true);
  view->SetBackgroundColor(kBackground);
  view->SetBorderColor(kWhite);
  view->SetTextStyle(ui::Style{kWhite, kBackground, ui::kAttrNone});
  view->SetText(std::string(text));
  return view;
}

// The manual, laid out again for the width it is drawn at (a terminal
// narrower than the window makes the window narrower): prose wraps at
// words and the tables stay tables.
class HelpView : public ui::TextView {
 public:
  // The line under the window that shows the keys and where the view is.
  void SetHint(ui::TextView* hint) { hint_ = hint; }
  void Draw(ui::Screen& screen) override {
    const int width = InnerRect().Width;
    if (width > 0 && width != fitted_width_) {
      fitted_width_ = width;
      SetText(HelpTextForScreen(HelpText(), width));
    }
    ui::TextView::Draw(screen);
    if (hint_ != nullptr) {
      // The hint spans the same width as the text (its own rectangle is
      // laid out only after this draw).
      hint_->SetText(HelpHintText(FirstShownRow(), ShownRows(), TotalRows(), rect().Width));
    }
  }

 private:
  int fitted_width_ = -1;
  ui::TextView* hint_ = nullptr;
};

}  // namespace

std::string HelpHintText(int first_row, int shown_rows, int total_rows, int width) {
  const std::string keys = "\u2191\u2193 PgUp PgDn Home End scroll";
  const std::string tab = "  Tab buttons";
  const std::string esc = "  Esc close";
  const int last = std::min(total_rows, first_row + shown_rows);
  const std::string where = total_rows > shown_rows
                                ? "  " + std::to_string(first_row + 1) + "-" +
                                      std::to_string(last) + "/" + std::to_string(total_rows)
                                : "";
  for (const std::string& line :
       {keys + tab + esc + where, keys + tab + esc, keys + esc, std::string("Esc close")}) {
    if (static_cast<int>(utf8::Length(line)) + 2 <= width) return " " + line + " ";
  }
  return "Esc close";
}

void showHelp() {
  auto text = std::make_shared<HelpView>();
  text->SetDynamicColors(true);
  text->SetScrollable(true);
  text->SetWordWrap(true);
  text->SetBackgroundColor(kBackground);
  text->SetBorderColor(kWhite);
  text->SetTextStyle(ui::Style{kWhite, kBackground, ui::kAttrNone});
  // The width inside the window's border until the first draw says otherwise.
  text->SetText(HelpTextForScreen(HelpText(), kWidth - 2));

  auto buttons = std::make_shared<ui::Form>();
  buttons->SetBackgroundColor(kBackground);
  buttons->AddButton("Save to kivo_help.html", [] {
    SetStatusLine(ExportHelpHTML());
    CloseDialogPage(kHelpPage);
  });
  buttons->AddButton("ESC to Close", [] { CloseDialogPage(kHelpPage); });
  applyFocusStyles(*buttons);

  auto hint = std::make_shared<ui::TextView>();
  hint->SetTextAlign(ui::Align::kCenter);
  hint->SetScrollable(false);
  hint->SetBackgroundColor(kBackground);
  hint->SetTextStyle(ui::Style{kYellow, kBackground, ui::kAttrNone});
  hint->SetText(HelpHintText(0, 1, 1, kWidth - 2));
  text->SetHint(hint.get());

  ui::Form* button_row = buttons.get();
  text->SetInputCapture([button_row](const ui::KeyEvent& e) -> std::optional<ui::KeyEvent> {
    if (e.Key == ui::Key::kTab) {
      MainApp()->SetFocus(button_row);
      return std::nullopt;
    }
    if (e.Key == ui::Key::kEscape) {
      CloseDialogPage(kHelpPage);
      return std::nullopt;
    }
    return e;
  });

  auto container = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  container->SetBorder(true);
  container->SetTitle(" Help Information ");
  container->SetBackgroundColor(kBackground);
  container->AddItem(text, 0, 1, true);
  container->AddItem(buttons, 3, 0, false);
  container->AddItem(hint, 1, 0, false);

  ui::Widget* focus = container.get();
  OpenDialogPage(kHelpPage, createModal(container, kWidth, kHeight), focus);
}

void showAbout() {
  std::shared_ptr<ui::TextView> view = NewTextView(AboutText());
  view->SetWordWrap(true);
  view->SetBorder(true);
  view->SetTitle(" About (cursor) ");
  ui::Widget* focus = view.get();
  OpenDialogPage(kAboutPage, createModal(view, kWidth, kHeight), focus);
}

}  // namespace kivo::app
