// The word-list editor (page "iwredit"): the word-list file as plain text,
// tidied and written back on Save, then reloaded.
//
// UI thread only.
#pragma once

namespace kivo::ui {
class Widget;
}

namespace kivo::app {

// Opens the editor over the open pages on the file ChooseIWREditPath()
// names; returnTo gets the focus when it closes by Save or Cancel.
void showIWREditModal(ui::Widget* returnTo);

}  // namespace kivo::app
