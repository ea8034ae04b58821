// The European and Esperanto skip selector (page "extCharSelector"): one
// check box per letter of the table in ext_chars.h; a ticked box means the
// letter is skipped. It edits the Options dialog's working copy, never the
// settings.
//
// UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kivo::ui {
class Widget;
}

namespace kivo::app {

// Opens the selector over the Options dialog, ticked from *skips.
//   returnTo: focused again on Cancel (held weakly: when the Options
//             dialog was replaced meanwhile, the input box gets the focus);
//   skips: the working copy; read at opening and on Reset, replaced on Save
//          (it must outlive the selector: the Options dialog owns it);
//   onSave: run after Save has written *skips and closed the selector.
void showEuropeanCharSelector(std::weak_ptr<ui::Widget> return_to,
                              std::shared_ptr<std::string> skips, std::function<void()> on_save);

}  // namespace kivo::app
