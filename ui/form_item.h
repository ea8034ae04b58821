// What a Form needs of its items (input fields, drop-downs, check boxes):
// a label drawn in a column of shared width, a field area with colours,
// and one row of height. UI thread only.
#pragma once

#include <string>

#include "ui/widget.h"

namespace kivo::ui {

class FormItem : public Widget {
 public:
  void SetLabel(std::string label) { label_ = std::move(label); }
  const std::string& GetLabel() const { return label_; }
  // Columns for the label (0: the label's own width); set by the Form so
  // that the fields line up.
  void SetLabelWidth(int width) { label_width_ = width; }
  void SetLabelColor(Color c) { label_style_.Fg = c; }
  void SetFieldTextColor(Color c) { field_style_.Fg = c; }
  void SetFieldBackgroundColor(Color c) { field_style_.Bg = c; }
  void SetFieldStyle(const Style& style) { field_style_ = style; }
  const Style& field_style() const { return field_style_; }
  // Columns of the field area (0: up to the right edge).
  virtual int FieldWidth() const = 0;

  void SetBackgroundColor(Color c) override {
    Widget::SetBackgroundColor(c);
    label_style_.Bg = c;
  }

 protected:
  FormItem();
  // Draws the frame and the label; returns the rectangle left for the field.
  Rect DrawLabel(Screen& screen);

  std::string label_;
  int label_width_ = 0;
  Style label_style_;
  Style field_style_;
};

}  // namespace kivo::ui
