#include "app/session/file_loader.h"

#include <memory>
#include <utility>

#include "app/session/playback.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "base/file_io.h"
#include "base/worker.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "parser/prepare.h"
#include "ui/application.h"
#include "ui/pages.h"
#include "ui/text_area.h"

namespace kivo::app {
namespace {

constexpr char kFilePage[] = "file";

void RunLoad(const std::string& path, const FileLoadSteps& steps) {
  if (!steps.PostAndWait([&steps] { steps.StopAudio(); })) return;
  std::this_thread::sleep_for(kLoadSettle);

  std::string content;
  if (Status read = base::ReadWholeFile(path, &content); !read.ok()) {
    std::string message = ReadErrorText(read.message());
    steps.PostAndWait([&steps, &message] { steps.ShowError(message); });
    return;
  }
  std::string text = PrepareFileText(content);
  content = std::string();  // the book is held once, not twice, from here on
  steps.PostAndWait([&steps, &text] { steps.ShowText(std::move(text)); });
}

}  // namespace

std::string ReadErrorText(const std::string& error) { return "Error reading file: " + error; }

std::string PrepareFileText(const std::string& content) {
  const std::shared_ptr<const morse::CodeTables> tables = morse::LiveCodeTables();
  return parser::PrepareLoadedFile(content, config::CurrentSettings(), *tables);
}

FileLoadSteps LoaderSteps() {
  FileLoadSteps steps;
  steps.PostAndWait = RunOnUIThread;
  steps.StopAudio = [] { stopAudio(); };
  steps.ShowError = [](const std::string& message) {
    MainScreen& m = Main();
    SetInputText(message);
    m.MainApp->SetFocus(m.InputArea.get());
    m.MainPages->RemovePage(kFilePage);
  };
  steps.ShowText = [](std::string text) {
    MainScreen& m = Main();
    AppState& state = State();
    m.InputArea->SetChangedFunc(nullptr);
    m.MainPages->RemovePage(kFilePage);
    m.MainApp->SetFocus(m.InputArea.get());
    state.SuppressChange = true;
    m.InputArea->SetText(std::move(text));
    state.SuppressChange = false;
    m.InputArea->SetChangedFunc(onInputChanged);
    if (state.PlayState == StatePaused || state.PlayState == StateStopped) {
      state.PlayState = StateReady;
    }
    refreshUI(state.PlayState);
  };
  return steps;
}

std::thread StartFileLoader(std::string path, FileLoadSteps steps) {
  // A failure (a file too big for memory) ends the load as a read error
  // would: the browser page goes and the reason shows in the input box.
  auto shared = std::make_shared<const FileLoadSteps>(std::move(steps));
  return worker::Spawn(
      "file loader", [path = std::move(path), shared] { RunLoad(path, *shared); },
      [shared](const std::string& what) {
        const std::string message = ReadErrorText(what);
        shared->PostAndWait([&shared, &message] { shared->ShowError(message); });
      });
}

void LoadFileIntoInput(const std::string& path) { StartFileLoader(path, LoaderSteps()).detach(); }

}  // namespace kivo::app
