#include "app/cli/export_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/command_line.h"
#include "app/dialogs/wave_dialog.h"
#include "app/screens/screen_openers.h"
#include "app/session/file_loader.h"
#include "config/settings_json.h"
#include "morse/batch_export.h"
#include "morse/iwr_manager.h"
#include "morse/sndfile/audio_file_format.h"
#include "morse/sndfile/audio_file_reader.h"
#include "tests/app/dialogs/dialog_harness.h"
#include "ui/button.h"
#include "ui/input_field.h"
#include "ui/text_area.h"

namespace kivo::app::cli {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& path, const std::string& data) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << data;
}

// Every audio file of a folder by name, with its bytes (the playlist the
// command writes beside them aside).
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".m3u") continue;
    files[entry.path().filename().string()] = ReadAll(entry.path());
  }
  return files;
}

// A book of 240 words on several lines, with lower case, punctuation, a
// character without a code and two words of the word list.
std::string Book() {
  std::string text;
  const char* words[] = {"the", "quick", "brown", "fox,", "jumps", "over", "lazy", "dogs."};
  for (int i = 0; i < 240; ++i) {
    text += words[i % 8];
    text += (i % 13 == 12) ? "\n" : (i % 50 == 7 ? " ~ " : " ");
  }
  return text;
}

class ExportCommandTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (HasFatalFailure()) return;
    err_ = std::tmpfile();
    ASSERT_NE(err_, nullptr);
    env_ = RealExportEnvironment();
    env_.Err = err_;
    env_.ErrIsTerminal = false;
    env_.ReadStdin = [this](std::string* content) {
      *content = stdin_;
      return Status::OK();
    };
    env_.Now = [this] { return clock_ += 1.0; };
    // The user's settings: graduating Farnsworth with the word list on.
    settings_ = testing::SampleSettings();
    settings_.StartDelay = 0;
    WriteSettings(settings_);
    WriteAll(ConfigDir() / "kivoIWR.txt", "# words\nTHE\nFOX\n");
    book_ = root_ / "work" / "book.txt";
    WriteAll(book_, Book());
    request_.Input = book_.string();
    request_.OutDir = "cli";
    request_.Minutes = 1;
  }
  void TearDown() override {
    morse::ActiveIWRManager.store(nullptr);
    if (err_ != nullptr) std::fclose(err_);
    Openers() = ScreenOpeners{};
    DialogTest::TearDown();
  }

  fs::path ConfigDir() const { return root_ / "config" / "KIVO"; }
  fs::path SettingsPath() const { return ConfigDir() / "kivo_config.json"; }
  void WriteSettings(const config::UserSettings& s) {
    std::string bytes;
    ASSERT_TRUE(config::SerializeSettings(s, &bytes).ok());
    WriteAll(SettingsPath(), bytes);
  }

  int Run() { return RunExport(request_, env_); }
  std::string Err() {
    std::fflush(err_);
    std::rewind(err_);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, err_)) > 0) text.append(buffer, n);
    return text;
  }

  // The dialog's way: the book loaded as the browser loads it, Ctrl-W,
  // the folder and minutes typed in, Save; returns once the result screen
  // is up.
  void ExportThroughDialog(const std::string& folder, const std::string& minutes) {
    // The word list as the full-screen program's start-up finds, creates
    // and loads it.
    manager_.IWREnabled.store(true);
    morse::ActiveIWRManager.store(&manager_);
    morse::checkIWRFiles();
    (void)manager_.LoadIWRFile();
    Openers().showWaveModal = showWaveModal;
    SetInputText(PrepareFileText(ReadAll(book_)));
    State().LoadedFileName = "book.txt";
    Press(ui::KeyEvent::Ctrl('w'));
    ASSERT_EQ(Front(), "waveConfig");
    SetField("Save Directory:", folder);
    SetField("Minutes/File:", minutes);
    while (dynamic_cast<ui::Button*>(app_->GetFocus()) == nullptr) Press(ui::Key::kTab);
    ASSERT_EQ(dynamic_cast<ui::Button*>(app_->GetFocus())->GetLabel(), "Save");
    Press(ui::Key::kEnter);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (Front() != "success" && std::chrono::steady_clock::now() < deadline) {
      app_->RunQueued();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Front(), "success");
  }
  void SetField(const std::string& label, const std::string& text) {
    auto* f = dynamic_cast<ui::InputField*>(app_->GetFocus());
    for (int i = 0; i < 8 && (f == nullptr || f->GetLabel() != label); ++i) {
      Press(ui::Key::kTab);
      f = dynamic_cast<ui::InputField*>(app_->GetFocus());
    }
    ASSERT_NE(f, nullptr) << label;
    while (!f->GetText().empty()) Press(ui::Key::kBackspace);
    Type(text);
  }

  std::FILE* err_ = nullptr;
  ExportEnvironment env_;
  ExportRequest request_;
  config::UserSettings settings_;
  fs::path book_;
  std::string stdin_;
  double clock_ = 0;
};

