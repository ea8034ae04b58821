#include "app/screens/help_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/screens/help_text.h"

namespace kivo::app {
namespace {

namespace fs = std::filesystem;

size_t Count(std::string_view text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + what.size())) {
    ++n;
  }
  return n;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ConvertHelpToHTMLTest, MappingTable) {
  struct Case {
    std::string_view In;
    std::string_view Out;
  };
  const Case cases[] = {
      {"<AR> <SOS>", "&lt;AR&gt; &lt;SOS&gt;"},
      {"[yellow::b]Title[::-]", "<span style='color: #FFD700; font-weight: bold;'>Title</span>"},
      {"[green::b]Head[::-]", "<span style='color: #00FF00; font-weight: bold;'>Head</span>"},
      {"[white]body[-]", "<span style='color: white;'>body</span>"},
      {"[yellow]Ctrl-F[-]", "<span style='color: #FFD700;'>Ctrl-F</span>"},
      {"[red]Warning[-]", "<span style='color: #FF6666;'>Warning</span>"},
      {"[blue]kivoIWR.txt[-]", "<span style='color: #00BFFF;'>kivoIWR.txt</span>"},
      {"[green]green[-]", "<span style='color: #00FF00;'>green</span>"},
      // Escaping comes first, so the inserted spans keep their brackets.
      {"[red]<BT>[-]", "<span style='color: #FF6666;'>&lt;BT&gt;</span>"},
      // Nothing else is escaped; unlisted brackets are copied as they stand.
      {"Menus & Navigation \"x\" 'y'", "Menus & Navigation \"x\" 'y'"},
      {"[Input Modified] [gray]", "[Input Modified] [gray]"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertHelpToHTML(c.In), c.Out) << c.In;
}

TEST(BuildHelpPageTest, PageAroundTheConvertedManual) {
  const std::string converted = ConvertHelpToHTML(HelpText());
  const std::string page = BuildHelpPage(converted);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"UTF-8\">"), std::string::npos);
  EXPECT_NE(page.find("<title>KIVO Help Manual</title>"), std::string::npos);
  EXPECT_EQ(Count(page, "<pre>"), 1u);
  size_t pre = page.find("<pre>") + 5;
  EXPECT_EQ(page.substr(pre, page.find("</pre>") - pre), converted);
  EXPECT_LT(page.find("<div class=\"container\">"), pre);
  for (std::string_view rule :
       {"background-color: #1B2B44;", "font-family: 'Consolas', 'Courier New', monospace;",
        "padding: 40px;", "line-height: 1.5;", "max-width: 900px;", "margin: 0 auto;",
        "background-color: #0A1423;", "padding: 30px;", "border-radius: 8px;",
        "border: 1px solid #334466;", "box-shadow: 0 4px 15px rgba(0, 0, 0, 0.5);",
        "white-space: pre-wrap;", "@media print", "color: #8B8B00", "color: darkgreen",
        "color: blue"}) {
    EXPECT_NE(page.find(rule), std::string::npos) << rule;
  }

  // The manual itself: prosigns read as text, headings are bold green spans,
  // every span is closed and no listed tag is left over.
  EXPECT_NE(converted.find("&lt;AR&gt; &lt;AS&gt; &lt;BT&gt; &lt;KA&gt; &lt;SK&gt;"),
            std::string::npos);
  for (std::string_view heading :
       {"Getting Started: Entering Text", "Dynamic Menus & Navigation",
        "Supported Characters & Punctuation", "ProSigns & Equivalents",
        "Options Screen (Ctrl-O) - Settings", "The Skip List & Contractions",
        "Audio Screen (Ctrl-A) - Audio-impacting impairments", "WAV File Export (Ctrl-W)",
        "IWR - Instant Word Recognition Feature", "Speed Drills (F2, the Training page)"}) {
    std::string span =
        "<span style='color: #00FF00; font-weight: bold;'>" + std::string(heading) + "</span>";
    EXPECT_NE(converted.find(span), std::string::npos) << heading;
  }
  EXPECT_EQ(Count(converted, "<span "), Count(converted, "</span>"));
  EXPECT_EQ(Count(converted, "<"), 2 * Count(converted, "<span ")) << "only span markup";
  for (std::string_view tag : {"[-]", "[::-]", "[yellow", "[green", "[white]", "[red]", "[blue]"}) {
    EXPECT_EQ(converted.find(tag), std::string::npos) << tag;
  }
}

// Runs each test in a fresh temporary working directory and restores the
// original one afterwards.
class HelpExportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "kivo_help_test_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  fs::path old_cwd_;
  fs::path dir_;
};

TEST_F(HelpExportFileTest, WritesThePageWith0644AndReplacesItOnASecondExport) {
  const std::string page = BuildHelpPage(ConvertHelpToHTML(HelpText()));
  const std::string ok = " [#00FF00]Help manual exported to kivo_help.html![-]";
  ::umask(077);  // the file's bits are 0644 whatever the umask
  EXPECT_EQ(ExportHelpHTML(), ok);
  ::umask(022);
  EXPECT_EQ(ReadAll(dir_ / "kivo_help.html"), page);
  struct stat st {};
  ASSERT_EQ(::stat("kivo_help.html", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  // An earlier, longer file with other bits is replaced without a question.
  {
    std::ofstream junk(dir_ / "kivo_help.html", std::ios::binary | std::ios::trunc);
    junk << std::string(page.size() + 4096, 'x');
  }
  ::chmod("kivo_help.html", 0600);
  EXPECT_EQ(ExportHelpHTML(), ok);
  EXPECT_EQ(ReadAll(dir_ / "kivo_help.html"), page);
  ASSERT_EQ(::stat("kivo_help.html", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(HelpExportFileTest, ReadOnlyWorkingDirectoryReportsFailureAndWritesNothing) {
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  fs::path unwritable = dir_;
  if (::access(dir_.c_str(), W_OK) == 0) {
    // Running with privileges that ignore permission bits: use a directory in
    // which nobody can create files.
    unwritable = "/proc";
  }
  fs::current_path(unwritable);
  EXPECT_EQ(ExportHelpHTML(), kHelpExportFailed);
  EXPECT_EQ(kHelpExportFailed, " [red]Failed to export HTML file.[-]");
  EXPECT_FALSE(fs::exists(unwritable / "kivo_help.html"));
}

}  // namespace
}  // namespace kivo::app
