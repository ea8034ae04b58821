#include "app/dialogs/wave_dialog.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/export/wave_estimate.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "app/shell/modal_frame.h"
#include "app/shell/status_lines.h"
#include "base/utf8.h"
#include "base/worker.h"
#include "morse/batch_export.h"
#include "morse/resolve_path.h"
#include "ui/application.h"
#include "ui/drop_down.h"
#include "ui/flex.h"
#include "ui/form.h"
#include "ui/input_field.h"
#include "ui/text_area.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

constexpr char kDialogPage[] = "waveConfig";
constexpr char kSuccessPage[] = "success";
constexpr int kDialogWidth = 65;
constexpr int kDialogHeight = 22;
constexpr int kSuccessWidth = 55;

const ui::Color kBackground = ui::Color::Hex(kDialogBackground);
const ui::Color kWhite = ui::Color::Hex(0xFFFFFF);

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The export on its worker.
void RunExport(const WaveExportJob& job) {
  // The progress text is written only while the status line still shows
  // the export's own last text, so a session started meanwhile keeps its
  // status; the final texts are always written.
  auto shown = std::make_shared<std::string>(ExportStartedStatus(job.Format));
  auto progress = [&job, shown](int64_t written) {
    std::string text = ExportProgressText(written, std::max(job.PlannedFiles, written), job.Format);
    RunOnUIThread([&text, shown] {
      if (Main().StatusLine->GetText() != *shown) return;
      SetStatusLine(text);
      *shown = text;
    });
  };
  morse::ExportResult result =
      morse::ExportBatch(job.Text, job.Folder, job.Prefix, job.WordsPerFile, job.MaxFiles,
                         morse::ExportOptions{job.Format, 0.5, job.Jobs, false, {}}, progress);
  RunOnUIThread([&job, &result] {
    if (!result.Error.ok()) {
      SetStatusLine(kExportFailedPrefix + result.Error.message());
      MainApp()->SetFocus(Main().InputArea.get());
      return;
    }
    SetStatusLine(ExportDoneStatus(job.Format));
    showSuccessModal(job.Folder, result.Paths);
  });
}

// One open dialog: its input and its widgets (owned by the page; the
// actions that use them run only while it is open).
struct WaveDialog {
  WaveInput Input;
  ui::InputField* Folder = nullptr;
  ui::InputField* Prefix = nullptr;
  ui::InputField* Minutes = nullptr;
  ui::InputField* Files = nullptr;
  ui::DropDown* FormatList = nullptr;
  ui::TextView* Info = nullptr;

  morse::AudioFileFormat Format() const {
    const int i = FormatList ? FormatList->CurrentIndex() : 0;
    return i >= 0 && size_t(i) < morse::kAudioFileFormats.size()
               ? morse::kAudioFileFormats[size_t(i)]
               : morse::AudioFileFormat::Wav;
  }
  WaveEstimate Estimate() const {
    return EstimateWave(Input.Words, Input.Bytes, Minutes ? Minutes->GetText() : "",
                        Files ? Files->GetText() : "", Format());
  }
  void Recompute() const {
    if (Info) Info->SetText(WaveInfoText(Estimate()));
  }
};

void MinutesChanged(const WaveDialog& d, const std::string& text) {
  const std::optional<int64_t> n = ParseWholeNumber(text);
  if (n && *n > 0 && d.Files) {
    const int64_t per_file = WordsPerFile(d.Input.Words, d.Input.Bytes, *n);
    d.Files->SetText(std::to_string(ProposedFiles(d.Input.Words, per_file)));
  }
  d.Recompute();
}

void Save(const WaveDialog& d) {
  const std::string folder = morse::ResolvePath(utf8::TrimSpace(d.Folder->GetText()));
  const std::string prefix(utf8::TrimSpace(d.Prefix->GetText()));
  const WaveEstimate e = d.Estimate();
  const int64_t per_file = std::max<int64_t>(e.WordsPerFile, 1);
  if (!MakeFolders(folder).ok()) {
    SetStatusLine(kCannotCreateFolderStatus);
    return;
  }
  CloseDialogPage(kDialogPage);
  SetStatusLine(ExportStartedStatus(d.Format()));
  WaveExportJob job{d.Input.Text, folder,
                    prefix,       per_file,
                    e.FileCount,  PlannedFiles(d.Input.Words, per_file, e.FileCount),
                    d.Format(),   WaveExportJobs()};
  StartWaveExport(std::move(job)).detach();
}

