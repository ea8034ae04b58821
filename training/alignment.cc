#include "training/alignment.h"

#include <algorithm>
#include <cstddef>

namespace kivo::training {
namespace {

// Upper bound on the furthest-point entries kept for the walk back (4 bytes
// each). Beyond it the inputs are aligned in halves.
constexpr size_t kMaxTraceEntries = size_t{1} << 22;

using Seq = std::vector<uint32_t>;

// The furthest rows of one round d, for diagonals lo..hi (k = j - i).
// -1 marks a diagonal no alignment with d errors reaches.
struct Round {
  int lo = 0;
  std::vector<int> rows;
  int At(int k) const {
    const int idx = k - lo;
    if (idx < 0 || idx >= static_cast<int>(rows.size())) return -1;
    return rows[idx];
  }
};

struct Choice {
  int start = -1;  // row on diagonal k before sliding along matches
  EditOp op = EditOp::kMatch;
};

// Which step from the previous round reaches furthest on diagonal k.
// Ties prefer substitution, then deletion, then insertion.
Choice Best(const Round& prev, int k, int n, int m) {
  Choice best;
  const int sub = prev.At(k);
  if (sub >= 0 && sub + 1 <= n && sub + 1 + k <= m) best = {sub + 1, EditOp::kSubstitute};
  const int del = prev.At(k + 1);
  if (del >= 0 && del + 1 <= n && del + 1 > best.start) best = {del + 1, EditOp::kDelete};
  const int ins = prev.At(k - 1);
  if (ins >= 0 && ins + k <= m && ins > best.start) best = {ins, EditOp::kInsert};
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
  out.distance = n + m;
  for (int i = 0; i < n; ++i) out.steps.push_back({EditOp::kDelete, i, -1});
  for (int j = 0; j < m; ++j) out.steps.push_back({EditOp::kInsert, -1, j});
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
  for (AlignStep s : right.steps) {
    if (s.sent_index >= 0) s.sent_index += static_cast<int>(mid_a);
    if (s.copied_index >= 0) s.copied_index += static_cast<int>(mid_b);
    left.steps.push_back(s);
  }
  left.distance += right.distance;
  return left;
}

}  // namespace

Alignment Align(const Seq& a, const Seq& b) {
  const int n = static_cast<int>(a.size());
  const int m = static_cast<int>(b.size());
  if (n == 0 || m == 0) return Trivial(n, m);

  const int target = m - n;
  std::vector<Round> rounds;
  rounds.push_back({0, {Slide(a, b, 0, 0)}});
  size_t entries = 1;
  int d = 0;
  while (rounds[d].At(target) != n) {
    ++d;
    const int lo = std::max(-d, -n);
    const int hi = std::min(d, m);
    entries += static_cast<size_t>(hi - lo + 1);
    if (entries > kMaxTraceEntries) return InHalves(a, b);
    Round round{lo, std::vector<int>(static_cast<size_t>(hi - lo + 1), -1)};
    for (int k = lo; k <= hi; ++k) {
      const Choice c = Best(rounds[d - 1], k, n, m);
      if (c.start >= 0) round.rows[k - lo] = Slide(a, b, c.start, k);
    }
    rounds.push_back(std::move(round));
  }

  // Walk back from (n, m) through the rounds.
  Alignment out;
  out.distance = d;
  int i = n;
  int k = target;
  for (int r = d;; --r) {
    const int start = r == 0 ? 0 : Best(rounds[r - 1], k, n, m).start;
    for (int row = i - 1; row >= start; --row) out.steps.push_back({EditOp::kMatch, row, row + k});
    if (r == 0) break;
    switch (Best(rounds[r - 1], k, n, m).op) {
      case EditOp::kSubstitute:
        out.steps.push_back({EditOp::kSubstitute, start - 1, start - 1 + k});
        i = start - 1;
        break;
      case EditOp::kDelete:
        out.steps.push_back({EditOp::kDelete, start - 1, -1});
        i = start - 1;
        ++k;
        break;
      case EditOp::kInsert:
        out.steps.push_back({EditOp::kInsert, -1, start + k - 1});
        i = start;
        --k;
        break;
      case EditOp::kMatch:
        break;
    }
  }
  std::reverse(out.steps.begin(), out.steps.end());
  return out;
}

}  // namespace kivo::training
