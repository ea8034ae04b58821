#include "app/startup/startup.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/cli/start_file.h"
#include "app/dialogs/impairments_dialog.h"
#include "app/dialogs/options_dialog.h"
#include "app/dialogs/timing_dialog.h"
#include "app/dialogs/wave_dialog.h"
#include "app/screens/file_browser.h"
#include "app/screens/global_keys.h"
#include "app/screens/help_screen.h"
#include "app/screens/screen_openers.h"
#include "app/screens/stats_screen.h"
#include "app/session/engine_hooks.h"
#include "app/session/watchdog.h"
#include "app/shell/crash_guard.h"
#include "app/shell/log_file.h"
#include "app/shell/main_screen.h"
#include "app/training/copy_session.h"
#include "app/training/history_access.h"
#include "app/training/training_page.h"
#include "base/log.h"
#include "base/worker.h"
#include "config/settings.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "morse/sdl/sdl_audio_device.h"
#include "ui/application.h"
#include "ui/ncurses_screen.h"

namespace kivo::app {
namespace {

// The file of "kivo FILE", read before the screen starts.
struct StartFile {
  std::string Path;
  std::string Content;
};

// A status-line text from any thread; dropped once the loop has ended.
void ShowStatus(std::string text) {
  if (ui::Application* main = MainApp()) {
    main->Post([text = std::move(text)] { SetStatusLine(text); });
  }
}

// Steps from the application's creation on; a failure thrown out of them
// reaches the crash guard in RunKivo.
Status RunScreen(std::shared_ptr<ui::Application> app, const std::optional<StartFile>& start_file) {
  InstallDrawHooks(*app);
  // The word list. The manager lives until the process ends: workers that
  // are abandoned at exit may still read it.
  auto* manager = new morse::IWRManager();
  manager->App = app.get();
  manager->IWREnabled.store(true);
  morse::ActiveIWRManager.store(manager);
  morse::checkIWRFiles();
  if (Status loaded = manager->LoadIWRFile(); !loaded.ok()) {
    log::Line("IWR Load Error: " + loaded.message());
  }

  BuildMainScreen(app);
  InstallEngineHooks();
  // Playback tells copy practice what sounded and when a session ends.
  InstallSessionTap();
  // A worker that failed has been logged; the user sees it on the status
  // line and the program goes on.
  worker::SetFailureReporter([](const std::string& name, const std::string& what) {
    ShowStatus(WorkerFailureStatus(name, what));
  });
  Openers().showFile = showFile;
  Openers().showWaveModal = showWaveModal;
  Openers().showHelp = showHelp;
  Openers().showTraining = showTraining;
  Openers().showAbout = showAbout;
  Openers().showStats = showStats;
  Openers().showToneSpeed = showToneSpeed;
  Openers().showOptions = showOptions;
  Openers().showImpairments = showImpairments;
  InstallGlobalKeys(*manager);
  if (start_file) cli::LoadStartFile(start_file->Path, start_file->Content);

  Status result = app->Run();
  FlushAfterLoop();
  if (!result.ok()) log::Line("Fatal UI Error: " + result.message());
  if (Status closed = CloseHistory(); !closed.ok()) {
    std::fprintf(stderr, "kivo: %s\n", closed.message().c_str());
  }
  log::CloseLogFile();
  return result;
}

// A start that cannot go on: the reason in the log and on standard error.
int CannotStart(const std::string& reason) {
  log::Line("Fatal UI Error: " + reason);
  std::fprintf(stderr, "kivo: %s\n", reason.c_str());
  return 1;
}

// A lost sound device is logged and shown; when none comes back the program
// ends the way a hung device ends it.
morse::sdl::DeviceLossHooks DeviceLossReports() {
  morse::sdl::DeviceLossHooks hooks;
  hooks.OnLost = [](const std::string& reason) {
    log::Line("Sound device lost (" + reason + "); reopening the default output");
    ShowStatus(kDeviceLostStatus);
  };
  hooks.OnReopened = [](const std::string& reason) {
    log::Line("Sound device reopened: " + reason);
    ShowStatus(kDeviceReopenedStatus);
  };
  hooks.OnGone = [](const std::string& reason) { EmergencyQuit(DeviceGoneMessage(reason)); };
  return hooks;
}

}  // namespace

std::string DeviceGoneMessage(const std::string& reason) {
  return "Sound device lost and no other could be opened: " + reason;
}

int RunKivo(const std::optional<std::string>& file_to_load) {
  config::LoadConfig();
  // An opening error is not reported; log lines are then lost.
  (void)log::OpenLogFile(LogFilePath());

  morse::SetAudioDevice(morse::sdl::NewSDLAudioDevice(DeviceLossReports()));
  if (Status audio = morse::InitAudio(); !audio.ok()) {
    log::Line(audio.message());
    // The log lies in the working folder, where a user starting from a
    // launcher or another folder would not look: name the cause here too.
    std::fprintf(stderr, "%s\n", NoDeviceLine(audio.message(), LogFilePath()).c_str());
    return 1;
  }

  // No terminal to draw on, or no file to show: said before the screen
  // starts (after the sound device, whose absence is named first).
  if (Status terminal = ui::CheckTerminal(); !terminal.ok()) return CannotStart(terminal.message());
  std::optional<StartFile> start_file;
  if (file_to_load) {
    start_file.emplace();
    start_file->Path = *file_to_load;
    if (Status read = cli::ReadStartFile(*file_to_load, &start_file->Content); !read.ok()) {
      return CannotStart(read.message());
    }
  }

  const config::UserSettings settings = config::CurrentSettings();
  morse::RebuildMorseTable(settings.UseExtendedPunctuation, settings.UseEuropeanChars,
                           settings.UseSkip, settings.SkipList, settings.EuropeanSkipList);

  auto app = std::make_shared<ui::Application>();
  Status ran;
  RunGuarded(*app, [&app, &start_file, &ran] { ran = RunScreen(app, start_file); });
  if (!ran.ok()) {
    std::fprintf(stderr, "kivo: %s\n", ran.message().c_str());
    return 1;
  }
  return 0;
}

std::string WorkerFailureStatus(const std::string& name, const std::string& what) {
  return "Error: " + name + " failed: " + what + " (see " + LogFilePath() + ")";
}

std::string NoDeviceLine(const std::string& cause, const std::string& log_path) {
  return "KIVO: no sound device could be opened: " + cause + " (logged in " + log_path + ")";
}

}  // namespace kivo::app
