// The shape every dialog shares: a content widget centred at a fixed size
// over the pages below, the focus colours of a form's input fields, and
// opening and closing a dialog page.
//
// UI thread only.
#pragma once

#include <memory>
#include <string>

namespace kivo::ui {
class Widget;
class Form;
}  // namespace kivo::ui

namespace kivo::app {

// The dialogs' background (the theme's main background).
inline constexpr unsigned kDialogBackground = 0x1B2B44;

// Centres `content` at width columns by height rows: a row of spacer,
// a column (spacer, content, spacer) at the fixed width, spacer. Neither
// level clears its area, so the pages below stay visible around the
// content. The focus goes to the content.
std::shared_ptr<ui::Widget> createModal(std::shared_ptr<ui::Widget> content, int width, int height);

// Gives every item of `form` (input fields, drop-downs, check boxes) a focus
// action that turns its field background dark green (#006400) and a blur
// action that turns it black, replacing earlier actions, so the focused
// item is marked even where the terminal cursor is hidden. Buttons keep
// their own focused style.
void applyFocusStyles(ui::Form& form);

// The parts every form dialog shares: a form on the dialogs' background
// with no border of its own and white-on-black fields.
std::shared_ptr<ui::Form> NewDialogForm(int item_padding);

// A form above a centred two-row line (`footer`, with style tags) in a
// bordered container titled `title` on the dialogs' background; the form
// takes the remaining rows and the focus.
std::shared_ptr<ui::Widget> NewDialogContainer(std::shared_ptr<ui::Form> form,
                                               const std::string& footer, const std::string& title);

// "\n[yellow]ESC to Close[-]\n", the footer of most dialogs.
inline constexpr const char* kEscToClose = "\n[yellow]ESC to Close[-]\n";

// Adds `frame` as the page `name` over the open pages (sized to the screen,
// visible) and focuses `focus`.
void OpenDialogPage(const std::string& name, std::shared_ptr<ui::Widget> frame, ui::Widget* focus);

// Removes the page `name` and focuses the main text input box.
void CloseDialogPage(const std::string& name);

// Removes the page `name` and focuses `focus` (the main text input box when
// it is null).
void CloseDialogPageTo(const std::string& name, ui::Widget* focus);

}  // namespace kivo::app
