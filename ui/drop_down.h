// A choice among options: the field shows the current option; Enter or
// space opens a list below it (over everything else), where the cursor
// keys move, Enter or space chooses and Esc closes without choosing. The
// selected action runs when the user chooses. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/form_item.h"

namespace kivo::ui {

class DropDown : public FormItem {
 public:
  DropDown() = default;

  void SetOptions(std::vector<std::string> options);
  void AddOption(std::string option) { options_.push_back(std::move(option)); }
  int OptionCount() const { return static_cast<int>(options_.size()); }
  // Sets the current option without running the selected action; an index
  // outside the options leaves none chosen (-1).
  void SetCurrentOption(int index);
  int CurrentIndex() const { return current_; }
  // The current option's text; "" when none is chosen.
  std::string CurrentText() const;
  void SetSelectedFunc(std::function<void(const std::string& text, int index)> f) {
    selected_ = std::move(f);
  }
  // Columns of the field (0: the widest option and the arrow).
  void SetFieldWidth(int width) { field_width_ = width; }
  int FieldWidth() const override;
  bool IsOpen() const { return open_; }
  // Closed: a click opens the list (as Enter). Open: a click on an option
  // chooses it, anywhere else closes the list (as Esc).
  std::optional<Click> ClickAt(int x, int y) override;

  void Draw(Screen& screen) override;
  void DrawOverlay(Screen& screen) override;
  bool HandleKey(const KeyEvent& event, FocusHost& focus) override;

 protected:
  void OnFocusChanged(bool focused) override;

 private:
  std::vector<std::string> options_;
  int current_ = -1;
  int field_width_ = 0;
  std::function<void(const std::string&, int)> selected_;
  bool open_ = false;
  Rect list_rect_;      // where the open list was drawn
  int list_first_ = 0;  // the option in its first row
  int highlight_ = 0;
  Rect field_;  // where the field was drawn
};

}  // namespace kivo::ui
