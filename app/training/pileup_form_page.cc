#include "app/training/pileup_form_page.h"

#include <memory>
#include <string>
#include <vector>

#include "app/shell/main_screen.h"
#include "app/shell/modal_frame.h"
#include "app/training/form_page.h"
#include "app/training/pileup_history.h"
#include "app/training/pileup_run_page.h"
#include "app/training/training_page.h"
#include "config/settings.h"
#include "pileup/run_form.h"
#include "practice/text_request.h"
#include "ui/application.h"
#include "ui/checkbox.h"
#include "ui/drop_down.h"
#include "ui/flex.h"
#include "ui/form.h"
#include "ui/input_field.h"
#include "ui/pages.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

using pileup::RunMode;

constexpr RunMode kModes[] = {RunMode::PileUp, RunMode::SingleCalls, RunMode::Competition};

// The open form; UI thread only. The raw pointers are owned by the form,
// which lives as long as its page.
struct OpenForm {
  pileup::RunConfig Config;
  ui::InputField* Call = nullptr;
  ui::DropDown* Mode = nullptr;
  ui::InputField* Minutes = nullptr;
  ui::InputField* Seed = nullptr;
  ui::InputField* Activity = nullptr;
  ui::InputField* Wpm = nullptr;
  ui::InputField* Bandwidth = nullptr;
  ui::Checkbox* Qrn = nullptr;
  ui::Checkbox* Qrm = nullptr;
  ui::Checkbox* Qsb = nullptr;
  ui::Checkbox* Flutter = nullptr;
  ui::Checkbox* Lids = nullptr;
  std::shared_ptr<ui::TextView> Message;
};

OpenForm& Form() {
  static OpenForm* form = new OpenForm();
  return *form;
}

void ShowMessage(const std::string& text) { ShowFormMessage(Form().Message.get(), {text}); }

void Start() {
  OpenForm& f = Form();
  pileup::RunFormFields fields;
  fields.MyCall = f.Call->GetText();
  fields.Mode = kModes[std::clamp(f.Mode->CurrentIndex(), 0, 2)];
  fields.Minutes = f.Minutes->GetText();
  fields.Seed = f.Seed->GetText();
  fields.Activity = f.Activity->GetText();
  fields.Wpm = f.Wpm->GetText();
  fields.Bandwidth = f.Bandwidth->GetText();
  fields.Qrn = f.Qrn->IsChecked();
  fields.Qrm = f.Qrm->IsChecked();
  fields.Qsb = f.Qsb->IsChecked();
  fields.Flutter = f.Flutter->IsChecked();
  fields.Lids = f.Lids->IsChecked();
  pileup::RunConfig config = f.Config;
  std::vector<std::string> errors;
  if (!pileup::ApplyRunForm(fields, &config, &errors)) {
    ShowFormMessage(Form().Message.get(), errors);
    return;
  }
  SavePileupForm(config);
  // Practice runs draw a new band each time; a competition keeps its seed.
  if (config.Mode != RunMode::Competition) config.Seed = practice::SeedFromClock() % 1000000000;
  // The form goes once the key that started it is done with its widgets.
  MainApp()->Post([config] {
    if (!Main().MainPages->HasPage(kPileupFormPage)) return;
    if (Status s = StartPileupRun(config); !s.ok()) {
      ShowMessage(s.message());
      return;
    }
    Form() = OpenForm{};
    Main().MainPages->RemovePage(kPileupFormPage);
  });
}

}  // namespace

void ShowPileupForm() {
  OpenForm& f = Form();
  f = OpenForm{};
  f.Config = LoadPileupForm();
  f.Config.PitchHz = static_cast<int>(config::CurrentSettings().Tone);
  const pileup::RunFormFields v = pileup::FieldsOf(f.Config);
  std::shared_ptr<ui::Form> form = NewDialogForm(0);
  auto field = [&form](const std::string& label, const std::string& text, int width) {
    return AddStartingField(*form, label, text, width, Start);
  };
  f.Call = field("Your call", v.MyCall, 12);
  int mode = 0;
  for (int i = 0; i < 3; ++i)
    if (kModes[i] == v.Mode) mode = i;
  f.Mode =
      form->AddDropDown("Mode", {"Pile-up", "Single calls", "Competition"}, mode, nullptr).get();
  f.Minutes = field("Competition minutes (5-60)", v.Minutes, 4);
  f.Seed = field("Competition seed", v.Seed, 10);
  f.Activity = field("Activity (1-9)", v.Activity, 3);
  f.Wpm = field("Speed (wpm)", v.Wpm, 4);
  f.Bandwidth = field("Bandwidth (100-1000 Hz)", v.Bandwidth, 5);
  f.Qrn = form->AddCheckbox("QRN (static)", v.Qrn, nullptr).get();
  f.Qrm = form->AddCheckbox("QRM (other stations)", v.Qrm, nullptr).get();
  f.Qsb = form->AddCheckbox("QSB (fading)", v.Qsb, nullptr).get();
  f.Flutter = form->AddCheckbox("Flutter", v.Flutter, nullptr).get();
  f.Lids = form->AddCheckbox("LIDs", v.Lids, nullptr).get();
  form->AddButton("Start", [] { Start(); });
  applyFocusStyles(*form);
  const int rows = 13;

  f.Message = NewFormNote();
  FormPage page;
  page.Name = kPileupFormPage;
  page.Title = " Run a pileup ";
  page.Form = form;
  page.FormRows = rows;
  page.Message = f.Message;
  page.Footer = "[yellow]Enter start  Esc back[-]";
  page.Width = 56;
  page.Height = rows + 8;
  OpenFormPage(page);
}

std::optional<ui::KeyEvent> HandlePileupFormKey(const ui::KeyEvent& event) {
  if (event.Key == ui::Key::kEscape) {
    Form() = OpenForm{};
    CloseTrainingSubpage(kPileupFormPage);
    return std::nullopt;
  }
  return event;
}

}  // namespace kivo::app
