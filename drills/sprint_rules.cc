#include "drills/sprint_rules.h"

#include <algorithm>

#include "base/utf8.h"

namespace kivo::drills {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

int NextSprintSpeed(int wpm, bool right, int step_wpm) {
  const int next = right ? wpm + step_wpm : wpm - step_wpm;
  return std::clamp(next, kSprintMinWpm, kSprintMaxWpm);
}

int SprintPoints(std::string_view call, int wpm, bool right, bool replayed) {
  if (!right) return 0;
  const int points = static_cast<int>(utf8::Length(call)) * wpm;
  return replayed ? points / 2 : points;
}

bool SprintAnswerRight(std::string_view typed, std::string_view call) {
  return utf8::ToUpper(Trimmed(typed)) == utf8::ToUpper(Trimmed(call));
}

SprintTally::SprintTally(int start_wpm, int step_wpm)
    : start_wpm_(std::clamp(start_wpm, kSprintMinWpm, kSprintMaxWpm)),
      step_wpm_(step_wpm),
      wpm_(start_wpm_),
      top_wpm_(0) {}

const SprintAnswer& SprintTally::Answer(const std::string& call, const std::string& typed,
                                        bool replayed) {
  SprintAnswer answer;
  answer.Call = call;
  answer.Typed = std::string(Trimmed(typed));
  answer.Wpm = wpm_;
  answer.Right = SprintAnswerRight(typed, call);
  answer.Replayed = replayed;
  answer.Points = SprintPoints(call, wpm_, answer.Right, replayed);
  total_ += answer.Points;
  wpm_ = NextSprintSpeed(wpm_, answer.Right, step_wpm_);
  if (answer.Right) top_wpm_ = std::max(top_wpm_, answer.Wpm);
  answers_.push_back(std::move(answer));
  return answers_.back();
}

std::vector<SprintAnswer> SprintTally::Missed() const {
  std::vector<SprintAnswer> missed;
  for (const SprintAnswer& a : answers_)
    if (!a.Right) missed.push_back(a);
  return missed;
}

}  // namespace kivo::drills
