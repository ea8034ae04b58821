// The settings file on a real file system, under a scratch configuration
// directory per test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "base/atomic_file.h"
#include "config/settings.h"
#include "config/settings_bounds.h"
#include "tests/testing/scratch.h"
#include "tests/testing/unprivileged.h"

namespace kivo::config {
namespace {

using kivo::testing::ReadFile;
using kivo::testing::WriteFile;

constexpr char kDefaultFile[] = R"({
  "Lifetime_play_seconds": 0,
  "use_standard": true,
  "use_farnsworth": false,
  "use_wordsworth": false,
  "character_speed": 20,
  "end_speed": 0,
  "effective_speed": 15,
  "tone": 600,
  "iwr_enabled": true,
  "iwr_speed": 30,
  "iwr_tone": 600,
  "noise_static_level": 0,
  "noise_fading_level": 0,
  "noise_tone_drift_level": 0,
  "noise_speed_drift_level": 0,
  "noise_key_click": false,
  "UseWave": false,
  "play_prosigns": false,
  "use_extended_punctuation": false,
  "use_european_chars": false,
  "european_skip_list": "",
  "use_skip": false,
  "skip_list": "",
  "random_order": false,
  "random_words": false,
  "word_builder": false,
  "word_separator": "",
  "start_msg": false,
  "start_msg_text": "",
  "end_msg": false,
  "end_msg_text": "",
  "repeat_limit": 3,
  "start_delay": 0
})";

// What loading logs for a file without any speed: each absent speed is 0,
// which cannot be played, and is brought to its dialog's lower bound.
constexpr char kZeroSpeedLines[] =
    "Settings file: character_speed 0 is out of range; using 10\n"
    "Settings file: effective_speed 0 is out of range; using 5\n"
    "Settings file: iwr_speed 0 is out of range; using 11\n";

constexpr char kParseMessage[] = "Error parsing config file: ";
constexpr char kParseAdvice[] = "\nRemove the file and start KIVO again\n";

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReplaceSettings(UserSettings{});
    old_umask_ = ::umask(022);
  }
  void TearDown() override {
    base::SetBeforeRenameHookForTesting({});
    ::umask(old_umask_);
  }

  std::string Dir() const { return home_.Path("KIVO"); }
  std::string File() const { return home_.Path("KIVO/kivo_config.json"); }
  void PutFile(const std::string& content) {
    std::filesystem::create_directories(Dir());
    WriteFile(File(), content);
  }
  // Lines logged so far, without their date-time prefixes.
  std::string Logged() const {
    std::string text = log_.Text();
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
      // A line begins "YYYY/MM/DD HH:MM:SS "; continuation lines do not.
      bool prefixed = text.size() - pos > 20 && text[pos + 4] == '/' && text[pos + 19] == ' ';
      size_t start = prefixed ? pos + 20 : pos;
      size_t end = text.find('\n', pos);
      end = end == std::string::npos ? text.size() : end + 1;
      out.append(text, start, end - start);
      pos = end;
    }
    return out;
  }

  kivo::testing::ScratchDir home_;
  kivo::testing::ScopedEnv xdg_{"XDG_CONFIG_HOME", home_.path()};
  kivo::testing::LogCapture log_;
  mode_t old_umask_ = 0;
};

TEST_F(SettingsFileTest, PathIsUnderTheConfigDirectory) {
  EXPECT_EQ(getConfigPath(), File());
  kivo::testing::ScopedEnv slash("XDG_CONFIG_HOME", home_.path() + "//");
  EXPECT_EQ(getConfigPath(), File());
}

TEST_F(SettingsFileTest, PathFallsBackToHomeThenToWorkingDirectory) {
  {
    kivo::testing::ScopedEnv relative("XDG_CONFIG_HOME", "relative/dir");
    kivo::testing::ScopedEnv home("HOME", "/home/ham");
    EXPECT_EQ(getConfigPath(), "/home/ham/.config/KIVO/kivo_config.json");
  }
  {
    kivo::testing::ScopedEnv unset("XDG_CONFIG_HOME", std::nullopt);
    kivo::testing::ScopedEnv home("HOME", "/home/ham");
    EXPECT_EQ(getConfigPath(), "/home/ham/.config/KIVO/kivo_config.json");
  }
  EXPECT_EQ(Logged(), "");
  kivo::testing::ScopedEnv unset("XDG_CONFIG_HOME", std::nullopt);
  kivo::testing::ScopedEnv no_home("HOME", std::nullopt);
  EXPECT_EQ(getConfigPath(), "KIVO/kivo_config.json");
  EXPECT_EQ(Logged(),
            "Could not find OS config dir, falling back to local: "
            "neither an absolute $XDG_CONFIG_HOME nor $HOME is defined\n");
}

