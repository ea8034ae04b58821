#include "config/config_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/testing/scratch.h"

namespace kivo::config {
namespace {

#if defined(__linux__)
TEST(ConfigDirTest, FollowsXdgConfigHomeThenHome) {
  struct Case {
    const char* Xdg;  // nullptr: unset
    const char* Home;
    const char* Want;
  } cases[] = {
      {"/x/conf", "/h", "/x/conf"}, {nullptr, "/h", "/h/.config"},
      {"", "/h", "/h/.config"},     {"relative/conf", "/h", "/h/.config"},
      {nullptr, nullptr, ""},
  };
  auto value = [](const char* v) { return v ? std::optional<std::string>(v) : std::nullopt; };
  for (const Case& c : cases) {
    kivo::testing::ScopedEnv xdg("XDG_CONFIG_HOME", value(c.Xdg));
    kivo::testing::ScopedEnv home("HOME", value(c.Home));
    std::string error;
    EXPECT_EQ(ConfigDir(&error), c.Want);
    EXPECT_EQ(error.empty(), std::string(c.Want) != "");
  }
}

TEST(ConfigDirTest, HomeDirIsEmptyWithAnErrorWhenUnset) {
  {
    kivo::testing::ScopedEnv home("HOME", "/home/op");
    EXPECT_EQ(HomeDir(nullptr), "/home/op");
  }
  kivo::testing::ScopedEnv no_home("HOME", std::nullopt);
  std::string error;
  EXPECT_EQ(HomeDir(&error), "");
  EXPECT_FALSE(error.empty());
}
#endif

}  // namespace
}  // namespace kivo::config
