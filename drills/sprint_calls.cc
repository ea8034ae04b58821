#include "drills/sprint_calls.h"

#include <algorithm>
#include <unordered_set>

#include "base/utf8.h"
#include "practice/callsigns.h"
#include "practice/random.h"

namespace kivo::drills {
namespace {

void Shuffle(std::vector<std::string>& calls, practice::PracticeRandom& random) {
  for (size_t i = calls.size(); i > 1; --i) std::swap(calls[i - 1], calls[random.Below(i)]);
}

}  // namespace

std::vector<std::string> ParseCallList(std::string_view text,
                                       const practice::SendableCheck& check) {
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> calls;
  std::unordered_set<std::string> listed;
  std::string word;
  auto take = [&] {
    if (word.empty()) return;
    std::string call = utf8::ToUpper(word);
    word.clear();
    if (utf8::Length(call) > kSprintMaxCallLength || listed.contains(call) || !check.Fits(call))
      return;
    listed.insert(call);
    calls.push_back(std::move(call));
  };
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      take();
    } else {
      word.push_back(c);
    }
  }
  take();
  return calls;
}

Status SprintCalls(int count, uint64_t seed, const std::vector<std::string>& list,
                   const practice::SendableCheck& check, std::vector<std::string>* out) {
  practice::PracticeRandom random(seed);
  std::vector<std::string> calls;
  if (list.empty()) {
    practice::CallsignMaker maker(check);
    for (int i = 0; i < count; ++i) {
      practice::Callsign call;
      if (Status s = maker.Draw(random, &call); !s.ok()) return s;
      calls.push_back(std::move(call.Text));
    }
  } else {
    std::vector<std::string> usable;
    for (const std::string& call : list)
      if (check.Fits(call)) usable.push_back(call);
    if (usable.empty()) return Status::Error(std::string(kNoUsableCalls));
    while (static_cast<int>(calls.size()) < count) {
      std::vector<std::string> round = usable;
      Shuffle(round, random);
      if (!calls.empty() && round.size() > 1 && round.front() == calls.back())
        std::swap(round.front(), round.back());
      for (std::string& call : round) {
        if (static_cast<int>(calls.size()) == count) break;
        calls.push_back(std::move(call));
      }
    }
  }
  *out = std::move(calls);
  return Status::OK();
}

}  // namespace kivo::drills