TEST_F(SettingsFileTest, FreshStartWritesTheDefaults) {
  LoadConfig();
  EXPECT_EQ(ReadFile(File()), kDefaultFile);
  UserSettings s = CurrentSettings();
  EXPECT_EQ(s.CharacterSpeed, 20);
  EXPECT_EQ(s.EffectiveSpeed, 15);
  EXPECT_EQ(s.IWRTone, 600);
  EXPECT_EQ(s.RepeatLimit, 3);
  EXPECT_TRUE(s.UseStandard);
  EXPECT_TRUE(s.IWREnabled);
  struct stat dir {
  }, file{};
  ASSERT_EQ(::stat(Dir().c_str(), &dir), 0);
  ASSERT_EQ(::stat(File().c_str(), &file), 0);
  EXPECT_EQ(dir.st_mode & 07777, 0755u);
  EXPECT_EQ(file.st_mode & 07777, 0644u);
  EXPECT_EQ(Logged(), "");
  // Only the settings file is left in the folder: no temporary files.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir()), {}), 1);
}

TEST_F(SettingsFileTest, FolderInPlaceOfTheFileMeansDefaultsAndAFailedSave) {
  std::filesystem::create_directories(File());
  LoadConfig();
  EXPECT_EQ(CurrentSettings().Tone, 600);
  EXPECT_TRUE(std::filesystem::is_directory(File()));
  EXPECT_EQ(Logged(), "");  // the final write's error is only returned
  EXPECT_FALSE(SaveConfig().ok());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir()), {}), 1);
}

TEST_F(SettingsFileTest, AbsentKeysStayZeroAndMissingIWRToneIsWrittenBack) {
  PutFile(R"({"tone": 700})");
  LoadConfig();
  UserSettings s = CurrentSettings();
  EXPECT_EQ(s.Tone, 700);
  EXPECT_EQ(s.IWRTone, 600);
  EXPECT_EQ(s.CharacterSpeed, 10);  // 0 cannot be played: the dialog's lower bound
  EXPECT_FALSE(s.UseStandard);
  std::string rewritten;
  ASSERT_TRUE(SerializeSettings(s, &rewritten).ok());
  EXPECT_EQ(ReadFile(File()), rewritten);
  EXPECT_NE(rewritten.find("\"iwr_tone\": 600"), std::string::npos);
}

TEST_F(SettingsFileTest, FileWithIWRToneIsNotRewritten) {
  const std::string content = "{\"iwr_tone\": 800, \"TONE\": 650, \"Tone\": 651, \"volume\": 3}";
  PutFile(content);
  LoadConfig();
  EXPECT_EQ(CurrentSettings().IWRTone, 800);
  EXPECT_EQ(CurrentSettings().Tone, 651);
  EXPECT_EQ(ReadFile(File()), content);
  EXPECT_EQ(Logged(), kZeroSpeedLines);
}

TEST_F(SettingsFileTest, WrongTypeIsLoggedAndTheRestStillLoads) {
  const std::string content = R"({"character_speed": "20", "tone": 650})";
  PutFile(content);
  LoadConfig();
  UserSettings s = CurrentSettings();
  EXPECT_EQ(s.CharacterSpeed, 10);  // the 0 left by the wrong type cannot be played
  EXPECT_EQ(s.Tone, 650);
  EXPECT_EQ(s.IWRTone, 600);
  EXPECT_EQ(ReadFile(File()), content);  // left for the user to remove
  EXPECT_EQ(Logged(), std::string(kParseMessage) +
                          "value of \"character_speed\" must be a number, not a string" +
                          kParseAdvice + kZeroSpeedLines);
}

