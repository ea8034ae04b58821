// A list of lines (with style tags), one of them selected: the cursor
// keys, PgUp/PgDn, Home and End move the selection; Enter runs the selected
// action with the line. An optional second text is shown under each line.
// UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/widget.h"

namespace kivo::ui {

class List : public Widget {
 public:
  // (index, main text, second text, shortcut)
  using ItemFunc = std::function<void(int, const std::string&, const std::string&, char32_t)>;

  List();

  void AddItem(std::string main_text, std::string secondary_text = "", char32_t shortcut = 0);
  // Removes every line; the selection returns to the first line.
  void Clear();
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::string& GetItemText(int index) const;
  int GetCurrentItem() const { return current_; }
  void SetCurrentItem(int index);
  void ShowSecondaryText(bool on) { show_secondary_ = on; }
  void SetSelectedFunc(ItemFunc f) { selected_ = std::move(f); }
  // Runs when the selection moves to another line.
  void SetChangedFunc(ItemFunc f) { changed_ = std::move(f); }
  void SetMainTextColor(Color c) { main_style_.Fg = c; }
  void SetSecondaryTextColor(Color c) { secondary_style_.Fg = c; }
  void SetSelectedTextColor(Color c) { selected_style_.Fg = c; }
  void SetSelectedBackgroundColor(Color c) { selected_style_.Bg = c; }

  void SetBackgroundColor(Color c) override;
  void Draw(Screen& screen) override;
  // A click on an entry selects it and acts as Enter on it.
  std::optional<Click> ClickAt(int x, int y) override;
  bool Scrolls() const override { return true; }
  bool HandleKey(const KeyEvent& event, FocusHost& focus) override;

 private:
  struct Item {
    std::string Main;
    std::string Secondary;
    char32_t Shortcut;
  };
  void Move(int to);
  // "▲" / "▼" at the right of the top / bottom row where entries lie
  // above / below the rows shown.
  void DrawScrollMarks(Screen& screen, const Rect& inner, int per_item);

  std::vector<Item> items_;
  int current_ = 0;
  int offset_ = 0;
  int page_ = 1;
  bool show_secondary_ = false;
  ItemFunc selected_;
  ItemFunc changed_;
  Style main_style_;
  Style secondary_style_;
  Style selected_style_;
};

}  // namespace kivo::ui
