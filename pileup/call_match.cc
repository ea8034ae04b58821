#include "pileup/call_match.h"

#include <vector>

namespace kivo::pileup {

bool OneLetterOff(std::string_view sent, std::string_view call) {
  if (sent.size() != call.size()) return false;
  int differences = 0;
  for (size_t i = 0; i < sent.size(); ++i)
    if (sent[i] != call[i]) ++differences;
  return differences == 1;
}

bool PartialMatch(std::string_view sent, std::string_view call) {
  if (sent.find('?') == std::string_view::npos) return false;
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t mark = sent.find('?', start);
    const size_t end = mark == std::string_view::npos ? sent.size() : mark;
    if (end > start) pieces.push_back(sent.substr(start, end - start));
    if (mark == std::string_view::npos) break;
    start = mark + 1;
  }
  if (pieces.empty()) return false;
  const bool anchored_start = sent.front() != '?';
  const bool anchored_end = sent.back() != '?';
  size_t pos = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    if (i == 0 && anchored_start) {
      if (!call.starts_with(piece)) return false;
      pos = piece.size();
      continue;
    }
    if (i + 1 == pieces.size() && anchored_end) {
      if (call.size() < pos + piece.size() || !call.ends_with(piece)) return false;
      pos = call.size();
      continue;
    }
    const size_t found = call.find(piece, pos);
    if (found == std::string_view::npos) return false;
    pos = found + piece.size();
  }
  return true;
}

}  // namespace kivo::pileup
