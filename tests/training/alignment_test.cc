#include "training/alignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivo::training {
namespace {

std::vector<uint32_t> Seq(const std::string& s) { return {s.begin(), s.end()}; }

// The alignment as one letter per step: = match, S substitute, D delete
// (sent, not copied), I insert (copied, never sent).
std::string Ops(const Alignment& a) {
  std::string out;
  for (const AlignStep& s : a.Steps) out += "=SDI"[static_cast<int>(s.Op)];
  return out;
}

// The steps must walk both sequences in order, each element exactly once,
// and matches must pair equal symbols.
void ExpectConsistent(const std::string& sent, const std::string& copied, const Alignment& a) {
  int i = 0, j = 0, cost = 0;
  for (const AlignStep& s : a.Steps) {
    if (s.Op != EditOp::kInsert) {
      EXPECT_EQ(s.SentIndex, i++);
    }
    if (s.Op != EditOp::kDelete) {
      EXPECT_EQ(s.CopiedIndex, j++);
    }
    if (s.Op == EditOp::kMatch) {
      EXPECT_EQ(sent[s.SentIndex], copied[s.CopiedIndex]);
    }
    if (s.Op == EditOp::kSubstitute) {
      EXPECT_NE(sent[s.SentIndex], copied[s.CopiedIndex]);
    }
    if (s.Op != EditOp::kMatch) ++cost;
  }
  EXPECT_EQ(i, static_cast<int>(sent.size()));
  EXPECT_EQ(j, static_cast<int>(copied.size()));
  EXPECT_EQ(cost, a.Distance);
}

// Plain dynamic-programming edit distance, the reference, with the most
// matches any alignment of that distance has.
struct Reference {
  int Distance = 0;
  int Matches = 0;
};
Reference Levenshtein(const std::string& a, const std::string& b) {
  // Each cell holds (distance, -matches), compared in that order.
  using Cell = std::pair<int, int>;
  std::vector<Cell> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = {static_cast<int>(j), 0};
  for (size_t i = 1; i <= a.size(); ++i) {
    Cell diag = row[0];
    row[0] = {static_cast<int>(i), 0};
    for (size_t j = 1; j <= b.size(); ++j) {
      const Cell up = row[j];
      const bool same = a[i - 1] == b[j - 1];
      row[j] =
          std::min({Cell{up.first + 1, up.second}, Cell{row[j - 1].first + 1, row[j - 1].second},
                    Cell{diag.first + (same ? 0 : 1), diag.second - (same ? 1 : 0)}});
      diag = up;
    }
  }
  return {row[b.size()].first, -row[b.size()].second};
}

int Matches(const Alignment& a) {
  int n = 0;
  for (const AlignStep& s : a.Steps) n += s.Op == EditOp::kMatch;
  return n;
}

uint32_t g_state = 12345;
uint32_t Next() {
  g_state = g_state * 1103515245u + 12345u;
  return (g_state >> 16) & 0x7fff;
}

std::string RandomText(size_t length, int letters) {
  std::string s;
  for (size_t i = 0; i < length; ++i) s += static_cast<char>('A' + Next() % letters);
  return s;
}

// `text` with about one character in `every` changed, dropped or doubled.
std::string Garble(const std::string& text, int every) {
  std::string out;
  for (char c : text) {
    if (Next() % every != 0) {
      out += c;
      continue;
    }
    switch (Next() % 3) {
      case 0:
        out += static_cast<char>(c == 'Z' ? 'A' : c + 1);
        break;
      case 1:
        break;
      default:
        out += std::string(2, c);
        break;
    }
  }
  return out;
}

TEST(AlignTest, Cases) {
  struct Case {
    std::string Sent, Copied;
    int Distance;
    std::string Ops;
  } cases[] = {
      {"", "", 0, ""},
      {"ABC", "", 3, "DDD"},  // empty copy
      {"", "XY", 2, "II"},    // empty text
      {"ABC", "ABC", 0, "==="},
      {"ABC", "XABC", 1, "I==="},  // insertion at the start
      {"ABC", "ABCX", 1, "===I"},  // insertion at the end
      {"ABC", "BC", 1, "D=="},     // missed first
      {"ABC", "AB", 1, "==D"},     // missed last
      {"ABC", "AXC", 1, "=S="},
      {"AAAA", "AAA", 1, "===D"},    // repeated letters: one missed
      {"AAA", "AAAAA", 2, "===II"},  // repeated letters: extras
      {"HELLO", "HELO", 1, "===D="},
      {"ABAB", "BABA", 2, "I===D"},  // shift by one
      {"KITTEN", "SITTING", 3, "S===S=I"},
      {"A", "B", 1, "S"},
      {"ABCDEF", "UVWXYZ", 6, "SSSSSS"},
      // Ties keep the match: swapped neighbours cost 2 either way.
      {"AB", "BA", 2, "I=D"},
      {"XAB", "XBA", 2, "=I=D"},
      {"ABCD", "CDAB", 4, "II==DD"},  // a moved pair: two of four kept
  };
  for (const Case& c : cases) {
    const Alignment a = Align(Seq(c.Sent), Seq(c.Copied));
    EXPECT_EQ(a.Distance, c.Distance) << c.Sent << " / " << c.Copied;
    EXPECT_EQ(Ops(a), c.Ops) << c.Sent << " / " << c.Copied;
    ExpectConsistent(c.Sent, c.Copied, a);
  }
}

// Pseudo-random pairs over a small alphabet (many repeats) against the
// reference: the least distance, and of those the most matches. The long
// ones are aligned in parts (the table of one part would not fit).
TEST(AlignTest, MatchesReference) {
  struct Case {
    int Rounds;
    size_t MaxLength;
    int Letters;
  } cases[] = {{300, 30, 3}, {40, 200, 2}, {3, 3000, 3}};
  for (const Case& c : cases) {
    for (int round = 0; round < c.Rounds; ++round) {
      const std::string a = RandomText(Next() % c.MaxLength, c.Letters);
      const std::string b = RandomText(Next() % c.MaxLength, c.Letters);
      const Alignment al = Align(Seq(a), Seq(b));
      const Reference ref = Levenshtein(a, b);
      EXPECT_EQ(al.Distance, ref.Distance) << a << " / " << b;
      EXPECT_EQ(Matches(al), ref.Matches) << a << " / " << b;
      ExpectConsistent(a, b, al);
    }
  }
}

// Long copies close to the text, of another length than it.
TEST(AlignTest, LongCloseCopiesMatchTheReference) {
  for (int every : {50, 10}) {
    const std::string sent = RandomText(5000, 26);
    const std::string copied = Garble(sent, every);
    const Alignment al = Align(Seq(sent), Seq(copied));
    const Reference ref = Levenshtein(sent, copied);
    EXPECT_EQ(al.Distance, ref.Distance) << every;
    EXPECT_EQ(Matches(al), ref.Matches) << every;
    ExpectConsistent(sent, copied, al);
  }
}

// Inputs too distant to align exactly in reasonable time are aligned in
// pieces: still one complete, consistent alignment of every unit, whichever
// is the longer.
TEST(AlignTest, VeryDistantInputsStayConsistent) {
  struct Case {
    size_t Sent, Copied;
  } cases[] = {{6000, 6000}, {12000, 4000}, {4000, 12001}};
  for (const Case& c : cases) {
    const std::string a = RandomText(c.Sent, 26), b = RandomText(c.Copied, 26);
    const Alignment al = Align(Seq(a), Seq(b));
    ExpectConsistent(a, b, al);
    EXPECT_GE(al.Distance,
              static_cast<int>(std::max(c.Sent, c.Copied) - std::min(c.Sent, c.Copied)));
  }
  const Alignment same = Align(Seq(std::string(6000, 'A')), Seq(std::string(6000, 'B')));
  EXPECT_EQ(same.Distance, 6000);
}

}  // namespace
}  // namespace kivo::training
