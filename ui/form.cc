#include "ui/form.h"

#include "ui/theme.h"
#include "ui/unicode.h"

namespace kivo::ui {

Form::Form()
    : label_color_(CurrentTheme().SecondaryText),
      field_text_(CurrentTheme().PrimaryText),
      field_background_(CurrentTheme().ContrastBackground),
      button_text_(CurrentTheme().PrimaryText),
      button_background_(CurrentTheme().ContrastBackground),
      button_activated_{CurrentTheme().ContrastBackground, CurrentTheme().PrimaryText, kAttrMark} {}

Form::~Form() { Clear(true); }

void Form::ApplyColors(FormItem* item) const {
  item->SetBackgroundColor(background_color());
  item->SetLabelColor(label_color_);
  item->SetFieldTextColor(field_text_);
  item->SetFieldBackgroundColor(field_background_);
}

void Form::ApplyColors(Button* button) const {
  button->SetLabelColor(button_text_);
  button->SetBackgroundColor(button_background_);
  button->SetActivatedStyle(button_activated_);
}

void Form::Restyle() {
  for (auto& i : items_) ApplyColors(i.get());
  for (auto& b : buttons_) ApplyColors(b.get());
}

void Form::AddItem(std::shared_ptr<FormItem> item) {
  ApplyColors(item.get());
  Adopt(item.get());
  items_.push_back(std::move(item));
}

std::shared_ptr<InputField> Form::AddInputField(const std::string& label, const std::string& text,
                                                int field_width, InputField::AcceptFunc accept,
                                                std::function<void(const std::string&)> changed) {
  auto f = std::make_shared<InputField>();
  f->SetLabel(label);
  f->SetText(text);
  f->SetFieldWidth(field_width);
  f->SetAcceptFunc(std::move(accept));
  f->SetChangedFunc(std::move(changed));
  AddItem(f);
  return f;
}

std::shared_ptr<DropDown> Form::AddDropDown(const std::string& label,
                                            std::vector<std::string> options, int initial,
                                            std::function<void(const std::string&, int)> selected) {
  auto d = std::make_shared<DropDown>();
  d->SetLabel(label);
  d->SetOptions(std::move(options));
  d->SetCurrentOption(initial);
  d->SetSelectedFunc(std::move(selected));
  AddItem(d);
  return d;
}

std::shared_ptr<Checkbox> Form::AddCheckbox(const std::string& label, bool checked,
                                            std::function<void(bool)> changed) {
  auto c = std::make_shared<Checkbox>();
  c->SetLabel(label);
  c->SetChecked(checked);
  c->SetChangedFunc(std::move(changed));
  AddItem(c);
  return c;
}

std::shared_ptr<Button> Form::AddButton(const std::string& label, std::function<void()> selected) {
  auto b = std::make_shared<Button>(label);
  b->SetSelectedFunc(std::move(selected));
  ApplyColors(b.get());
  Adopt(b.get());
  buttons_.push_back(b);
  return b;
}

FormItem* Form::GetItem(int index) const {
  if (index < 0 || index >= ItemCount()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

Button* Form::GetButton(int index) const {
  if (index < 0 || index >= ButtonCount()) return nullptr;
  return buttons_[static_cast<size_t>(index)].get();
}

FormItem* Form::GetItemByLabel(const std::string& label) const {
  for (const auto& i : items_) {
    if (i->GetLabel() == label) return i.get();
  }
  return nullptr;
}

void Form::Clear(bool buttons) {
  for (auto& i : items_) Release(i.get());
  items_.clear();
  if (buttons) {
    for (auto& b : buttons_) Release(b.get());
    buttons_.clear();
  }
  focus_index_ = 0;
}

void Form::SetLabelColor(Color c) {
  label_color_ = c;
  Restyle();
}
void Form::SetFieldTextColor(Color c) {
  field_text_ = c;
  Restyle();
}
void Form::SetFieldBackgroundColor(Color c) {
  field_background_ = c;
  Restyle();
}
void Form::SetButtonTextColor(Color c) {
  button_text_ = c;
  Restyle();
}
void Form::SetButtonBackgroundColor(Color c) {
  button_background_ = c;
  Restyle();
}
void Form::SetButtonActivatedStyle(const Style& style) {
  button_activated_ = style;
  Restyle();
}
void Form::SetBackgroundColor(Color c) {
  Widget::SetBackgroundColor(c);
  Restyle();
}

Widget* Form::Element(int index) const {
  if (index < ItemCount()) return GetItem(index);
  return GetButton(index - ItemCount());
}

int Form::FocusedIndex() const {
  for (int i = 0; i < ElementCount(); ++i) {
    if (Element(i)->ContainsFocus()) return i;
  }
  return -1;
}

Widget* Form::WidgetAt(int x, int y) {
  if (!rect().Contains(x, y)) return nullptr;
  for (int i = 0; i < ElementCount(); ++i) {
    if (Widget* w = Element(i)->WidgetAt(x, y)) return w;
  }
  return this;
}

Widget* Form::FocusTarget() {
  if (ElementCount() == 0) return this;
  int i = std::max(0, std::min(focus_index_, ElementCount() - 1));
  return Element(i);
}

bool Form::HandleKey(const KeyEvent& event, FocusHost& focus) {
  const int count = ElementCount();
  const int current = FocusedIndex();
  if (count == 0 || current < 0) return false;
  const bool on_button = current >= ItemCount();
  int step = 0;
  switch (event.Key) {
    case Key::kTab:
    case Key::kEnter:
    case Key::kDown:
      step = 1;
      break;
    case Key::kBacktab:
    case Key::kUp:
      step = -1;
      break;
    case Key::kRight:
      if (on_button) step = 1;
      break;
    case Key::kLeft:
      if (on_button) step = -1;
      break;
    default:
      break;
  }
  if (step == 0) return false;
  focus_index_ = (current + step + count) % count;
  focus.SetFocus(Element(focus_index_));
  return true;
}

void Form::Draw(Screen& screen) {
  DrawFrame(screen);
  Rect inner = InnerRect();
  if (inner.empty()) return;
  int label_width = 0;
  for (const auto& i : items_) label_width = std::max(label_width, TextWidth(i->GetLabel()));
  if (label_width > 0) label_width += 1;  // one blank between labels and fields
  // Rows of every element, counted from the form's top.
  std::vector<int> rows;
  int row = 0;
  for (size_t k = 0; k < items_.size(); ++k) {
    rows.push_back(row);
    row += 1 + padding_;
  }
  if (!buttons_.empty()) {
    if (!items_.empty() && padding_ == 0) row += 1;
  }
  const int buttons_row = row;
  // Without buttons the form ends at its last item (the padding under it
  // is no row to scroll to).
  const int total_rows = !buttons_.empty() ? row + 1 : std::max(0, row - padding_);
  // Scroll so that the focused element is inside the area.
  int focused = FocusedIndex();
  if (focused >= 0) {
    int frow = focused < ItemCount() ? rows[static_cast<size_t>(focused)] : buttons_row;
    if (frow < scroll_) scroll_ = frow;
    if (frow >= scroll_ + inner.Height) scroll_ = frow - inner.Height + 1;
  }
  scroll_ = std::max(0, std::min(scroll_, std::max(0, total_rows - inner.Height)));

  DrawRows(screen, inner, label_width, rows, buttons_row);
  // Marks where rows lie beyond the area: the button row may be one.
  const Style mark{label_color_.is_default() ? CurrentTheme().PrimaryText : label_color_,
                   background_color(), kAttrBold};
  auto put_mark = [&](int y, std::string_view text) {
    const int x = inner.right() - TextWidth(text);
    if (x >= inner.X) PrintText(screen, x, y, TextWidth(text), text, mark);
  };
  if (scroll_ > 0) put_mark(inner.Y, " \u25B2 ");
  if (scroll_ + inner.Height < total_rows) put_mark(inner.bottom() - 1, " \u25BC more ");
}

void Form::DrawRows(Screen& screen, const Rect& inner, int label_width,
                    const std::vector<int>& rows, int buttons_row) {
  const Rect hidden{inner.X, inner.Y, 0, 0};
  for (size_t k = 0; k < items_.size(); ++k) {
    FormItem* item = items_[k].get();
    int y = rows[k] - scroll_;
    if (y < 0 || y >= inner.Height) {
      item->SetRect(hidden);
      continue;
    }
    item->SetLabelWidth(label_width);
    int width = inner.Width;
    if (item->FieldWidth() > 0) width = std::min(width, label_width + item->FieldWidth());
    item->SetRect(Rect{inner.X, inner.Y + y, width, 1});
    item->Draw(screen);
  }
  if (buttons_.empty()) return;
  int y = buttons_row - scroll_;
  int total = 0;
  for (const auto& b : buttons_) total += b->PreferredWidth();
  total += 2 * (ButtonCount() - 1);
  int x = inner.X;
  if (total < inner.Width && buttons_align_ == Align::kCenter) x += (inner.Width - total) / 2;
  if (total < inner.Width && buttons_align_ == Align::kRight) x += inner.Width - total;
  for (const auto& b : buttons_) {
    int w = std::min(b->PreferredWidth(), inner.right() - x);
    if (y < 0 || y >= inner.Height || w <= 0) {
      b->SetRect(hidden);
      continue;
    }
    b->SetRect(Rect{x, inner.Y + y, w, 1});
    b->Draw(screen);
    x += w + 2;
  }
}

}  // namespace kivo::ui
