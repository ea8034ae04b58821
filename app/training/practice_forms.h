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

// The result page's Koch line after a Koch session of `lesson` scored
// `percent` (the best score is kept): the offer of the next lesson when it
// was passed, "" otherwise. The offer is what AcceptNextKochLesson stores.
std::string KochResultLine(int lesson, int percent);

// Stores the offered lesson as the current one and returns the line that
// says so; "" when nothing is on offer.
std::string AcceptNextKochLesson();

// True while the result page offers a next lesson (the `n` key).
bool NextKochLessonOffered();

// Withdraws the offer (the result page was left, or another result shown).
void ForgetKochOffer();

}  // namespace kivo::app
