// A push button: a label on a coloured bar; Enter runs its selected action.
// While focused it shows its activated colours. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "ui/widget.h"

namespace kivo::ui {

class Button : public Widget {
 public:
  explicit Button(std::string label = "");

  void SetLabel(std::string label) { label_ = std::move(label); }
  const std::string& GetLabel() const { return label_; }
  void SetSelectedFunc(std::function<void()> f) { selected_ = std::move(f); }
  void SetLabelColor(Color c) { style_.Fg = c; }
  void SetBackgroundColor(Color c) override;
  // Colours while the button has the focus.
  void SetActivatedStyle(const Style& style) { activated_ = style; }
  // Columns the button asks for in a row of buttons.
  int PreferredWidth() const;

  void Draw(Screen& screen) override;
  bool HandleKey(const KeyEvent& event, FocusHost& focus) override;
  std::optional<Click> ClickAt(int /*x*/, int /*y*/) override {
    return Click{true, KeyEvent::Special(Key::kEnter)};
  }

 private:
  std::string label_;
  std::function<void()> selected_;
  Style style_;
  Style activated_;
};

}  // namespace kivo::ui
