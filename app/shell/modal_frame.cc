#include "app/shell/modal_frame.h"

#include "app/shell/main_screen.h"
#include "ui/application.h"
#include "ui/flex.h"
#include "ui/form.h"
#include "ui/pages.h"
#include "ui/text_area.h"
#include "ui/text_view.h"

namespace kivo::app {

std::shared_ptr<ui::Widget> createModal(std::shared_ptr<ui::Widget> content, int width,
                                        int height) {
  auto inner = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  inner->AddItem(nullptr, 0, 1, false);
  inner->AddItem(std::move(content), height, 1, true);
  inner->AddItem(nullptr, 0, 1, false);
  auto outer = std::make_shared<ui::Flex>(ui::Flex::Direction::kHorizontal);
  outer->AddItem(nullptr, 0, 1, false);
  outer->AddItem(inner, width, 1, true);
  outer->AddItem(nullptr, 0, 1, false);
  return outer;
}

void applyFocusStyles(ui::Form& form) {
  for (int i = 0; i < form.ItemCount(); ++i) {
    ui::FormItem* field = form.GetItem(i);
    // The field owns its actions, so the raw pointer never outlives it.
    // The mark shows the focus where the screen draws without colours.
    field->SetFocusFunc([field] {
      const ui::Style s = field->field_style();
      field->SetFieldStyle(s.WithBg(ui::Color::Hex(0x006400)).WithAttrs(s.Attrs | ui::kAttrMark));
    });
    field->SetBlurFunc([field] {
      const ui::Style s = field->field_style();
      field->SetFieldStyle(s.WithBg(ui::Color::Hex(0x000000))
                               .WithAttrs(static_cast<uint8_t>(s.Attrs & ~ui::kAttrMark)));
    });
  }
}

std::shared_ptr<ui::Form> NewDialogForm(int item_padding) {
  auto form = std::make_shared<ui::Form>();
  form->SetBackgroundColor(ui::Color::Hex(kDialogBackground));
  form->SetBorder(false);
  form->SetFieldTextColor(ui::Color::Hex(0xFFFFFF));
  form->SetFieldBackgroundColor(ui::Color::Hex(0x000000));
  form->SetItemPadding(item_padding);
  return form;
}

std::shared_ptr<ui::Widget> NewDialogContainer(std::shared_ptr<ui::Form> form,
                                               const std::string& footer,
                                               const std::string& title) {
  const ui::Color background = ui::Color::Hex(kDialogBackground);
  auto line = std::make_shared<ui::TextView>();
  line->SetDynamicColors(true);
  line->SetTextAlign(ui::Align::kCenter);
  line->SetBackgroundColor(background);
  line->SetTextStyle(ui::Style{ui::Color::Hex(0xFFFFFF), background, ui::kAttrNone});
  line->SetText(footer);
  auto container = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  container->SetBorder(true);
  container->SetTitle(title);
  container->SetBackgroundColor(background);
  container->AddItem(std::move(form), 0, 1, true);
  container->AddItem(line, 2, 0, false);
  return container;
}

void OpenDialogPage(const std::string& name, std::shared_ptr<ui::Widget> frame, ui::Widget* focus) {
  Main().MainPages->AddPage(name, std::move(frame), true, true);
  if (focus) MainApp()->SetFocus(focus);
}

void CloseDialogPage(const std::string& name) { CloseDialogPageTo(name, nullptr); }

void CloseDialogPageTo(const std::string& name, ui::Widget* focus) {
  Main().MainPages->RemovePage(name);
  MainApp()->SetFocus(focus ? focus : Main().InputArea.get());
}

}  // namespace kivo::app
