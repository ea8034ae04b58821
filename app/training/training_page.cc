#include "app/training/training_page.h"

#include <memory>
#include <vector>

#include "app/shell/main_screen.h"
#include "app/training/full_page.h"
#include "app/training/training_entries.h"
#include "base/utf8.h"
#include "ui/application.h"
#include "ui/list.h"
#include "ui/pages.h"
#include "ui/text_area.h"

namespace kivo::app {
namespace {

// The list of the open training page; UI thread only.
std::shared_ptr<ui::List> g_training_list;

void Choose(const TrainingEntry& entry, morse::IWRManager& manager) {
  if (entry.Available && !entry.Available()) return;
  entry.Open(manager);
}

}  // namespace

void showTraining() {
  auto list = std::make_shared<ui::List>();
  list->SetBackgroundColor(kTrainingBackground);
  list->SetMainTextColor(ui::Color::Hex(0xFFFFFF));
  list->SetSelectedBackgroundColor(ui::Color::Hex(0x006400));
  for (const TrainingEntry& e : TrainingEntries()) {
    std::string label = " [#00FF00]" + utf8::Encode(e.Key) + "[white]  " + e.Label;
    if (e.Available && !e.Available())
      label += std::string(" [gray]") + kNeedsInputText + "[white]";
    list->AddItem(label, "", e.Key);
  }
  g_training_list = list;
  OpenFullPage(kTrainingPage, "Training", list,
               " [#00FF00]\u2191\u2193[white] choose  [#00FF00]Enter[white] open  "
               "[#00FF00]Esc[white] back",
               nullptr);
}

void ReturnToTrainingPage() {
  MainScreen& m = Main();
  if (m.MainPages->HasPage(kTrainingPage) && g_training_list) {
    const int current = g_training_list->GetCurrentItem();
    showTraining();
    if (current >= 0) g_training_list->SetCurrentItem(current);
  } else {
    m.MainApp->SetFocus(m.InputArea.get());
  }
}

void CloseTrainingSubpage(const std::string& name) {
  Main().MainPages->RemovePage(name);
  ReturnToTrainingPage();
}

std::optional<ui::KeyEvent> HandleTrainingPageKey(const ui::KeyEvent& event,
                                                  morse::IWRManager& manager) {
  if (event.Key == ui::Key::kEscape) {
    g_training_list.reset();
    CloseTrainingSubpage(kTrainingPage);
    return std::nullopt;
  }
  const std::vector<TrainingEntry> entries = TrainingEntries();
  if (event.Key == ui::Key::kEnter && g_training_list) {
    const int current = g_training_list->GetCurrentItem();
    if (current >= 0 && current < static_cast<int>(entries.size())) {
      Choose(entries[static_cast<size_t>(current)], manager);
    }
    return std::nullopt;
  }
  if (event.Key == ui::Key::kRune) {
    for (const TrainingEntry& e : entries) {
      if (e.Key == event.Rune) Choose(e, manager);
    }
    return std::nullopt;
  }
  if (event.Key == ui::Key::kCtrl) return std::nullopt;
  return event;
}

}  // namespace kivo::app
