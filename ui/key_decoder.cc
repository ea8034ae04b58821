#include "ui/key_decoder.h"

#include <algorithm>
#include <cstdlib>

#include "base/utf8.h"

namespace kivo::ui {
namespace {

constexpr std::string_view kPasteEnd = "\x1b[201~";
// A CSI sequence longer than this is garbage; it is dropped.
constexpr size_t kMaxCsiLength = 32;

uint8_t ModsFromParam(int param) {
  // xterm encodes modifiers as 1 + (shift | alt << 1 | ctrl << 2).
  if (param < 2) return kModNone;
  return static_cast<uint8_t>((param - 1) & 0x07);
}

Key FunctionKey(int n) { return static_cast<Key>(static_cast<int>(Key::kF1) + n - 1); }

// The key of "ESC [ n ~".
Key TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return Key::kHome;
    case 2:
      return Key::kInsert;
    case 3:
      return Key::kDelete;
    case 4:
    case 8:
      return Key::kEnd;
    case 5:
      return Key::kPageUp;
    case 6:
      return Key::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(n - 11);
    case 23:
    case 24:
      return FunctionKey(n - 12);
    default:
      return Key::kNone;
  }
}

// The key of a final letter shared by CSI and SS3 sequences.
Key LetterKey(char c) {
  switch (c) {
    case 'A':
      return Key::kUp;
    case 'B':
      return Key::kDown;
    case 'C':
      return Key::kRight;
    case 'D':
      return Key::kLeft;
    case 'H':
      return Key::kHome;
    case 'F':
      return Key::kEnd;
    case 'P':
      return Key::kF1;
    case 'Q':
      return Key::kF2;
    case 'R':
      return Key::kF3;
    case 'S':
      return Key::kF4;
    case 'Z':
      return Key::kBacktab;
    case 'M':
      return Key::kEnter;
    default:
      return Key::kNone;
  }
}

// Pasted text: line ends as "\n", Tab kept, other control characters gone,
// invalid UTF-8 as U+FFFD.
std::string CleanPaste(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t len = 0;
  for (size_t i = 0; i < text.size(); i += len) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    len = 1;
    if (c == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') len = 2;
    } else if (c == '\n' || c == '\t') {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x20 || c == 0x7F) {
      // dropped
    } else if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      char32_t cp = utf8::DecodeAt(text, i, &len);
      if (cp >= 0x80 && cp < 0xA0) continue;  // C1 controls
      utf8::Append(cp, &out);
    }
  }
  return out;
}

}  // namespace

std::string KeyEvent::Name() const {
  std::string prefix;
  if (Key != Key::kCtrl) {
    if (Mods & kModCtrl) prefix += "Ctrl-";
    if (Mods & kModAlt) prefix += "Alt-";
    if (Mods & kModShift) prefix += "Shift-";
  } else if (Mods & kModAlt) {
    prefix += "Alt-";
  }
  switch (Key) {
    case Key::kNone:
      return "None";
    case Key::kRune:
      return prefix + utf8::Encode(Rune);
    case Key::kCtrl: {
      std::string s = prefix + "Ctrl-";
      s.push_back(static_cast<char>(Rune - 'a' + 'A'));
      return s;
    }
    case Key::kEnter:
      return prefix + "Enter";
    case Key::kTab:
      return prefix + "Tab";
    case Key::kBacktab:
      return prefix + "Backtab";
    case Key::kBackspace:
      return prefix + "Backspace";
    case Key::kEscape:
      return prefix + "Esc";
    case Key::kUp:
      return prefix + "Up";
    case Key::kDown:
      return prefix + "Down";
    case Key::kLeft:
      return prefix + "Left";
    case Key::kRight:
      return prefix + "Right";
    case Key::kHome:
      return prefix + "Home";
    case Key::kEnd:
      return prefix + "End";
    case Key::kPageUp:
      return prefix + "PgUp";
    case Key::kPageDown:
      return prefix + "PgDn";
    case Key::kInsert:
      return prefix + "Insert";
    case Key::kDelete:
      return prefix + "Delete";
    case Key::kPaste:
      return "Paste(" + std::to_string(Text.size()) + ")";
    case Key::kMouse:
      return prefix +
             (Rune == kMouseLeft      ? "Click"
              : Rune == kMouseWheelUp ? "WheelUp"
                                      : "WheelDown") +
             "(" + std::to_string(X) + "," + std::to_string(Y) + ")";
    default:
      return prefix + "F" + std::to_string(static_cast<int>(Key) - static_cast<int>(Key::kF1) + 1);
  }
}

