#include "practice/word_drill.h"

#include <string_view>
#include <vector>

#include "practice/abbreviations.h"
#include "practice/common_words.h"
#include "practice/random.h"
#include "practice/text_join.h"

namespace kivo::practice {
namespace {

Status DrawWords(const std::vector<std::string>& pool, std::vector<uint64_t> weights, int count,
                 uint64_t seed, std::string* out) {
  if (count < 1) return Status::Error("The count must be at least 1");
  if (pool.empty())
    return Status::Error("No word of the list can be sent with the current settings");
  PracticeRandom random(seed);
  std::vector<std::string> words;
  size_t last = pool.size();
  for (int i = 0; i < count; ++i) {
    size_t pick = random.Weighted(weights);
    if (pick == last && pool.size() > 1) {
      std::vector<uint64_t> others = weights;
      others[last] = 0;
      pick = random.Weighted(others);
    }
    words.push_back(pool[pick]);
    last = pick;
  }
  *out = JoinWords(words);
  return Status::OK();
}

}  // namespace

Status GenerateCommonWords(int count, uint64_t seed, const SendableCheck& check, std::string* out) {
  std::vector<std::string> pool;
  std::vector<uint64_t> weights;
  const std::vector<std::string>& words = CommonWords();
  for (size_t rank = 0; rank < words.size(); ++rank) {
    if (!check.Fits(words[rank])) continue;
    pool.push_back(words[rank]);
    weights.push_back(1000000 / (rank + 20));
  }
  return DrawWords(pool, std::move(weights), count, seed, out);
}

Status GenerateAbbreviations(int count, uint64_t seed, const SendableCheck& check,
                             std::string* out) {
  std::vector<std::string> pool;
  for (const Abbreviation& a : Abbreviations())
    if (check.Fits(a.Text)) pool.emplace_back(a.Text);
  return DrawWords(pool, std::vector<uint64_t>(pool.size(), 1), count, seed, out);
}

}  // namespace kivo::practice
