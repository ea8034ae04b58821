#include "base/pending_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace kivo::base {
namespace {

// A slot's states: free, being filled or emptied by a thread, or holding a
// path the handler may remove.
enum SlotState : int { kFree = 0, kBusy = 1, kHeld = 2 };

struct Slot {
  std::atomic<int> State{kFree};
  // A hash of Path, readable while another thread owns the slot: a thread
  // releasing its file takes only the slots whose key matches.
  std::atomic<uint64_t> Key{0};
  char Path[PATH_MAX];
};

uint64_t KeyOf(const std::string& path) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : path) h = (h ^ c) * 1099511628211ull;
  return h;
}

Slot slots[kMaxPendingFiles];

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[std::size(kSignals)];

// Set once the removal has begun: no whole-file write starts after it.
std::atomic<bool> ending{false};
// Whole-file writes between their check of `ending` and the end of their
// open(): the removal waits for them, so a file they create is removed too.
std::atomic<int> opening{0};

// Closes the door to new files and waits (at most about a second) for the
// opens under way. Async-signal-safe.
void EndOpens() {
  ending.store(true);
  for (int waited = 0; opening.load() > 0 && waited < 1000; ++waited) {
    const struct timespec millisecond = {0, 1000000};
    ::nanosleep(&millisecond, nullptr);
  }
}

// EndOpens, then removes every held file. For the signal handler, which
// cannot take a slot from a thread that is releasing it: it reads the path
// as it stands. Async-signal-safe.
void EndAndRemoveHeld() {
  EndOpens();
  for (Slot& slot : slots) {
    if (slot.State.load() == kHeld) ::unlink(slot.Path);
  }
}

void OnSignal(int sig, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  EndAndRemoveHeld();
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    if (kSignals[i] != sig) continue;
    const struct sigaction& old = previous[i];
    if ((old.sa_flags & SA_SIGINFO) != 0 && old.sa_sigaction != nullptr) {
      old.sa_sigaction(sig, info, context);
    } else if (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN &&
               old.sa_handler != nullptr) {
      old.sa_handler(sig);
    } else {
      // The default action: end the process by this signal, as if no
      // handler had been installed, at once (the signal is unblocked
      // rather than left pending until the handler returns), so the other
      // threads have as little time as can be to create another file.
      ::signal(sig, SIG_DFL);
      sigset_t only;
      sigemptyset(&only);
      sigaddset(&only, sig);
      ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
      ::raise(sig);
    }
  }
  errno = saved_errno;
}

}  // namespace

void RegisterPendingFile(const std::string& path) {
  if (path.empty() || path.size() >= PATH_MAX) return;
  for (Slot& slot : slots) {
    int expected = kFree;
    if (!slot.State.compare_exchange_strong(expected, kBusy)) continue;
    std::memcpy(slot.Path, path.c_str(), path.size() + 1);
    slot.Key.store(KeyOf(path));
    slot.State.store(kHeld);
    return;
  }
}

void ReleasePendingFile(const std::string& path) {
  const uint64_t key = KeyOf(path);
  for (Slot& slot : slots) {
    // The slot is taken before its path is read: another thread may be
    // emptying it (RemovePendingFiles) at the same moment. Only a slot whose
    // key matches is taken, so the others stay held for a signal's removal.
    if (slot.Key.load() != key) continue;
    int expected = kHeld;
    if (!slot.State.compare_exchange_strong(expected, kBusy)) continue;
    if (path != slot.Path) {
      slot.State.store(kHeld);
      continue;
    }
    slot.Path[0] = '\0';
    slot.State.store(kFree);
    return;
  }
}

int OpenForWholeWrite(const std::string& path) {
  opening.fetch_add(1);
  if (ending.load()) {
    opening.fetch_sub(1);
    errno = ECANCELED;
    return -1;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int error = errno;
  opening.fetch_sub(1);
  errno = error;
  return fd;
}

void RemovePendingFiles() {
  // Outside a handler each slot is taken before its path is read, so a
  // thread releasing it at the same moment is never read half-written.
  EndOpens();
  for (Slot& slot : slots) {
    int expected = kHeld;
    if (!slot.State.compare_exchange_strong(expected, kBusy)) continue;
    ::unlink(slot.Path);
    slot.Path[0] = '\0';
    slot.State.store(kFree);
  }
}

void RemovePendingFilesOnSignals() {
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction old {};
    if (::sigaction(kSignals[i], nullptr, &old) != 0) continue;
    if ((old.sa_flags & SA_SIGINFO) == 0 && old.sa_handler == SIG_IGN) continue;
    if ((old.sa_flags & SA_SIGINFO) != 0 && old.sa_sigaction == OnSignal) continue;
    previous[i] = old;
    struct sigaction action {};
    action.sa_sigaction = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    ::sigaction(kSignals[i], &action, nullptr);
  }
}

}  // namespace kivo::base
