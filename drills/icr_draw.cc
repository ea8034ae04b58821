#include "drills/icr_draw.h"

#include <algorithm>

#include "drills/response_stats.h"

namespace kivo::drills {

uint64_t IcrWeight(const std::vector<IcrAnswerMark>& recent, int limit_ms) {
  if (recent.empty()) return kIcrUnseenWeight;
  const size_t from = recent.size() > kIcrRecentAnswers ? recent.size() - kIcrRecentAnswers : 0;
  std::vector<int> times;
  uint64_t misses = 0;
  for (size_t i = from; i < recent.size(); ++i) {
    times.push_back(recent[i].Ms);
    if (!recent[i].Right) ++misses;
  }
  const int64_t median = std::clamp<int64_t>(MedianMs(times), 0, limit_ms);
  return kIcrFloorWeight +
         kIcrSlowWeight * static_cast<uint64_t>(median) / static_cast<uint64_t>(limit_ms) +
         kIcrMissWeight * misses;
}

IcrDrawer::IcrDrawer(std::vector<std::string> characters, int limit_ms, uint64_t seed)
    : characters_(std::move(characters)),
      recent_(characters_.size()),
      limit_ms_(std::max(limit_ms, 1)),
      random_(seed) {}

std::vector<uint64_t> IcrDrawer::Weights() const {
  std::vector<uint64_t> weights;
  for (const auto& recent : recent_) weights.push_back(IcrWeight(recent, limit_ms_));
  return weights;
}

const std::string& IcrDrawer::Next() {
  for (Due& d : due_) --d.After;
  size_t next = 0;
  if (!due_.empty() && due_.front().After <= 0 && !came_back_) {
    next = due_.front().Index;
    due_.pop_front();
    came_back_ = true;
  } else {
    came_back_ = false;
    std::vector<uint64_t> weights = Weights();
    if (any_ && characters_.size() > 1) weights[last_] = 0;
    next = random_.Weighted(weights);
    // Drawn before its turn: it has come back.
    std::erase_if(due_, [next](const Due& d) { return d.Index == next; });
  }
  last_ = next;
  any_ = true;
  return characters_[next];
}

void IcrDrawer::Record(int ms, bool right) {
  if (!any_) return;
  recent_[last_].push_back({ms, right});
  if (recent_[last_].size() > kIcrRecentAnswers) recent_[last_].erase(recent_[last_].begin());
  if (right) return;
  // Once is enough: a character missed again before it came back keeps its
  // place in the line.
  for (const Due& d : due_)
    if (d.Index == last_) return;
  due_.push_back({last_, kIcrComeBackAfter + 1});
}

}  // namespace kivo::drills
