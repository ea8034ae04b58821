// The audio output stream: the engine's only path to the sound device, and
// the state the engine shares with the application (flags and hooks).
//
// One word at a time: the session runner appends the word's blocks (one per
// element and per gap) to AudioQueue and calls Flush. Flush hands the whole
// queue to a gaplessReader, plays it through one player as one uninterrupted
// stream, starts an echo task that reports each character as it begins to
// sound, and watches a deadline of the word's length plus 5 seconds.
//
// Consecutive words join without a gap. The device plays started players
// back to back within one device buffer (audio_device.h), and Flush returns
// as soon as the device has taken the word's first sample and the unplayed
// rest of the word is within the device's lead time (a few device buffers)
// instead of waiting for the last sample. A word should therefore be longer
// than one device buffer (every word of a session is: a single dit with its
// word gap is 8 dits), or the next word may come a buffer late. After the
// last word the runner calls Drain, which returns only once that word has
// played out, so a session never ends (and never reports its end) while its
// tail is still waiting for the device. The runner
// then synthesises and starts the next word while the previous one still
// sounds, so the only silence between two words is the word gap itself. The
// echo task counts from the moment the word's first sample actually reached
// the device, not from Start, so echoes stay aligned with the sound even
// though a word may wait behind the tail of the previous one. A stop is
// still immediate: the reader answers end of stream at its next call, so
// the device falls silent within about one device buffer.
//
// Threads:
//   - the session runner: AudioQueue, Flush (and its wait loop, OnFatal);
//   - the device's audio thread: gaplessReader::Read;
//   - one echo task per Flush: OnCharPlayed;
//   - the UI thread: writes StopRequested and Paused.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/status.h"
#include "morse/audio_device.h"

