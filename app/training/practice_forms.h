// The practice sources of the training page: Koch lesson, weak characters,
// callsigns, QSO, common words, abbreviations and Q codes. Each opens a
// small form for its options (validated by practice/practice_form.h); its
// Start generates the text with the current settings and plays it on the
// copy page, recorded in the history under the kind's name. UI thread only.
#pragma once

#include <optional>
#include <string>

#include "practice/text_request.h"
#include "ui/key.h"

namespace kivo::morse {
class IWRManager;
}

namespace kivo::app {

// The page name of the open form.
inline constexpr char kPracticeFormPage[] = "practice-form";

// The training page's label of `kind`; Koch's names the current lesson and
// the best score in it ("Koch lesson  (lesson 3, best 85%)").
std::string PracticeEntryLabel(practice::TextKind kind);

// Opens the form of `kind` over the training page.
void ShowPracticeForm(practice::TextKind kind, morse::IWRManager& manager);

// The keys while the form is in front: Esc closes it (back to the training
// page); returns the key for the form otherwise.
std::optional<ui::KeyEvent> HandlePracticeFormKey(const ui::KeyEvent& event);

}  // namespace kivo::app
