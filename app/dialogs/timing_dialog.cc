#include "app/dialogs/timing_dialog.h"

#include <memory>
#include <string>

#include "app/dialogs/dialog_widgets.h"
#include "app/dialogs/error_modal.h"
#include "app/dialogs/iwr_editor.h"
#include "app/shell/main_screen.h"
#include "app/shell/modal_frame.h"
#include "app/shell/status_lines.h"
#include "config/settings.h"
#include "ui/application.h"
#include "ui/form.h"

namespace kivo::app {
namespace {

constexpr const char* kPage = "tonespeed";

// The dialog's widgets; every one is owned by the form, so the raw
// pointers live exactly as long as the actions that use them.
using TimingWidgets = TimingFields<WidgetSlot>;

bool AcceptSpeed(const std::string& text, char32_t) { return AcceptSpeedText(text); }
bool AcceptTone(const std::string& text, char32_t) { return AcceptToneText(text); }

// Leaving a speed box rounds its number to one decimal; the key then goes
// on as usual.
void RoundOnLeave(ui::InputField* box) {
  box->SetInputCapture([box](const ui::KeyEvent& e) -> std::optional<ui::KeyEvent> {
    switch (e.Key) {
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
void LoadFields(const TimingWidgets& w) {
  const TimingEntry e = LoadTimingEntry(config::CurrentSettings());
  ForEachTimingField(w, e, [&w](auto* widget, const auto& value) {
    if (static_cast<const void*>(widget) != w.EndSpeed) ShowValue(widget, value);
  });
}

TimingEntry ReadFields(const TimingWidgets& w) {
  TimingEntry e;
  ForEachTimingField(w, e, [](const auto* widget, auto& value) { ReadValue(widget, &value); });
  return e;
}

void SaveFields(const TimingWidgets& w, const std::weak_ptr<ui::Widget>& form) {
  TimingCheck check = CheckTiming(ReadFields(w));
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
  w.Mode = form->AddDropDown("Mode", {"Standard", "Farnsworth", "Wordsworth"}, 0, nullptr).get();
  w.CharacterSpeed =
      form->AddInputField("Character Speed (wpm)", "", 6, AcceptSpeed, nullptr).get();
  w.EndSpeed = form->AddInputField("      End Speed (wpm)", "", 6, AcceptSpeed, nullptr).get();
  w.EffectiveSpeed =
      form->AddInputField("Effective Speed (wpm)", "", 6, AcceptSpeed, nullptr).get();
  w.Tone = form->AddInputField("Tone (Hz)", "", 5, AcceptTone, nullptr).get();
  w.IWREnabled = form->AddCheckbox("Use IWR", false, nullptr).get();
  w.IWRSpeed = form->AddInputField("IWR Speed (wpm)", "", 6, AcceptSpeed, nullptr).get();
  w.IWRTone = form->AddInputField("IWR Tone (Hz)", "", 5, AcceptTone, nullptr).get();
  for (ui::InputField* box : {w.CharacterSpeed, w.EndSpeed, w.EffectiveSpeed, w.IWRSpeed}) {
    RoundOnLeave(box);
  }

  std::weak_ptr<ui::Widget> weak_form = form;
  std::shared_ptr<ui::Button> save_button =
      form->AddButton("Save", [w, weak_form] { SaveFields(w, weak_form); });
  form->AddButton("Reset", [w] { LoadFields(w); });
  std::weak_ptr<ui::Widget> weak_save = save_button;
  form->AddButton("Edit IWR", [weak_save] { showIWREditModal(weak_save); });
  applyFocusStyles(*form);
  LoadFields(w);

  std::shared_ptr<ui::Widget> container = NewDialogContainer(form, kEscToClose, " Timing ");
  ui::Widget* focus = container.get();
  OpenDialogPage(kPage, createModal(container, 38, 23), focus);
}

}  // namespace kivo::app