TEST_F(ExportCommandTest, WritesExactlyTheDialogsFiles) {
  ASSERT_EQ(Run(), 0) << Err();
  ExportThroughDialog((root_ / "work" / "dialog").string(), "1");

  auto from_command = Files(root_ / "work" / "cli");
  auto from_dialog = Files(root_ / "work" / "dialog");
  ASSERT_GE(from_command.size(), 3u);
  ASSERT_EQ(from_command.size(), from_dialog.size());
  double seconds = 0;
  for (auto c = from_command.begin(), d = from_dialog.begin(); c != from_command.end(); ++c, ++d) {
    EXPECT_EQ(c->first, d->first);
    EXPECT_TRUE(c->second == d->second) << c->first << " differs";
    seconds += double(c->second.size() - 44) / 2 / double(morse::kExportSampleRate);
  }
  // The graduating speed shows in the names; the prefix is the dialog's.
  EXPECT_EQ(from_command.count("kivo_book_F20.9_13.1_2.wav"), 1u);
  EXPECT_EQ(from_command.count("kivo_book_F20_12.5_1.wav"), 1u);
  // The summary's hours are those of the files' samples.
  char hours[32];
  std::snprintf(hours, sizeof hours, "%.1f h", seconds / 3600);
  EXPECT_EQ(Err(), "kivo: wrote " + std::to_string(from_command.size()) + " files (" + hours +
                       " of audio) to " + (root_ / "work" / "cli").string() + " in 1.0 s\n");
}

// A fresh installation has no word list yet: start-up writes the default
// list and the dialog marks its words; the command marks the same words
// without writing the file.
TEST_F(ExportCommandTest, AMissingWordListIsTheDefaultListAndIsNotWritten) {
  fs::remove(ConfigDir() / "kivoIWR.txt");
  WriteAll(book_, "the and you that was for are with his they at be this");
  ASSERT_EQ(Run(), 0) << Err();
  EXPECT_FALSE(fs::exists(ConfigDir() / "kivoIWR.txt"));
  ExportThroughDialog((root_ / "work" / "dialog").string(), "1");
  ASSERT_TRUE(fs::exists(ConfigDir() / "kivoIWR.txt"));

  const auto from_command = Files(root_ / "work" / "cli");
  const auto from_dialog = Files(root_ / "work" / "dialog");
  ASSERT_EQ(from_command.size(), 1u);
  EXPECT_TRUE(from_command == from_dialog);
  // The default list marks some of these words: the file is not the same
  // as one exported with the list switched off.
  request_.IWR = false;
  request_.OutDir = "off";
  ASSERT_EQ(Run(), 0) << Err();
  EXPECT_FALSE(Files(root_ / "work" / "off").begin()->second == from_command.begin()->second);
}

