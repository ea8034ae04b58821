#include "app/training/training_keys.h"

#include "app/shell/main_screen.h"
#include "app/training/copy_page.h"
#include "app/training/copy_page_keys.h"
#include "app/training/copy_result_page.h"
#include "app/training/icr_drill.h"
#include "app/training/pileup_form_page.h"
#include "app/training/pileup_run_page.h"
#include "app/training/practice_forms.h"
#include "app/training/progress_page.h"
#include "app/training/sprint_drill.h"
#include "app/training/training_page.h"
#include "ui/application.h"
#include "ui/pages.h"

namespace kivo::app {
namespace {

const TrainingPageKeys* PageInFront() {
  if (!Main().MainPages) return nullptr;
  const std::string front = Main().MainPages->FrontPageName();
  for (const TrainingPageKeys& page : TrainingPageTable()) {
    if (page.Page == front) return &page;
  }
  return nullptr;
}

}  // namespace

const std::vector<TrainingPageKeys>& TrainingPageTable() {
  static const std::vector<TrainingPageKeys>* table = new std::vector<TrainingPageKeys>{
      {kTrainingPage, HandleTrainingPageKey},
      {kPracticeFormPage,
       [](const ui::KeyEvent& e, morse::IWRManager&) { return HandlePracticeFormKey(e); }},
      {kCopyPage, HandleCopyPageKey},
      {kCopyResultPage, HandleCopyResultKey},
      {kProgressPage,
       [](const ui::KeyEvent& e, morse::IWRManager&) { return HandleProgressKey(e); }},
      {kIcrFormPage, [](const ui::KeyEvent& e, morse::IWRManager&) { return HandleIcrKey(e); }},
      {kIcrPage, [](const ui::KeyEvent& e, morse::IWRManager&) { return HandleIcrKey(e); }},
      {kIcrResultPage, [](const ui::KeyEvent& e, morse::IWRManager&) { return HandleIcrKey(e); }},
      {kSprintFormPage,
       [](const ui::KeyEvent& e, morse::IWRManager&) { return HandleSprintKey(e); }},
      {kSprintPage, [](const ui::KeyEvent& e, morse::IWRManager&) { return HandleSprintKey(e); }},
      {kSprintResultPage,
       [](const ui::KeyEvent& e, morse::IWRManager&) { return HandleSprintKey(e); }},
      {kPileupFormPage,
       [](const ui::KeyEvent& e, morse::IWRManager&) { return HandlePileupFormKey(e); }},
      {kPileupRunPage,
       [](const ui::KeyEvent& e, morse::IWRManager&) { return HandlePileupRunKey(e); }},
      {kPileupResultPage,
       [](const ui::KeyEvent& e, morse::IWRManager&) { return HandlePileupResultKey(e); }},
  };
  return *table;
}

bool TrainingInFront() { return PageInFront() != nullptr; }

std::optional<ui::KeyEvent> HandleTrainingKey(const ui::KeyEvent& event,
                                              morse::IWRManager& manager) {
  const TrainingPageKeys* page = PageInFront();
  if (page == nullptr) return event;
  if (event.IsCtrl('q')) {
    Main().MainApp->Stop();
    return std::nullopt;
  }
  return page->Handle(event, manager);
}

}  // namespace kivo::app
