#include "drills/icr_sets.h"

#include <algorithm>

#include "base/utf8.h"
#include "practice/koch.h"

namespace kivo::drills {
namespace {

void AddEach(std::string_view characters, const practice::SendableCheck& check,
             std::vector<std::string>* out) {
  for (char c : characters) {
    const std::string one(1, c);
    if (check.Fits(one)) out->push_back(one);
  }
}

}  // namespace

std::string_view IcrSetName(IcrSet set) {
  switch (set) {
    case IcrSet::kKochLesson:
      return "Koch lesson";
    case IcrSet::kLetters:
      return "Letters";
    case IcrSet::kDigits:
      return "Digits";
    case IcrSet::kPunctuation:
      return "Punctuation";
    case IcrSet::kWeak:
      return "Weak characters";
  }
  return "";
}

std::vector<std::string> IcrCharacters(IcrSet set, int koch_lesson,
                                       const std::vector<practice::CharacterRecord>& weak,
                                       const practice::SendableCheck& check) {
  std::vector<std::string> out;
  switch (set) {
    case IcrSet::kKochLesson:
      AddEach(practice::KochCharacters(koch_lesson), check, &out);
      break;
    case IcrSet::kLetters:
      AddEach("ABCDEFGHIJKLMNOPQRSTUVWXYZ", check, &out);
      break;
    case IcrSet::kDigits:
      AddEach("0123456789", check, &out);
      break;
    case IcrSet::kPunctuation:
      AddEach(kIcrPunctuation, check, &out);
      break;
    case IcrSet::kWeak:
      for (const std::string& token : practice::WeakPool(weak, check).Tokens) {
        // One key answers one character: a prosign takes the plain
        // character that sounds the same, when it has one.
        std::string one = token == "<BT>" ? "=" : token == "<AR>" ? "+" : token;
        if (utf8::Length(one) != 1 || !check.Fits(one)) continue;
        if (std::find(out.begin(), out.end(), one) == out.end()) out.push_back(std::move(one));
      }
      break;
  }
  return out;
}

}  // namespace kivo::drills