// Names are used as given: a '$' in the input's name, the prefix or the
// folder is not expanded (the shell has already expanded what the user
// meant), so no file overwrites another.
TEST_F(ExportCommandTest, NamesAreLiteral) {
  setenv("KIVO_TEST_VALUE", "expanded", 1);
  const fs::path dollar_book = root_ / "work" / "cost_$KIVO_TEST_VALUE.txt";
  WriteAll(dollar_book, Book());
  request_.Input = dollar_book.string();
  request_.OutDir = "$KIVO_TEST_VALUE/zz";
  ASSERT_EQ(Run(), 0) << Err();
  const auto files = Files(root_ / "work" / "$KIVO_TEST_VALUE" / "zz");
  ASSERT_GE(files.size(), 3u);
  EXPECT_EQ(files.count("kivo_cost_$KIVO_TEST_VALUE_F20_12.5_1.wav"), 1u);
  EXPECT_FALSE(fs::exists(root_ / "work" / "expanded"));
  EXPECT_NE(Err().find("to " + (root_ / "work" / "$KIVO_TEST_VALUE" / "zz").string() + " in"),
            std::string::npos);

  request_.Prefix = "Book $1";
  request_.OutDir = "prefix";
  ASSERT_EQ(Run(), 0) << Err();
  const auto prefixed = Files(root_ / "work" / "prefix");
  EXPECT_EQ(prefixed.size(), files.size());
  EXPECT_EQ(prefixed.count("Book $1_F20_12.5_1.wav"), 1u);
  unsetenv("KIVO_TEST_VALUE");
}

// A hand-edited settings file is brought into the range the full-screen
// program plays, with a line for each value moved.
TEST_F(ExportCommandTest, UnplayableSettingsAreBroughtIntoRangeWithALineEach) {
  WriteAll(SettingsPath(),
           R"({"character_speed": 0, "effective_speed": 1e9, "iwr_speed": 30, "tone": 600,
                            "use_standard": true})");
  WriteAll(book_, "paris paris");
  ASSERT_EQ(Run(), 0) << Err();
  EXPECT_EQ(Files(root_ / "work" / "cli").begin()->first, "kivo_book_S10_1.wav");
  const std::string err = Err();
  EXPECT_EQ(err.rfind("kivo: settings file: character_speed 0 is out of range; using 10\n"
                      "kivo: settings file: effective_speed 1e+09 is out of range; using 249\n"
                      "kivo: wrote 1 file",
                      0),
            0u)
      << err;
}

// The Timing dialog refuses an effective speed not below the character
// speed in Farnsworth and Wordsworth spacing; so does the command line.
TEST_F(ExportCommandTest, EffectiveAtOrAboveTheCharacterSpeedIsRefused) {
  request_.Mode = kModeFarnsworth;
  request_.Wpm = 20;
  request_.Effective = 25;
  EXPECT_EQ(Run(), kUsageStatus);
  EXPECT_EQ(Err(),
            "kivo: --effective 25 with --wpm 20: Character Speed must be > Effective Speed\n");
  EXPECT_TRUE(Files(root_ / "work" / "cli").empty());

  request_.Mode = kModeStandard;  // Standard spacing does not use it
  ASSERT_EQ(Run(), 0) << Err();
}

TEST_F(ExportCommandTest, StandardInputWithPrefixAndOverrides) {
  request_.Input = "-";
  stdin_ = "cq cq de k1abc\nk1abc k";
  request_.Wpm = 25;
  request_.Mode = kModeStandard;
  request_.Prefix = "  drill  ";
  ASSERT_EQ(Run(), 0) << Err();
  EXPECT_EQ(Files(root_ / "work" / "cli").count("drill_S25_1.wav"), 1u);

  request_.Prefix.reset();
  request_.OutDir = "stdin";
  ASSERT_EQ(Run(), 0) << Err();
  EXPECT_EQ(Files(root_ / "work" / "stdin").count("kivo_export_S25_1.wav"), 1u);
}