void KeyDecoder::Feed(std::string_view bytes, std::vector<KeyEvent>* out, Clock::time_point now) {
  // A paste that begins inside these bytes counts from them too.
  now_ = now;
  last_paste_byte_ = now;
  (in_paste_ ? paste_ : pending_).append(bytes);
  Process(false, out);
}

void KeyDecoder::Flush(std::vector<KeyEvent>* out) { Process(true, out); }

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::PasteDeadline() const {
  if (!in_paste_) return std::nullopt;
  return std::min(last_paste_byte_ + kPasteIdle, paste_began_ + kPasteMaxTime);
}

bool KeyDecoder::ExpirePaste(Clock::time_point now, std::vector<KeyEvent>* out) {
  if (!in_paste_ || now < *PasteDeadline()) return false;
  if (paste_dropping_) {
    EndPaste(0, paste_.size(), /*emit_empty=*/false, out);
  } else {
    EndPaste(paste_.size(), paste_.size(), /*emit_empty=*/false, out);
  }
  Process(false, out);
  return true;
}

void KeyDecoder::Process(bool final, std::vector<KeyEvent>* out) {
  while (true) {
    if (in_paste_ && !FeedPaste(out)) return;
    Run(final, out);
    if (!in_paste_) return;
  }
}

bool KeyDecoder::FeedPaste(std::vector<KeyEvent>* out) {
  const size_t end = paste_.find(kPasteEnd, paste_search_);
  // Ctrl-C or Ctrl-Q before the marker (or with none yet) ends the paste at
  // that byte, which is then decoded as its key.
  const size_t limit = std::min(end, paste_.size());
  const size_t from = std::min(paste_search_, limit);
  size_t ctrl = std::string::npos;
  for (size_t i = from; i < limit; ++i) {
    if (paste_[i] == '\x03' || paste_[i] == '\x11') {
      ctrl = i;
      break;
    }
  }
  if (paste_dropping_) {
    if (ctrl != std::string::npos) {
      EndPaste(0, ctrl, /*emit_empty=*/false, out);
      return true;
    }
    if (end != std::string::npos) {
      EndPaste(0, end + kPasteEnd.size(), /*emit_empty=*/false, out);
      return true;
    }
    // Only a marker's possible beginning is kept.
    const size_t keep = std::min(paste_.size(), kPasteEnd.size() - 1);
    paste_.erase(0, paste_.size() - keep);
    paste_search_ = 0;
    return false;
  }
  if (ctrl != std::string::npos && ctrl <= kMaxPasteBytes) {
    EndPaste(ctrl, ctrl, /*emit_empty=*/true, out);
    return true;
  }
  if (end != std::string::npos && end <= kMaxPasteBytes) {
    EndPaste(end, end + kPasteEnd.size(), /*emit_empty=*/true, out);
    return true;
  }
  // No marker can start at or before the cut any more: the text up to the
  // cut goes out, the rest of the paste is dropped.
  if (paste_.size() >= kMaxPasteBytes + kPasteEnd.size()) {
    out->push_back(KeyEvent::Paste(CleanPaste(std::string_view(paste_).substr(0, kMaxPasteBytes))));
    paste_.erase(0, kMaxPasteBytes);
    paste_search_ = 0;
    paste_dropping_ = true;
    return FeedPaste(out);
  }
  paste_search_ = paste_.size() >= kPasteEnd.size() ? paste_.size() - kPasteEnd.size() + 1 : 0;
  return false;
}

void KeyDecoder::EndPaste(size_t length, size_t resume, bool emit_empty,
                          std::vector<KeyEvent>* out) {
  if (length > 0 || emit_empty) {
    out->push_back(KeyEvent::Paste(CleanPaste(std::string_view(paste_).substr(0, length))));
  }
  pending_ = paste_.substr(resume) + pending_;
  paste_.clear();
  paste_search_ = 0;
  in_paste_ = false;
  paste_dropping_ = false;
}

void KeyDecoder::Run(bool final, std::vector<KeyEvent>* out) {
  size_t pos = 0;
  while (pos < pending_.size()) {
    size_t used = DecodeOne(pos, final, out);
    if (used == 0) break;
    pos += used;
    if (in_paste_) {
      paste_.append(pending_, pos, std::string::npos);
      pending_.clear();
      return;
    }
  }
  pending_.erase(0, pos);
}

