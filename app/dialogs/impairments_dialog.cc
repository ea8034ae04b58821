#include "app/dialogs/impairments_dialog.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/main_screen.h"
#include "app/shell/modal_frame.h"
#include "app/shell/status_lines.h"
#include "config/settings.h"
#include "ui/form.h"

namespace kivo::app {
namespace {

constexpr const char* kPage = "impairments";

// The dialog's widgets, owned by the form.
struct ImpairmentWidgets {
  ui::DropDown* StaticLevel = nullptr;
  ui::DropDown* Fading = nullptr;
  ui::DropDown* ToneDrift = nullptr;
  ui::DropDown* SpeedDrift = nullptr;
  ui::Checkbox* KeyClicks = nullptr;

  void Show(const ImpairmentChoice& c) const {
    StaticLevel->SetCurrentOption(c.Static);
    Fading->SetCurrentOption(c.Fading);
    ToneDrift->SetCurrentOption(c.ToneDrift);
    SpeedDrift->SetCurrentOption(c.SpeedDrift);
    KeyClicks->SetChecked(c.KeyClick);
  }
  void Load() const {
    const config::UserSettings s = config::CurrentSettings();
    Show(ImpairmentChoice{ImpairmentOptionIndex(s.NoiseStaticLevel),
                          ImpairmentOptionIndex(s.NoiseFadingLevel),
                          ImpairmentOptionIndex(s.NoiseToneDriftLevel),
                          ImpairmentOptionIndex(s.NoiseSpeedDriftLevel), s.NoiseKeyClick});
  }
  // A drop-down always shows an option, so none is -1; the guard keeps a
  // stored level inside 0..3 whatever happens.
  static int Chosen(const ui::DropDown* d) { return std::max(0, d->CurrentIndex()); }
  ImpairmentChoice Read() const {
    return ImpairmentChoice{Chosen(StaticLevel), Chosen(Fading), Chosen(ToneDrift),
                            Chosen(SpeedDrift), KeyClicks->IsChecked()};
  }
};

}  // namespace

void SaveImpairments(const ImpairmentChoice& c) {
  config::UpdateSettings([&c](config::UserSettings& s) {
    s.NoiseStaticLevel = c.Static;
    s.NoiseFadingLevel = c.Fading;
    s.NoiseToneDriftLevel = c.ToneDrift;
    s.NoiseSpeedDriftLevel = c.SpeedDrift;
    s.NoiseKeyClick = c.KeyClick;
  });
  if (Status saved = config::SaveConfig(); !saved.ok()) {
    SetStatusLine(kSettingsNotSavedPrefix + saved.message());
  }
}

void showImpairments() {
  std::shared_ptr<ui::Form> form = NewDialogForm(0);
  const std::vector<std::string> levels(kImpairmentOptions.begin(), kImpairmentOptions.end());
  ImpairmentWidgets w;
  w.StaticLevel = form->AddDropDown("Static (QRN)", levels, 0, nullptr).get();
  w.Fading = form->AddDropDown("Fading (QSB)", levels, 0, nullptr).get();
  w.ToneDrift = form->AddDropDown("Tone Drift", levels, 0, nullptr).get();
  w.SpeedDrift = form->AddDropDown("Speed Drift", levels, 0, nullptr).get();
  w.KeyClicks = form->AddCheckbox("Key Clicks", false, nullptr).get();
  form->AddButton("Save", [w] {
    SaveImpairments(w.Read());
    CloseDialogPage(kPage);
  });
  form->AddButton("Reset", [w] { w.Load(); });
  form->AddButton("Clear All", [w] {
    // Stores at once; the dialog stays open with the focus where it was.
    ImpairmentChoice off;
    w.Show(off);
    SaveImpairments(off);
  });
  applyFocusStyles(*form);
  w.Load();

  std::shared_ptr<ui::Widget> container =
      NewDialogContainer(form, kEscToClose, " Audio Impairments ");
  ui::Widget* focus = container.get();
  OpenDialogPage(kPage, createModal(container, 35, 12), focus);
}

}  // namespace kivo::app