TEST_F(ExportCommandTest, TheSettingsFileIsNeverWritten) {
  // A file start-up would rewrite (no iwr_tone) stays as it is.
  WriteAll(SettingsPath(), "{\"character_speed\": 22, \"use_standard\": true}");
  ASSERT_EQ(Run(), 0) << Err();
  EXPECT_EQ(ReadAll(SettingsPath()), "{\"character_speed\": 22, \"use_standard\": true}");
  EXPECT_EQ(Files(root_ / "work" / "cli").begin()->first, "kivo_book_S22_1.wav");

  // No file at the user's path: a fresh installation's defaults, and still
  // no settings file afterwards.
  fs::remove(SettingsPath());
  request_.OutDir = "fresh";
  ASSERT_EQ(Run(), 0) << Err();
  EXPECT_FALSE(fs::exists(SettingsPath()));
  EXPECT_EQ(Files(root_ / "work" / "fresh").begin()->first, "kivo_book_S20_1.wav");

  // --settings names another file.
  WriteAll(root_ / "other.json", "{\"character_speed\": 30, \"use_standard\": true}");
  request_.SettingsFile = (root_ / "other.json").string();
  request_.OutDir = "other";
  ASSERT_EQ(Run(), 0) << Err();
  EXPECT_EQ(Files(root_ / "work" / "other").begin()->first, "kivo_book_S30_1.wav");
}

// Each compressed format through the command: the WAV run's files under the
// format's extension, each decoding to the WAV file's length within one
// sample frame at the format's rate.
TEST_F(ExportCommandTest, CompressedFormatsDecodeToTheWavDuration) {
  ASSERT_EQ(Run(), 0) << Err();
  const auto wav = Files(root_ / "work" / "cli");
  ASSERT_GE(wav.size(), 3u);
  const std::vector<morse::AudioFileFormat> formats = {
      morse::AudioFileFormat::Flac, morse::AudioFileFormat::Ogg, morse::AudioFileFormat::Opus,
      morse::AudioFileFormat::Mp3};
  for (const morse::AudioFileFormat format : formats) {
    const std::string ext(morse::AudioFileExtension(format));
    SCOPED_TRACE(ext);
    request_.Options.Format = format;
    request_.Options.Jobs = 3;
    request_.OutDir = ext;
    ASSERT_EQ(Run(), 0) << Err();
    const auto got = Files(root_ / "work" / ext);
    ASSERT_EQ(got.size(), wav.size());
    const double frame = 1.0 / morse::AudioFileSampleRate(format, int(morse::kExportSampleRate));
    for (auto w = wav.begin(), g = got.begin(); w != wav.end(); ++w, ++g) {
      const std::string stem = w->first.substr(0, w->first.size() - 3);
      EXPECT_EQ(g->first, stem + ext);
      const auto wav_seconds =
          morse::AudioFileSeconds((root_ / "work" / "cli" / w->first).string());
      const auto seconds = morse::AudioFileSeconds((root_ / "work" / ext / g->first).string());
      ASSERT_TRUE(wav_seconds && seconds) << g->first;
      EXPECT_GT(*wav_seconds, 1.0);
      // Opus is rendered at 48 000 Hz, where each element is rounded to its
      // own sample grid: the lengths agree to a small fraction.
      const double tolerance =
          format == morse::AudioFileFormat::Opus ? *wav_seconds * 1e-3 : frame + 1e-9;
      EXPECT_NEAR(*seconds, *wav_seconds, tolerance) << g->first;
    }
  }
}

