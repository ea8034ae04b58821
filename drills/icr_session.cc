#include "drills/icr_session.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace kivo::drills {

using std::chrono::steady_clock;

bool IcrSessionOver(const IcrOptions& options, size_t answered, steady_clock::duration elapsed) {
  if (options.Characters > 0) return answered >= static_cast<size_t>(options.Characters);
  return elapsed >= std::chrono::minutes(options.Minutes);
}

std::string IcrLeftText(const IcrOptions& options, size_t answered,
                        steady_clock::duration elapsed) {
  if (options.Characters > 0) {
    const size_t n = static_cast<size_t>(options.Characters);
    return std::to_string(answered >= n ? 0 : n - answered) + " to go";
  }
  const auto left = std::chrono::minutes(options.Minutes) - elapsed;
  const int64_t seconds =
      left.count() <= 0 ? 0 : std::chrono::ceil<std::chrono::seconds>(left).count();
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d:%02d left", static_cast<int>(seconds / 60),
                static_cast<int>(seconds % 60));
  return buffer;
}

IcrJudgement JudgeIcrKey(std::string_view typed, std::string_view current,
                         steady_clock::duration since_end, int limit_ms) {
  const int64_t ms = std::clamp<int64_t>(
      std::chrono::floor<std::chrono::milliseconds>(since_end).count(), 0, int64_t{limit_ms} * 4);
  IcrJudgement judgement;
  judgement.Ms = static_cast<int>(ms);
  const bool same = typed == current;
  judgement.Right = same && ms <= limit_ms;
  if (!same) judgement.Typed = std::string(typed);
  return judgement;
}

}  // namespace kivo::drills
