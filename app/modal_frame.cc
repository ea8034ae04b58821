#include "app/modal_frame.h"

#include "app/main_screen.h"
#include "ui/application.h"
#include "ui/flex.h"
#include "ui/pages.h"
#include "ui/text_area.h"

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
