#include "pileup/live_band.h"

#include <chrono>
#include <optional>
#include <utility>

#include "base/worker.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/signal_generator.h"
#include "morse/timing.h"
#include "morse/word_synthesis.h"
#include "pileup/band.h"

namespace kivo::pileup {
namespace {

// The band is rendered this far ahead of the device: two of its buffers,
// so a worker that wakes late never lets it run dry.
constexpr size_t kLeadSamples = 8192 + 2048;
constexpr Ticks kChunk = 1024;
constexpr auto kPoll = std::chrono::milliseconds(5);
constexpr Ticks kViewEvery = Milliseconds(100);

morse::PCMBuffer Sidetone(const RunConfig& c, const std::string& text) {
  static const morse::CodeTables tables =
      morse::BuildCodeTables(false, false, false, false, "", "");
  morse::SignalGenerator generator(morse::SignalParams{});
  const morse::Timing timing =
      morse::TimingFor(c.Wpm, c.Wpm, morse::SpacingMode::kStandard, c.PitchHz);
  return morse::RenderText(text, timing, tables, generator);
}

}  // namespace

LiveBand::LiveBand(const RunConfig& config, std::function<void()> on_change)
    : config_(ClampedConfig(config)), on_change_(std::move(on_change)) {}

LiveBand::~LiveBand() { Stop(); }

Status LiveBand::Start() {
  reader_ = std::make_shared<BandReader>();
  player_ = morse::StartDevicePlayer(reader_);
  if (!player_) return Status::Error("The sound device is not ready");
  worker_ = worker::Spawn("pileup band", [this] { Run(); });
  return Status::OK();
}

void LiveBand::Send(Message message, const Fields& fields) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    commands_.push_back(Command{Command::Kind::Send, message, fields, 0});
  }
  wake_.notify_all();
}

void LiveBand::StopSending() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    commands_.push_back(Command{Command::Kind::Cut, Message::Cq, {}, 0});
  }
  wake_.notify_all();
}

void LiveBand::SetRit(int hz) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    commands_.push_back(Command{Command::Kind::Rit, Message::Cq, {}, hz});
  }
  wake_.notify_all();
}

LiveBand::View LiveBand::view() const {
  std::lock_guard<std::mutex> hold(lock_);
  return view_;
}

std::vector<LoggedQso> LiveBand::Stop() {
  if (stopped_) return final_log_;
  stopped_ = true;
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (reader_) reader_->End();
  if (player_) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (player_->IsPlaying() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  final_log_ = view().Log;
  return final_log_;
}

void LiveBand::Run() {
  Simulator sim(config_);
  Band band(config_);
  Ticks pos = 0;
  std::optional<morse::PCMBuffer> sidetone;  // waiting for the reader to take the last one
  std::vector<Command> commands;
  morse::PCMBuffer chunk;
  Ticks last_view = -kViewEvery;
  size_t last_log = 0;
  bool last_sending = false;
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(lock_);
      if (commands_.empty() && !stopping_) wake_.wait_for(hold, kPoll);
      if (stopping_) break;
      commands.swap(commands_);
    }
    for (const Command& c : commands) {
      switch (c.What) {
        case Command::Kind::Send:
          sidetone = Sidetone(config_, sim.Send(c.Msg, c.Text, pos).Text);
          break;
        case Command::Kind::Cut:
          if (sim.Stop(pos)) sidetone = morse::PCMBuffer{};
          break;
        case Command::Kind::Rit:
          band.SetRit(c.Hz);
          break;
      }
    }
    commands.clear();
    if (sidetone && reader_->SidetoneTaken()) {
      reader_->PublishSidetone(*sidetone);
      sidetone.reset();
    }
    // At most the lead per pass, so commands and the view are seen even by
    // a device that takes samples faster than they are made.
    for (Ticks made = 0; reader_->Waiting() < kLeadSamples && made < Ticks{kLeadSamples};
         made += kChunk) {
      sim.AdvanceTo(pos + kChunk);
      band.Apply(sim.TakeEvents());
      sim.TakeDepartures();
      chunk.clear();
      band.Render(kChunk, chunk);
      reader_->Push(chunk);
      pos += kChunk;
    }
    const bool sending = sim.Sending(pos);
    if (pos - last_view >= kViewEvery || sim.log().size() != last_log || sending != last_sending) {
      {
        std::lock_guard<std::mutex> hold(lock_);
        view_.Log = sim.log();
        view_.PileupSize = sim.PileupSize();
        view_.Elapsed = pos;
        view_.Sending = sending;
        view_.Over = sim.EndTime() > 0 && pos >= sim.EndTime();
        view_.Rit = band.rit();
      }
      last_view = pos;
      last_log = sim.log().size();
      last_sending = sending;
      if (on_change_) on_change_();
    }
  }
  std::lock_guard<std::mutex> hold(lock_);
  view_.Log = sim.log();
}

}  // namespace kivo::pileup
