// The HTML export of the help manual.
#include "app/screens/help_export.h"

#include <string>

#include "app/screens/help_text.h"
#include "base/file_io.h"
#include "morse/resolve_path.h"

namespace kivo::app {

namespace {

struct Replacement {
  std::string_view From;
  std::string_view To;
};

// Applied to the whole text in this order, each step replacing every
// occurrence. The angle brackets go first so that the spans inserted by the
// later steps are not escaped. "[green]" (used once, for the word green) has
// a step of its own: left as it stands it would show as literal text and its
// "[-]" would close a span that was never opened.
constexpr Replacement kMapping[] = {
    {"<", "&lt;"},
    {">", "&gt;"},
    {"[yellow::b]", "<span style='color: #FFD700; font-weight: bold;'>"},
    {"[green::b]", "<span style='color: #00FF00; font-weight: bold;'>"},
    {"[green]", "<span style='color: #00FF00;'>"},
    {"[white]", "<span style='color: white;'>"},
    {"[yellow]", "<span style='color: #FFD700;'>"},
    {"[red]", "<span style='color: #FF6666;'>"},
    {"[blue]", "<span style='color: #00BFFF;'>"},
    {"[-]", "</span>"},
    {"[::-]", "</span>"},
};

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, pos)) {
    out.append(text, pos, hit - pos);
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text, pos);
  return out;
}

constexpr std::string_view kPageHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="UTF-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>KIVO Help Manual</title>
<style>
body {
  background-color: #1B2B44;
  color: white;
  font-family: 'Consolas', 'Courier New', monospace;
  padding: 40px;
  line-height: 1.5;
}
.container {
  max-width: 900px;
  margin: 0 auto;
  background-color: #0A1423;
  padding: 30px;
  border-radius: 8px;
  border: 1px solid #334466;
  box-shadow: 0 4px 15px rgba(0, 0, 0, 0.5);
}
pre {
  white-space: pre-wrap;
  font-family: inherit;
  margin: 0;
}
@media print {
  body, .container {
    background-color: white;
    color: black;
    box-shadow: none;
    border: none;
    padding: 0;
  }
  span { font-weight: bold; }
  span[style*="#FFD700"] { color: #8B8B00 !important; }
  span[style*="white"] { color: black !important; }
  span[style*="#00FF00"] { color: darkgreen !important; }
  span[style*="#00BFFF"] { color: blue !important; }
}
</style>
</head>
<body>
<div class="container">
<pre>)";

constexpr std::string_view kPageTail = R"(</pre>
</div>
</body>
</html>
)";

}  // namespace

std::string ConvertHelpToHTML(std::string_view text) {
  std::string out(text);
  for (const Replacement& step : kMapping) out = ReplaceAll(out, step.From, step.To);
  return out;
}

std::string BuildHelpPage(std::string_view converted) {
  std::string page;
  page.reserve(kPageHead.size() + converted.size() + kPageTail.size());
  page.append(kPageHead);
  page.append(converted);
  page.append(kPageTail);
  return page;
}

std::string ExportHelpHTMLTo(const std::string& path) {
  if (!base::WriteWholeFile(path, BuildHelpPage(ConvertHelpToHTML(HelpText()))).ok()) {
    return std::string(kHelpExportFailed);
  }
  return " [#00FF00]Help manual exported to " + path + "![-]";
}

std::string ExportHelpHTML() { return ExportHelpHTMLTo(morse::ResolvePath(kHelpExportFileName)); }

}  // namespace kivo::app
