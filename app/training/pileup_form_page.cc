#include "app/training/pileup_form_page.h"

#include <memory>
#include <string>
#include <vector>

#include "app/shell/main_screen.h"
#include "app/shell/modal_frame.h"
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

void ShowMessage(const std::string& text) {
  if (Form().Message) Form().Message->SetText("[red]" + text + "[-]");
}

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
    std::string text;
    for (const std::string& e : errors) text += (text.empty() ? "" : "\n") + e;
    ShowMessage(text);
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

void StartOnEnter(ui::InputField* field) {
  field->SetInputCapture([](const ui::KeyEvent& e) -> std::optional<ui::KeyEvent> {
    if (e.Key != ui::Key::kEnter) return e;
    Start();
    return std::nullopt;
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
    ui::InputField* box = form->AddInputField(label, text, width, nullptr, nullptr).get();
    StartOnEnter(box);
    return box;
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

  const ui::Color background = ui::Color::Hex(kDialogBackground);
  f.Message = std::make_shared<ui::TextView>();
  f.Message->SetDynamicColors(true);
  f.Message->SetWrap(true);
  f.Message->SetBackgroundColor(background);
  auto footer = std::make_shared<ui::TextView>();
  footer->SetDynamicColors(true);
  footer->SetTextAlign(ui::Align::kCenter);
  footer->SetBackgroundColor(background);
  footer->SetText("[yellow]Enter start  ESC back[-]");
  auto container = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  container->SetBorder(true);
  container->SetTitle(" Run a pileup ");
  container->SetBackgroundColor(background);
  container->AddItem(form, rows + 2, 0, true);
  container->AddItem(f.Message, 0, 1, false);
  container->AddItem(footer, 1, 0, false);
  ui::Widget* focus = container.get();
  OpenDialogPage(kPileupFormPage, createModal(container, 56, rows + 8), focus);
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
