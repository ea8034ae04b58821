// The frame of the training room's form pages (the practice forms, the speed
// drills' forms, the pileup form): a bordered modal on the dialogs'
// background with the form on top, what is wrong with its fields under it
// and a centred line of key help at the foot; fields in which Enter starts,
// as the form's Start button does. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/input_field.h"
#include "ui/text_view.h"
#include "ui/widget.h"

namespace kivo::app {

// Adds an input field to `form` in which Enter calls `start` (other keys go
// to the field); the form owns the field.
ui::InputField* AddStartingField(ui::Form& form, const std::string& label, const std::string& text,
                                 int width, std::function<void()> start);

// A text view on the dialogs' background that reads style tags and wraps:
// a form page's message area, or a note of its own.
std::shared_ptr<ui::TextView> NewFormNote();

// The form's messages, one a line, in red, in `message` (when not null).
void ShowFormMessage(ui::TextView* message, const std::vector<std::string>& lines);

struct FormPage {
  std::string Name;   // the page's name
  std::string Title;  // the border's title (spaces around it included)
  std::shared_ptr<ui::Form> Form;
  int FormRows = 0;  // the rows the form's items take
  // Under the form, when not null: a view `NoteRows` rows tall.
  std::shared_ptr<ui::Widget> Note;
  int NoteRows = 0;
  std::shared_ptr<ui::TextView> Message;  // takes the rows left (NewFormNote)
  std::string Footer;                     // the key help, style tags allowed
  int Width = 0;                          // the modal's size in cells
  int Height = 0;
};

// Opens `page` over the open pages (as OpenDialogPage does) and focuses its
// frame.
void OpenFormPage(const FormPage& page);

}  // namespace kivo::app
