// The word-list editor (page "iwredit"): the word-list file as plain text,
// tidied and written back on Save, then reloaded.
//
// UI thread only.
#pragma once

#include <memory>

namespace kivo::ui {
class Widget;
}

namespace kivo::app {

// Opens the editor over the open pages on the file ChooseIWREditPath()
// names; returnTo gets the focus when it closes by Save or Cancel. It is
// held weakly: when the dialog beneath was replaced meanwhile (its key
// reopened it), the main text input box gets the focus instead.
void showIWREditModal(std::weak_ptr<ui::Widget> return_to);

}  // namespace kivo::app
