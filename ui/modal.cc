#include "ui/modal.h"

#include <algorithm>

#include "ui/draw.h"
#include "ui/text_view.h"
#include "ui/theme.h"
#include "ui/unicode.h"

namespace kivo::ui {
namespace {

constexpr int kMinWidth = 40;
constexpr int kButtonGap = 2;

}  // namespace

Modal::Modal()
    : text_style_{CurrentTheme().PrimaryText, CurrentTheme().ContrastBackground, 0},
      button_style_{CurrentTheme().PrimaryText, CurrentTheme().Background, 0} {
  Widget::SetBackgroundColor(CurrentTheme().ContrastBackground);
  SetBorder(true);
}

void Modal::SetBackgroundColor(Color c) {
  Widget::SetBackgroundColor(c);
  text_style_.Bg = c;
}

void Modal::AddButtons(const std::vector<std::string>& labels) {
  buttons_.insert(buttons_.end(), labels.begin(), labels.end());
}

void Modal::Draw(Screen& screen) {
  const Rect area = rect();
  int buttons_width = 0;
  for (const std::string& b : buttons_) buttons_width += TextWidth(b) + 4 + kButtonGap;
  buttons_width = std::max(0, buttons_width - kButtonGap);
  int longest = 0;
  {
    std::string plain = StripStyleTags(text_);
    size_t start = 0;
    while (start <= plain.size()) {
      size_t nl = plain.find('\n', start);
      if (nl == std::string::npos) nl = plain.size();
      longest = std::max(longest, TextWidth(std::string_view(plain).substr(start, nl - start)));
      start = nl + 1;
    }
  }
  int width = std::max({kMinWidth, longest + 4, buttons_width + 4});
  width = std::min({width, area.Width, std::max(kMinWidth, area.Width * 2 / 3)});
  // The text, laid out by a text view inside the frame.
  TextView body;
  body.SetDynamicColors(true);
  body.SetWordWrap(true);
  body.SetTextAlign(align_ == Align::kLeft ? Align::kLeft : Align::kCenter);
  body.SetTextStyle(text_style_);
  // The text's own area (blank lines, centring margins) is the box's colour.
  body.SetBackgroundColor(background_color());
  body.SetText(text_);
  const int text_width = std::max(1, width - 4);
  int text_rows = body.LineCount(text_width);
  int height = std::min(area.Height, text_rows + 4 + (buttons_.empty() ? 0 : 1));
  frame_ =
      Rect{area.X + (area.Width - width) / 2, area.Y + (area.Height - height) / 2, width, height};
  const Style bg{text_style_.Fg, background_color(), 0};
  FillRect(screen, frame_, bg);
  const Theme& theme = CurrentTheme();
  DrawBox(screen, frame_, Style{theme.Border, background_color(), 0}, title(),
          Style{theme.Title, background_color(), 0});
  const int buttons_rows = buttons_.empty() ? 0 : 2;
  // A left-aligned block is as wide as its longest line, centred.
  const int block_width = align_ == Align::kLeft ? std::min(text_width, longest) : text_width;
  body.SetRect(Rect{frame_.X + 2 + (text_width - block_width) / 2, frame_.Y + 1, block_width,
                    std::max(0, frame_.Height - 2 - buttons_rows)});
  body.Draw(screen);
  if (buttons_.empty()) return;
  int y = frame_.bottom() - 2;
  int x = frame_.X + (frame_.Width - buttons_width) / 2;
  for (int i = 0; i < ButtonCount(); ++i) {
    const std::string& label = buttons_[static_cast<size_t>(i)];
    int w = TextWidth(label) + 4;
    Style s = button_style_;
    if (i == focused_ && HasFocus()) s = Style{button_style_.Bg, button_style_.Fg, 0};
    FillRect(screen, Rect{x, y, w, 1}, s);
    PrintAligned(screen, x, y, w, ParseStyledText(label, s), Align::kCenter);
    x += w + kButtonGap;
  }
}

bool Modal::HandleKey(const KeyEvent& event, FocusHost& /*focus*/) {
  if (buttons_.empty()) return false;
  const int n = ButtonCount();
  switch (event.Key) {
    case Key::kLeft:
    case Key::kBacktab:
    case Key::kUp:
      focused_ = (focused_ + n - 1) % n;
      return true;
    case Key::kRight:
    case Key::kTab:
    case Key::kDown:
      focused_ = (focused_ + 1) % n;
      return true;
    case Key::kEnter: {
      int i = std::max(0, std::min(focused_, n - 1));
      std::string label = buttons_[static_cast<size_t>(i)];
      if (done_) done_(i, label);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kivo::ui