// Several jobs write the names and bytes of one job, in WAV and MP3.
// A book of two chapters in every format: two series of files, the tags
// of a book (first words as each chapter's first title, the track over the
// total) and a playlist in playing order.
TEST_F(ExportCommandTest, TwoChaptersInEveryFormatWithTagsAndPlaylist) {
  std::string book = "Chapter one begins here\n" + Book() + "\n  ###  \nSecond part starts\n";
  for (int i = 0; i < 150; ++i) book += i % 9 == 8 ? "morse\n" : "code ";
  WriteAll(book_, book);
  request_.ChapterMark = "###";
  request_.Options.Tags.Artist = "DL1ÄÖ";
  for (const morse::AudioFileFormat format : morse::kAudioFileFormats) {
    const std::string ext(morse::AudioFileExtension(format));
    SCOPED_TRACE(ext);
    request_.Options.Format = format;
    request_.Options.Jobs = 3;
    request_.OutDir = ext;
    ASSERT_EQ(Run(), 0) << Err();
    const fs::path folder = root_ / "work" / ext;

    // Names: chapter 1 then chapter 2, each numbered from 1, in playing order.
    const std::vector<std::string> lines = [&] {
      std::vector<std::string> l;
      std::istringstream in(ReadAll(folder / "kivo_book.m3u"));
      for (std::string line; std::getline(in, line);) l.push_back(line);
      return l;
    }();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "#EXTM3U");
    std::vector<std::string> names;
    std::vector<std::string> titles;
    for (size_t i = 1; i + 1 < lines.size(); i += 2) {
      ASSERT_EQ(lines[i].rfind("#EXTINF:", 0), 0u) << lines[i];
      titles.push_back(lines[i].substr(lines[i].find(',') + 1));
      names.push_back(lines[i + 1]);
    }
    const size_t total = names.size();
    EXPECT_EQ(Files(folder).size(), total);
    size_t first_of_two = 0;
    for (size_t i = 0; i < total; ++i) {
      const std::smatch m = [&] {
        std::smatch r;
        std::regex_match(names[i], r, std::regex("kivo_book_F[0-9._]+_([12])-([0-9]+)\\." + ext));
        return r;
      }();
      ASSERT_FALSE(m.empty()) << names[i];
      const bool second = m[1] == "2";
      if (second && first_of_two == 0) first_of_two = i;
      EXPECT_EQ(std::stoul(m[2]), second ? i - first_of_two + 1 : i + 1) << names[i];
      EXPECT_TRUE(fs::exists(folder / names[i])) << names[i];
    }
    ASSERT_GE(first_of_two, 2u);
    EXPECT_LT(first_of_two, total);
    EXPECT_EQ(titles[0], "Chapter one begins here the quick");
    EXPECT_EQ(titles[1], "kivo_book 1-2");
    EXPECT_EQ(titles[first_of_two], "Second part starts code code code");
    if (format == morse::AudioFileFormat::Wav) continue;

    for (size_t i = 0; i < total; ++i) {
      SCOPED_TRACE(names[i]);
      const std::optional<morse::AudioFileTags> tags =
          morse::ReadAudioFileTags((folder / names[i]).string());
      ASSERT_TRUE(tags.has_value());
      EXPECT_EQ(tags->Title, titles[i]);
      EXPECT_EQ(tags->Album, "kivo_book");
      EXPECT_EQ(tags->TrackNumber, int(i + 1));
      EXPECT_EQ(tags->TrackTotal, int(total));
      EXPECT_EQ(tags->Comment.rfind("Farnsworth ", 0), 0u) << tags->Comment;
      EXPECT_EQ(tags->Date.size(), 10u) << tags->Date;
      EXPECT_EQ(tags->Artist, "DL1ÄÖ");
    }
  }
}

TEST(SplitChaptersTest, Table) {
  const std::string mark = "* * *";
  EXPECT_EQ(SplitChapters("a\n* * *\nb\n", mark), (std::vector<std::string>{"a\n", "b\n"}));
  EXPECT_EQ(SplitChapters("* * *\na\r\n  * * * \r\nb", mark),
            (std::vector<std::string>{"a\r\n", "b\n"}));
  EXPECT_EQ(SplitChapters("a * * *\nb\n", mark), (std::vector<std::string>{"a * * *\nb\n"}));
  EXPECT_EQ(SplitChapters("a\n* * *\n\n", mark), (std::vector<std::string>{"a\n"}));
}

TEST(PlaylistTextTest, ExtendedM3uInTheOrderGiven) {
  EXPECT_EQ(PlaylistText({{"b_S20_10.mp3", "Müller 10", 599.6}, {"b_S20_2.mp3", "two\nlines", 1}}),
            "#EXTM3U\n#EXTINF:600,Müller 10\nb_S20_10.mp3\n#EXTINF:1,two lines\nb_S20_2.mp3\n");
}

