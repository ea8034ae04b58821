#include "app/screens/file_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kivo::app {
namespace {

namespace fs = std::filesystem;
using Action = FolderWalk::Choice::Action;

// A temporary folder tree, removed afterwards.
class Tree {
 public:
  Tree() {
    std::string pattern = (fs::temp_directory_path() / "kivo_listing_XXXXXX").string();
    root_ = mkdtemp(pattern.data());
  }
  ~Tree() {
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  std::string Dir(const std::string& rel) const {
    fs::create_directories(root_ + "/" + rel);
    return root_ + "/" + rel;
  }
  void File(const std::string& rel, const std::string& content = "") const {
    std::ofstream(root_ + "/" + rel, std::ios::binary) << content;
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

std::vector<std::string> Texts(const std::vector<ListingLine>& lines) {
  std::vector<std::string> out;
  for (const ListingLine& l : lines) out.push_back(l.Text);
  return out;
}

TEST(ListFolderTest, OrderAndTexts) {
  Tree t;
  struct Case {
    const char* Name;
    std::vector<std::string> Folders;
    std::vector<std::string> Files;
    std::vector<std::string> Want;
  };
  const Case cases[] = {
      {"mixed",
       {"books"},
       {"notes.txt", "notes.TXT", "readme.md"},
       {"..", "[#00BFFF]books/", "notes.txt"}},
      {"single file", {}, {"only.txt"}, {"..", "[gray](No sub-directories found)[-]", "only.txt"}},
      {"nothing offered", {}, {"a.md", "b.Txt"}, {"..", "[gray](Directory is empty)[-]"}},
      {"empty", {}, {}, {"..", "[gray](Directory is empty)[-]"}},
      // Byte-wise order: capitals before lower case, "B" before "a".
      {"byte order",
       {"zeta", "Alpha", "beta"},
       {"b.txt", "B.txt", "a.txt", ".txt", "x.txt.bak"},
       {"..", "[#00BFFF]Alpha/", "[#00BFFF]beta/", "[#00BFFF]zeta/", ".txt", "B.txt", "a.txt",
        "b.txt"}},
      {"folders only", {"sub.txt"}, {}, {"..", "[#00BFFF]sub.txt/"}},
  };
  for (const Case& c : cases) {
    const std::string dir = t.Dir(c.Name);
    for (const std::string& f : c.Folders) t.Dir(std::string(c.Name) + "/" + f);
    for (const std::string& f : c.Files) t.File(std::string(c.Name) + "/" + f);
    auto lines = ListFolder(dir);
    ASSERT_TRUE(lines.has_value()) << c.Name;
    EXPECT_EQ(Texts(*lines), c.Want) << c.Name;
  }
}

TEST(ListFolderTest, UnreadableFolderListsNothing) {
  Tree t;
  EXPECT_FALSE(ListFolder(t.root() + "/missing").has_value());
  if (geteuid() != 0) {  // root reads any folder
    const std::string locked = t.Dir("locked");
    chmod(locked.c_str(), 0);
    EXPECT_FALSE(ListFolder(locked).has_value());
    FolderWalk walk(locked);
    EXPECT_TRUE(walk.lines().empty());
    EXPECT_EQ(walk.Choose(0).Outcome, Action::kNothing);
    chmod(locked.c_str(), 0755);
  }
}

TEST(FolderWalkTest, WalksDownAndUp) {
  Tree t;
  t.Dir("books/old");
  t.File("books/moby.txt", "call me");
  FolderWalk walk(t.root());
  EXPECT_EQ(walk.folder(), t.root());
  ASSERT_EQ(Texts(walk.lines()), (std::vector<std::string>{"..", "[#00BFFF]books/"}));
  EXPECT_EQ(walk.Choose(99).Outcome, Action::kNothing);

  EXPECT_EQ(walk.Choose(1).Outcome, Action::kRelist);
  EXPECT_EQ(walk.folder(), t.root() + "/books");
  ASSERT_EQ(Texts(walk.lines()), (std::vector<std::string>{"..", "[#00BFFF]old/", "moby.txt"}));

  // Into the empty folder: choosing its gray note does nothing.
  EXPECT_EQ(walk.Choose(1).Outcome, Action::kRelist);
  ASSERT_EQ(Texts(walk.lines()), (std::vector<std::string>{"..", "[gray](Directory is empty)[-]"}));
  EXPECT_EQ(walk.Choose(1).Outcome, Action::kNothing);
  EXPECT_EQ(walk.folder(), t.root() + "/books/old");
  EXPECT_EQ(walk.Choose(0).Outcome, Action::kRelist);

  FolderWalk::Choice load = walk.Choose(2);
  EXPECT_EQ(load.Outcome, Action::kLoad);
  EXPECT_EQ(load.Path, t.root() + "/books/moby.txt");
  EXPECT_EQ(load.Name, "moby.txt");
  EXPECT_EQ(load.Folder, t.root() + "/books");

  EXPECT_EQ(walk.Choose(0).Outcome, Action::kRelist);
  EXPECT_EQ(walk.folder(), t.root());
}

TEST(FolderWalkTest, RootStaysRoot) {
  EXPECT_EQ(ParentFolder("/"), "/");
  EXPECT_EQ(ParentFolder("/home"), "/");
  EXPECT_EQ(ParentFolder("/home/user"), "/home");
  FolderWalk walk("/");
  ASSERT_FALSE(walk.lines().empty());
  EXPECT_EQ(walk.Choose(0).Outcome, Action::kRelist);
  EXPECT_EQ(walk.folder(), "/");
}

TEST(FolderWalkTest, StartsAbsoluteFromARelativeFolder) {
  Tree t;
  const fs::path old = fs::current_path();
  fs::current_path(t.root());
  FolderWalk walk(".");
  fs::current_path(old);
  EXPECT_EQ(walk.folder(), fs::path(t.root()).lexically_normal().string());
}

TEST(FolderWalkTest, VanishedEntryIsAnError) {
  Tree t;
  t.File("gone.txt");
  t.Dir("gone_dir");
  FolderWalk walk(t.root());
  ASSERT_EQ(Texts(walk.lines()),
            (std::vector<std::string>{"..", "[#00BFFF]gone_dir/", "gone.txt"}));
  fs::remove(t.root() + "/gone.txt");
  fs::remove(t.root() + "/gone_dir");
  for (size_t index : {1u, 2u}) {
    FolderWalk::Choice c = walk.Choose(index);
    EXPECT_EQ(c.Outcome, Action::kError);
    EXPECT_EQ(c.Message.rfind("Error finding file: " + c.Path + "\n", 0), 0u) << c.Message;
    EXPECT_GT(c.Message.size(), ("Error finding file: " + c.Path + "\n").size());
  }
  EXPECT_EQ(walk.folder(), t.root());
}

// A name is chosen as what it is, even when it looks like a style tag or a
// note.
TEST(FolderWalkTest, NamesWithTagsAreChosenExactly) {
  Tree t;
  t.Dir("[#00BFFF]x");
  t.File("[gray](Directory is empty)[-].txt");
  FolderWalk walk(t.root());
  ASSERT_EQ(walk.lines().size(), 3u);
  FolderWalk::Choice file = walk.Choose(2);
  EXPECT_EQ(file.Outcome, Action::kLoad);
  EXPECT_EQ(file.Name, "[gray](Directory is empty)[-].txt");
  EXPECT_EQ(walk.Choose(1).Outcome, Action::kRelist);
  EXPECT_EQ(walk.folder(), t.root() + "/[#00BFFF]x");
}

}  // namespace
}  // namespace kivo::app
