// CPU cost of live playback: one whole session (about 60 s of Morse at
// 20 wpm) through the session runner and the real SDL device, recorded by
// SDL's disk driver in real time. Prints user + system CPU seconds over wall
// seconds, as a share of one core.
//
// Usage: session_cpu_bench [seconds=60]
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/settings.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "morse/sdl/sdl_audio_device.h"
#include "morse/session_runner.h"
#include "tests/testing/standard_settings.h"

using namespace kivo;

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  char path[] = "/tmp/kivo_session_cpu_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 1;
  close(fd);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path, 1);

  config::ReplaceSettings(testing::Plain20());
  morse::RebuildMorseTable(false, false, false, "", "");

  morse::SetAudioDevice(morse::sdl::NewSDLAudioDevice());
  if (Status st = morse::InitAudio(); !st.ok()) {
    std::fprintf(stderr, "InitAudio: %s\n", st.message().c_str());
    return 1;
  }
  // PARIS is 50 dit units: 3 s at 20 wpm with its word gap.
  std::string text;
  for (int i = 0; i < int(seconds / 3.0); ++i) text += i ? " PARIS" : "PARIS";

  morse::IWRManager manager;
  const double cpu0 = CpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  morse::RunIWR({text}, manager);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double cpu = CpuSeconds() - cpu0;
  std::printf("session: %.1f s wall, %.3f s CPU (user+system) = %.2f %% of one core\n", wall, cpu,
              100.0 * cpu / wall);
  unlink(path);
  return 0;
}
