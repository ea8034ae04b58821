// A pileup run as it sounds, live: the simulator and the band run on a
// worker thread of their own, a little ahead of the sound device, and feed
// it through one player that lasts as long as the run. Your sidetone is not
// rendered ahead: it is mixed in where the sound leaves for the device, so
// a message you send starts sounding at the device's next buffer, as plain
// playback does, even though the band is rendered a few buffers early.
// (The callers hear your message as it is sent on the band's clock, which
// runs that little bit ahead of the device; they answer a fraction of a
// second later than they would, which no operator notices.)
//
// Threads:
//   - the UI thread: Start, Send, StopSending, SetRit, view, Stop;
//   - the band worker: the simulator, the band, the sidetone rendering;
//   - the device's audio thread: the reader (copies and adds samples, never
//     allocates, locks or waits).
// `on_change` runs on the band worker whenever what view() shows has
// changed (at most every 100 ms, and at once on a new QSO); it must not
// block (post to the UI thread).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/status.h"
#include "morse/audio_device.h"
#include "pileup/band_reader.h"
#include "pileup/messages.h"
#include "pileup/run_config.h"
#include "pileup/simulator.h"

namespace kivo::pileup {

class LiveBand {
 public:
  // What the run screen shows: one consistent copy.
  struct View {
    std::vector<LoggedQso> Log;
    int PileupSize = 0;
    Ticks Elapsed = 0;     // band time: the sound reaches the ear a buffer or two later
    bool Sending = false;  // your message is on the air
    bool Over = false;     // a competition's time is up
    int Rit = 0;
  };

  LiveBand(const RunConfig& config, std::function<void()> on_change);
  ~LiveBand();
  LiveBand(const LiveBand&) = delete;
  LiveBand& operator=(const LiveBand&) = delete;

  // Starts the worker and the player on the process's sound device. An
  // error (and nothing started) when the device is not ready.
  Status Start();

  // Sends `message` from `fields` (queued for the worker; it goes on the air
  // at its next pass, within milliseconds).
  void Send(Message message, const Fields& fields);
  // Esc: cuts your message.
  void StopSending();
  // The receive offset in Hz.
  void SetRit(int hz);

  View view() const;

  // Ends the run: the worker stops, the player ends at its next buffer and
  // is waited for (up to a second). Returns the log. A second call returns
  // the same log.
  std::vector<LoggedQso> Stop();

 private:
  struct Command {
    enum class Kind { Send, Cut, Rit } What = Kind::Send;
    Message Msg = Message::Cq;
    Fields Text;
    int Hz = 0;
  };
  void Run();

  const RunConfig config_;
  const std::function<void()> on_change_;

  // Shared with the reader: the band ahead of the device (a ring written by
  // the worker, read by the audio thread) and the sidetone slots.
  std::shared_ptr<BandReader> reader_;
  std::shared_ptr<morse::AudioPlayer> player_;

  // Guarded by lock_.
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::vector<Command> commands_;
  View view_;
  bool stopping_ = false;

  std::thread worker_;
  std::vector<LoggedQso> final_log_;  // UI thread, after Stop
  bool stopped_ = false;              // UI thread
};

}  // namespace kivo::pileup