TEST_F(ExportCommandTest, JobsGiveTheBytesOfOneJob) {
  for (const morse::AudioFileFormat format :
       {morse::AudioFileFormat::Wav, morse::AudioFileFormat::Mp3}) {
    const std::string ext(morse::AudioFileExtension(format));
    SCOPED_TRACE(ext);
    request_.Options.Format = format;
    request_.Options.Quality = 0.3;
    request_.Options.Jobs = 1;
    request_.OutDir = ext + "1";
    ASSERT_EQ(Run(), 0) << Err();
    request_.Options.Jobs = 4;
    request_.OutDir = ext + "4";
    ASSERT_EQ(Run(), 0) << Err();
    const auto one = Files(root_ / "work" / (ext + "1"));
    ASSERT_GE(one.size(), 3u);
    EXPECT_TRUE(one == Files(root_ / "work" / (ext + "4")));
  }
}

// --quality reaches the encoder: a lower quality writes smaller MP3 files.
TEST_F(ExportCommandTest, QualityReachesTheEncoder) {
  auto total_size = [this](double quality, const std::string& dir) {
    request_.Options.Format = morse::AudioFileFormat::Mp3;
    request_.Options.Quality = quality;
    request_.OutDir = dir;
    EXPECT_EQ(Run(), 0) << Err();
    size_t total = 0;
    for (const auto& [name, bytes] : Files(root_ / "work" / dir)) total += bytes.size();
    return total;
  };
  EXPECT_LT(total_size(0.0, "low"), total_size(1.0, "high"));
}

// The command's settings and overrides go to the export only: the live
// settings of the process stay as they were.
TEST_F(ExportCommandTest, LiveSettingsStayUntouched) {
  const config::UserSettings before = config::CurrentSettings();
  request_.Wpm = 33;
  request_.Mode = kModeStandard;
  ASSERT_EQ(Run(), 0) << Err();
  EXPECT_EQ(Files(root_ / "work" / "cli").begin()->first, "kivo_book_S33_1.wav");
  EXPECT_EQ(config::CurrentSettings(), before);
}

