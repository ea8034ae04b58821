// Edit-distance alignment of two sequences of symbols with unit costs
// (substitution, deletion and insertion each cost 1), as used to score a
// copy against the text that was sent.
//
// The alignment is the diagonal form of Myers' algorithm extended with
// substitutions (Ukkonen / Landau-Vishkin): for each error count d it keeps
// the furthest point reached on every diagonal, sliding along matches, so the
// work is O((N + M) * D) for sequences of lengths N and M at distance D. The
// furthest points of every round are kept so the operations can be recovered
// by walking back from the end. Pure; any thread.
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

// Aligns `sent` with `copied` (symbols compared by value). Among alignments
// of least cost it prefers, walking back from the end, deletions over
// insertions over substitutions, so that where a deletion and an insertion
// cost as much as two substitutions the match between them is kept. Very distant inputs (more than
// a few thousand errors) are aligned in halves to bound memory; the distance is then the cost of
// that alignment, which may exceed the true edit distance.
Alignment Align(const std::vector<uint32_t>& sent, const std::vector<uint32_t>& copied);

}  // namespace kivo::training
