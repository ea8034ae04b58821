// The input file browser's folder walk, apart from any widget: the lines a
// folder lists, and what choosing one of them means.
//
// A listing holds, in order: ".." (the parent folder); one line per
// sub-folder, "[#00BFFF]" + name + "/"; when there is no sub-folder, a gray
// note ("(Directory is empty)" when there is no offered file either,
// otherwise "(No sub-directories found)"); one line per offered file, its
// plain name. Sub-folders and files are each in ascending byte-wise order.
// An offered file is an entry that is not a folder whose name ends in
// ".txt", in exactly these lower-case letters.
//
// Each line keeps the entry it stands for, so choosing a line never has to
// read a name back out of its display text (a name holding a style tag or
// looking like a note is chosen as what it is).
//
// Pure apart from reading the file system; any thread (the browser uses it
// on the UI thread).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kivo::app {

inline constexpr char kFolderTag[] = "[#00BFFF]";
inline constexpr char kEmptyFolderNote[] = "[gray](Directory is empty)[-]";
inline constexpr char kNoSubFoldersNote[] = "[gray](No sub-directories found)[-]";

// The process's working folder, or "." when it cannot be read (deleted
// under the program). Where the browser starts and the wave export saves
// by default.
std::string WorkingDirectory();

struct ListingLine {
  enum class Kind { kParent, kFolder, kNote, kFile };
  Kind Type;
  // The entry's own name (".." for the parent, empty for a note).
  std::string Name;
  // The line as the list shows it.
  std::string Text;
};

// Whether a file name ends in ".txt" in exactly these lower-case letters.
bool IsOfferedFile(const std::string& name);

// The lines of `folder`, or nothing when the folder cannot be read (the list
// then stays empty, not even "..").
std::optional<std::vector<ListingLine>> ListFolder(const std::string& folder);

// The parent of an absolute, clean folder path; a root is its own parent.
std::string ParentFolder(const std::string& folder);

// The folder walk of one open browser.
class FolderWalk {
 public:
  // What choosing a line asks the browser to do.
  struct Choice {
    enum class Action {
      kNothing,  // a gray note, or an index out of range
      kRelist,   // folder() changed (walked up or down); show lines()
      kError,    // the entry cannot be examined: message for the input box
      kLoad,     // a file: load `path`; `name` and `folder` for the app state
    };
    Action Outcome = Action::kNothing;
    std::string Path;
    std::string Name;
    std::string Folder;
    std::string Message;
  };

  // Starts at `folder` (made absolute and clean) and lists it.
  explicit FolderWalk(const std::string& folder);

  const std::string& folder() const { return folder_; }
  const std::vector<ListingLine>& lines() const { return lines_; }

  // The user pressed Enter on line `index`.
  Choice Choose(size_t index);

 private:
  void Relist();

  std::string folder_;
  std::vector<ListingLine> lines_;
};

// The text the input box shows when an entry cannot be examined.
std::string FindErrorText(const std::string& path, const std::string& error);

}  // namespace kivo::app
