#include "practice/koch.h"

#include <algorithm>
#include <vector>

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
    pool.Tokens.push_back(token);
    pool.Weights.push_back(i + 1 == chars.size() ? 2 : 1);
  }
  return pool;
}

Status GenerateKoch(const KochRequest& request, const SendableCheck& check, std::string* out) {
  if (request.Lesson < kFirstKochLesson || request.Lesson > kLastKochLesson)
    return Status::Error("The Koch lesson must be from 1 to 40");
  const WeightedPool pool = KochPool(request.Lesson, check);
  if (pool.Tokens.empty())
    return Status::Error("None of the lesson's characters can be sent with the current settings");
  return FillWithGroups(pool, request.Length, request.Minutes, request.Seed, check, out);
}

}  // namespace kivo::practice
