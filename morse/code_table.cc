#include "morse/code_table.h"

#include <mutex>
#include <utility>

#include "base/utf8.h"
#include "config/settings.h"
#include "morse/tokenizer.h"

namespace kivo::morse {
namespace {

struct CharCode {
  char32_t Cp;
  const char* Code;
};

struct NamedCode {
  const char* Name;
  const char* Code;
};

// The five fixed source tables.
constexpr CharCode kBase[] = {
    {U'A', ".-"},    {U'B', "-..."},   {U'C', "-.-."},   {U'D', "-.."},    {U'E', "."},
    {U'F', "..-."},  {U'G', "--."},    {U'H', "...."},   {U'I', ".."},     {U'J', ".---"},
    {U'K', "-.-"},   {U'L', ".-.."},   {U'M', "--"},     {U'N', "-."},     {U'O', "---"},
    {U'P', ".--."},  {U'Q', "--.-"},   {U'R', ".-."},    {U'S', "..."},    {U'T', "-"},
    {U'U', "..-"},   {U'V', "...-"},   {U'W', ".--"},    {U'X', "-..-"},   {U'Y', "-.--"},
    {U'Z', "--.."},  {U'0', "-----"},  {U'1', ".----"},  {U'2', "..---"},  {U'3', "...--"},
    {U'4', "....-"}, {U'5', "....."},  {U'6', "-...."},  {U'7', "--..."},  {U'8', "---.."},
    {U'9', "----."}, {U'.', ".-.-.-"}, {U',', "--..--"}, {U'?', "..--.."}, {U'/', "-..-."},
    {U'=', "-...-"}, {U'+', ".-.-."},  {U'-', "-....-"},
};

constexpr CharCode kExtendedPunctuation[] = {
    {U':', "---..."}, {U';', "-.-.-."},  {U'"', ".-..-."}, {U'@', ".--.-."}, {U'\'', ".----."},
    {U'!', "..--."},  {U'$', "...-..-"}, {U'(', "-.--."},  {U')', "-.--.-"},
};

constexpr CharCode kEuropean[] = {
    {U'\u00C4', ".-.-"},  {U'\u00D6', "---."},  {U'\u00DC', "..--"},  {U'\u00C9', "..-.."},
    {U'\u00C1', ".--.-"}, {U'\u00C5', ".--.-"}, {U'\u00C7', "-.-.."}, {U'\u00D1', "--.--"},
    {U'\u00C0', ".--.-"}, {U'\u00C8', ".-..-"},
};

constexpr CharCode kEsperanto[] = {
    {U'\u0108', "-.-.."}, {U'\u011C', "--.-."}, {U'\u0124', "----"},
    {U'\u0134', ".---."}, {U'\u015C', "...-."}, {U'\u016C', "..--"},
};

constexpr NamedCode kProsigns[] = {
    {"AR", ".-.-."},  {"AS", ".-..."},      {"BT", "-...-"}, {"KA", "-.-.-"},    {"SK", "...-.-"},
    {"VA", "...-.-"}, {"VE", "...-."},      {"SN", "...-."}, {"BK", "-... -.-"}, {"HH", "........"},
    {"DU", "-....-"}, {"SOS", "...---..."}, {"CH", "----"},  {"KN", "-.--."},
};

template <size_t N>
void CopyInto(const CharCode (&source)[N], std::unordered_map<char32_t, std::string>* table) {
  for (const CharCode& e : source) (*table)[e.Cp] = e.Code;
}

// The published snapshot. A mutex guards only the pointer itself: taking or
// replacing it is a shared_ptr copy, and the tables behind it never change.
std::mutex& SnapshotMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<const CodeTables>& Snapshot() {
  static std::shared_ptr<const CodeTables> live = std::make_shared<const CodeTables>();
  return live;
}

void Publish(std::shared_ptr<const CodeTables> tables) {
  std::lock_guard<std::mutex> lock(SnapshotMutex());
  Snapshot().swap(tables);
  // The old snapshot is released here, outside any reader's path; readers
  // that still hold it keep it alive.
}

}  // namespace

const std::string* CodeTables::CodeOf(char32_t cp) const {
  auto it = MorseTable.find(cp);
  return it == MorseTable.end() ? nullptr : &it->second;
}

const std::string* CodeTables::ProsignCode(std::string_view name) const {
  auto it = ProsignTable.find(std::string(name));
  return it == ProsignTable.end() ? nullptr : &it->second;
}

const std::string* CodeTables::TokenCode(std::string_view token) const {
  if (token.empty()) return nullptr;
  if (IsProsignToken(token)) return ProsignCode(utf8::ToUpper(token.substr(1, token.size() - 2)));
  size_t len = 0;
  return CodeOf(utf8::DecodeAt(token, 0, &len));
}

std::shared_ptr<const CodeTables> LiveCodeTables() {
  std::lock_guard<std::mutex> lock(SnapshotMutex());
  return Snapshot();
}

CodeTables BuildCodeTables(bool use_extended_punctuation, bool use_european_chars,
                           bool play_prosigns, bool use_skip, const std::string& skip_list,
                           const std::string& european_skip_list) {
  CodeTables t;
  CopyInto(kBase, &t.MorseTable);
  if (use_extended_punctuation) CopyInto(kExtendedPunctuation, &t.MorseTable);
  if (use_european_chars) {
    CopyInto(kEuropean, &t.MorseTable);
    CopyInto(kEsperanto, &t.MorseTable);
    if (!european_skip_list.empty()) {
      for (char32_t cp : utf8::Decode(utf8::ToUpper(european_skip_list))) t.MorseTable.erase(cp);
    }
  }
  if (play_prosigns) {
    for (const NamedCode& e : kProsigns) t.ProsignTable[e.Name] = e.Code;
  }
  if (use_skip && !skip_list.empty()) {
    for (const std::string& token : Tokenize(utf8::ToUpper(skip_list))) {
      if (IsProsignToken(token)) {
        t.ProsignTable.erase(token.substr(1, token.size() - 2));
      } else {
        size_t len = 0;
        t.MorseTable.erase(utf8::DecodeAt(token, 0, &len));
      }
    }
  }
  return t;
}

void RebuildMorseTable(bool use_extended_punctuation, bool use_european_chars, bool use_skip,
                       const std::string& skip_list, const std::string& european_skip_list) {
  const bool play_prosigns = config::CurrentSettings().Playprosigns;
  Publish(std::make_shared<const CodeTables>(
      BuildCodeTables(use_extended_punctuation, use_european_chars, play_prosigns, use_skip,
                      skip_list, european_skip_list)));
}

void PublishCodeTables(CodeTables tables) {
  Publish(std::make_shared<const CodeTables>(std::move(tables)));
}

}  // namespace kivo::morse