TEST_F(SettingsFileTest, CutOffFileChangesNothingAndStaysOnDisk) {
  std::string full = kDefaultFile;
  const std::string content = full.substr(0, full.size() / 2);
  PutFile(content);
  LoadConfig();
  UserSettings expected;
  expected.IWRTone = 600;
  // The empty record's speeds and tone cannot be played; they take the
  // dialog's lower bounds.
  expected.CharacterSpeed = 10;
  expected.EffectiveSpeed = 5;
  expected.IWRSpeed = 11;
  expected.Tone = 200;
  EXPECT_EQ(CurrentSettings(), expected);
  EXPECT_EQ(ReadFile(File()), content);
  std::string logged = Logged();
  EXPECT_EQ(logged.rfind(std::string(kParseMessage) + "not valid JSON: ", 0), 0u) << logged;
  EXPECT_TRUE(logged.ends_with(std::string(kParseAdvice) + kZeroSpeedLines +
                               "Settings file: tone 0 is out of range; using 200\n"))
      << logged;
}

TEST_F(SettingsFileTest, AngleBracketsAndAmpersandRoundTrip) {
  LoadConfig();
  UpdateSettings([](UserSettings& s) { s.StartMsgText = "VVV <KA> & <AR>"; });
  ASSERT_TRUE(SaveConfig().ok());
  std::string file = ReadFile(File()).value_or("");
  EXPECT_NE(file.find(R"("start_msg_text": "VVV \u003cKA\u003e \u0026 \u003cAR\u003e",)"),
            std::string::npos);
  ReplaceSettings(UserSettings{});
  LoadConfig();
  EXPECT_EQ(CurrentSettings().StartMsgText, "VVV <KA> & <AR>");
}

TEST_F(SettingsFileTest, HandSetUseWaveSurvivesSaves) {
  std::string content = kDefaultFile;
  content.replace(content.find("\"UseWave\": false"), 16, "\"usewave\": true");
  PutFile(content);
  LoadConfig();
  EXPECT_TRUE(CurrentSettings().UseWave);
  UpdateSettings([](UserSettings& s) { s.Tone = 650; });
  ASSERT_TRUE(SaveConfig().ok());
  EXPECT_NE(ReadFile(File()).value_or("").find("\"UseWave\": true"), std::string::npos);
}

TEST_F(SettingsFileTest, SaveThatFailsBeforeTheRenameLeavesTheOldFile) {
  LoadConfig();
  std::string seen_in_temp;
  base::SetBeforeRenameHookForTesting([&](const std::string& temp) {
    EXPECT_EQ(std::filesystem::path(temp).parent_path(), std::filesystem::path(Dir()));
    seen_in_temp = ReadFile(temp).value_or("");
    return Status::Error("disk unplugged");
  });
  UpdateSettings([](UserSettings& s) { s.Tone = 900; });
  Status st = SaveConfig();
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.message(), "disk unplugged");
  EXPECT_NE(seen_in_temp.find("\"tone\": 900"), std::string::npos);  // the new bytes were there
  EXPECT_EQ(ReadFile(File()), kDefaultFile);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir()), {}), 1);

  base::SetBeforeRenameHookForTesting({});
  ASSERT_TRUE(SaveConfig().ok());
  EXPECT_NE(ReadFile(File()).value_or("").find("\"tone\": 900"), std::string::npos);
}

