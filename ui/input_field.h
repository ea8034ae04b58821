// A one-line text input with a label: placeholder (with its own colour)
// while empty, an accept function that may refuse a keystroke, a changed
// action, and field colours that focus and blur actions may change.
//
// Keys: characters and pastes are inserted at the cursor (a paste's line
// breaks become spaces) when the accept function takes the text they would
// give; Backspace, Delete, Left, Right, Home and End edit and move. Enter,
// Tab, Backtab, Up, Down and Esc are left to the containers (a Form moves on
// with them). UI thread only.
#pragma once

#include <functional>
#include <string>

#include "ui/form_item.h"

namespace kivo::ui {

class InputField : public FormItem {
 public:
  // Whether `text` (the whole text a keystroke would give) is allowed;
  // `last` is the character typed (0 for a paste).
  using AcceptFunc = std::function<bool(const std::string& text, char32_t last)>;

  InputField();

  // Replaces the text (cursor at its end); the changed action runs.
  void SetText(std::string text);
  const std::string& GetText() const { return text_; }
  void SetFieldWidth(int width) { field_width_ = width; }
  int FieldWidth() const override { return field_width_; }
  void SetPlaceholder(std::string text) { placeholder_ = std::move(text); }
  void SetPlaceholderTextColor(Color c) { placeholder_color_ = c; }
  void SetAcceptFunc(AcceptFunc f) { accept_ = std::move(f); }
  void SetChangedFunc(std::function<void(const std::string&)> f) { changed_ = std::move(f); }
  size_t cursor() const { return cursor_; }

  void Draw(Screen& screen) override;
  bool HandleKey(const KeyEvent& event, FocusHost& focus) override;
  std::optional<Click> ClickAt(int /*x*/, int /*y*/) override { return Click{}; }

 private:
  void Insert(std::string_view s, char32_t last);
  void Changed();

  std::string text_;
  std::string placeholder_;
  Color placeholder_color_;
  int field_width_ = 0;
  AcceptFunc accept_;
  std::function<void(const std::string&)> changed_;
  size_t cursor_ = 0;
  int offset_ = 0;  // first column of the text shown
};

}  // namespace kivo::ui