namespace kivo::morse {

inline constexpr int kAudioSampleRate = 48000;

// One element or gap of a word: 48 000 Hz signed 16-bit little-endian mono.
struct audioBlock {
  std::vector<uint8_t> samples;  // even length
  // The token whose first element this block sounds; " " on the word-gap
  // block; empty on every other block.
  std::string Char;
  // The token's position in its word from 0; -1 on the word-gap block.
  int index = 0;
  // An element's tone, not a gap: a character has sounded whole once its
  // last tone block has.
  bool Tone = false;
};

// Where the character of text block `block` stops sounding, in samples from
// the start of `blocks`: the end of the last tone block before the next
// block that carries text (or the end of `block` itself when none of them
// is marked a tone). Pure; any thread.
int64_t CharacterEndSample(const std::vector<audioBlock>& blocks, size_t block);

// Blocks waiting for Flush. Session runner's thread only (no lock).
extern std::vector<audioBlock> AudioQueue;

// Set once by startAudioEngine when the output context is ready; never
// cleared.
extern std::atomic<bool> AudioReady;
// Set by the application's stop (RequestStop); cleared when a new session
// starts.
extern std::atomic<bool> StopRequested;
// Sets StopRequested and wakes every engine wait that watches for it (Flush,
// Drain's caller, the echo tasks), so a stop is noticed at once rather than
// at the next look. Any thread.
void RequestStop();
// Set by the application's pause; polled by the runner between words.
extern std::atomic<bool> Paused;

// The session a report belongs to: the number the caller of RunIWR gave the
// session (0 where the caller does not number its sessions). Reports of a
// session can arrive after a newer session has started (a late echo, the
// runner's closing "STOP"); the receiver compares this number with the
// session it is showing and drops reports of older ones.
using SessionId = uint64_t;

// The ways the engine reports back. Each may be empty. The application
// fills the struct once at start-up, before any worker exists; afterwards it
// is only read. Hooks are called on engine threads (never the UI thread) and
// the engine waits for them to return. Every hook receives the session of
// the report first.
struct EngineHooks {
  // The audio device stopped responding; called by Flush or Drain on the
  // runner's thread. Expected not to return. Empty: the process exits with
  // status 1.
  std::function<void(SessionId session, const std::string& message)> OnFatal;
  // One playlist entry has sounded; matched: it is on the word list.
  std::function<void(SessionId session, const std::string& word, bool matched)> OnWordPlayed;
  // A block carrying text began to sound (its Char and index; " " and -1 for
  // the word gap). Called by the echo task.
  std::function<void(SessionId session, const std::string& text, int index)> OnCharPlayed;
  // A character OnCharPlayed reported (its Char and index) did not sound
  // whole: a stop ended the stream before its last element had played out.
  // Called by Drain on the runner's thread after the echo tasks of the
  // session have returned, so after that character's own report and before
  // the session's "STOP".
  std::function<void(SessionId session, const std::string& text, int index)> OnCharCut;
  // A status-line text; exactly "STOP" means the session has ended.
  std::function<void(SessionId session, const std::string& text)> OnStatus;
};

// Installs the hooks. Call once, before any session or export starts.
void InstallHooks(EngineHooks hooks);
// Call OnWordPlayed / OnStatus when installed, otherwise do nothing.
void ReportWordPlayed(SessionId session, const std::string& word, bool matched);
void ReportStatus(SessionId session, const std::string& text);

// The message Flush passes to OnFatal.
inline constexpr char kAudioDeadMessage[] =
    "Audio hardware dead! The OS audio bridge stopped responding.";

// Installs the process's sound device (the application installs the SDL
// device, tests a fake). Call once, before InitAudio, on the main thread; the
// device is never destroyed (its audio thread runs until the process ends).
void SetAudioDevice(std::unique_ptr<AudioDevice> device);

// Opens the output context. Its body runs once per process: the first call
// runs startAudioEngine and returns its error; every later call does nothing
// and returns OK. Start-up calls it once and exits with status 1 on error.
Status InitAudio();

// Opens the output context at 48 000 Hz, one channel, signed 16-bit LE, and
// waits until it is ready; then sets AudioReady. On error (or with no device
// installed) returns the error unchanged and AudioReady stays off. Called by
// InitAudio only.
Status startAudioEngine();

// Plays AudioQueue as one gapless stream and leaves AudioQueue empty; the
// echo and fatal reports of this word carry `session`. Session runner's
// thread. Returns at once when AudioReady is off or the queue is empty
// (dropping the queue, no player, no hook); when StopRequested is set (at
// once through RequestStop; otherwise within 1 s, 5 ms near the
// hand-over); or when the word has played out
// except for the device's lead time, so that the next word can join it
// seamlessly. Past the deadline (word length + 5 s) while the player still
// plays, calls OnFatal(kAudioDeadMessage) at every poll (5 to 20 ms), or
// exits with status 1 when OnFatal is empty.
void Flush(SessionId session = 0);

// Waits until the device has let go of the word of the last Flush: played
// out to its last sample, or, after StopRequested, ended by its reader (at
// the reader's next call, so within a device buffer or two; the stop drops
// the rest, as it always does). After a stop it then waits (up to 2 s) for
// the echo tasks to return and calls OnCharCut for the last character the
// echo reported of each of the last two words when the device played less
// than the whole of it. Session runner's thread, at the end of every
// session, so that no sound of it is left in the device when the session
// ends and a new one may clear the stop. Returns at once when no word is
// outstanding. Past that word's deadline calls OnFatal like Flush.
void Drain(SessionId session = 0);

// Starts `blocks` as a stream of its own behind whatever the device plays
// and returns its player at once: no echo, no hook, no deadline, no wait.
// For the drills, which play one short sound at a time and ask its player
// when a part of it leaves the device (AudioPlayer::SampleTime). A stop ends
// it as it ends a word; a stop still set from the last session does not.
// nullptr when AudioReady is off or `blocks` is empty.
// Any thread.
std::shared_ptr<AudioPlayer> StartSound(std::vector<audioBlock> blocks);

// Starts a player of its own that pulls from `reader` until the reader ends
// its stream, behind whatever the device plays, and returns it: for sound
// made as it plays (a pileup's band) rather than words handed over whole.
// The reader follows AudioReader's contract (audio thread, never blocks).
// nullptr when AudioReady is off. Any thread.
std::shared_ptr<AudioPlayer> StartDevicePlayer(std::shared_ptr<AudioReader> reader);

// Echo tasks of earlier Flush calls that have not yet ended. Tests wait for
// it to reach 0 before they look at the reports. Any thread.
int EchoTasksRunning();

// The pull source of one Flush: reads the handed-over blocks in order, never
// delivering bytes of two blocks in one call.
class gaplessReader : public AudioReader {
 public:
  // Which stop ends the stream: any (a session's words: the stop stays set
  // until the next session clears it), or only one made after the reader
  // was (a drill's sound, which plays between sessions, when the last
  // session's stop may still be set).
  enum class Stops { kAny, kLaterOnly };
  explicit gaplessReader(std::shared_ptr<const std::vector<audioBlock>> blocks,
                         Stops stops = Stops::kAny);
  // The device's audio thread only. Copies min(rest of the current block,
  // buffer size) bytes; an empty block yields 0 bytes and moves on. End of
  // stream after the last block, and at once whenever StopRequested is set
  // (with kLaterOnly: set by a RequestStop after the reader was made, or set
  // at all when it was clear then). Never allocates, blocks or locks.
  Result Read(std::span<uint8_t> buffer) override;

 private:
  std::shared_ptr<const std::vector<audioBlock>> blocks_;
  Stops stops_;
  // kLaterOnly: RequestStop's count and the flag when the reader was made.
  uint64_t stopsBefore_ = 0;
  bool stoppedBefore_ = false;
  // Audio thread only.
  size_t currentBlock_ = 0;
  size_t offset_ = 0;
};

}  // namespace kivo::morse
