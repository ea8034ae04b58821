#include "app/dialogs/iwr_editor.h"

#include <memory>
#include <string>

#include "app/dialogs/iwr_tidy.h"
#include "app/shell/main_screen.h"
#include "app/shell/modal_frame.h"
#include "app/shell/status_lines.h"
#include "morse/iwr_manager.h"
#include "ui/application.h"
#include "ui/flex.h"
#include "ui/form.h"
#include "ui/text_area.h"

namespace kivo::app {
namespace {

constexpr const char* kPage = "iwredit";

void CloseTo(const std::weak_ptr<ui::Widget>& return_to) {
  std::shared_ptr<ui::Widget> back = return_to.lock();
  CloseDialogPageTo(kPage, back.get());
}

}  // namespace

void showIWREditModal(std::weak_ptr<ui::Widget> return_to) {
  const std::string path = ChooseIWREditPath();
  const ui::Color background = ui::Color::Hex(kDialogBackground);
  const ui::Color black = ui::Color::Hex(0x000000);

  auto area = std::make_shared<ui::TextArea>();
  area->SetBorder(true);
  area->SetTitle(" Editing: " + path + " ");
  area->SetBackgroundColor(black);
  area->SetTextStyle(ui::Style{ui::Color::Hex(0xFFFFFF), black, ui::kAttrNone});
  area->SetText(ReadIWRForEdit(path), false);

  auto buttons = std::make_shared<ui::Form>();
  buttons->SetBackgroundColor(background);
  buttons->SetBorderColor(background);
  ui::TextArea* text = area.get();
  buttons->AddButton("Save", [text, path, return_to] {
    // A failed write is shown on the status line; the list in memory then
    // stays as it was. A failed reload is not reported.
    if (Status saved = WriteIWRFile(path, TidyIWRText(text->GetText())); !saved.ok()) {
      SetStatusLine(kWordListNotSavedPrefix + saved.message());
    }
    if (morse::IWRManager* manager = morse::ActiveIWRManager.load()) (void)manager->LoadIWRFile();
    CloseTo(return_to);
  });
  buttons->AddButton("Cancel", [return_to] { CloseTo(return_to); });

  // Tab leaves the text for the buttons; the text area itself has no use
  // for it.
  ui::Form* row = buttons.get();
  area->SetInputCapture([row](const ui::KeyEvent& e) -> std::optional<ui::KeyEvent> {
    if (e.Key != ui::Key::kTab) return e;
    MainApp()->SetFocus(row);
    return std::nullopt;
  });

  auto container = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  container->SetBackgroundColor(background);
  container->AddItem(area, 0, 1, true);
  container->AddItem(buttons, 3, 0, false);
  ui::Widget* focus = area.get();
  OpenDialogPage(kPage, createModal(container, 75, 24), focus);
}

}  // namespace kivo::app
