#include "config/config_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace kivo::config {
namespace {

#if defined(__linux__)
TEST(ConfigDirTest, FollowsXdgConfigHomeThenHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* want;
  } cases[] = {
      {"/x/conf", "/h", "/x/conf"}, {nullptr, "/h", "/h/.config"},
      {"", "/h", "/h/.config"},     {"relative/conf", "/h", "/h/.config"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    if (c.xdg)
      setenv("XDG_CONFIG_HOME", c.xdg, 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    if (c.home)
      setenv("HOME", c.home, 1);
    else
      unsetenv("HOME");
    std::string error;
    EXPECT_EQ(ConfigDir(&error), c.want);
    EXPECT_EQ(error.empty(), std::string(c.want) != "");
  }
}

TEST(ConfigDirTest, HomeDirIsEmptyWithAnErrorWhenUnset) {
  setenv("HOME", "/home/op", 1);
  EXPECT_EQ(HomeDir(nullptr), "/home/op");
  unsetenv("HOME");
  std::string error;
  EXPECT_EQ(HomeDir(&error), "");
  EXPECT_FALSE(error.empty());
}
#endif

}  // namespace
}  // namespace kivo::config
