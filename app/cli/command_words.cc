#include "app/cli/command_words.h"

#include <algorithm>
#include <numeric>

namespace kivo::app::cli {

size_t EditDistance(std::string_view a, std::string_view b) {
  // Rows of the distance table: two back, one back and the current one.
  std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  std::iota(previous.begin(), previous.end(), 0);
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    before.swap(previous);
    previous.swap(current);
  }
  return previous[b.size()];
}

std::string NearestName(std::string_view word, const std::vector<std::string>& names) {
  std::string best;
  size_t best_distance = 0;
  for (const std::string& name : names) {
    const size_t d = EditDistance(word, name);
    if (best.empty() || d < best_distance) {
      best = name;
      best_distance = d;
    }
  }
  return best;
}

bool LooksLikeCommand(std::string_view word) {
  if (word.empty() || word[0] == '-') return false;
  return word.find_first_of("./ \t\n") == std::string_view::npos;
}

std::optional<std::string> MistypedCommand(
    const std::string& first, const std::vector<std::string>& commands,
    const std::function<bool(const std::string&)>& file_exists) {
  if (!LooksLikeCommand(first)) return std::nullopt;
  if (std::find(commands.begin(), commands.end(), first) != commands.end()) return std::nullopt;
  if (file_exists(first)) return std::nullopt;
  return "kivo: unknown command \"" + first + "\" (did you mean \"" + NearestName(first, commands) +
         "\"?)";
}

namespace {

std::string Listed(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& name : names) all += (all.empty() ? "" : ", ") + name;
  return all;
}

}  // namespace

std::optional<std::string> UnknownKind(const std::string& command, const std::string& word,
                                       const std::vector<std::string>& kinds) {
  if (kinds.empty() || word.empty() || word[0] == '-') return std::nullopt;
  if (std::find(kinds.begin(), kinds.end(), word) != kinds.end()) return std::nullopt;
  return "kivo: " + command + ": unknown kind \"" + word + "\" (did you mean \"" +
         NearestName(word, kinds) + "\"?); the kinds are " + Listed(kinds);
}

std::string MissingKind(const std::string& command, const std::vector<std::string>& kinds) {
  return "kivo: " + command + ": a kind is required: " + Listed(kinds);
}

}  // namespace kivo::app::cli
