// The base every widget stands on: its rectangle, an optional border with a
// title (the title may hold style tags), a background, focus and blur
// actions, and an input capture that sees the widget's keys first.
//
// Widgets are made with std::make_shared and held by their containers;
// they live on the UI thread and are touched only there. A container sets
// its children's rectangles before drawing them.
//
// Keys travel from the Application's global capture down the chain of
// containers to the focused widget: every input capture on the way, outer
// first, may change or consume the key; then the focused widget's
// HandleKey and, while none has used it, each container's HandleKey on the
// way back up (so a Form moves on with Tab that its input field left alone).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/color.h"
#include "ui/key.h"
#include "ui/rect.h"
#include "ui/screen.h"

namespace kivo::ui {

class Widget;

// Who moves the focus: the Application, handed to every HandleKey.
class FocusHost {
 public:
  virtual ~FocusHost() = default;
  virtual void SetFocus(Widget* widget) = 0;
  virtual Widget* GetFocus() const = 0;
};

// Returns the key to pass on (possibly changed), or nothing to consume it.
using InputCapture = std::function<std::optional<KeyEvent>(const KeyEvent&)>;

// What a left click on a widget does: the widget takes the focus (when
// Focus is set), then Key (unless Key::kNone) goes through the Application
// as if typed, so a click acts exactly as the widget's key would.
struct Click {
  bool Focus = true;
  KeyEvent Key;
};
// A click at screen cell (x, y); nothing when the widget has no use for it.
using ClickFunc = std::function<std::optional<Click>(int x, int y)>;

class Widget : public std::enable_shared_from_this<Widget> {
 public:
  Widget();
  virtual ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  // Where the widget draws; set by its container (or the Application for
  // the root) before each draw.
  virtual void SetRect(const Rect& rect) { rect_ = rect; }
  const Rect& rect() const { return rect_; }
  // The rectangle inside the border (the whole rectangle without one).
  Rect InnerRect() const;

  void SetBorder(bool on) { border_ = on; }
  bool border() const { return border_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::string& title() const { return title_; }
  void SetBorderColor(Color c) { border_color_ = c; }
  void SetTitleColor(Color c) { title_color_ = c; }
  virtual void SetBackgroundColor(Color c) { background_ = c; }
  Color background_color() const { return background_; }
  // Whether Draw fills the rectangle with the background first (on for
  // most widgets; layouts leave what lies below visible).
  void SetClear(bool on) { clear_ = on; }

  // Run when the widget gains or loses the focus.
  void SetFocusFunc(std::function<void()> f) { focus_func_ = std::move(f); }
  void SetBlurFunc(std::function<void()> f) { blur_func_ = std::move(f); }
  void SetInputCapture(InputCapture capture) { capture_ = std::move(capture); }
  const InputCapture& input_capture() const { return capture_; }

  bool HasFocus() const { return has_focus_; }
  // This widget or one inside it has the focus.
  bool ContainsFocus() const;

  Widget* parent() const { return parent_; }

  virtual void Draw(Screen& screen);
  // Drawn after the whole tree while the widget has the focus (an open
  // drop-down list lies over everything).
  virtual void DrawOverlay(Screen& /*screen*/) {}
  // The innermost widget drawn at screen cell (x, y) within this one, or
  // nullptr outside it. Containers ask their children; a spacer's cells
  // belong to no widget.
  virtual Widget* WidgetAt(int x, int y) { return rect_.Contains(x, y) ? this : nullptr; }
  // What a left click at (x, y) does (see Click); nothing passes the click
  // on to the container. The click function set here comes first.
  virtual std::optional<Click> ClickAt(int x, int y) {
    return click_func_ ? click_func_(x, y) : std::nullopt;
  }
  void SetClickFunc(ClickFunc f) { click_func_ = std::move(f); }
  // The widget scrolls with the Up and Down keys (the mouse wheel sends
  // them to the nearest such widget under the pointer).
  virtual bool Scrolls() const { return false; }
  // Handles a key that reached this widget; true when it used it.
  virtual bool HandleKey(const KeyEvent& /*event*/, FocusHost& /*focus*/) { return false; }
  // The widget that takes the focus when this one is given it: itself, or
  // for a container the child it names.
  virtual Widget* FocusTarget() { return this; }

  // Called by the Application when the focus arrives or leaves.
  void SetFocused(bool focused);

 protected:
  // Fills the background (when clearing) and draws the border and title.
  void DrawFrame(Screen& screen);
  virtual void OnFocusChanged(bool /*focused*/) {}
  // Containers claim and release their children.
  void Adopt(Widget* child);
  void Release(Widget* child);

 private:
  Rect rect_;
  bool border_ = false;
  std::string title_;
  Color border_color_;
  Color title_color_;
  Color background_;
  bool clear_ = true;
  std::function<void()> focus_func_;
  std::function<void()> blur_func_;
  InputCapture capture_;
  ClickFunc click_func_;
  bool has_focus_ = false;
  Widget* parent_ = nullptr;
};

}  // namespace kivo::ui
