#include "ui/pages.h"

#include <algorithm>

namespace kivo::ui {

Pages::~Pages() {
  for (Page& p : pages_) Release(p.Widget.get());
}

Pages::Page* Pages::Find(const std::string& name) {
  for (Page& p : pages_) {
    if (p.Name == name) return &p;
  }
  return nullptr;
}

const Pages::Page* Pages::Find(const std::string& name) const {
  for (const Page& p : pages_) {
    if (p.Name == name) return &p;
  }
  return nullptr;
}

void Pages::AddPage(const std::string& name, std::shared_ptr<Widget> widget, bool resize,
                    bool visible) {
  RemovePage(name);
  Adopt(widget.get());
  pages_.push_back(Page{name, std::move(widget), resize, visible});
}

bool Pages::RemovePage(const std::string& name) {
  auto it =
      std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.Name == name; });
  if (it == pages_.end()) return false;
  std::shared_ptr<Widget> widget = std::move(it->Widget);
  pages_.erase(it);
  // The same widget may still serve another page.
  bool still_used =
      std::any_of(pages_.begin(), pages_.end(), [&](const Page& p) { return p.Widget == widget; });
  if (!still_used) Release(widget.get());
  return true;
}

bool Pages::HasPage(const std::string& name) const { return Find(name) != nullptr; }

Widget* Pages::GetPage(const std::string& name) const {
  const Page* p = Find(name);
  return p ? p->Widget.get() : nullptr;
}

void Pages::ShowPage(const std::string& name) {
  if (Page* p = Find(name)) p->Visible = true;
}

void Pages::HidePage(const std::string& name) {
  if (Page* p = Find(name)) p->Visible = false;
}

void Pages::SendToFront(const std::string& name) {
  auto it =
      std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.Name == name; });
  if (it == pages_.end()) return;
  Page page = std::move(*it);
  pages_.erase(it);
  pages_.push_back(std::move(page));
}

Widget* Pages::WidgetAt(int x, int y) {
  Widget* front = FrontPage();
  return front != nullptr ? front->WidgetAt(x, y) : nullptr;
}

std::string Pages::FrontPageName() const {
  for (auto it = pages_.rbegin(); it != pages_.rend(); ++it) {
    if (it->Visible) return it->Name;
  }
  return "";
}

Widget* Pages::FrontPage() const {
  for (auto it = pages_.rbegin(); it != pages_.rend(); ++it) {
    if (it->Visible) return it->Widget.get();
  }
  return nullptr;
}

std::vector<std::string> Pages::PageNames() const {
  std::vector<std::string> names;
  for (const Page& p : pages_) names.push_back(p.Name);
  return names;
}

void Pages::Draw(Screen& screen) {
  DrawFrame(screen);
  // A page's draw may add or remove pages; draw from a copy.
  std::vector<Page> pages = pages_;
  for (const Page& p : pages) {
    if (!p.Visible || !p.Widget) continue;
    if (p.Resize) p.Widget->SetRect(InnerRect());
    p.Widget->Draw(screen);
  }
}

Widget* Pages::FocusTarget() {
  Widget* front = FrontPage();
  return front ? front : this;
}

}  // namespace kivo::ui
