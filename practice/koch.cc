#include "practice/koch.h"

#include <algorithm>
#include <vector>

#include "practice/random.h"
#include "practice/send_duration.h"
#include "practice/text_join.h"

namespace kivo::practice {

std::string_view KochCharacters(int lesson) {
  lesson = std::clamp(lesson, kFirstKochLesson, kLastKochLesson);
  return kKochOrder.substr(0, static_cast<size_t>(lesson) + 1);
}

WeightedPool KochPool(int lesson, const SendableCheck& check) {
  const std::string_view chars = KochCharacters(lesson);
  WeightedPool pool;
  for (size_t i = 0; i < chars.size(); ++i) {
    const std::string token(1, chars[i]);
    if (!check.Fits(token)) continue;
    pool.tokens.push_back(token);
    pool.weights.push_back(i + 1 == chars.size() ? 2 : 1);
  }
  return pool;
}

Status GenerateKoch(const KochRequest& request, const SendableCheck& check, std::string* out) {
  if (request.lesson < kFirstKochLesson || request.lesson > kLastKochLesson)
    return Status::Error("The Koch lesson must be from 1 to 40");
  const WeightedPool pool = KochPool(request.lesson, check);
  if (pool.tokens.empty())
    return Status::Error("None of the lesson's characters can be sent with the current settings");
  PracticeRandom random(request.seed);
  std::vector<std::string> groups;
  Status filled = FillSeconds(
      [&] {
        return DrawGroup(pool, DrawGroupLength(request.length, random), check.RepeatLimit(),
                         random);
      },
      request.minutes * 60, check.settings(), check.tables(), &groups);
  if (!filled.ok()) return filled;
  *out = JoinWords(groups);
  return Status::OK();
}

}  // namespace kivo::practice
