#include "app/wave_dialog.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "app/app_state.h"
#include "app/main_screen.h"
#include "app/modal_frame.h"
#include "app/wave_estimate.h"
#include "config/settings.h"
#include "config/utf8.h"
#include "morse/batch_export.h"
#include "morse/code_table.h"
#include "morse/resolve_path.h"
#include "parser/prepare.h"
#include "ui/application.h"
#include "ui/flex.h"
// form
#include "ui/input_field.h"
#include "ui/pages.h"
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
const ui::Color kBlack = ui::Color::Hex(0x000000);

[[maybe_unused]] std::string TrimSpace(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    size_t length = 1;
    if (!utf8::IsSpace(utf8::DecodeAt(text, begin, &length))) break;
    begin += length;
  }
  size_t end = begin;
  for (size_t pos = begin; pos < text.size();) {
    size_t length = 1;
    const bool space = utf8::IsSpace(utf8::DecodeAt(text, pos, &length));
    pos += length;
    if (!space) end = pos;
  }
  return std::string(text.substr(begin, end - begin));
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool PostAndWait(std::function<void()> f) {
  ui::Application* app = MainApp();
  return app != nullptr && app->PostAndWait(std::move(f));
}

// The export on its worker.
void RunExport(const WaveExportJob& job) {
  // The progress text is written only while the status line still shows
  // the export's own last text, so a session started meanwhile keeps its
  // status; the final texts are always written.
  auto shown = std::make_shared<std::string>(kExportStartedStatus);
  auto progress = [&job, shown](int64_t written) {
    std::string text = ExportProgressText(written, std::max(job.plannedFiles, written));
    PostAndWait([&text, shown] {
      if (Main().StatusLine->GetText() != *shown) return;
      SetStatusLine(text);
      *shown = text;
    });
  };
  morse::ExportResult result = morse::ExportWAVBatch(job.text, job.folder, job.prefix,
                                                     job.wordsPerFile, job.maxFiles, progress);
  PostAndWait([&job, &result] {
    if (!result.Error.ok()) {
      SetStatusLine(kExportFailedPrefix + result.Error.message());
      MainApp()->SetFocus(Main().InputArea.get());
      return;
    }
    SetStatusLine(kExportDoneStatus);
    showSuccessModal(job.folder, result.Paths);
  });
}

}  // namespace

WaveInput PrepareWaveInput(const std::string& inputText) {
  WaveInput in;
  const std::shared_ptr<const morse::CodeTables> tables = morse::LiveCodeTables();
  in.text = parser::PrepareForExport(inputText, config::CurrentSettings(), *tables);
  in.words = CountWords(in.text);
  in.bytes = static_cast<int64_t>(in.text.size());
  return in;
}

std::string AbsoluteFolder(const std::string& folder) {
  const std::string resolved = morse::ResolvePath(folder);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(resolved, ec);
  return ec ? resolved : morse::CleanPath(absolute.string());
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
  view->SetBackgroundColor(kBackground);
  view->SetTextStyle(ui::Style{kWhite, kBackground, ui::kAttrNone});
  view->SetText(SuccessText(folder, paths));
  view->SetInputCapture([](const ui::KeyEvent& e) -> std::optional<ui::KeyEvent> {
    if (e.key == ui::Key::kEscape || e.key == ui::Key::kEnter) {
      CloseDialogPage(kSuccessPage);
      return std::nullopt;
    }
    return e;
  });
  ui::Widget* focus = view.get();
  OpenDialogPage(kSuccessPage, createModal(view, kSuccessWidth, SuccessHeight(paths.size())),
                 focus);
}

Status MakeFolders(const std::string& folder) {
  const std::string clean = morse::CleanPath(folder);
  // Each prefix ending before a separator, then the whole path.
  for (size_t pos = clean.find('/', 1);; pos = clean.find('/', pos + 1)) {
    const std::string part = pos == std::string::npos ? clean : clean.substr(0, pos);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      return Status::Error(part + ": " + std::strerror(errno));
    }
    if (pos == std::string::npos) break;
  }
  struct stat st {};
  if (::stat(clean.c_str(), &st) != 0) return Status::Error(clean + ": " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return Status::Error(clean + ": not a folder");
  return Status::OK();
}

std::thread StartWaveExport(WaveExportJob job) {
  return std::thread([job = std::move(job)] { RunExport(job); });
}

}  // namespace kivo::app
