#include "app/startup.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

#include "app/cli/start_file.h"
#include "app/engine_hooks.h"
#include "app/file_browser.h"
#include "app/global_keys.h"
#include "app/help_screen.h"
#include "app/impairments_dialog.h"
#include "app/log_file.h"
#include "app/main_screen.h"
#include "app/options_dialog.h"
#include "app/screen_openers.h"
#include "app/stats_screen.h"
#include "app/timing_dialog.h"
#include "app/training/copy_practice.h"
#include "app/watchdog.h"
#include "app/wave_dialog.h"
#include "config/log.h"
#include "config/settings.h"
#include "config/worker.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "morse/sdl/sdl_audio_device.h"
#include "ui/application.h"

namespace kivo::app {
namespace {

std::mutex g_after_loop_mutex;
std::string g_after_loop;  // guarded by g_after_loop_mutex

void FlushAfterLoop() {
  std::lock_guard<std::mutex> lock(g_after_loop_mutex);
  if (g_after_loop.empty()) return;
  std::fwrite(g_after_loop.data(), 1, g_after_loop.size(), stdout);
  std::fflush(stdout);
  g_after_loop.clear();
}

// A status-line text from any thread; dropped once the loop has ended.
void ShowStatus(std::string text) {
  if (ui::Application* main = MainApp()) {
    main->Post([text = std::move(text)] { SetStatusLine(text); });
  }
}

// Steps from the application's creation on; a failure thrown out of them
// reaches the crash guard in RunKivo.
void RunScreen(std::shared_ptr<ui::Application> app, const std::optional<std::string>& fileToLoad) {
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
  if (fileToLoad) cli::LoadStartFile(*fileToLoad);

  Status result = app->Run();
  FlushAfterLoop();
  if (!result.ok()) log::Line("Fatal UI Error: " + result.message());
  log::CloseLogFile();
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

void PrintAfterLoop(std::string text) {
  std::lock_guard<std::mutex> lock(g_after_loop_mutex);
  g_after_loop += text;
}

int RunKivo(const std::optional<std::string>& fileToLoad) {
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

  const config::UserSettings settings = config::CurrentSettings();
  morse::RebuildMorseTable(settings.UseExtendedPunctuation, settings.UseEuropeanChars,
                           settings.UseSkip, settings.SkipList, settings.EuropeanSkipList);

  auto app = std::make_shared<ui::Application>();
  RunGuarded(*app, [&app, &fileToLoad] { RunScreen(app, fileToLoad); });
  return 0;
}

void RunGuarded(ui::Application& app, const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    // The loop's own clean-up has given the terminal back by now.
    app.Stop();
    FlushAfterLoop();
    std::printf("KIVO Crashed: %s\n", ExceptionText(std::current_exception()).c_str());
    std::fflush(stdout);
  }
}

std::string WorkerFailureStatus(const std::string& name, const std::string& what) {
  return "Error: " + name + " failed: " + what + " (see " + LogFilePath() + ")";
}

std::string NoDeviceLine(const std::string& cause, const std::string& logPath) {
  return "KIVO: no sound device could be opened: " + cause + " (logged in " + logPath + ")";
}

std::string ExceptionText(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace kivo::app
