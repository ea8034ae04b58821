#include "app/training/full_page.h"

#include <map>

#include "app/shell/main_screen.h"
#include "ui/application.h"
#include "ui/flex.h"
#include "ui/pages.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

std::shared_ptr<ui::TextView> Line(const std::string& text, ui::Align align) {
  auto view = std::make_shared<ui::TextView>();
  view->SetDynamicColors(true);
  view->SetTextAlign(align);
  view->SetBackgroundColor(kTrainingBackground);
  view->SetScrollable(false);
  view->SetText(text);
  return view;
}

// The key-help line of each open full page, by page name.
std::map<std::string, std::shared_ptr<ui::TextView>>& KeyLines() {
  static auto* lines = new std::map<std::string, std::shared_ptr<ui::TextView>>();
  return *lines;
}

}  // namespace

void OpenFullPage(const std::string& name, const std::string& title,
                  std::shared_ptr<ui::Widget> body, const std::string& keys,
                  std::shared_ptr<ui::TextView>* status) {
  auto layout = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  layout->AddItem(Line("[#00FF00::b]" + title + "[white::-]", ui::Align::kCenter), 1, 0, false);
  layout->AddItem(body, 0, 1, true);
  auto key_line = Line(keys, ui::Align::kLeft);
  KeyLines()[name] = key_line;
  layout->AddItem(key_line, 1, 0, false);
  if (status != nullptr) {
    *status = Line("", ui::Align::kLeft);
    layout->AddItem(*status, 1, 0, false);
  }
  MainScreen& m = Main();
  m.MainPages->RemovePage(name);
  m.MainPages->AddPage(name, layout, true, true);
  m.MainApp->SetFocus(body.get());
}

std::shared_ptr<ui::TextView> TextPage(const std::string& text) {
  auto view = std::make_shared<ui::TextView>();
  view->SetDynamicColors(true);
  view->SetScrollable(true);
  view->SetWrap(true);
  view->SetScrollMarks(true);
  view->SetBackgroundColor(kTrainingBackground);
  view->SetText(text);
  return view;
}

void SetFullPageKeys(const std::string& name, const std::string& keys) {
  auto found = KeyLines().find(name);
  if (found != KeyLines().end()) found->second->SetText(keys);
}

}  // namespace kivo::app
