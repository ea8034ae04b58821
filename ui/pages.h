// Named pages stacked on each other: each page is a widget, drawn in order
// of addition (the newest on top), each visible or hidden, and either sized
// to the Pages' area or left at its own rectangle. Dialogs are pages laid
// over the page below, which stays visible around them.
//
// The focus target of Pages is the top-most visible page. Removing a page
// does not move the focus by itself (the Application moves a focus that
// was left outside the tree back to its root). UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/widget.h"

namespace kivo::ui {

class Pages : public Widget {
 public:
  Pages() = default;
  ~Pages() override;

  // Adds a page on top; a page of the same name is replaced (and moves to
  // the top).
  void AddPage(const std::string& name, std::shared_ptr<Widget> widget, bool resize, bool visible);
  // False when there is no such page.
  bool RemovePage(const std::string& name);
  bool HasPage(const std::string& name) const;
  Widget* GetPage(const std::string& name) const;
  void ShowPage(const std::string& name);
  void HidePage(const std::string& name);
  void SendToFront(const std::string& name);
  // The top-most visible page; "" and nullptr when none is visible.
  std::string FrontPageName() const;
  // Only the front page takes the mouse: a dialog is modal.
  Widget* WidgetAt(int x, int y) override;
  Widget* FrontPage() const;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Bottom to top.
  std::vector<std::string> PageNames() const;

  void Draw(Screen& screen) override;
  Widget* FocusTarget() override;

 private:
  struct Page {
    std::string Name;
    std::shared_ptr<ui::Widget> Widget;
    bool Resize;
    bool Visible;
  };
  Page* Find(const std::string& name);
  const Page* Find(const std::string& name) const;

  std::vector<Page> pages_;
};

}  // namespace kivo::ui
