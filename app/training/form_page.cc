#include "app/training/form_page.h"

#include <optional>

#include "app/shell/modal_frame.h"
#include "ui/color.h"
#include "ui/flex.h"

namespace kivo::app {

ui::InputField* AddStartingField(ui::Form& form, const std::string& label, const std::string& text,
                                 int width, std::function<void()> start) {
  ui::InputField* field = form.AddInputField(label, text, width, nullptr, nullptr).get();
  field->SetInputCapture(
      [start = std::move(start)](const ui::KeyEvent& e) -> std::optional<ui::KeyEvent> {
        if (e.Key != ui::Key::kEnter) return e;
        start();
        return std::nullopt;
      });
  return field;
}

std::shared_ptr<ui::TextView> NewFormNote() {
  auto view = std::make_shared<ui::TextView>();
  view->SetDynamicColors(true);
  view->SetWrap(true);
  view->SetBackgroundColor(ui::Color::Hex(kDialogBackground));
  return view;
}

void ShowFormMessage(ui::TextView* message, const std::vector<std::string>& lines) {
  if (message == nullptr) return;
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  message->SetText("[red]" + text + "[-]");
}

void OpenFormPage(const FormPage& page) {
  const ui::Color background = ui::Color::Hex(kDialogBackground);
  auto footer = std::make_shared<ui::TextView>();
  footer->SetDynamicColors(true);
  footer->SetTextAlign(ui::Align::kCenter);
  footer->SetBackgroundColor(background);
  footer->SetText(page.Footer);
  auto container = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  container->SetBorder(true);
  container->SetTitle(page.Title);
  container->SetBackgroundColor(background);
  container->AddItem(page.Form, page.FormRows + 2, 0, true);
  if (page.Note) container->AddItem(page.Note, page.NoteRows, 0, false);
  container->AddItem(page.Message, 0, 1, false);
  container->AddItem(footer, 1, 0, false);
  ui::Widget* focus = container.get();
  OpenDialogPage(page.Name, createModal(container, page.Width, page.Height), focus);
}

}  // namespace kivo::app
