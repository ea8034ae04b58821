// What a pileup run is made of: your station, the mode, the band and the
// callers. The page's form fills one, the history keeps one per run, and the
// simulator and the band are built from it. Plain data; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kivo::pileup {

// Time inside a run: samples at 48 000 Hz from the start of the run.
using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 48000;
constexpr Ticks Milliseconds(int64_t ms) { return ms * kTicksPerSecond / 1000; }

enum class RunMode {
  PileUp,       // several callers answer each CQ
  SingleCalls,  // one caller at a time
  Competition,  // a timed pileup from a given seed, comparable between users
};

// "Pile-up", "Single calls", "Competition": the names the form and the
// history show. The stored key is the lower-case word ("pileup", "single",
// "competition").
std::string_view RunModeName(RunMode mode);
std::string_view RunModeKey(RunMode mode);
std::optional<RunMode> RunModeFromKey(std::string_view key);

struct RunConfig {
  std::string MyCall = "K1ABC";
  RunMode Mode = RunMode::PileUp;
  int Minutes = 10;       // the length of a Competition run, 5..60
  uint64_t Seed = 1;      // the callers and the band
  int Activity = 3;       // average callers per CQ, 1..9
  int Wpm = 25;           // your speed; the callers' speeds lie near it
  int PitchHz = 600;      // your sidetone and the receiver's centre
  int BandwidthHz = 500;  // the receiver's pass band, 100..1000
  bool Qrn = false;       // static and crashes
  bool Qrm = false;       // other stations nearby
  bool Qsb = false;       // slow fading per caller
  bool Flutter = false;   // fast fading
  bool Lids = false;      // callers who make mistakes
};

// Bounds of the form's numbers, in one place for the form, the history and
// the simulator.
inline constexpr int kMinMinutes = 5, kMaxMinutes = 60;
inline constexpr int kMinActivity = 1, kMaxActivity = 9;
inline constexpr int kMinWpm = 10, kMaxWpm = 60;
inline constexpr int kMinBandwidth = 100, kMaxBandwidth = 1000;
inline constexpr int kMinPitch = 300, kMaxPitch = 1200;

// `config` with every number brought into its bounds and the call upper-cased
// (an empty or unusable call becomes "K1ABC"). The simulator runs only on a
// clamped config.
RunConfig ClampedConfig(RunConfig config);

// A callsign as the station sends it: letters, digits and "/", 3..12
// characters, at least one letter and one digit.
bool IsUsableCall(std::string_view call);

}  // namespace kivo::pileup
