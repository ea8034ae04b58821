#include "app/cli/help_format.h"

#include <sstream>
#include <vector>

#include "base/utf8.h"

namespace kivo::app::cli {
namespace {

// Left column: two spaces, the names and the value, padded to here.
constexpr size_t kColumn = 26;

class HelpFormatter final : public CLI::Formatter {
 public:
  HelpFormatter() { column_width(kColumn); }

  std::string make_option_opts(const CLI::Option* opt) const override {
    if (opt->get_type_size() == 0) return "";
    std::string name = opt->get_type_name();
    if (const size_t colon = name.find(':'); colon != std::string::npos) name.resize(colon);
    return name.empty() ? "" : " " + name;
  }

  // The names without a negated flag's "{false}".
  std::string make_option_name(const CLI::Option* opt, bool is_positional) const override {
    std::string name = CLI::Formatter::make_option_name(opt, is_positional);
    for (size_t open; (open = name.find('{')) != std::string::npos;) {
      const size_t close = name.find('}', open);
      name.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    return name;
  }

  std::string make_option(const CLI::Option* opt, bool is_positional) const override {
    const std::string left =
        "  " + make_option_name(opt, is_positional) + (is_positional ? "" : make_option_opts(opt));
    return Entry(left, make_option_desc(opt));
  }

  std::string make_subcommand(const CLI::App* sub) const override {
    return Entry("  " + sub->get_display_name(), sub->get_description());
  }

  std::string make_description(const CLI::App* app) const override {
    const std::string text = app->get_description();
    return text.empty() ? "" : WrapHelp(text, 0, 0, kHelpWidth) + "\n";
  }

  std::string make_footer(const CLI::App* app) const override {
    const std::string text = app->get_footer();
    return text.empty() ? "" : text + "\n";
  }

 private:
  static std::string Entry(const std::string& left, const std::string& description) {
    std::string out = left;
    const size_t used = utf8::Length(left);
    if (description.empty()) return out + "\n";
    if (used + 1 >= kColumn) {
      out += "\n" + std::string(kColumn, ' ');
    } else {
      out += std::string(kColumn - used, ' ');
    }
    return out + WrapHelp(description, kColumn, kColumn, kHelpWidth) + "\n";
  }
};

}  // namespace

std::string WrapHelp(const std::string& text, size_t indent, size_t first_column, size_t width) {
  std::string out;
  size_t column = first_column;
  bool line_start = true;
  std::istringstream lines(text);
  bool first_line = true;
  for (std::string line; std::getline(lines, line);) {
    if (!first_line) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      line_start = true;
    }
    first_line = false;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      const size_t length = utf8::Length(word);
      if (!line_start && column + 1 + length > width) {
        out += "\n" + std::string(indent, ' ');
        column = indent;
        line_start = true;
      }
      if (!line_start) {
        out += ' ';
        ++column;
      }
      out += word;
      column += length;
      line_start = false;
    }
  }
  return out;
}

std::shared_ptr<CLI::Formatter> MakeHelpFormatter() { return std::make_shared<HelpFormatter>(); }

}  // namespace kivo::app::cli