size_t KeyDecoder::DecodeOne(size_t pos, bool final, std::vector<KeyEvent>* out) {
  unsigned char c = static_cast<unsigned char>(pending_[pos]);
  if (c == 0x1B) return DecodeEscape(pos, final, out);
  if (c == 0x7F || c == 0x08) {
    out->push_back(KeyEvent::Special(Key::kBackspace));
  } else if (c == 0x09) {
    out->push_back(KeyEvent::Special(Key::kTab));
  } else if (c == 0x0D || c == 0x0A) {
    out->push_back(KeyEvent::Special(Key::kEnter));
  } else if (c >= 0x01 && c <= 0x1A) {
    out->push_back(KeyEvent::Ctrl(static_cast<char>('a' + c - 1)));
  } else if (c < 0x20) {
    // Ctrl-Space, Ctrl-\ and friends: nothing the program uses.
  } else if (c < 0x80) {
    out->push_back(KeyEvent::OfRune(c));
  } else {
    size_t need = utf8::SequenceLength(c);
    if (need == 0) {
      out->push_back(KeyEvent::OfRune(0xFFFD));
      return 1;
    }
    size_t have = pending_.size() - pos;
    if (have < need) {
      for (size_t i = 1; i < have; ++i) {
        if (!utf8::IsContinuationByte(pending_[pos + i])) {
          out->push_back(KeyEvent::OfRune(0xFFFD));
          return 1;
        }
      }
      if (!final) return 0;
      out->push_back(KeyEvent::OfRune(0xFFFD));
      return 1;
    }
    size_t len = 0;
    char32_t cp = utf8::DecodeAt(pending_, pos, &len);
    if (len != need) {
      out->push_back(KeyEvent::OfRune(0xFFFD));
      return 1;
    }
    if (cp >= 0x80 && cp < 0xA0) return len;  // C1 controls are not keys
    out->push_back(KeyEvent::OfRune(cp));
    return len;
  }
  return 1;
}

size_t KeyDecoder::DecodeEscape(size_t pos, bool final, std::vector<KeyEvent>* out) {
  if (pos + 1 >= pending_.size()) {
    if (!final) return 0;
    out->push_back(KeyEvent::Special(Key::kEscape));
    return 1;
  }
  char next = pending_[pos + 1];
  if (next == '[') return DecodeCsi(pos, final, out);
  if (next == 'O') return DecodeSs3(pos, final, out);
  if (next == 0x1B) {
    out->push_back(KeyEvent::Special(Key::kEscape));
    return 1;
  }
  // Alt held with a key arrives as Esc followed by the key.
  std::vector<KeyEvent> alt;
  size_t used = DecodeOne(pos + 1, final, &alt);
  if (used == 0) return 0;
  for (KeyEvent& e : alt) {
    e.Mods |= kModAlt;
    out->push_back(std::move(e));
  }
  return 1 + used;
}

