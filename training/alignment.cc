#include "training/alignment.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace kivo::training {
namespace {

using Seq = std::vector<uint32_t>;
using Cost = int64_t;

constexpr Cost kInf = std::numeric_limits<Cost>::max() / 4;

// Cells of a part small enough to keep one direction byte per cell.
constexpr int64_t kDirectCells = int64_t{1} << 20;
// Work allowed for finding the distance before the inputs count as too
// distant to align exactly (a few tenths of a second).
constexpr int64_t kMaxDistanceWork = int64_t{1} << 26;
// Length of the longer input's pieces when they are.
constexpr size_t kPieceLength = 1000;

// The least number of edits (unit costs), in memory linear in the lengths:
// for each error count d only the furthest row of every diagonal (k = j - i)
// reached with d errors is kept, sliding along matches. -1 when that takes
// more than `budget` steps.
int UnitDistance(const Seq& a, const Seq& b, int64_t budget) {
  const int n = static_cast<int>(a.size());
  const int m = static_cast<int>(b.size());
  int64_t work = 0;
  auto slide = [&](int i, int k) {
    const int from = i;
    while (i < n && i + k < m && a[static_cast<size_t>(i)] == b[static_cast<size_t>(i + k)]) ++i;
    work += i - from;
    return i;
  };
  // Diagonal k at index k + n + 1, with one cell of padding either side;
  // -1 where no path of d errors reaches.
  std::vector<int> last(static_cast<size_t>(n + m + 3), -1), next = last;
  auto at = [n](std::vector<int>& v, int k) -> int& { return v[static_cast<size_t>(k + n + 1)]; };
  at(last, 0) = slide(0, 0);
  const int target = m - n;
  for (int d = 0;;) {
    if (target >= -d && target <= d && at(last, target) == n) return d;
    ++d;
    const int lo = std::max(-d, -n);
    const int hi = std::min(d, m);
    work += hi - lo + 1;
    if (work > budget) return -1;
    for (int k = lo; k <= hi; ++k) {
      const int same = at(last, k), from_above = at(last, k + 1), from_left = at(last, k - 1);
      int best = same;
      if (same >= 0 && same + 1 <= n && same + 1 + k <= m) best = same + 1;  // substitute
      if (from_above >= 0 && from_above + 1 <= n) best = std::max(best, from_above + 1);  // delete
      if (from_left >= 0 && from_left + k <= m) best = std::max(best, from_left);         // insert
      at(next, k) = best >= 0 ? slide(best, k) : -1;
    }
    std::swap(last, next);
  }
}

// The exact alignment of a[I0..I1) with b[J0..J1) (one part of the whole),
// by weighted edit distance: an insertion or deletion costs W, a
// substitution W + 1, with W above any count of substitutions, so that the
// least cost has the fewest edits and, among those, the fewest
// substitutions (the most matches). The part's unit distance C bounds the
// diagonals a least-cost path can visit: the band [KLo, KHi].
class Aligner {
 public:
  Aligner(const Seq& a, const Seq& b, std::vector<AlignStep>* steps)
      : a_(a), b_(b), w_(static_cast<Cost>(a.size() + b.size() + 1)), steps_(steps) {}

  void Solve(int i0, int i1, int j0, int j1, int unit_cost) {
    // The band: a path from diagonal k0 to k1 that strays x beyond them
    // spends 2x edits on the way out and back.
    const int k0 = j0 - i0, k1 = j1 - i1;
    const int spare = std::max(0, (unit_cost - std::abs(k1 - k0)) / 2);
    const int lo = std::min(k0, k1) - spare, hi = std::max(k0, k1) + spare;
    const int64_t cells = static_cast<int64_t>(i1 - i0 + 1) * (hi - lo + 1);
    if (i1 - i0 <= 2 || cells <= kDirectCells) {
      Direct(i0, i1, j0, j1, lo, hi);
      return;
    }
    const int mid = i0 + (i1 - i0) / 2;
    std::vector<Cost> forward, backward;
    Forward(i0, mid, j0, j1, lo, hi, &forward);
    Backward(mid, i1, j0, j1, lo, hi, &backward);
    int split = -1;
    Cost best = kInf;
    for (int o = 0; o <= hi - lo; ++o) {
      const Cost total = forward[static_cast<size_t>(o)] + backward[static_cast<size_t>(o)];
      if (total < best) {
        best = total;
        split = mid + lo + o;
      }
    }
    const Cost left = forward[static_cast<size_t>(split - mid - lo)];
    const Cost right = backward[static_cast<size_t>(split - mid - lo)];
    forward = {};
    backward = {};
    Solve(i0, mid, j0, split, static_cast<int>(left / w_));
    Solve(mid, i1, split, j1, static_cast<int>(right / w_));
  }

