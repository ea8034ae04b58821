#include "morse/playlist.h"

#include <algorithm>
#include <chrono>

#include "base/utf8.h"
#include "morse/tokenizer.h"

namespace kivo::morse {
namespace {

bool IsOneOf(const std::string& text, const std::vector<std::string>& list) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// A word is built up or shuffled when its form is longer than one byte and
// is not a bracket word. One multi-byte letter (Ä) counts as long enough: it
// has no proper prefix on a character boundary, so building it up sends it
// twice (and once more at recognition speed), and shuffling it is a no-op
// that still clears its IWR mark.
bool IsShapeable(std::string_view form) { return form.size() > 1 && !IsBracketWord(form); }

bool IsAsciiLetter(char32_t cp) { return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'); }

// A closed separator group "<...>" is taken when its name is two or three
// ASCII letters naming a known prosign.
bool IsSeparatorProsign(std::string_view name, const CodeTables& tables) {
  if (name.size() < 2 || name.size() > 3) return false;
  for (char c : name) {
    if (!IsAsciiLetter(static_cast<unsigned char>(c))) return false;
  }
  return tables.ProsignCode(utf8::ToUpper(name)) != nullptr;
}

}  // namespace

PlaylistRandom NewPlaylistRandom() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count();
  return PlaylistRandom(static_cast<PlaylistRandom::result_type>(ns));
}

std::string SendableForm(std::string_view word, const CodeTables& tables) {
  std::string form;
  for (const std::string& token : Tokenize(word)) {
    bool sendable;
    if (IsProsignToken(token)) {
      sendable = tables.ProsignCode(utf8::ToUpper(token.substr(1, token.size() - 2))) != nullptr;
    } else {
      size_t len = 0;
      sendable = tables.CodeOf(utf8::ToUpper(utf8::DecodeAt(token, 0, &len))) != nullptr;
    }
    if (sendable) form += token;
  }
  return form;
}

bool IsBracketWord(std::string_view form) {
  return !form.empty() && form.front() == '<' && form.back() == '>';
}

std::string shuffleWord(std::string_view word, PlaylistRandom& rng) {
  // By sent character: a prosign inside the word ("AB<BT>") moves whole;
  // split, its letters would sound as stray letters.
  std::vector<std::string> tokens = Tokenize(word);
  std::shuffle(tokens.begin(), tokens.end(), rng);
  std::string out;
  out.reserve(word.size());
  for (const std::string& token : tokens) out += token;
  return out;
}

std::vector<std::string> WordPrefixes(std::string_view form) {
  std::vector<std::string> prefixes;
  const std::vector<std::string> tokens = Tokenize(form);
  std::string prefix;
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    prefix += tokens[i];
    prefixes.push_back(prefix);
  }
  return prefixes;
}

std::vector<std::string> ParseSeparators(std::string_view setting, const CodeTables& tables) {
  std::vector<std::string> separators;
  bool open = false;
  std::string group;
  size_t len = 0;
  for (size_t i = 0; i < setting.size(); i += len) {
    char32_t cp = utf8::DecodeAt(setting, i, &len);
    if (cp == U' ') continue;
    if (cp == U'<') {
      open = true;
      group.assign(1, '<');
    } else if (open && cp == U'>') {
      std::string_view name = std::string_view(group).substr(1);
      if (IsSeparatorProsign(name, tables)) separators.push_back(utf8::ToUpper(group + ">"));
      open = false;
      group.clear();
    } else if (open) {
      utf8::Append(cp, &group);
    } else {
      char32_t upper = utf8::ToUpper(cp);
      if (tables.CodeOf(upper) != nullptr) separators.push_back(utf8::Encode(upper));
    }
  }
  return separators;
}

bool BuildSessionPlaylist(const SessionPlaylistSource& source, PlaylistRandom& rng,
                          std::vector<PlayContext>* out) {
  const config::UserSettings& s = source.Settings;
  const CodeTables& tables = source.Tables;
  std::vector<std::string> separators = ParseSeparators(s.WordSeparator, tables);
  std::vector<std::string> words = utf8::Fields(source.Text);

  const size_t start_count = words.size() >= source.StartWords ? source.StartWords : 0;
  const size_t end_count = words.size() - start_count >= source.EndWords ? source.EndWords : 0;
  auto body_begin = words.begin() + static_cast<std::ptrdiff_t>(start_count);
  auto body_end = words.end() - static_cast<std::ptrdiff_t>(end_count);
  if (s.RandomOrder) std::shuffle(body_begin, body_end, rng);

  auto append_framing_word = [&](const std::string& word) {
    std::string form = SendableForm(word, tables);
    if (!form.empty()) out->push_back({form, false, false});
  };

  for (auto it = words.begin(); it != body_begin; ++it) append_framing_word(*it);

  for (auto it = body_begin; it != body_end; ++it) {
    if (source.StopRequested && source.StopRequested()) return false;
    std::string form = SendableForm(*it, tables);
    if (form.empty()) continue;

    bool shapeable = IsShapeable(form);
    std::string send;
    bool mark = false;
    if (s.RandomWords && shapeable) {
      send = shuffleWord(form, rng);
    } else {
      send = form;
      mark = source.IsIWR && source.IsIWR(send);
    }

    // A separator in the text right after a separator entry would sound
    // twice in a row; it is dropped together with its own separator.
    if (!separators.empty() && IsOneOf(send, separators) && !out->empty() &&
        IsOneOf(out->back().Word, separators)) {
      continue;
    }

    if (s.WordBuilder && shapeable) {
      for (std::string& prefix : WordPrefixes(form))
        out->push_back({std::move(prefix), false, false});
      out->push_back({send, false, false});
      out->push_back({send, false, false});
      if (s.IWREnabled) out->push_back({send, true, false});
    } else {
      out->push_back({send, mark, false});
    }

    if (s.WordBuilder && !separators.empty() && !IsOneOf(out->back().Word, separators)) {
      std::uniform_int_distribution<size_t> pick(0, separators.size() - 1);
      out->push_back({separators[pick(rng)], false, false});
    }
  }

  for (auto it = body_end; it != words.end(); ++it) append_framing_word(*it);
  return true;
}

std::vector<PlayContext> BuildExportPlaylist(const std::vector<std::string>& words,
                                             const config::UserSettings& settings,
                                             const CodeTables& tables, const IWRMatcher& is_iwr,
                                             PlaylistRandom& rng) {
  std::vector<PlayContext> playlist;
  for (const std::string& word : words) {
    std::string form = SendableForm(word, tables);
    if (utf8::Fields(form).empty()) continue;
    bool shapeable = IsShapeable(form);
    if (settings.WordBuilder && shapeable) {
      for (std::string& prefix : WordPrefixes(form)) {
        playlist.push_back({std::move(prefix), false, true});
      }
      playlist.push_back({form, false, false});
      if (settings.IWREnabled) playlist.push_back({form, true, true});
    } else if (settings.RandomWords && shapeable) {
      playlist.push_back({shuffleWord(form, rng), false, false});
    } else {
      bool mark = is_iwr && is_iwr(form);
      playlist.push_back({form, mark, false});
    }
  }
  return playlist;
}

}  // namespace kivo::morse
