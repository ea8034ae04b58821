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

// Plain dynamic-programming edit distance, the reference.
int Levenshtein(const std::string& a, const std::string& b) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diag = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] != b[j - 1])});
      diag = up;
    }
  }
  return row[b.size()];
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
  };
  for (const Case& c : cases) {
    const Alignment a = Align(Seq(c.Sent), Seq(c.Copied));
    EXPECT_EQ(a.Distance, c.Distance) << c.Sent << " / " << c.Copied;
    EXPECT_EQ(Ops(a), c.Ops) << c.Sent << " / " << c.Copied;
    ExpectConsistent(c.Sent, c.Copied, a);
  }
}

// Pseudo-random pairs over a small alphabet (many repeats) against the
// reference distance.
TEST(AlignTest, MatchesReferenceDistance) {
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
  };
  for (int round = 0; round < 300; ++round) {
    std::string a, b;
    const int n = static_cast<int>(next() % 30), m = static_cast<int>(next() % 30);
    for (int i = 0; i < n; ++i) a += static_cast<char>('A' + next() % 3);
    for (int i = 0; i < m; ++i) b += static_cast<char>('A' + next() % 3);
    const Alignment al = Align(Seq(a), Seq(b));
    EXPECT_EQ(al.Distance, Levenshtein(a, b)) << a << " / " << b;
    ExpectConsistent(a, b, al);
  }
}

// Inputs too distant for the kept furthest points are aligned in halves:
// still a complete, consistent alignment.
TEST(AlignTest, VeryDistantInputsStayConsistent) {
  std::string a(6000, 'A'), b(6000, 'B');
  const Alignment al = Align(Seq(a), Seq(b));
  EXPECT_EQ(al.Distance, 6000);
  ExpectConsistent(a, b, al);
}

}  // namespace
}  // namespace kivo::training
