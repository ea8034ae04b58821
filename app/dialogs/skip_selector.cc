#include "app/dialogs/skip_selector.h"

#include <vector>

#include "app/dialogs/ext_chars.h"
#include "app/shell/modal_frame.h"
#include "ui/form.h"

namespace kivo::app {
namespace {

constexpr const char* kPage = "extCharSelector";

void TickSkipped(const std::vector<ui::Checkbox*>& boxes, const std::string& skips) {
  std::vector<bool> ticks = TicksFromSkips(skips);
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->SetChecked(ticks[i]);
}

}  // namespace

void showEuropeanCharSelector(std::weak_ptr<ui::Widget> return_to,
                              std::shared_ptr<std::string> skips, std::function<void()> on_save) {
  std::shared_ptr<ui::Form> form = NewDialogForm(0);
  std::vector<ui::Checkbox*> boxes;
  for (const ExtChar& c : kExtChars) {
    boxes.push_back(form->AddCheckbox(std::string(c.Name), false, nullptr).get());
  }
  form->AddButton("Save", [boxes, skips, on_save] {
    std::vector<bool> ticks;
    for (ui::Checkbox* box : boxes) ticks.push_back(box->IsChecked());
    *skips = SkipsFromTicks(ticks);
    // onSave is copied first: removing the page destroys this action.
    std::function<void()> then = on_save;
    CloseDialogPage(kPage);
    if (then) then();
  });
  form->AddButton("Reset", [boxes, skips] { TickSkipped(boxes, *skips); });
  form->AddButton("Cancel", [return_to] {
    std::shared_ptr<ui::Widget> back = return_to.lock();
    CloseDialogPageTo(kPage, back.get());
  });
  applyFocusStyles(*form);
  TickSkipped(boxes, *skips);

  std::shared_ptr<ui::Widget> container =
      NewDialogContainer(form, "\n[yellow]ESC to Cancel[-]\n", " European & Esperanto Skips ");
  ui::Widget* focus = container.get();
  OpenDialogPage(kPage, createModal(container, 45, 24), focus);
}

}  // namespace kivo::app
