#include "app/training/copy_page_keys.h"

#include "app/training/copy_session.h"

namespace kivo::app {

std::optional<ui::KeyEvent> HandleCopyPageKey(const ui::KeyEvent& event,
                                              morse::IWRManager& manager) {
  if (event.Key == ui::Key::kEscape) {
    LeaveCopy();
    return std::nullopt;
  }
  if (event.IsCtrl('p') || event.IsCtrl('r')) {
    PauseOrResumeCopy(manager);
    return std::nullopt;
  }
  if (event.IsCtrl('s')) {
    StopCopy();
    return std::nullopt;
  }
  if (event.Key == ui::Key::kEnter && ScoreCopyOnEnter()) return std::nullopt;
  if (event.Key == ui::Key::kCtrl) return std::nullopt;
  return event;
}

}  // namespace kivo::app
