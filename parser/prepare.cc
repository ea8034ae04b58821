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
std::string normalizeSkip(std::string_view text, const config::UserSettings& settings,
                          const morse::CodeTables& tables) {
  std::string s = NormalizeText(text);
  if (settings.UseSkip) {
    s = SetSkipListAndApply(s, settings.SkipList, tables.ProsignTable, settings.RepeatLimit);
  }
  return s;
}

// The preparation after a file load and before a wave export.
std::string normalizeSkipFilter(std::string_view text, const config::UserSettings& settings,
                                const morse::CodeTables& tables) {
  return FilterValidMorse(normalizeSkip(text, settings, tables), &tables.MorseTable);
}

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

std::string PrepareBody(std::string_view inputText, const config::UserSettings& settings,
                        const morse::CodeTables& tables) {
  return FilterAndCompress(normalizeSkip(RemoveBracketedRuns(inputText), settings, tables),
                           &tables.MorseTable, settings.RepeatLimit);
}

std::string PrepareForPlay(std::string_view inputText, const config::UserSettings& settings,
                           const morse::CodeTables& tables) {
  const std::string body = PrepareBody(inputText, settings, tables);
  std::string start;
  if (settings.StartMsg && !settings.StartMsgText.empty()) {
    std::string m = PrepareMessage(settings.StartMsgText, tables);
    if (!m.empty() && !body.starts_with(m)) start = std::move(m);
  }
  std::string end;
  if (settings.EndMsg && !settings.EndMsgText.empty()) {
    std::string m = PrepareMessage(settings.EndMsgText, tables);
    if (!m.empty() && !body.ends_with(m)) end = std::move(m);
  }
  // CompressSpace of "start body end" without a second pass over the body:
  // the body is already compressed and capped (CompressSpace is idempotent),
  // and a joining space ends every run, so compressing each message and
  // joining the non-empty pieces with single spaces gives the same text.
  std::string framed;
  framed.reserve(body.size() + start.size() + end.size() + 2);
  auto add = [&framed](std::string_view piece) {
    if (piece.empty()) return;
    if (!framed.empty()) framed.push_back(' ');
    framed.append(piece);
  };
  add(CompressSpace(start, settings.RepeatLimit));
  add(body);
  add(CompressSpace(end, settings.RepeatLimit));
  return framed;
}

std::string PrepareLoadedFile(std::string_view content, const config::UserSettings& settings,
                              const morse::CodeTables& tables) {
  return normalizeSkipFilter(content, settings, tables);
}

std::string PrepareForExport(std::string_view inputText, const config::UserSettings& settings,
                             const morse::CodeTables& tables) {
  return normalizeSkipFilter(inputText, settings, tables);
}

}  // namespace kivo::parser