size_t KeyDecoder::DecodeCsi(size_t pos, bool final, std::vector<KeyEvent>* out) {
  size_t i = pos + 2;
  const size_t size = pending_.size();
  if (i >= size) {
    if (!final) return 0;
    out->push_back(KeyEvent::OfRune('[', kModAlt));
    return 2;
  }
  // Linux console F1-F5: ESC [ [ A..E.
  if (pending_[i] == '[') {
    if (i + 1 >= size) {
      if (!final) return 0;
      return size - pos;
    }
    char f = pending_[i + 1];
    if (f >= 'A' && f <= 'E') out->push_back(KeyEvent::Special(FunctionKey(f - 'A' + 1)));
    return i + 2 - pos;
  }
  size_t params_start = i;
  auto in_range = [&](size_t k, unsigned char lo, unsigned char hi) {
    unsigned char c = static_cast<unsigned char>(pending_[k]);
    return c >= lo && c <= hi;
  };
  while (i < size && i - pos < kMaxCsiLength && in_range(i, 0x30, 0x3F)) ++i;
  size_t params_end = i;
  while (i < size && i - pos < kMaxCsiLength && in_range(i, 0x20, 0x2F)) ++i;
  // The decision depends only on the first kMaxCsiLength bytes, so it is
  // the same however the bytes were split into chunks.
  if (i - pos >= kMaxCsiLength) return 2;  // garbage: drop "ESC [" and go on
  if (i >= size) {
    if (!final) return 0;
    return size - pos;  // unfinished at the end: dropped
  }
  unsigned char fin = static_cast<unsigned char>(pending_[i]);
  if (fin < 0x40 || fin > 0x7E) return i - pos;  // malformed: drop what came before
  size_t used = i + 1 - pos;
  if (params_end != i) return used;  // intermediates: nothing we know

  std::string_view params(pending_.data() + params_start, params_end - params_start);
  if (!params.empty() && params[0] == '<' && (fin == 'M' || fin == 'm')) {
    DecodeMouse(params.substr(1), fin == 'M', out);
    return used;
  }
  if (!params.empty() && (params[0] < '0' || params[0] > '9') && params[0] != ';') {
    return used;  // private sequences ("?", "<", ">"): not keys
  }
  int numbers[2] = {-1, -1};
  size_t n = 0;
  size_t start = 0;
  while (start <= params.size() && n < 2) {
    size_t semi = params.find(';', start);
    std::string_view p = params.substr(
        start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
    int value = 0;
    bool any = false;
    for (char c : p) {
      if (c < '0' || c > '9') return used;
      if (value < 100000) value = value * 10 + (c - '0');
      any = true;
    }
    numbers[n++] = any ? value : -1;
    if (semi == std::string_view::npos) break;
    start = semi + 1;
  }
  uint8_t mods = ModsFromParam(numbers[1]);
  if (fin == '~') {
    if (numbers[0] == 200) {
      in_paste_ = true;
      paste_began_ = now_;
      return used;
    }
    Key k = TildeKey(numbers[0]);
    if (k != Key::kNone) out->push_back(KeyEvent::Special(k, mods));
    return used;
  }
  Key k = LetterKey(static_cast<char>(fin));
  if (k == Key::kEnter) k = Key::kNone;  // CSI M is a mouse report, never Enter
  if (k == Key::kBacktab) mods = kModNone;
  if (k != Key::kNone) out->push_back(KeyEvent::Special(k, mods));
  return used;
}

void KeyDecoder::DecodeMouse(std::string_view params, bool press, std::vector<KeyEvent>* out) {
  int numbers[3] = {-1, -1, -1};
  size_t n = 0;
  for (size_t start = 0; n < 3;) {
    const size_t semi = params.find(';', start);
    const std::string_view p = params.substr(
        start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
    int value = 0;
    for (char c : p) {
      if (c < '0' || c > '9') return;
      if (value < 100000) value = value * 10 + (c - '0');
    }
    if (p.empty()) return;
    numbers[n++] = value;
    if (semi == std::string_view::npos) break;
    start = semi + 1;
  }
  if (n != 3 || !press || numbers[1] < 1 || numbers[2] < 1) return;
  // Bits 2-4 of the button code are Shift, Alt and Ctrl; 32 is a motion.
  const int code = numbers[0];
  if (code & 32) return;
  uint8_t mods = kModNone;
  if (code & 4) mods |= kModShift;
  if (code & 8) mods |= kModAlt;
  if (code & 16) mods |= kModCtrl;
  const int button = code & ~(4 | 8 | 16);
  if (button != static_cast<int>(kMouseLeft) && button != static_cast<int>(kMouseWheelUp) &&
      button != static_cast<int>(kMouseWheelDown)) {
    return;
  }
  out->push_back(
      KeyEvent::Mouse(static_cast<char32_t>(button), numbers[1] - 1, numbers[2] - 1, mods));
}

size_t KeyDecoder::DecodeSs3(size_t pos, bool final, std::vector<KeyEvent>* out) {
  size_t i = pos + 2;
  const size_t size = pending_.size();
  uint8_t mods = kModNone;
  // Some terminals put a modifier digit between "O" and the letter.
  if (i < size && pending_[i] >= '1' && pending_[i] <= '9') {
    mods = ModsFromParam(pending_[i] - '0');
    ++i;
  }
  if (i >= size) {
    if (!final) return 0;
    if (i == pos + 2) {
      out->push_back(KeyEvent::OfRune('O', kModAlt));
      return 2;
    }
    return size - pos;
  }
  Key k = LetterKey(pending_[i]);
  if (k == Key::kBacktab) k = Key::kNone;
  if (k != Key::kNone) out->push_back(KeyEvent::Special(k, mods));
  return i + 1 - pos;
}

}  // namespace kivo::ui
