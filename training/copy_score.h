// Scores a copy against the text that was sent.
//
// Both texts become units (copy_units.h). Characters (spaces excluded) are
// aligned by edit distance with unit costs: E is the distance, N the number
// of sent characters, P = max(0, 100 * (N - E) / N) rounded down. Words are
// aligned the same way, a word being one unit: W is the number of sent
// words, C the number copied exactly, Q = 100 * C / W rounded down. With
// nothing sent, P and Q are 0. Pure; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "training/copy_units.h"

namespace kivo::training {

// One place of the sent text as the result page shows it.
struct CharMark {
  enum class Kind { kCorrect, kWrong, kMissed, kExtra };
  Kind kind;
  std::string sent;    // the sent character; empty for kExtra
  std::string copied;  // what was copied; empty for kMissed
  bool word_start;     // the first mark of a sent word (a space before it)
  bool operator==(const CharMark&) const = default;
};

struct CharCount {
  std::string character;  // as sent
  int sent = 0;
  int correct = 0;
  bool operator==(const CharCount&) const = default;
};

// A sent character copied as another (`copied` empty: missed), or a copied
// character never sent (`sent` empty).
struct Confusion {
  std::string sent;
  std::string copied;
  int count = 0;
  bool operator==(const Confusion&) const = default;
};

struct CopyScore {
  int chars_sent = 0;     // N
  int char_errors = 0;    // E
  int char_percent = 0;   // P
  int words_sent = 0;     // W
  int words_correct = 0;  // C
  int word_percent = 0;   // Q
  std::vector<CharMark> marks;
  std::vector<CharCount> per_char;    // by character, in code point order
  std::vector<Confusion> confusions;  // most frequent first, then by text
};

CopyScore ScoreCopy(std::string_view sent, std::string_view copied, const ProsignAliases& aliases);

// The sent characters missed or confused most, worst first, at most `limit`
// entries: "H copied as S 3×, 5 missed 2×". Empty when there are none.
std::string ConfusionSummary(const std::vector<Confusion>& confusions, size_t limit);

}  // namespace kivo::training
