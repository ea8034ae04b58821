#include "training/alignment.h"

#include <algorithm>
#include <cstddef>

namespace kivo::training {
namespace {

// Upper bound on the furthest-point entries kept for the walk back (4 bytes
// each). Beyond it the inputs are aligned in halves.
constexpr size_t kMaxTraceEntries = size_t{1} << 23;

using Seq = std::vector<uint32_t>;

// The furthest rows of every round, one after the other in one array. Round
// d covers diagonals lo..hi (k = j - i) with two cells of padding on either
// side, so that the next round may look one diagonal beyond without a bounds
// check. -1 marks a diagonal no alignment with d errors reaches.
class Trace {
 public:
  void AddRound(int lo, int hi) {
    base_.push_back(cells_.size() + 2 - static_cast<size_t>(static_cast<ptrdiff_t>(lo)));
    cells_.resize(cells_.size() + static_cast<size_t>(hi - lo + 1) + 4, -1);
  }
  // Diagonal k of round d; k within lo - 2 .. hi + 2 of that round.
  int& At(int d, int k) {
    return cells_[base_[static_cast<size_t>(d)] + static_cast<size_t>(static_cast<ptrdiff_t>(k))];
  }
  size_t size() const { return cells_.size(); }

 private:
  std::vector<int> cells_;
  // Index of diagonal 0 of each round; negative diagonals are reached by
  // unsigned wrap-around, which lands inside the round.
  std::vector<size_t> base_;
};

struct Choice {
  int Start = -1;  // row on diagonal k before sliding along matches
  EditOp Op = EditOp::kMatch;
};

// Which step from round d - 1 reaches furthest on diagonal k.
// Ties prefer deletion, then insertion, then substitution: a deletion and an
// insertion cost as much as two substitutions but keep a match between them
// (AB CD copied as CD AB keeps one word right, not none).
inline Choice Best(Trace& trace, int d, int k, int n, int m) {
  Choice best;
  const int del = trace.At(d - 1, k + 1);
  if (del >= 0 && del + 1 <= n) best = {del + 1, EditOp::kDelete};
  const int ins = trace.At(d - 1, k - 1);
  if (ins >= 0 && ins + k <= m && ins > best.Start) best = {ins, EditOp::kInsert};
  const int sub = trace.At(d - 1, k);
  if (sub >= 0 && sub + 1 <= n && sub + 1 + k <= m && sub + 1 > best.Start) {
    best = {sub + 1, EditOp::kSubstitute};
  }
  return best;
}

int Slide(const Seq& a, const Seq& b, int i, int k) {
  const int n = static_cast<int>(a.size());
  const int m = static_cast<int>(b.size());
  while (i < n && i + k < m && a[i] == b[i + k]) ++i;
  return i;
}

Alignment Trivial(int n, int m) {
  Alignment out;
  out.Distance = n + m;
  for (int i = 0; i < n; ++i) out.Steps.push_back({EditOp::kDelete, i, -1});
  for (int j = 0; j < m; ++j) out.Steps.push_back({EditOp::kInsert, -1, j});
  return out;
}

// Splits the longer sequence in the middle and the other one at the same
// proportion; both parts are aligned on their own.
Alignment InHalves(const Seq& a, const Seq& b) {
  size_t mid_a = a.size() / 2;
  size_t mid_b = static_cast<size_t>(static_cast<double>(b.size()) * mid_a / a.size());
  if (b.size() > a.size()) {
    mid_b = b.size() / 2;
    mid_a = static_cast<size_t>(static_cast<double>(a.size()) * mid_b / b.size());
  }
  Alignment left = Align(Seq(a.begin(), a.begin() + mid_a), Seq(b.begin(), b.begin() + mid_b));
  Alignment right = Align(Seq(a.begin() + mid_a, a.end()), Seq(b.begin() + mid_b, b.end()));
  for (AlignStep s : right.Steps) {
    if (s.SentIndex >= 0) s.SentIndex += static_cast<int>(mid_a);
    if (s.CopiedIndex >= 0) s.CopiedIndex += static_cast<int>(mid_b);
    left.Steps.push_back(s);
  }
  left.Distance += right.Distance;
  return left;
}

}  // namespace

Alignment Align(const Seq& a, const Seq& b) {
  const int n = static_cast<int>(a.size());
  const int m = static_cast<int>(b.size());
  if (n == 0 || m == 0) return Trivial(n, m);

  const int target = m - n;
  Trace trace;
  trace.AddRound(0, 0);
  trace.At(0, 0) = Slide(a, b, 0, 0);
  int d = 0;
  auto reached = [&] { return target >= -d && target <= d && trace.At(d, target) == n; };
  while (!reached()) {
    ++d;
    const int lo = std::max(-d, -n);
    const int hi = std::min(d, m);
    if (trace.size() + static_cast<size_t>(hi - lo + 5) > kMaxTraceEntries) {
      return InHalves(a, b);
    }
    trace.AddRound(lo, hi);
    for (int k = lo; k <= hi; ++k) {
      const Choice c = Best(trace, d, k, n, m);
      if (c.Start >= 0) trace.At(d, k) = Slide(a, b, c.Start, k);
    }
  }

  // Walk back from (n, m) through the rounds.
  Alignment out;
  out.Distance = d;
  int i = n;
  int k = target;
  for (int r = d;; --r) {
    const Choice choice = r == 0 ? Choice{0, EditOp::kMatch} : Best(trace, r, k, n, m);
    const int start = choice.Start;
    for (int row = i - 1; row >= start; --row) out.Steps.push_back({EditOp::kMatch, row, row + k});
    if (r == 0) break;
    switch (choice.Op) {
      case EditOp::kSubstitute:
        out.Steps.push_back({EditOp::kSubstitute, start - 1, start - 1 + k});
        i = start - 1;
        break;
      case EditOp::kDelete:
        out.Steps.push_back({EditOp::kDelete, start - 1, -1});
        i = start - 1;
        ++k;
        break;
      case EditOp::kInsert:
        out.Steps.push_back({EditOp::kInsert, -1, start + k - 1});
        i = start;
        --k;
        break;
      case EditOp::kMatch:
        break;
    }
  }
  std::reverse(out.Steps.begin(), out.Steps.end());
  return out;
}

}  // namespace kivo::training
