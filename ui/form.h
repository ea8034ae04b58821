// A form: labelled items (input fields, drop-downs, check boxes), one per
// row with their fields lined up after the widest label, then a row of
// buttons. Item padding puts 0 or 1 empty rows between items; one empty row
// separates the items from the buttons.
//
// Focus moves through items and then buttons, in order and round: Tab,
// Enter (where the element does not use it), Down and Right-on-a-button go
// forward; Backtab, Up and Left-on-a-button go back. Focusing the form
// focuses the element it last had (the first at the start). The form's
// field, label and button colours are given to each element as it is
// added and again whenever they change; an element's own later changes
// (a focus action's background) stay until then. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/draw.h"
#include "ui/drop_down.h"
#include "ui/form_item.h"
#include "ui/input_field.h"

namespace kivo::ui {

class Form : public Widget {
 public:
  Form();
  ~Form() override;

  void AddItem(std::shared_ptr<FormItem> item);
  std::shared_ptr<InputField> AddInputField(const std::string& label, const std::string& text,
                                            int field_width, InputField::AcceptFunc accept,
                                            std::function<void(const std::string&)> changed);
  std::shared_ptr<DropDown> AddDropDown(const std::string& label, std::vector<std::string> options,
                                        int initial,
                                        std::function<void(const std::string&, int)> selected);
  std::shared_ptr<Checkbox> AddCheckbox(const std::string& label, bool checked,
                                        std::function<void(bool)> changed);
  std::shared_ptr<Button> AddButton(const std::string& label, std::function<void()> selected);

  int ItemCount() const { return static_cast<int>(items_.size()); }
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  FormItem* GetItem(int index) const;
  Button* GetButton(int index) const;
  // The first item with this label; nullptr when none.
  FormItem* GetItemByLabel(const std::string& label) const;
  // Removes the items (and the buttons too when asked).
  void Clear(bool buttons);

  void SetItemPadding(int rows) { padding_ = std::max(0, std::min(rows, 1)); }
  void SetLabelColor(Color c);
  void SetFieldTextColor(Color c);
  void SetFieldBackgroundColor(Color c);
  void SetButtonTextColor(Color c);
  void SetButtonBackgroundColor(Color c);
  void SetButtonActivatedStyle(const Style& style);
  void SetButtonsAlign(Align align) { buttons_align_ = align; }
  void SetBackgroundColor(Color c) override;
  // Which element (items first, then buttons) takes the focus next time
  // the form is focused.
  void SetFocusIndex(int index) { focus_index_ = index; }
  // The element holding the focus, or -1.
  int FocusedIndex() const;

  void Draw(Screen& screen) override;
  bool HandleKey(const KeyEvent& event, FocusHost& focus) override;
  Widget* FocusTarget() override;
  Widget* WidgetAt(int x, int y) override;

 private:
  Widget* Element(int index) const;
  int ElementCount() const { return ItemCount() + ButtonCount(); }
  void ApplyColors(FormItem* item) const;
  void ApplyColors(Button* button) const;
  void Restyle();
  // Lays out and draws the items and buttons shown from scroll_ on.
  void DrawRows(Screen& screen, const Rect& inner, int label_width, const std::vector<int>& rows,
                int buttons_row);

  std::vector<std::shared_ptr<FormItem>> items_;
  std::vector<std::shared_ptr<Button>> buttons_;
  int padding_ = 1;
  Color label_color_;
  Color field_text_;
  Color field_background_;
  Color button_text_;
  Color button_background_;
  Style button_activated_;
  Align buttons_align_ = Align::kLeft;
  int focus_index_ = 0;
  int scroll_ = 0;  // first row shown when the form is taller than its area
};

}  // namespace kivo::ui
