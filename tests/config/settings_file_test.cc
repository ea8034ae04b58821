// The settings file on a real file system, under a scratch configuration
// directory per test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "config/atomic_file.h"
#include "config/settings.h"
#include "tests/config/testing/scratch.h"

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
    SetBeforeRenameHookForTesting({});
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
  SetBeforeRenameHookForTesting([&](const std::string& temp) {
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

  SetBeforeRenameHookForTesting({});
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

}  // namespace
}  // namespace kivo::config
