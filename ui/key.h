// Key events as widgets and the global key capture see them.
#pragma once

#include <cstdint>
#include <string>

namespace kivo::ui {

enum class Key : uint8_t {
  kNone,
  kRune,  // a printable character in `Rune`
  kCtrl,  // Control held with a letter: `Rune` is the letter, 'a'..'z'
  kEnter,
  kTab,
  kBacktab,
  kBackspace,  // both codes the terminal may send (0x7F and 0x08, i.e. Ctrl-H)
  kEscape,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kPaste,  // bracketed paste: the whole pasted text in `Text`
  kMouse,  // a mouse press at cell (`X`, `Y`); `Rune` says which button
};

// The buttons a mouse event reports (in `Rune`), as the terminal numbers
// them: the left button, and the wheel turned up or down.
inline constexpr char32_t kMouseLeft = 0;
inline constexpr char32_t kMouseWheelUp = 64;
inline constexpr char32_t kMouseWheelDown = 65;

// Modifier bits reported with cursor and function keys (and Alt with runes).
enum Modifier : uint8_t {
  kModNone = 0,
  kModShift = 1,
  kModAlt = 2,
  kModCtrl = 4,
};

struct KeyEvent {
  ui::Key Key = ui::Key::kNone;
  char32_t Rune = 0;
  uint8_t Mods = kModNone;
  std::string Text;  // kPaste only
  int X = -1;        // kMouse only: the cell, from 0 at the top left
  int Y = -1;

  static KeyEvent OfRune(char32_t r, uint8_t mods = kModNone) {
    return {ui::Key::kRune, r, mods, {}};
  }
  // Ctrl('s') is Ctrl-S.
  static KeyEvent Ctrl(char letter) {
    return {ui::Key::kCtrl, static_cast<char32_t>(letter | 0x20), kModCtrl, {}};
  }
  static KeyEvent Special(ui::Key k, uint8_t mods = kModNone) { return {k, 0, mods, {}}; }
  static KeyEvent Paste(std::string t) { return {ui::Key::kPaste, 0, kModNone, std::move(t)}; }
  static KeyEvent Mouse(char32_t button, int x, int y, uint8_t mods = kModNone) {
    return {ui::Key::kMouse, button, mods, {}, x, y};
  }

  bool IsRune(char32_t r) const { return Key == ui::Key::kRune && Rune == r; }
  bool IsCtrl(char letter) const {
    return Key == ui::Key::kCtrl && Rune == static_cast<char32_t>(letter | 0x20);
  }

  // A readable name ("Ctrl-S", "Esc", "F1", "a", "Alt-x", "Paste(12)") for
  // logs and test messages.
  std::string Name() const;

  friend bool operator==(const KeyEvent& a, const KeyEvent& b) {
    return a.Key == b.Key && a.Rune == b.Rune && a.Mods == b.Mods && a.Text == b.Text &&
           a.X == b.X && a.Y == b.Y;
  }
};

}  // namespace kivo::ui
