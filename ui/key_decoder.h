// Turns the raw bytes a terminal sends (in raw mode) into key events.
//
// Pure and incremental: feed bytes as they arrive, in any chunking; events
// come out in order. A sequence cut at the end of a chunk waits for the
// next Feed. A lone Esc cannot be told from the start of a sequence until a
// moment passes: the caller calls Flush when no byte has followed for a
// short time (the Application uses 25 ms), which turns what waits into
// events (the Esc key, or an unfinished sequence's bytes as text).
//
// Understood: printable UTF-8 (invalid bytes become U+FFFD); Ctrl-A..Ctrl-Z
// (0x09 is Tab, 0x0D and 0x0A Enter, 0x08 Backspace); 0x7F Backspace; Esc;
// Alt-key as Esc + key; CSI and SS3 sequences of xterm, VT220, rxvt and the
// Linux console for cursor keys, Home, End, Insert, Delete, PgUp/PgDn,
// F1-F12 and Backtab, with their modifiers; bracketed paste
// (ESC[200~ ... ESC[201~) as one kPaste event whose text has line ends
// turned into "\n" and other control characters except Tab removed.
// SGR mouse reports (ESC[<b;x;yM) as kMouse events for left-button presses
// and wheel turns. Unknown sequences are dropped whole.
//
// A paste can never lock the keyboard:
// - Ctrl-C and Ctrl-Q are never paste text: either byte ends the paste
//   where it stands and is decoded as its key.
// - A paste whose end marker never comes ends when kPasteIdle has passed
//   since its last byte, and at the latest kPasteMaxTime after it began,
//   however bytes keep arriving (the caller passes the time in to Feed and
//   ExpirePaste; PasteDeadline says when to look next); what follows is
//   keys again.
// - At kMaxPasteBytes the paste is cut: that much becomes the paste event,
//   and the rest of it, up to its end marker (or Ctrl-C, Ctrl-Q, or the
//   time limits), is dropped unread, so a huge paste never turns into
//   millions of keys. A marker starting at or before the cut still ends it
//   normally, so the result does not depend on how the bytes were chunked.
//
// Not thread-safe; one decoder per input stream.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/key.h"

namespace kivo::ui {

inline constexpr std::chrono::milliseconds kPasteIdle{500};
inline constexpr std::chrono::milliseconds kPasteMaxTime{2000};
inline constexpr size_t kMaxPasteBytes = size_t{4} << 20;

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  // `now`: when the bytes arrived (only paste expiry uses it).
  void Feed(std::string_view bytes, std::vector<KeyEvent>* out, Clock::time_point now = {});
  // Ends what waits for more bytes (see above). A paste in progress keeps
  // waiting for its end marker.
  void Flush(std::vector<KeyEvent>* out);
  // Bytes are held that Flush would turn into events.
  bool Waiting() const { return !pending_.empty() && !in_paste_; }
  bool InPaste() const { return in_paste_; }
  // While a paste is in progress: when ExpirePaste would end it.
  std::optional<Clock::time_point> PasteDeadline() const;
  // Ends a paste in progress whose last byte came kPasteIdle or more before
  // `now`, or that began kPasteMaxTime or more before it: what it holds
  // becomes one kPaste event (none when empty, or when its text already
  // went out at the cap) and the bytes after it are keys again. False
  // (nothing done) otherwise.
  bool ExpirePaste(Clock::time_point now, std::vector<KeyEvent>* out);

 private:
  // Decodes from pending_[pos]; returns the bytes used, or 0 when the
  // bytes there are an unfinished prefix (wait for more).
  size_t DecodeOne(size_t pos, bool final, std::vector<KeyEvent>* out);
  size_t DecodeEscape(size_t pos, bool final, std::vector<KeyEvent>* out);
  size_t DecodeCsi(size_t pos, bool final, std::vector<KeyEvent>* out);
  size_t DecodeSs3(size_t pos, bool final, std::vector<KeyEvent>* out);
  // An SGR mouse report's parameters after "<": presses of the left button
  // and wheel turns become kMouse events; releases, motion and other
  // buttons are dropped.
  void DecodeMouse(std::string_view params, bool press, std::vector<KeyEvent>* out);
  // Decodes pending_ until it runs out or a paste begins.
  void Run(bool final, std::vector<KeyEvent>* out);
  // Alternates between Run and FeedPaste until no more events come.
  void Process(bool final, std::vector<KeyEvent>* out);
  // Emits the paste once its end marker has arrived or it reached
  // kMaxPasteBytes; false while waiting.
  bool FeedPaste(std::vector<KeyEvent>* out);
  // Emits paste_[0, length) as the paste (an empty one only when
  // emitEmpty) and decodes paste_[resume, end) as keys from here on.
  void EndPaste(size_t length, size_t resume, bool emit_empty, std::vector<KeyEvent>* out);

  std::string pending_;
  bool in_paste_ = false;
  std::string paste_;
  size_t paste_search_ = 0;  // where to look for the end marker next
  // The paste's text went out at the cap; its rest is being dropped.
  bool paste_dropping_ = false;
  Clock::time_point now_{};  // the time of the bytes being decoded
  Clock::time_point paste_began_{};
  Clock::time_point last_paste_byte_{};
};

}  // namespace kivo::ui