std::shared_ptr<ui::Widget> BuildDialog(const std::shared_ptr<WaveDialog>& d,
                                        const std::string& default_folder, ui::Widget** focus) {
  auto info = std::make_shared<ui::TextView>();
  info->SetDynamicColors(true);
  info->SetTextAlign(ui::Align::kCenter);
  info->SetWordWrap(true);
  info->SetScrollable(false);
  info->SetBackgroundColor(kBackground);
  info->SetTextStyle(ui::Style{kWhite, kBackground, ui::kAttrNone});
  d->Info = info.get();

  std::shared_ptr<ui::Form> form = NewDialogForm(1);
  form->SetLabelColor(kWhite);
  d->Folder = form->AddInputField("Save Directory:", default_folder, 40, nullptr, nullptr).get();
  d->Prefix = form->AddInputField("File Prefix:", DefaultPrefix(State().LoadedFileName), 40,
                                  nullptr, nullptr)
                  .get();
  std::weak_ptr<WaveDialog> weak = d;
  d->Minutes = form->AddInputField(
                       "Minutes/File:", "10", 10,
                       [](const std::string& text, char32_t) { return AcceptMinutes(text); },
                       [weak](const std::string& text) {
                         if (auto dialog = weak.lock()) MinutesChanged(*dialog, text);
                       })
                   .get();
  d->Files = form->AddInputField(
                     "Number Of Files:", "", 10,
                     [](const std::string& text, char32_t) { return AcceptFileCount(text); },
                     [weak](const std::string&) {
                       if (auto dialog = weak.lock()) dialog->Recompute();
                     })
                 .get();
  std::vector<std::string> formats;
  for (morse::AudioFileFormat f : morse::kAudioFileFormats)
    formats.emplace_back(morse::AudioFileFormatName(f));
  d->FormatList = form->AddDropDown("Format:", std::move(formats), 0,
                                    [weak](const std::string&, int) {
                                      if (auto dialog = weak.lock()) dialog->Recompute();
                                    })
                      .get();
  form->AddButton("Save", [d] { Save(*d); });
  form->AddButton("Cancel", [] { CloseDialogPage(kDialogPage); });
  applyFocusStyles(*form);
  d->Recompute();

  auto frame = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  frame->SetBorder(true);
  frame->SetTitle(" Generate Wave Files (ESC To Cancel) ");
  frame->SetBackgroundColor(kBackground);
  frame->AddItem(info, 5, 0, false);
  frame->AddItem(form, 0, 1, true);

  // Centred left to right; one part of the spare rows above, four below.
  auto column = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  column->AddItem(nullptr, 0, 1, false);
  column->AddItem(frame, kDialogHeight, 0, true);
  column->AddItem(nullptr, 0, 4, false);
  auto row = std::make_shared<ui::Flex>(ui::Flex::Direction::kHorizontal);
  row->AddItem(nullptr, 0, 1, false);
  row->AddItem(column, kDialogWidth, 0, true);
  row->AddItem(nullptr, 0, 1, false);
  *focus = form.get();
  return row;
}

}  // namespace

void showWaveModal(const std::string& default_folder) {
  auto dialog = std::make_shared<WaveDialog>();
  dialog->Input = PrepareWaveInput(InputText());
  if (dialog->Input.Words == 0) {
    SetStatusLine(kNothingToExportStatus);
    return;
  }
  ui::Widget* focus = nullptr;
  std::shared_ptr<ui::Widget> page = BuildDialog(dialog, default_folder, &focus);
  OpenDialogPage(kDialogPage, std::move(page), focus);
}

std::string SuccessText(const std::string& folder, const std::vector<std::string>& paths) {
  std::string text = "[white]Saved to:\n[#00BFFF]" + AbsoluteFolder(folder) + "[-]\n";
  text += std::string(46, '-') + "\n";
  for (const std::string& path : paths) {
    text += "[white]" + BaseName(morse::ResolvePath(path)) + "\n";
  }
  text += "\n[yellow]ESC to close[-]";
  return text;
}

int SuccessHeight(size_t files) { return static_cast<int>(std::min<size_t>(files + 10, 22)); }

void showSuccessModal(const std::string& folder, const std::vector<std::string>& paths) {
  auto view = std::make_shared<ui::TextView>();
  view->SetDynamicColors(true);
  view->SetWordWrap(true);
  view->SetBorder(true);
  view->SetTitle(" Files Generated Successfully ");
  // A long list goes on below the window: the frame says so.
  view->SetScrollMarks(true);
  view->SetBackgroundColor(kBackground);
  view->SetTextStyle(ui::Style{kWhite, kBackground, ui::kAttrNone});
  view->SetText(SuccessText(folder, paths));
  view->SetInputCapture([](const ui::KeyEvent& e) -> std::optional<ui::KeyEvent> {
    if (e.Key == ui::Key::kEscape || e.Key == ui::Key::kEnter) {
      CloseDialogPage(kSuccessPage);
      return std::nullopt;
    }
    return e;
  });
  ui::Widget* focus = view.get();
  OpenDialogPage(kSuccessPage, createModal(view, kSuccessWidth, SuccessHeight(paths.size())),
                 focus);
}

int WaveExportJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 1 ? static_cast<int>(cores) - 1 : 1;
}

std::thread StartWaveExport(WaveExportJob job) {
  return worker::Spawn("wave export", [job = std::move(job)] { RunExport(job); });
}

}  // namespace kivo::app
