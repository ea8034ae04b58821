// A check box with a label, drawn as "[ ]" or "[X]" in the field colours so
// that stacked boxes each read as a box: Enter or space ticks and unticks it.
// UI thread.
#pragma once

#include <functional>

#include "ui/form_item.h"

namespace kivo::ui {

class Checkbox : public FormItem {
 public:
  Checkbox() = default;

  // Does not run the changed action.
  void SetChecked(bool on) { checked_ = on; }
  bool IsChecked() const { return checked_; }
  void SetChangedFunc(std::function<void(bool)> f) { changed_ = std::move(f); }
  int FieldWidth() const override { return 3; }

  void Draw(Screen& screen) override;
  bool HandleKey(const KeyEvent& event, FocusHost& focus) override;
  std::optional<Click> ClickAt(int /*x*/, int /*y*/) override {
    return Click{true, KeyEvent::Special(Key::kEnter)};
  }

 private:
  bool checked_ = false;
  std::function<void(bool)> changed_;
};

}  // namespace kivo::ui
