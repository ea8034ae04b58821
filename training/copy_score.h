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
  Kind Verdict;
  std::string Sent;    // the sent character; empty for kExtra
  std::string Copied;  // what was copied; empty for kMissed
  bool WordStart;      // the first mark of a sent word (a space before it)
  bool operator==(const CharMark&) const = default;
};

struct CharCount {
  std::string Character;  // as sent
  int Sent = 0;
  int Correct = 0;
  bool operator==(const CharCount&) const = default;
};

// A sent character copied as another (`copied` empty: missed), or a copied
// character never sent (`sent` empty).
struct Confusion {
  std::string Sent;
  std::string Copied;
  int Count = 0;
  bool operator==(const Confusion&) const = default;
};

struct CopyScore {
  int CharsSent = 0;     // N
  int CharErrors = 0;    // E
  int CharPercent = 0;   // P
  int WordsSent = 0;     // W
  int WordsCorrect = 0;  // C
  int WordPercent = 0;   // Q
  std::vector<CharMark> Marks;
  std::vector<CharCount> PerChar;     // by character, in code point order
  std::vector<Confusion> Confusions;  // most frequent first, then by text
};

CopyScore ScoreCopy(std::string_view sent, std::string_view copied, const SoundKeys& sounds);

// The sent characters missed or confused most, worst first, at most `limit`
// entries: "H copied as S 3×, 5 missed 2×". Empty when there are none.
std::string ConfusionSummary(const std::vector<Confusion>& confusions, size_t limit);

}  // namespace kivo::training