 private:
  enum : uint8_t { kDiag, kUp, kLeft };

  // The cells of row i inside the part, as offsets o = j - (i + lo).
  struct Span {
    int From, To;  // inclusive; From > To when the row has none
  };
  static Span RowSpan(int i, int j0, int j1, int lo, int hi) {
    return {std::max(j0 - i - lo, 0), std::min(j1 - i - lo, hi - lo)};
  }

  // One row of the table from the row before (`prev`, row i - 1): every
  // cell of the span from its three neighbours. Rows keep one infinite cell
  // either side of their span, so the neighbours outside the part cost
  // nothing to test. `step`, when given, receives the chosen neighbour.
  template <typename StepFn>
  void ForwardRow(int i, const Span& span, int lo, const Cost* prev, Cost* cur, StepFn step) const {
    cur[span.From - 1] = kInf;
    for (int o = span.From; o <= span.To; ++o) {
      const int j = i + lo + o;
      // At j = 0 the diagonal neighbour is padding; b has no unit to read.
      const bool same = j > 0 && a_[static_cast<size_t>(i - 1)] == b_[static_cast<size_t>(j - 1)];
      const Cost diag = prev[o] + (same ? 0 : w_ + 1);
      const Cost up = prev[o + 1] + w_;
      const Cost left = cur[o - 1] + w_;
      const Cost c = std::min({diag, up, left});
      cur[o] = c;
      step(o, same, diag == c, up == c, left == c);
    }
    cur[span.To + 1] = kInf;
  }

  // Costs from (i0, j0) to every cell of row `last`, by offset (infinite
  // outside the part). With `from` (one byte per cell of every row, width
  // hi - lo + 1), each cell's chosen neighbour is kept for the walk back.
  void Forward(int i0, int last, int j0, int j1, int lo, int hi, std::vector<Cost>* out,
               std::vector<uint8_t>* from = nullptr) const {
    const int width = hi - lo + 1;
    // Index 0 and width + 1 are padding; cell o is at o + 1.
    std::vector<Cost> prev_row(static_cast<size_t>(width + 2), kInf), cur_row = prev_row;
    Cost* prev = prev_row.data() + 1;
    Cost* cur = cur_row.data() + 1;
    const Span first = RowSpan(i0, j0, j1, lo, hi);
    for (int o = first.From; o <= first.To; ++o) cur[o] = (i0 + lo + o - j0) * w_;
    if (from != nullptr) {
      for (int o = first.From + 1; o <= first.To; ++o) (*from)[static_cast<size_t>(o)] = kLeft;
    }
    for (int i = i0 + 1; i <= last; ++i) {
      std::swap(prev, cur);
      const Span span = RowSpan(i, j0, j1, lo, hi);
      if (from == nullptr) {
        ForwardRow(i, span, lo, prev, cur, [](int, bool, bool, bool, bool) {});
      } else {
        uint8_t* row = from->data() + static_cast<size_t>(i - i0) * static_cast<size_t>(width);
        // Where several neighbours give the least cost: a deletion, then an
        // insertion, then the diagonal (a match or a substitution), so that
        // the walk back from the end puts edits as late as they can stand.
        ForwardRow(i, span, lo, prev, cur, [row](int o, bool, bool, bool up, bool left) {
          row[o] = up ? kUp : left ? kLeft : kDiag;
        });
      }
    }
    out->assign(cur, cur + width);
  }

