// The instant-word-recognition word list: the file "kivoIWR.txt", where it is
// looked for, its default content, loading it into the word set, and the
// match test the playlist builders apply to each word.
//
// File format: UTF-8 lines; blank lines and lines starting with '#' are
// comments; other lines hold words separated by white space, case-free. A
// word longer than 20 bytes is ignored; a trailing '*' also stands for the
// word followed by '.', ',', '?' and ':'. Words are stored in their sendable
// form (ProcessMorseString under the code tables live at load time). At most
// 500 entries are taken from one file; a line longer than 64 KiB ends the
// reading.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/status.h"

namespace kivo::morse {

// The default word list, written when no configuration copy exists.
extern const std::string_view kDefaultIWRContent;

inline constexpr std::string_view kWorkingIWRPath = "./kivoIWR.txt";
inline constexpr int kMaxIWREntries = 500;
inline constexpr size_t kMaxIWRWordBytes = 20;
inline constexpr size_t kMaxIWRLineBytes = 64 * 1024;

struct IWRWord {
  std::string TargetWord;  // the entry's own key
  bool MatchAny = false;   // carried, never set
  int StrokeCount = 0;     // carried, never set

  bool operator==(const IWRWord&) const = default;
};

// Sendable form -> entry; exact byte comparison.
using WordMap = std::unordered_map<std::string, IWRWord>;

// The holder of the loaded list; one instance per process, created by
// start-up and kept for the whole run (it must outlive every reader).
//
// Threads: LoadIWRFile runs on the UI thread. The word map is an immutable
// snapshot swapped in whole on each successful load, so session and export
// workers read it without waiting while a reload (the word-list editor,
// reachable during a pause) replaces it; a reader that took Words() keeps
// that snapshot.
class IWRManager {
 public:
  IWRManager();

  // Finds, if need be creates, and reads the word list; on success replaces
  // the word map and sets StatusMessage to "Loaded %d words from %s". When
  // neither copy can be opened and the default cannot be written and
  // reopened, sets StatusMessage to "kivoIWR.txt not found and could not be
  // generated", holds the caller for 700 ms and returns the error of the last
  // open; the previous map stays in force.
  Status LoadIWRFile();

  // The current word-map snapshot. Any thread; never null.
  std::shared_ptr<const WordMap> Words() const;
  // True when the current map holds `word` byte for byte. Any thread.
  bool Contains(std::string_view word) const;

  // Outcome text of the last load attempt. Any thread.
  std::string StatusMessage() const;

  // Opaque handle of the terminal application, stored by start-up; the
  // engine never uses it.
  void* App = nullptr;
  // Start-up sets it on; nothing turns it off. Matching depends on it, not
  // on the settings' IWR switch.
  std::atomic<bool> IWREnabled{false};

 private:
  void SetStatus(std::string message);

  mutable std::mutex mu_;  // guards the two members below (the pointer, not the map)
  std::shared_ptr<const WordMap> words_;
  std::string status_;
};

// The process-wide manager, null until start-up sets it. Not owning.
extern std::atomic<IWRManager*> ActiveIWRManager;

// True when ActiveIWRManager is set, its IWREnabled is on and its word map
// holds `word` byte for byte (no case folding: pass the sendable form).
// Any thread.
bool isIWRMatch(std::string_view word);

// Builds a word map from the text of a word-list file and counts the entries
// taken (a word listed twice counts twice). Reading stops at the first line
// longer than 64 KiB or at 500 entries. Uses the live code tables. Pure apart
// from them.
WordMap ParseIWRWords(std::string_view content, int* count);

// The configuration copy: <config dir>/KIVO/kivoIWR.txt, or "" when the
// configuration directory cannot be determined.
std::string ConfigIWRPath();

// Makes sure a word list exists: when there is no working-directory copy
// and no configuration copy, writes the default content to the configuration
// copy (0644). Does not create the folder; a failed write is ignored. First
// removes the temporary files a killed editor save left next to either copy.
// Called by start-up just before the first LoadIWRFile.
void checkIWRFiles();

}  // namespace kivo::morse