TEST_F(SettingsFileTest, SaveKeepsPermissionsAndSymbolicLinks) {
  LoadConfig();
  std::string real = home_.Path("dotfiles.json");
  std::filesystem::rename(File(), real);
  ::chmod(real.c_str(), 0600);
  std::filesystem::create_symlink(real, File());
  UpdateSettings([](UserSettings& s) { s.Tone = 700; });
  ASSERT_TRUE(SaveConfig().ok());
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_NE(ReadFile(real).value_or("").find("\"tone\": 700"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(SettingsFileTest, SaveWritesThroughAChainOfTwoLinks) {
  // kivo_config.json -> a/link.json (absolute) -> ../b/kivo.json (relative
  // to the second link's folder): both links stay, the file at the end of
  // the chain gets the bytes, and nothing else is left anywhere.
  LoadConfig();
  std::filesystem::create_directories(home_.Path("a"));
  std::filesystem::create_directories(home_.Path("b"));
  const std::string real = home_.Path("b/kivo.json");
  std::filesystem::rename(File(), real);
  std::filesystem::create_symlink("../b/kivo.json", home_.Path("a/link.json"));
  std::filesystem::create_symlink(home_.Path("a/link.json"), File());
  UpdateSettings([](UserSettings& s) { s.Tone = 700; });
  ASSERT_TRUE(SaveConfig().ok());
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_TRUE(std::filesystem::is_symlink(home_.Path("a/link.json")));
  EXPECT_NE(ReadFile(real).value_or("").find("\"tone\": 700"), std::string::npos);
  for (const std::string& dir : {Dir(), home_.Path("a"), home_.Path("b")}) {
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << dir;
  }
  UpdateSettings([](UserSettings& s) { s.Tone = 600; });
  LoadConfig();
  EXPECT_EQ(CurrentSettings().Tone, 700);
}

TEST_F(SettingsFileTest, UncreatableFolderIsLoggedAndReturned) {
  WriteFile(Dir(), "a file where the folder belongs");
  Status st = SaveConfig();
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(Logged(), "Fatal error creating config directory: " + st.message() + "\n");
  EXPECT_NE(st.message().find(Dir()), std::string::npos);
}

TEST_F(SettingsFileTest, NonFiniteValueIsLoggedAndTheFileKept) {
  LoadConfig();
  UpdateSettings([](UserSettings& s) { s.EndSpeed = std::numeric_limits<double>::infinity(); });
  Status st = SaveConfig();
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(Logged(),
            "Error marshaling JSON: cannot write \"end_speed\": +Inf is not a JSON number\n");
  EXPECT_EQ(ReadFile(File()), kDefaultFile);
}

TEST_F(SettingsFileTest, MissingParentsAreCreated) {
  kivo::testing::ScopedEnv deep("XDG_CONFIG_HOME", home_.Path("a/b/c"));
  ASSERT_TRUE(SaveConfig().ok());
  EXPECT_TRUE(std::filesystem::is_regular_file(home_.Path("a/b/c/KIVO/kivo_config.json")));
  struct stat st {};
  ASSERT_EQ(::stat(home_.Path("a/b").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}

TEST_F(SettingsFileTest, UnreadableFileIsNeverReplaced) {
  PutFile(R"({"tone": 700, "Lifetime_play_seconds": 5000})");
  EXPECT_TRUE(kivo::testing::RunUnprivileged({home_.path()}, [&] {
    ::chmod(File().c_str(), 0);
    LoadConfig();
    EXPECT_EQ(CurrentSettings().Tone, 600);  // the defaults, in memory only
    EXPECT_EQ(CurrentSettings().LifetimePlaySeconds, 0);
    Status st = SaveConfig();
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.message().find("could not be read"), std::string::npos) << st.message();
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0u);
    ::chmod(File().c_str(), 0644);
    EXPECT_EQ(ReadFile(File()), R"({"tone": 700, "Lifetime_play_seconds": 5000})");
  }));
  EXPECT_EQ(Logged(), "Cannot read the settings file " + File() +
                          ": Permission denied\nStarting with the default settings; the file "
                          "is left as it is\n");
}

TEST_F(SettingsFileTest, ReadOnlyFileIsNotRewritten) {
  PutFile(kDefaultFile);
  EXPECT_TRUE(kivo::testing::RunUnprivileged({home_.path()}, [&] {
    ::chmod(File().c_str(), 0444);
    LoadConfig();
    UpdateSettings([](UserSettings& s) { s.Tone = 900; });
    Status st = SaveConfig();
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.message(), "write " + File() + ": Permission denied");
    EXPECT_EQ(ReadFile(File()), kDefaultFile);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir()), {}), 1);
  }));
}

TEST_F(SettingsFileTest, DanglingLinkIsWrittenThroughAndKept) {
  std::filesystem::create_directories(Dir());
  std::filesystem::create_directories(home_.Path("dotfiles"));
  std::filesystem::create_symlink("../dotfiles/kivo.json", File());  // relative, dangling
  LoadConfig();
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(ReadFile(home_.Path("dotfiles/kivo.json")), kDefaultFile);
  // Nothing was left in either folder but the link and the file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir()), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home_.Path("dotfiles")), {}), 1);
}

