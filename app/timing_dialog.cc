#include "app/timing_dialog.h"

#include <memory>
#include <string>

#include "app/error_modal.h"
#include "app/iwr_editor.h"
#include "app/main_screen.h"
#include "app/modal_frame.h"
#include "app/status_lines.h"
#include "config/settings.h"
#include "ui/application.h"
#include "ui/form.h"

namespace kivo::app {
namespace {

constexpr const char* kPage = "tonespeed";

// The dialog's widgets; every one is owned by the form, so the raw
// pointers live exactly as long as the actions that use them.
struct TimingWidgets {
  ui::DropDown* mode = nullptr;
  ui::InputField* characterSpeed = nullptr;
  ui::InputField* endSpeed = nullptr;
  ui::InputField* effectiveSpeed = nullptr;
  ui::InputField* tone = nullptr;
  ui::Checkbox* useIWR = nullptr;
  ui::InputField* iwrSpeed = nullptr;
  ui::InputField* iwrTone = nullptr;
};

bool acceptSpeed(const std::string& text, char32_t) { return AcceptSpeedText(text); }
bool acceptTone(const std::string& text, char32_t) { return AcceptToneText(text); }

// Leaving a speed box rounds its number to one decimal; the key then goes
// on as usual.
void roundOnLeave(ui::InputField* box) {
  box->SetInputCapture([box](const ui::KeyEvent& e) -> std::optional<ui::KeyEvent> {
    switch (e.key) {
      case ui::Key::kEnter:
      case ui::Key::kTab:
      case ui::Key::kBacktab:
      case ui::Key::kUp:
      case ui::Key::kDown:
        if (std::optional<std::string> rounded = RoundedSpeedText(box->GetText())) {
          box->SetText(*rounded);
        }
        break;
      default:
        break;
    }
    return e;
  });
}

// Everything but End Speed, which is never loaded.
void load(const TimingWidgets& w) {
  TimingEntry e = LoadTimingEntry(config::CurrentSettings());
  w.mode->SetCurrentOption(e.Mode);
  w.characterSpeed->SetText(e.CharacterSpeed);
  w.effectiveSpeed->SetText(e.EffectiveSpeed);
  w.tone->SetText(e.Tone);
  w.useIWR->SetChecked(e.IWREnabled);
  w.iwrSpeed->SetText(e.IWRSpeed);
  w.iwrTone->SetText(e.IWRTone);
}

TimingEntry read(const TimingWidgets& w) {
  TimingEntry e;
  e.Mode = w.mode->CurrentIndex();
  e.CharacterSpeed = w.characterSpeed->GetText();
  e.EndSpeed = w.endSpeed->GetText();
  e.EffectiveSpeed = w.effectiveSpeed->GetText();
  e.Tone = w.tone->GetText();
  e.IWREnabled = w.useIWR->IsChecked();
  e.IWRSpeed = w.iwrSpeed->GetText();
  e.IWRTone = w.iwrTone->GetText();
  return e;
}

void save(const TimingWidgets& w, const std::weak_ptr<ui::Widget>& form) {
  TimingCheck check = CheckTiming(read(w));
  if (!check.Messages.empty()) {
    // The boxes keep what the user typed; OK brings the focus back here.
    showErrorModal(check.Messages, [form] {
      if (std::shared_ptr<ui::Widget> f = form.lock()) MainApp()->SetFocus(f.get());
    });
    return;
  }
  SaveTimingValues(check.Values);
  CloseDialogPage(kPage);
}

}  // namespace

void SaveTimingValues(const TimingValues& values) {
  config::UpdateSettings([&values](config::UserSettings& s) { StoreTiming(values, &s); });
  if (Status saved = config::SaveConfig(); !saved.ok()) {
    SetStatusLine(kSettingsNotSavedPrefix + saved.message());
  }
  updateBlueLine();
}

void showToneSpeed() {
  std::shared_ptr<ui::Form> form = NewDialogForm(1);
  TimingWidgets w;
  w.mode = form->AddDropDown("Mode", {"Standard", "Farnsworth", "Wordsworth"}, 0, nullptr).get();
  w.characterSpeed =
      form->AddInputField("Character Speed (wpm)", "", 6, acceptSpeed, nullptr).get();
  w.endSpeed = form->AddInputField("      End Speed (wpm)", "", 6, acceptSpeed, nullptr).get();
  w.effectiveSpeed =
      form->AddInputField("Effective Speed (wpm)", "", 6, acceptSpeed, nullptr).get();
  w.tone = form->AddInputField("Tone (Hz)", "", 5, acceptTone, nullptr).get();
  w.useIWR = form->AddCheckbox("Use IWR", false, nullptr).get();
  w.iwrSpeed = form->AddInputField("IWR Speed (wpm)", "", 6, acceptSpeed, nullptr).get();
  w.iwrTone = form->AddInputField("IWR Tone (Hz)", "", 5, acceptTone, nullptr).get();
  for (ui::InputField* box : {w.characterSpeed, w.endSpeed, w.effectiveSpeed, w.iwrSpeed}) {
    roundOnLeave(box);
  }

  std::weak_ptr<ui::Widget> weakForm = form;
  std::shared_ptr<ui::Button> saveButton =
      form->AddButton("Save", [w, weakForm] { save(w, weakForm); });
  form->AddButton("Reset", [w] { load(w); });
  std::weak_ptr<ui::Widget> weakSave = saveButton;
  form->AddButton("Edit IWR", [weakSave] { showIWREditModal(weakSave); });
  applyFocusStyles(*form);
  load(w);

  std::shared_ptr<ui::Widget> container = NewDialogContainer(form, kEscToClose, " Timing ");
  ui::Widget* focus = container.get();
  OpenDialogPage(kPage, createModal(container, 38, 23), focus);
}

}  // namespace kivo::app
