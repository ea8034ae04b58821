#include "app/screens/file_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "morse/resolve_path.h"

namespace kivo::app {

std::string WorkingDirectory() {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string(".") : cwd.string();
}
namespace fs = std::filesystem;

bool IsOfferedFile(const std::string& name) {
  static constexpr std::string_view kSuffix = ".txt";
  return name.size() >= kSuffix.size() &&
         std::string_view(name).substr(name.size() - kSuffix.size()) == kSuffix;
}

std::optional<std::vector<ListingLine>> ListFolder(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> folders;
  std::vector<std::string> files;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return std::nullopt;
    std::string name = it->path().filename().string();
    // A link to a folder is walked into like the folder itself.
    std::error_code kind_ec;
    if (it->is_directory(kind_ec)) {
      folders.push_back(std::move(name));
    } else if (IsOfferedFile(name)) {
      files.push_back(std::move(name));
    }
  }
  if (ec) return std::nullopt;
  // std::string compares byte by byte (as unsigned char values).
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());

  using Kind = ListingLine::Kind;
  std::vector<ListingLine> lines;
  lines.reserve(folders.size() + files.size() + 2);
  lines.push_back({Kind::kParent, "..", ".."});
  for (std::string& name : folders) {
    std::string text = kFolderTag + name + "/";
    lines.push_back({Kind::kFolder, std::move(name), std::move(text)});
  }
  if (folders.empty()) {
    lines.push_back({Kind::kNote, "", files.empty() ? kEmptyFolderNote : kNoSubFoldersNote});
  }
  for (std::string& name : files) {
    std::string text = name;
    lines.push_back({Kind::kFile, std::move(name), std::move(text)});
  }
  return lines;
}

std::string ParentFolder(const std::string& folder) { return morse::JoinPath(folder, ".."); }

std::string FindErrorText(const std::string& path, const std::string& error) {
  return "Error finding file: " + path + "\n" + error;
}

FolderWalk::FolderWalk(const std::string& folder) {
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  folder_ = morse::CleanPath(ec ? folder : absolute.string());
  Relist();
}

void FolderWalk::Relist() {
  std::optional<std::vector<ListingLine>> lines = ListFolder(folder_);
  lines_ = lines ? std::move(*lines) : std::vector<ListingLine>{};
}

FolderWalk::Choice FolderWalk::Choose(size_t index) {
  using Action = Choice::Action;
  Choice choice;
  if (index >= lines_.size()) return choice;
  const ListingLine line = lines_[index];
  switch (line.Type) {
    case ListingLine::Kind::kNote:
      return choice;
    case ListingLine::Kind::kParent:
      folder_ = ParentFolder(folder_);
      Relist();
      choice.Outcome = Action::kRelist;
      return choice;
    case ListingLine::Kind::kFolder:
    case ListingLine::Kind::kFile:
      break;
  }
  const std::string path = morse::JoinPath(folder_, line.Name);
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) {
    choice.Outcome = Action::kError;
    choice.Path = path;
    choice.Message = FindErrorText(path, ec.message());
    return choice;
  }
  if (fs::is_directory(status)) {
    folder_ = path;
    Relist();
    choice.Outcome = Action::kRelist;
    return choice;
  }
  choice.Outcome = Action::kLoad;
  choice.Path = path;
  choice.Name = line.Name;
  choice.Folder = folder_;
  return choice;
}

}  // namespace kivo::app
