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
// Unknown sequences are dropped whole.
//
// Not thread-safe; one decoder per input stream.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/key.h"

namespace kivo::ui {

class KeyDecoder {
 public:
  void Feed(std::string_view bytes, std::vector<KeyEvent>* out);
  // Ends what waits for more bytes (see above). A paste in progress keeps
  // waiting for its end marker.
  void Flush(std::vector<KeyEvent>* out);
  // Bytes are held that Flush would turn into events.
  bool Waiting() const { return !pending_.empty() && !in_paste_; }
  bool InPaste() const { return in_paste_; }

 private:
  // Decodes from pending_[pos]; returns the bytes used, or 0 when the
  // bytes there are an unfinished prefix (wait for more).
  size_t DecodeOne(size_t pos, bool final, std::vector<KeyEvent>* out);
  size_t DecodeEscape(size_t pos, bool final, std::vector<KeyEvent>* out);
  size_t DecodeCsi(size_t pos, bool final, std::vector<KeyEvent>* out);
  size_t DecodeSs3(size_t pos, bool final, std::vector<KeyEvent>* out);
  // Decodes pending_ until it runs out or a paste begins.
  void Run(bool final, std::vector<KeyEvent>* out);
  // Alternates between Run and FeedPaste until no more events come.
  void Process(bool final, std::vector<KeyEvent>* out);
  // Emits the paste once its end marker has arrived; false while waiting.
  bool FeedPaste(std::vector<KeyEvent>* out);

  std::string pending_;
  bool in_paste_ = false;
  std::string paste_;
  size_t paste_search_ = 0;  // where to look for the end marker next
};

}  // namespace kivo::ui