  // Costs from every cell of row `first` to (i1, j1), by offset as above.
  void Backward(int first, int i1, int j0, int j1, int lo, int hi, std::vector<Cost>* out) const {
    const int width = hi - lo + 1;
    std::vector<Cost> next_row(static_cast<size_t>(width + 2), kInf), cur_row = next_row;
    Cost* next = next_row.data() + 1;
    Cost* cur = cur_row.data() + 1;
    const Span last = RowSpan(i1, j0, j1, lo, hi);
    for (int o = last.From; o <= last.To; ++o) cur[o] = (j1 - (i1 + lo + o)) * w_;
    for (int i = i1 - 1; i >= first; --i) {
      std::swap(next, cur);
      const Span span = RowSpan(i, j0, j1, lo, hi);
      cur[span.To + 1] = kInf;
      for (int o = span.To; o >= span.From; --o) {
        const int j = i + lo + o;
        // (i + 1, j + 1) is offset o of the next row, (i + 1, j) offset o - 1.
        const Cost diag =
            j < j1
                ? next[o] + (a_[static_cast<size_t>(i)] == b_[static_cast<size_t>(j)] ? 0 : w_ + 1)
                : kInf;
        cur[o] = std::min({diag, next[o - 1] + w_, cur[o + 1] + w_});
      }
      cur[span.From - 1] = kInf;
    }
    out->assign(cur, cur + width);
  }

  // A part small enough for one direction byte per cell: the whole table,
  // then the walk back from the end.
  void Direct(int i0, int i1, int j0, int j1, int lo, int hi) {
    const int width = hi - lo + 1;
    std::vector<uint8_t> from(static_cast<size_t>(i1 - i0 + 1) * static_cast<size_t>(width), kUp);
    std::vector<Cost> last_row;
    Forward(i0, i1, j0, j1, lo, hi, &last_row, &from);
    std::vector<AlignStep> part;
    int i = i1, j = j1;
    while (i > i0 || j > j0) {
      const uint8_t step = i == i0 ? uint8_t{kLeft}
                                   : from[static_cast<size_t>(i - i0) * static_cast<size_t>(width) +
                                          static_cast<size_t>(j - i - lo)];
      if (step == kDiag) {
        --i;
        --j;
        part.push_back({a_[static_cast<size_t>(i)] == b_[static_cast<size_t>(j)]
                            ? EditOp::kMatch
                            : EditOp::kSubstitute,
                        i, j});
      } else if (step == kUp) {
        --i;
        part.push_back({EditOp::kDelete, i, -1});
      } else {
        --j;
        part.push_back({EditOp::kInsert, -1, j});
      }
    }
    steps_->insert(steps_->end(), part.rbegin(), part.rend());
  }

  const Seq& a_;
  const Seq& b_;
  const Cost w_;
  std::vector<AlignStep>* steps_;
};

// Inputs too distant to align exactly in reasonable time: both are cut into
// pieces at the same proportion (the longer into pieces of kPieceLength),
// and each pair of pieces is aligned exactly on its own.
void InPieces(const Seq& a, const Seq& b, std::vector<AlignStep>* steps) {
  const size_t longer = std::max(a.size(), b.size());
  const size_t pieces = (longer + kPieceLength - 1) / kPieceLength;
  size_t a_from = 0, b_from = 0;
  for (size_t p = 1; p <= pieces; ++p) {
    const size_t a_to = a.size() * p / pieces;
    const size_t b_to = b.size() * p / pieces;
    const Seq pa(a.begin() + static_cast<ptrdiff_t>(a_from),
                 a.begin() + static_cast<ptrdiff_t>(a_to));
    const Seq pb(b.begin() + static_cast<ptrdiff_t>(b_from),
                 b.begin() + static_cast<ptrdiff_t>(b_to));
    for (AlignStep s : Align(pa, pb).Steps) {
      if (s.SentIndex >= 0) s.SentIndex += static_cast<int>(a_from);
      if (s.CopiedIndex >= 0) s.CopiedIndex += static_cast<int>(b_from);
      steps->push_back(s);
    }
    a_from = a_to;
    b_from = b_to;
  }
}

}  // namespace

Alignment Align(const Seq& a, const Seq& b) {
  Alignment out;
  const int n = static_cast<int>(a.size());
  const int m = static_cast<int>(b.size());
  const int distance = UnitDistance(a, b, kMaxDistanceWork);
  if (distance < 0) {
    InPieces(a, b, &out.Steps);
  } else {
    Aligner(a, b, &out.Steps).Solve(0, n, 0, m, distance);
  }
  for (const AlignStep& s : out.Steps) out.Distance += s.Op == EditOp::kMatch ? 0 : 1;
  return out;
}

}  // namespace kivo::training