TEST_F(SettingsFileTest, TemporariesOfAKilledSaveAreRemovedAtStart) {
  PutFile(kDefaultFile);
  // No process can have the first number; the second file names a process
  // that is alive (the kernel's thread 2), but it has not changed for two
  // minutes.
  const std::string old_but_alive = ".kivo_config.json.2.12.tmp";
  const std::string stale[] = {".kivo_config.json.2147483646.0.tmp", old_but_alive};
  // Another running instance's save in progress (this process's parent) and
  // this process's own stay.
  const std::string kept[] = {".kivo_config.json.x.1.tmp",
                              "kivo_config.json.1.1.tmp",
                              "notes.tmp",
                              ".kivo_config.json.1.1.tmp.bak",
                              ".kivo_config.json." + std::to_string(getppid()) + ".0.tmp",
                              ".kivo_config.json." + std::to_string(getpid()) + ".3.tmp"};
  for (const std::string& name : stale) WriteFile(Dir() + "/" + name, "{\"tone\": 1");
  for (const std::string& name : kept) WriteFile(Dir() + "/" + name, "mine");
  std::filesystem::last_write_time(
      Dir() + "/" + old_but_alive,
      std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
  LoadConfig();
  for (const std::string& name : stale) {
    EXPECT_FALSE(std::filesystem::exists(Dir() + "/" + name)) << name;
  }
  for (const std::string& name : kept) EXPECT_EQ(ReadFile(Dir() + "/" + name), "mine") << name;
}

TEST_F(SettingsFileTest, UnplayableValuesAreBroughtToTheDialogBoundsAndOthersKept) {
  struct Case {
    const char* Json;
    double Character, Effective, IWR, End;
    int64_t Tone, Lifetime;
    const char* Logged;
  } cases[] = {
      // Hand-edited values outside the dialogs that still play are kept.
      {R"("character_speed": 5, "effective_speed": 2, "iwr_speed": 300, "tone": 150)", 5, 2, 300, 0,
       150, 0, ""},
      // The ends of the playable range are kept, not brought down or up.
      {R"("character_speed": 10000, "effective_speed": 1, "iwr_speed": 10000, "end_speed": 10000)",
       10000, 1, 10000, 10000, 600, 0, ""},
      {R"("character_speed": 0, "effective_speed": 0)", 10, 5, 30, 0, 600, 0,
       "character_speed 0 is out of range; using 10\n"
       "effective_speed 0 is out of range; using 5\n"},
      {R"("character_speed": -20, "iwr_speed": 1e-300, "end_speed": -1)", 10, 15, 11, 0, 600, 0,
       "character_speed -20 is out of range; using 10\n"
       "iwr_speed 1e-300 is out of range; using 11\n"
       "end_speed -1 is out of range; using 0\n"},
      {R"("character_speed": 1e300, "effective_speed": 20000, "end_speed": 1e12)", 250, 249, 30,
       250, 600, 0,
       "character_speed 1e+300 is out of range; using 250\n"
       "effective_speed 20000 is out of range; using 249\n"
       "end_speed 1e+12 is out of range; using 250\n"},
      {R"("tone": -5, "Lifetime_play_seconds": -7)", 20, 15, 30, 0, 200, 0,
       "tone -5 is out of range; using 200\n"
       "Lifetime_play_seconds -7 is out of range; using 0\n"},
  };
  for (const Case& c : cases) {
    std::string content = kDefaultFile;
    content.insert(content.size() - 2, std::string(",\n  ") + c.Json);  // the last key wins
    PutFile(content);
    const std::string before = Logged();
    LoadConfig();
    const UserSettings s = CurrentSettings();
    EXPECT_EQ(s.CharacterSpeed, c.Character) << c.Json;
    EXPECT_EQ(s.EffectiveSpeed, c.Effective) << c.Json;
    EXPECT_EQ(s.IWRSpeed, c.IWR) << c.Json;
    EXPECT_EQ(s.EndSpeed, c.End) << c.Json;
    EXPECT_EQ(s.Tone, c.Tone) << c.Json;
    EXPECT_EQ(s.LifetimePlaySeconds, c.Lifetime) << c.Json;
    std::string expected;
    for (std::string_view rest = c.Logged; !rest.empty();) {
      const size_t nl = rest.find('\n') + 1;
      expected.append("Settings file: ").append(rest.substr(0, nl));
      rest.remove_prefix(nl);
    }
    EXPECT_EQ(Logged().substr(before.size()), expected) << c.Json;
    EXPECT_EQ(ReadFile(File()), content) << "the user's file is not rewritten";
  }
}

TEST_F(SettingsFileTest, LifetimeTotalSaturates) {
  const int64_t max = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(AddSaturating(max - 5, 3), max - 2);
  EXPECT_EQ(AddSaturating(max - 5, 60), max);
  EXPECT_EQ(AddSaturating(max, max), max);
}

}  // namespace
}  // namespace kivo::config
