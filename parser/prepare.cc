#include "parser/prepare.h"

#include "base/utf8.h"
#include "parser/compress.h"
#include "parser/filter.h"
#include "parser/normalize.h"
#include "parser/skip.h"
#include "parser/tags.h"

namespace kivo::parser {
namespace {

// NormalizeText, then the skip sets when UseSkip is on: the steps every
// caller runs before FilterValidMorse.
std::string NormalizeSkip(std::string_view text, const config::UserSettings& settings,
                          const morse::CodeTables& tables) {
  std::string s = NormalizeText(text);
  if (settings.UseSkip) {
    s = SetSkipListAndApply(s, settings.SkipList, tables.ProsignTable, settings.RepeatLimit);
  }
  return s;
}

// The preparation after a file load and before a wave export.
std::string NormalizeSkipFilter(std::string_view text, const config::UserSettings& settings,
                                const morse::CodeTables& tables) {
  return FilterValidMorse(NormalizeSkip(text, settings, tables), &tables.MorseTable);
}

// The number of space-separated words of a prepared text.
size_t WordCount(std::string_view text) { return utf8::Fields(text).size(); }

}  // namespace

bool FillDefaultMessages(config::UserSettings* settings) {
  bool changed = false;
  if (settings->StartMsg && utf8::TrimSpace(settings->StartMsgText).empty()) {
    changed = changed || settings->StartMsgText != kDefaultStartMsg;
    settings->StartMsgText = kDefaultStartMsg;
  }
  if (settings->EndMsg && utf8::TrimSpace(settings->EndMsgText).empty()) {
    changed = changed || settings->EndMsgText != kDefaultEndMsg;
    settings->EndMsgText = kDefaultEndMsg;
  }
  return changed;
}

std::string PrepareMessage(std::string_view message, const morse::CodeTables& tables) {
  return std::string(utf8::TrimSpace(FilterValidMorse(NormalizeText(message), &tables.MorseTable)));
}

std::string PrepareBody(std::string_view input_text, const config::UserSettings& settings,
                        const morse::CodeTables& tables) {
  return FilterAndCompress(NormalizeSkip(RemoveBracketedRuns(input_text), settings, tables),
                           &tables.MorseTable, settings.RepeatLimit);
}

morse::FramedText PrepareForPlay(std::string_view input_text, const config::UserSettings& settings,
                                 const morse::CodeTables& tables) {
  const std::string body = PrepareBody(input_text, settings, tables);
  // A message the body already holds is not framed in again; the body's
  // words that match it count as the message's words.
  size_t start_held = 0;
  std::string start;
  if (settings.StartMsg && !settings.StartMsgText.empty()) {
    std::string m = PrepareMessage(settings.StartMsgText, tables);
    if (!m.empty() && !body.starts_with(m)) {
      start = std::move(m);
    } else if (!m.empty() && (body.size() == m.size() || body[m.size()] == ' ')) {
      start_held = WordCount(m);
    }
  }
  size_t end_held = 0;
  std::string end;
  if (settings.EndMsg && !settings.EndMsgText.empty()) {
    std::string m = PrepareMessage(settings.EndMsgText, tables);
    if (!m.empty() && !body.ends_with(m)) {
      end = std::move(m);
    } else if (!m.empty() && (body.size() == m.size() || body[body.size() - m.size() - 1] == ' ')) {
      end_held = WordCount(m);
    }
  }
  // CompressSpace of "start body end" without a second pass over the body:
  // the body is already compressed and capped (CompressSpace is idempotent),
  // and a joining space ends every run, so compressing each message and
  // joining the non-empty pieces with single spaces gives the same text.
  const std::string framed_start = CompressSpace(start, settings.RepeatLimit);
  const std::string framed_end = CompressSpace(end, settings.RepeatLimit);
  morse::FramedText framed;
  std::string& text = framed.Text;
  text.reserve(body.size() + start.size() + end.size() + 2);
  auto add = [&text](std::string_view piece) {
    if (piece.empty()) return;
    if (!text.empty()) text.push_back(' ');
    text.append(piece);
  };
  add(framed_start);
  add(body);
  add(framed_end);

  const size_t words = WordCount(text);
  framed.StartWords = framed_start.empty() ? start_held : WordCount(framed_start);
  framed.EndWords = framed_end.empty() ? end_held : WordCount(framed_end);
  if (framed.StartWords > words) framed.StartWords = 0;
  if (framed.StartWords + framed.EndWords > words) framed.EndWords = 0;
  return framed;
}

std::string PrepareLoadedFile(std::string_view content, const config::UserSettings& settings,
                              const morse::CodeTables& tables) {
  return NormalizeSkipFilter(content, settings, tables);
}

std::string PrepareForExport(std::string_view input_text, const config::UserSettings& settings,
                             const morse::CodeTables& tables) {
  return NormalizeSkipFilter(input_text, settings, tables);
}

}  // namespace kivo::parser
