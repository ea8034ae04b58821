// The widget slot of a dialog's fields (see dialog_fields.h): a switch is
// shown by a check box, a text by an input field, an option index by a
// drop-down; and the two moves between a widget and its value. The widgets
// are owned by the dialog's form. UI thread only.
#pragma once

#include <string>

#include "ui/checkbox.h"
#include "ui/drop_down.h"
#include "ui/input_field.h"

namespace kivo::app {

template <typename T>
struct WidgetFor;
template <>
struct WidgetFor<bool> {
  using type = ui::Checkbox*;
};
template <>
struct WidgetFor<std::string> {
  using type = ui::InputField*;
};
template <>
struct WidgetFor<int> {
  using type = ui::DropDown*;
};

template <typename T>
using WidgetSlot = typename WidgetFor<T>::type;

inline void ShowValue(ui::Checkbox* box, bool value) { box->SetChecked(value); }
inline void ShowValue(ui::InputField* box, const std::string& value) { box->SetText(value); }
inline void ShowValue(ui::DropDown* box, int value) { box->SetCurrentOption(value); }

inline void ReadValue(const ui::Checkbox* box, bool* value) { *value = box->IsChecked(); }
inline void ReadValue(const ui::InputField* box, std::string* value) { *value = box->GetText(); }
inline void ReadValue(const ui::DropDown* box, int* value) { *value = box->CurrentIndex(); }

}  // namespace kivo::app
