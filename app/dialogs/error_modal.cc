#include "app/dialogs/error_modal.h"

#include <memory>

#include "app/shell/main_screen.h"
#include "ui/application.h"
#include "ui/modal.h"
#include "ui/pages.h"
#include "ui/text_area.h"

namespace kivo::app {

std::string ErrorModalText(const std::vector<std::string>& messages) {
  std::string text = "[yellow::b]Configuration Adjustments Required:[::-]\n\n";
  for (const std::string& m : messages) text += "- " + m + "\n";
  text += "\n[white]Value(s) must be corrected to Save.[-]";
  return text;
}

void showErrorModal(const std::vector<std::string>& messages, std::function<void()> on_close) {
  auto modal = std::make_shared<ui::Modal>();
  modal->SetText(ErrorModalText(messages));
  // The "- " bullets line up under each other.
  modal->SetTextAlign(ui::Align::kLeft);
  modal->AddButtons({"OK"});
  modal->SetBackgroundColor(ui::Color::Hex(0x8B0000));
  modal->SetDoneFunc([on_close](int, const std::string&) {
    // Copied first: removing the page destroys this action.
    std::function<void()> then = on_close;
    MainScreen& m = Main();
    m.MainPages->RemovePage("errorModal");
    // The focus goes back below; onClose may move it on.
    if (ui::Widget* below = m.MainPages->FrontPage();
        below != nullptr && m.MainPages->FrontPageName() != "main") {
      m.MainApp->SetFocus(below);
    } else {
      m.MainApp->SetFocus(m.InputArea.get());
    }
    if (then) then();
  });
  ui::Widget* focus = modal.get();
  Main().MainPages->AddPage("errorModal", modal, true, true);
  MainApp()->SetFocus(focus);
}

}  // namespace kivo::app