TEST(ApplyOverridesTest, Table) {
  config::UserSettings base = testing::SampleSettings();  // Farnsworth 20 / 12.5, IWR on
  struct Case {
    std::function<void(ExportRequest&)> Set;
    std::function<void(config::UserSettings&)> Expect;
  };
  const std::vector<Case> cases = {
      {[](ExportRequest&) {}, [](config::UserSettings&) {}},
      {[](ExportRequest& r) { r.Wpm = 30; },
       [](config::UserSettings& s) { s.CharacterSpeed = 30; }},
      {[](ExportRequest& r) { r.Effective = 8; },
       [](config::UserSettings& s) { s.EffectiveSpeed = 8; }},
      {[](ExportRequest& r) { r.Tone = 800; }, [](config::UserSettings& s) { s.Tone = 800; }},
      {[](ExportRequest& r) { r.IWR = false; },
       [](config::UserSettings& s) { s.IWREnabled = false; }},
      {[](ExportRequest& r) { r.Mode = kModeStandard; },
       [](config::UserSettings& s) {
         s.UseStandard = true;
         s.UseFarnsworth = false;
       }},
      {[](ExportRequest& r) { r.Mode = kModeWordsworth; },
       [](config::UserSettings& s) {
         s.UseWordsworth = true;
         s.UseFarnsworth = false;
       }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    ExportRequest request;
    cases[i].Set(request);
    config::UserSettings got = base, want = base;
    ApplyOverrides(request, &got);
    cases[i].Expect(want);
    EXPECT_EQ(got, want);
  }
}

// Every failure: status 1, one line naming the cause, no summary.
TEST_F(ExportCommandTest, ErrorsTable) {
  WriteAll(root_ / "work" / "plain", "x");
  WriteAll(root_ / "work" / "empty.txt", "~~ {} ~\n");
  struct Case {
    std::string Name;
    std::function<void()> Set;
    std::string Err;
  };
  const std::string missing = (root_ / "work" / "missing.txt").string();
  const std::string bad = SettingsPath().string();
  const std::vector<Case> cases = {
      {"unreadable input", [&] { request_.Input = missing; },
       "kivo: cannot read input: " + missing + ": No such file or directory\n"},
      {"input is a folder", [&] { request_.Input = (root_ / "work").string(); },
       "kivo: cannot read input: " + (root_ / "work").string() + ": Is a directory\n"},
      {"standard input fails",
       [&] {
         request_.Input = "-";
         env_.ReadStdin = [](std::string*) { return Status::Error("standard input: I/O error"); };
       },
       "kivo: cannot read input: standard input: I/O error\n"},
      {"no sendable text", [&] { request_.Input = (root_ / "work" / "empty.txt").string(); },
       "kivo: " + (root_ / "work" / "empty.txt").string() + " has no sendable text\n"},
      {"no sendable text on standard input",
       [&] {
         request_.Input = "-";
         stdin_ = " {} ";
       },
       "kivo: standard input has no sendable text\n"},
      {"folder cannot be created", [&] { request_.OutDir = "plain/sub"; },
       "kivo: cannot create folder plain/sub: mkdir plain: Not a directory\n"},
      {"folder not writable", [&] { request_.OutDir = "/proc"; },
       "kivo: cannot write to folder /proc: "},
      {"disk full",
       [&] {
         env_.Engine = [](const morse::ExportInputs&, const std::vector<morse::ExportChapter>&,
                          bool, const std::string&, const std::string&, int64_t, int64_t,
                          const BookExportOptions&, const BookProgressFunc&) {
           morse::ExportResult r;
           r.Paths = {"cli/kivo_book_F20_12.5_1.wav"};
           r.Error = Status::Error("write cli/kivo_book_F20_12.5_2.wav: No space left on device");
           return r;
         };
       },
       "kivo: export failed: write cli/kivo_book_F20_12.5_2.wav: No space left on device\n"},
      {"damaged settings", [&] { WriteAll(SettingsPath(), "{\"tone\": "); },
       "kivo: bad settings file " + bad + ": not valid JSON"},
      {"settings of the wrong type", [&] { WriteAll(SettingsPath(), "{\"tone\": \"loud\"}"); },
       "kivo: bad settings file " + bad + ": "},
      {"named settings file missing", [&] { request_.SettingsFile = missing; },
       "kivo: cannot read settings file " + missing + ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh start for each case.
    std::fclose(err_);
    err_ = std::tmpfile();
    env_ = RealExportEnvironment();
    env_.Err = err_;
    env_.ErrIsTerminal = false;
    env_.ReadStdin = [this](std::string* content) {
      *content = stdin_;
      return Status::OK();
    };
    env_.Now = [this] { return clock_ += 1.0; };
    WriteSettings(settings_);
    request_ = ExportRequest{};
    request_.Input = book_.string();
    request_.OutDir = "cli";
    stdin_.clear();
    c.Set();

    EXPECT_EQ(Run(), kExportFailedStatus);
    const std::string err = Err();
    EXPECT_EQ(err.rfind(c.Err, 0), 0u) << ::testing::PrintToString(err);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(Files(root_ / "work" / "cli").empty());
  }
}

TEST_F(ExportCommandTest, EachCauseHasALine) {
  WriteAll(SettingsPath(), "[1, 2]");
  request_.Input = (root_ / "work" / "missing.txt").string();
  EXPECT_EQ(Run(), kExportFailedStatus);
  const std::string err = Err();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(err.find("kivo: bad settings file "), std::string::npos) << err;
  EXPECT_NE(err.find("\nkivo: cannot read input: "), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(root_ / "work" / "cli"));
}

TEST_F(ExportCommandTest, ProgressOnlyOnATerminal) {
  env_.Engine = [](const morse::ExportInputs&, const std::vector<morse::ExportChapter>&, bool,
                   const std::string&, const std::string&, int64_t, int64_t,
                   const BookExportOptions&, const BookProgressFunc& on_progress) {
    morse::ExportResult r;
    for (int64_t n = 1; n <= 3; ++n) {
      r.Paths.push_back("x" + std::to_string(n));
      if (on_progress) on_progress({n, 1800.0 * static_cast<double>(n), "x", "x", 1800.0});
    }
    return r;
  };
  const std::string folder = (root_ / "work" / "cli").string();
  ASSERT_EQ(Run(), 0);
  // The summary's audio is the engine's report, not read back from files.
  EXPECT_EQ(Err(), "kivo: wrote 3 files (1.5 h of audio) to " + folder + " in 1.0 s\n");

  std::fclose(err_);
  err_ = std::tmpfile();
  env_.Err = err_;
  env_.ErrIsTerminal = true;
  env_.ErrCanErase = true;
  clock_ = 0;
  ASSERT_EQ(Run(), 0);
  const std::string err = Err();
  // 240 words at 1 minute a file: 11 files planned.
  EXPECT_NE(err.find("\r0/11 files  0%  0.0 h audio"), std::string::npos) << err;
  EXPECT_NE(err.find("\r\033[K1/11 files  9%  0.5 h audio  0:10 left"), std::string::npos) << err;
  EXPECT_NE(err.find("\r\033[K3/11 files  27%  1.5 h audio  0:08 left"), std::string::npos) << err;
  EXPECT_NE(err.find("\r\033[Kkivo: wrote 3 files"), std::string::npos) << err;

  // A terminal without ESC[K (TERM=dumb): the line is covered with spaces
  // and no escape sequence is written.
  std::fclose(err_);
  err_ = std::tmpfile();
  env_.Err = err_;
  env_.ErrCanErase = false;
  clock_ = 0;
  ASSERT_EQ(Run(), 0);
  const std::string dumb = Err();
  EXPECT_EQ(dumb.find('\033'), std::string::npos) << dumb;
  EXPECT_NE(dumb.find("\r1/11 files  9%  0.5 h audio  0:10 left"), std::string::npos) << dumb;
  EXPECT_NE(dumb.find("\r" + std::string(39, ' ') + "\rkivo: wrote 3 files"), std::string::npos)
      << dumb;
}

// A settings file without iwr_tone (older files lack it) sends the word-list
// words at 600 Hz, as start-up reads it, not at 0 Hz.
TEST_F(ExportCommandTest, AMissingIwrToneReadsAs600) {
  WriteAll(SettingsPath(), R"({"character_speed": 20, "iwr_enabled": true})");
  config::UserSettings s;
  ASSERT_TRUE(ReadExportSettings(SettingsPath().string(), true, &s).ok());
  EXPECT_EQ(s.IWRTone, 600);
  WriteAll(SettingsPath(), R"({"iwr_tone": 750})");
  ASSERT_TRUE(ReadExportSettings(SettingsPath().string(), true, &s).ok());
  EXPECT_EQ(s.IWRTone, 750);
}

TEST(ProgressTextTest, Table) {
  EXPECT_EQ(ProgressLine(0, 12, 0, 0), "0/12 files  0%  0.0 h audio");
  EXPECT_EQ(ProgressLine(3, 12, 5400, 30), "3/12 files  25%  1.5 h audio  1:30 left");
  EXPECT_EQ(ProgressLine(1, 3, 60, 4000), "1/3 files  33%  0.0 h audio  2:13:20 left");
  EXPECT_EQ(ProgressLine(12, 12, 36000, 99), "12/12 files  100%  10.0 h audio");
  // An hour left is shown as hours; time left is rounded, not truncated.
  EXPECT_EQ(ProgressLine(1, 2, 0, 3600), "1/2 files  50%  0.0 h audio  1:00:00 left");
  EXPECT_EQ(ProgressLine(1, 2, 0, 3599.6), "1/2 files  50%  0.0 h audio  1:00:00 left");
  EXPECT_EQ(ProgressLine(1, 2, 0, 89.6), "1/2 files  50%  0.0 h audio  1:30 left");
  EXPECT_EQ(ProgressLine(5, 3, 0, 5), "5/5 files  100%  0.0 h audio");
  EXPECT_EQ(SummaryLine(1, 1800, "/out", 0.25), "wrote 1 file (0.5 h of audio) to /out in 0.2 s");
  EXPECT_EQ(SummaryLine(12, 36000, "/o", 41), "wrote 12 files (10.0 h of audio) to /o in 41.0 s");
}

}  // namespace
}  // namespace kivo::app::cli
