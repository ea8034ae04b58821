#include "parser/skip.h"

#include <bitset>
#include <mutex>
#include <set>
#include <vector>

#include "base/utf8.h"
#include "config/contractions.h"
#include "config/settings.h"
#include "parser/space_joiner.h"

namespace kivo::parser {
namespace {

struct SkipSets {
  std::set<char32_t> Chars;        // SkipChars
  std::set<std::string> Prosigns;  // SkipProsigns, "<BT>"
  std::bitset<128> Ascii;          // the ASCII members of chars, for the hot loop

  bool empty() const { return Chars.empty() && Prosigns.empty(); }
  bool Skips(char32_t cp) const { return cp < 128 ? Ascii.test(cp) : Chars.count(cp) > 0; }
};

std::mutex& SkipMutex() {
  static std::mutex m;
  return m;
}

// Guarded by SkipMutex().
SkipSets& LiveSkipSets() {
  static SkipSets sets;
  return sets;
}

// The bracket groups of `list` in order: '<', one or more bytes other than
// '>', '>', found left to right without overlap.
std::vector<std::string_view> BracketGroups(std::string_view list) {
  std::vector<std::string_view> groups;
  size_t pos = 0;
  while (true) {
    const size_t open = list.find('<', pos);
    if (open == std::string_view::npos) break;
    const size_t close = list.find('>', open + 1);
    if (close == std::string_view::npos) break;  // no group can close any more
    if (close == open + 1) {                     // "<>" holds no name
      pos = open + 1;
      continue;
    }
    groups.push_back(list.substr(open, close - open + 1));
    pos = close + 1;
  }
  return groups;
}

std::string_view TrimBrackets(std::string_view s) {
  const size_t first = s.find_first_not_of("<>");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of("<>");
  return s.substr(first, last - first + 1);
}

SkipSets BuildSkipSets(std::string_view skip_list, const ProsignMap& prosign_table) {
  SkipSets sets;
  std::string rest(skip_list);
  for (std::string_view group : BracketGroups(skip_list)) {
    if (prosign_table.count(utf8::ToUpper(TrimBrackets(group))) > 0) {
      sets.Prosigns.insert(utf8::ToUpper(group));
    }
    const size_t at = rest.find(group);
    if (at != std::string::npos) rest.erase(at, group.size());
  }
  size_t len = 0;
  for (size_t i = 0; i < rest.size(); i += len) {
    const char32_t cp = utf8::DecodeAt(rest, i, &len);
    if (cp == U' ') continue;
    const char32_t upper = utf8::ToUpper(cp);
    sets.Chars.insert(upper);
    if (upper < 128) sets.Ascii.set(upper);
  }
  return sets;
}

// Replaces every non-overlapping occurrence of `from` in *text, left to
// right. Leaves *text untouched (no copy) when `from` does not occur.
void ReplaceAll(std::string* text, std::string_view from, std::string_view to) {
  size_t at = from.empty() ? std::string::npos : text->find(from);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text->size());
  size_t pos = 0;
  while (at != std::string::npos) {
    out.append(*text, pos, at - pos);
    out.append(to);
    pos = at + from.size();
    at = text->find(from, pos);
  }
  out.append(*text, pos);
  text->swap(out);
}

// Replaces every occurrence of every contraction by its expansion (plain
// substrings, upper case only), one entry after the other, each entry left to
// right without overlap. Every contraction holds exactly one apostrophe and no
// expansion holds any, so the candidates of each entry are the apostrophes
// still in the text: their positions are collected once and carried from one
// entry to the next, and an entry that does not occur costs no pass over the
// text.
void expandContractions(std::string* text) {
  std::vector<size_t> apostrophes;
  for (size_t at = text->find('\''); at != std::string::npos; at = text->find('\'', at + 1)) {
    apostrophes.push_back(at);
  }
  std::vector<size_t> starts;
  for (const config::Contraction& c : config::Contractions) {
    if (apostrophes.empty()) return;
    const std::string_view from = c.From;
    const std::string_view to = c.To;
    const size_t offset = from.find('\'');
    const size_t n = text->size();
    starts.clear();
    size_t settled = 0;  // end of the last match
    for (size_t a : apostrophes) {
      if (a < offset) continue;
      const size_t start = a - offset;
      if (start >= settled && start + from.size() <= n &&
          std::string_view(text->data() + start, from.size()) == from) {
        starts.push_back(start);
        settled = start + from.size();
      }
    }
    if (starts.empty()) continue;

    std::string out;
    out.reserve(n + starts.size() * to.size());
    std::vector<size_t> kept;  // the apostrophes left, at their new positions
    kept.reserve(apostrophes.size() - starts.size());
    size_t pos = 0;
    size_t next = 0;  // the first apostrophe not yet carried over
    for (size_t start : starts) {
      for (; next < apostrophes.size() && apostrophes[next] < start; ++next) {
        kept.push_back(apostrophes[next] - pos + out.size());
      }
      ++next;  // the match's own apostrophe is consumed
      out.append(*text, pos, start - pos);
      out.append(to);
      pos = start + from.size();
    }
    for (; next < apostrophes.size(); ++next) {
      kept.push_back(apostrophes[next] - pos + out.size());
    }
    out.append(*text, pos);
    text->swap(out);
    apostrophes.swap(kept);
  }
}

std::string ApplySkipSets(std::string_view text, const SkipSets& sets, int64_t repeat_limit) {
  if (sets.empty()) return std::string(text);
  // The text is copied only when a step before the character removal can
  // change it; the removal itself runs in the same pass as the compression.
  std::string changed;
  std::string_view s = text;
  const bool expand = sets.Skips(U'\'') && text.find('\'') != std::string_view::npos;
  // Every prosign token, in either case, begins with '<'.
  const bool remove_prosigns = !sets.Prosigns.empty() && text.find('<') != std::string_view::npos;
  if (expand || remove_prosigns) {
    changed.assign(text);
    if (expand) expandContractions(&changed);
    for (const std::string& token : sets.Prosigns) {
      ReplaceAll(&changed, token, "");
      ReplaceAll(&changed, utf8::ToLower(token), "");
    }
    s = changed;
  }
  return internal::JoinPieces(s, repeat_limit, [&sets](char32_t cp) { return sets.Skips(cp); });
}

}  // namespace

void SetSkipList(std::string_view skip_list, const ProsignMap& prosign_table) {
  SkipSets sets = BuildSkipSets(skip_list, prosign_table);
  std::lock_guard<std::mutex> lock(SkipMutex());
  LiveSkipSets() = std::move(sets);
}

std::string ApplySkip(std::string_view text, int64_t repeat_limit) {
  std::lock_guard<std::mutex> lock(SkipMutex());
  return ApplySkipSets(text, LiveSkipSets(), repeat_limit);
}

std::string ApplySkip(std::string_view text) {
  return ApplySkip(text, config::CurrentSettings().RepeatLimit);
}

std::string SetSkipListAndApply(std::string_view text, std::string_view skip_list,
                                const ProsignMap& prosign_table, int64_t repeat_limit) {
  SkipSets sets = BuildSkipSets(skip_list, prosign_table);
  std::lock_guard<std::mutex> lock(SkipMutex());
  LiveSkipSets() = std::move(sets);
  return ApplySkipSets(text, LiveSkipSets(), repeat_limit);
}

}  // namespace kivo::parser
