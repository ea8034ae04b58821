#include "app/dialogs/options_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/dialog_widgets.h"
#include "app/dialogs/error_modal.h"
#include "app/dialogs/skip_selector.h"
#include "app/shell/main_screen.h"
#include "app/shell/modal_frame.h"
#include "app/shell/status_lines.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "ui/application.h"
#include "ui/form.h"

namespace kivo::app {
namespace {

constexpr const char* kPage = "options";
const ui::Color kYellow = ui::Color::Hex(0xFFFF00);

// The dialog's widgets (owned by the form) and the working copy of the
// European skip list, which the selector edits.
struct OptionsDialog : OptionsFields<WidgetSlot> {
  std::shared_ptr<std::string> EuropeanSkips = std::make_shared<std::string>();
  std::weak_ptr<ui::Widget> Form;
  std::weak_ptr<ui::Widget> Container;

  void Load() {
    const OptionsEntry e = LoadOptionsEntry(config::CurrentSettings());
    ForEachOptionsField(*this, e,
                        [](auto* widget, const auto& value) { ShowValue(widget, value); });
    *EuropeanSkips = e.EuropeanSkips;
  }

  OptionsEntry Read() const {
    OptionsEntry e;
    ForEachOptionsField(*this, e,
                        [](const auto* widget, auto& value) { ReadValue(widget, &value); });
    e.EuropeanSkips = *EuropeanSkips;
    return e;
  }

  void Save() {
    OptionsEntry e = Read();
    if (std::optional<std::string> refusal = RefuseOptions(e)) {
      std::weak_ptr<ui::Widget> refocus = Form;
      showErrorModal({*refusal}, [refocus] {
        if (std::shared_ptr<ui::Widget> f = refocus.lock()) MainApp()->SetFocus(f.get());
      });
      return;
    }
    SaveOptionsEntry(e);
    CloseDialogPage(kPage);
  }
};

std::vector<std::string> OptionTexts(const auto& options) {
  return std::vector<std::string>(options.begin(), options.end());
}

ui::InputField* AddBox(ui::Form& form, const std::string& label, int width,
                       const std::string& placeholder) {
  std::shared_ptr<ui::InputField> box = form.AddInputField(label, "", width, nullptr, nullptr);
  box->SetPlaceholder(placeholder);
  box->SetPlaceholderTextColor(kYellow);
  return box.get();
}

}  // namespace

void SaveOptionsEntry(const OptionsEntry& entry) {
  config::UpdateSettings([&entry](config::UserSettings& s) { StoreOptions(entry, &s); });
  if (Status saved = config::SaveConfig(); !saved.ok()) {
    SetStatusLine(kSettingsNotSavedPrefix + saved.message());
  }
  // Rebuilt from what was stored (the rebuild reads the prosign switch from
  // the settings itself, so it is stored first).
  const config::UserSettings s = config::CurrentSettings();
  morse::RebuildMorseTable(s.UseExtendedPunctuation, s.UseEuropeanChars, s.UseSkip, s.SkipList,
                           s.EuropeanSkipList);
  updateBlueLine();
}

void showOptions() {
  std::shared_ptr<ui::Form> form = NewDialogForm(0);
  auto d = std::make_shared<OptionsDialog>();
  ui::Form& f = *form;
  d->Playprosigns = f.AddCheckbox("Play ProSigns", false, nullptr).get();
  d->UseExtendedPunctuation = f.AddCheckbox("Extended Punctuation", false, nullptr).get();
  d->UseEuropeanChars = f.AddCheckbox("European & Esparanto Chars", false, nullptr).get();
  d->UseSkip = f.AddCheckbox("Use Skip", false, nullptr).get();
  d->SkipList = AddBox(f, "    Skip List", 35, " e.g. XYZ789<SK>");
  d->StartDelayIndex =
      f.AddDropDown("Start Delay (sec)", OptionTexts(kStartDelayOptions), 0, nullptr).get();
  d->RepeatLimitIndex =
      f.AddDropDown("Repeat Limit", OptionTexts(kRepeatLimitOptions), 0, nullptr).get();
  d->RandomOrder = f.AddCheckbox("Random Order", false, nullptr).get();
  d->RandomWords = f.AddCheckbox("Random Words", false, nullptr).get();
  d->WordBuilder = f.AddCheckbox("Word Builder", false, nullptr).get();
  d->WordSeparator = AddBox(f, "    Word Separator", 35, " e.g. <BT>.,+");
  d->StartMsg = f.AddCheckbox("Use Start Msg", false, nullptr).get();
  d->StartMsgText = AddBox(f, "    Start Msg Text", 30, "VVV <KA>");
  d->EndMsg = f.AddCheckbox("Use End Msg", false, nullptr).get();
  d->EndMsgText = AddBox(f, "    End Msg Text", 30, "<AR>");

  f.AddButton("Save", [d] { d->Save(); });
  f.AddButton("Reset", [d] { d->Load(); });
  std::weak_ptr<OptionsDialog> weak = d;
  f.AddButton("European & Esparanto Chars Skip", [d, weak] {
    // The selector's Save runs this dialog's Save, if the dialog is
    // still there by then.
    showEuropeanCharSelector(d->Container, d->EuropeanSkips, [weak] {
      if (std::shared_ptr<OptionsDialog> dialog = weak.lock()) dialog->Save();
    });
  });
  applyFocusStyles(f);
  d->Load();

  std::shared_ptr<ui::Widget> container = NewDialogContainer(form, kEscToClose, " Options ");
  d->Form = form;
  d->Container = container;
  ui::Widget* focus = container.get();
  OpenDialogPage(kPage, createModal(container, 70, 25), focus);
}

}  // namespace kivo::app
