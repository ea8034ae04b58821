#include "app/training/training_entries.h"

#include "app/shell/main_screen.h"
#include "app/training/copy_session.h"
#include "app/training/icr_drill.h"
#include "app/training/pileup_form_page.h"
#include "app/training/practice_forms.h"
#include "app/training/progress_page.h"
#include "app/training/sprint_drill.h"
#include "practice/practice_kind.h"

namespace kivo::app {
namespace {

bool InputHasText() { return !InputText().empty(); }

// The entry of a practice source: its form, labelled as the form says.
TrainingEntry FormEntry(const practice::PracticeKind& kind) {
  return {kind.Key, PracticeEntryLabel(kind.Kind), nullptr,
          [k = kind.Kind](morse::IWRManager& m) { ShowPracticeForm(k, m); }};
}

}  // namespace

std::vector<TrainingEntry> TrainingEntries() {
  std::vector<TrainingEntry> entries = {
      {U'c', "Copy the input text", InputHasText,
       [](morse::IWRManager& m) { StartCopyPractice(m, InputText(), "copy"); }},
  };
  for (const practice::PracticeKind& kind : practice::PracticeKinds())
    entries.push_back(FormEntry(kind));
  entries.push_back({U'i', kIcrEntryLabel, nullptr, [](morse::IWRManager&) { ShowIcrForm(); }});
  entries.push_back(
      {U't', kSprintEntryLabel, nullptr, [](morse::IWRManager&) { ShowSprintForm(); }});
  entries.push_back({U'r', "Run a pileup", nullptr, [](morse::IWRManager&) { ShowPileupForm(); }});
  entries.push_back({U'p', "Progress", nullptr, [](morse::IWRManager&) { ShowProgress(); }});
  return entries;
}

}  // namespace kivo::app
