// A centred message box over whatever lies below: a bordered frame holding
// a text (style tags on, wrapped at words, centred) and a row of buttons.
// Left/Right and Tab/Backtab move between the buttons; Enter runs the done
// action with the chosen button. Only the frame is drawn: the page below
// stays visible around it. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/draw.h"
#include "ui/widget.h"

namespace kivo::ui {

class Modal : public Widget {
 public:
  Modal();

  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& GetText() const { return text_; }
  void AddButtons(const std::vector<std::string>& labels);
  void ClearButtons() { buttons_.clear(); }
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  // (index, label) of the button pressed.
  void SetDoneFunc(std::function<void(int, const std::string&)> f) { done_ = std::move(f); }
  void SetFocusedButton(int index) { focused_ = index; }
  int FocusedButton() const { return focused_; }
  // Background of the frame and of the buttons' row.
  void SetBackgroundColor(Color c) override;
  void SetTextColor(Color c) { text_style_.Fg = c; }
  // Centred (the default): each line centred on its own. Left: the lines
  // start at one column, and that block is centred in the frame, so lists
  // line up.
  void SetTextAlign(Align align) { align_ = align; }
  void SetButtonBackgroundColor(Color c) { button_style_.Bg = c; }
  void SetButtonTextColor(Color c) { button_style_.Fg = c; }
  // Where the frame was drawn last.
  const Rect& frame() const { return frame_; }

  void Draw(Screen& screen) override;
  bool HandleKey(const KeyEvent& event, FocusHost& focus) override;

 private:
  std::string text_;
  std::vector<std::string> buttons_;
  std::function<void(int, const std::string&)> done_;
  int focused_ = 0;
  Align align_ = Align::kCenter;
  Style text_style_;
  Style button_style_;
  Rect frame_;
};

}  // namespace kivo::ui
