// Edit-distance alignment of two sequences of symbols with unit costs
// (substitution, deletion and insertion each cost 1), as used to score a
// copy against the text that was sent.
//
// Among the alignments with the fewest edits, one with the most matches is
// chosen: a deletion and an insertion around a match cost as much as two
// substitutions and keep the match ("AB CD" copied as "CD AB" keeps one
// word). Memory is linear in the lengths: the distance comes from the
// furthest points of each diagonal for one error count at a time (Myers'
// diagonal form with substitutions), which also bounds the band of
// diagonals an optimal path can use; the path itself is found by splitting
// at the middle row (Hirschberg's linear-space form) until a part is small
// enough for a table of directions. Time is about (N + M) * D for
// sequences of lengths N and M at distance D. Pure; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace kivo::training {

enum class EditOp : uint8_t {
  kMatch,       // sent[SentIndex] == copied[CopiedIndex]
  kSubstitute,  // sent[SentIndex] copied as copied[CopiedIndex]
  kDelete,      // sent[SentIndex] not copied (CopiedIndex is -1)
  kInsert,      // copied[CopiedIndex] never sent (SentIndex is -1)
};

struct AlignStep {
  EditOp Op;
  int SentIndex;
  int CopiedIndex;
  bool operator==(const AlignStep&) const = default;
};

struct Alignment {
  int Distance = 0;              // substitutions + deletions + insertions
  std::vector<AlignStep> Steps;  // in order of both sequences
};

// Aligns `sent` with `copied` (symbols compared by value). Where several
// alignments have the least edits and the most matches, walking back from
// the end a deletion is preferred, then an insertion, then a substitution
// or match, within each part the path was split into. Inputs too distant
// to align exactly in a few tenths of a second (tens of thousands of
// errors) are cut into pieces at the same proportion, each aligned
// exactly; the distance is then that alignment's cost, which may exceed
// the true edit distance.
Alignment Align(const std::vector<uint32_t>& sent, const std::vector<uint32_t>& copied);

}  // namespace kivo::training
