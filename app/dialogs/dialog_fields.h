// A dialog's fields are declared once, as a struct template over a slot:
// Slot<T> is what holds a field of type T. With ValueSlot the struct holds
// the values the dialog's rules load, check and store; the dialog itself
// instantiates the same struct with the widgets that show them (WidgetSlot,
// dialog_widgets.h), so values and widgets cannot disagree on the fields.
#pragma once

namespace kivo::app {

template <typename T>
using ValueSlot = T;

}  // namespace kivo::app
