#include "app/training/training_entries.h"

#include "app/shell/main_screen.h"
#include "app/training/copy_session.h"
#include "app/training/icr_drill.h"
#include "app/training/practice_forms.h"
#include "app/training/progress_page.h"
#include "app/training/sprint_drill.h"
#include "practice/text_request.h"

namespace kivo::app {
namespace {

bool InputHasText() { return !InputText().empty(); }

// The entry of a practice source: its form, labelled as the form says.
TrainingEntry FormEntry(char32_t key, practice::TextKind kind) {
  return {key, PracticeEntryLabel(kind), nullptr,
          [kind](morse::IWRManager& m) { ShowPracticeForm(kind, m); }};
}

}  // namespace

std::vector<TrainingEntry> TrainingEntries() {
  using practice::TextKind;
  return {
      {U'c', "Copy the input text", InputHasText,
       [](morse::IWRManager& m) { StartCopyPractice(m, InputText(), "copy"); }},
      FormEntry(U'k', TextKind::kKoch),
      FormEntry(U'w', TextKind::kWeak),
      FormEntry(U's', TextKind::kCallsigns),
      FormEntry(U'q', TextKind::kQso),
      FormEntry(U'o', TextKind::kWords),
      FormEntry(U'a', TextKind::kAbbreviations),
      {U'i', kIcrEntryLabel, nullptr, [](morse::IWRManager&) { ShowIcrForm(); }},
      {U't', kSprintEntryLabel, nullptr, [](morse::IWRManager&) { ShowSprintForm(); }},
      {U'p', "Progress", nullptr, [](morse::IWRManager&) { ShowProgress(); }},
  };
}

}  // namespace kivo::app
