#include "app/training/history_access.h"

#include <memory>

#include "app/shell/main_screen.h"
#include "base/log.h"
#include "history/history_path.h"

namespace kivo::app {
namespace {

struct HistoryAccess {
  std::unique_ptr<history::HistoryStore> Store;
  bool FailureShown = false;
  std::string Notice;
};

HistoryAccess& Access() {
  static HistoryAccess* access = new HistoryAccess();
  return *access;
}

Status Report(const Status& status) {
  if (status.ok()) return status;
  HistoryAccess& a = Access();
  log::Line("History: " + status.message());
  if (!a.FailureShown) {
    a.FailureShown = true;
    a.Notice = " [red]Practice history not saved: " + status.message() + "[-]";
    SetStatusLine(a.Notice);
  }
  return status;
}

// The store, opening it when it is not open yet.
history::HistoryStore* Store(Status* status) {
  HistoryAccess& a = Access();
  if (!a.Store) {
    std::string error;
    const std::string path = history::HistoryPath(&error);
    if (path.empty()) {
      *status = Status::Error(error);
      return nullptr;
    }
    a.Store = std::make_unique<history::HistoryStore>();
    *status = a.Store->Open(path);
    if (!a.Store->moved_aside().empty()) {
      log::Line("History: a damaged database was moved to " + a.Store->moved_aside());
    }
  }
  return a.Store.get();
}

}  // namespace

Status RecordInHistory(const history::SessionRecord& record) {
  return RecordDrillInHistory(record, history::DrillRecord{});
}

Status RecordDrillInHistory(const history::SessionRecord& record,
                            const history::DrillRecord& drill) {
  Status status;
  history::HistoryStore* store = Store(&status);
  if (store == nullptr) return Report(status);
  // RecordDrillSession opens again a store that could not be opened before.
  const Status recorded = Report(store->RecordDrillSession(record, drill));
  if (recorded.ok() && store->pending_sessions() > 0) {
    log::Line("History: " + store->path() + " is locked by another program; " +
              std::to_string(store->pending_sessions()) +
              " session(s) kept to be written at the next session end or at exit");
  }
  return recorded;
}

Status CloseHistory() {
  HistoryAccess& a = Access();
  if (!a.Store) return Status::OK();
  const Status closed = a.Store->Close();
  if (!closed.ok()) log::Line("History: " + closed.message());
  return closed;
}

history::HistoryStore* HistoryForShowing() {
  Status status;
  history::HistoryStore* store = Store(&status);
  if (store != nullptr && !store->is_open()) status = store->Open(store->path());
  return status.ok() ? store : nullptr;
}

history::HistoryStore* HistoryForReading() {
  Status status;
  history::HistoryStore* store = Store(&status);
  if (store != nullptr && !store->is_open()) {
    status = store->Open(store->path());
  }
  if (!status.ok()) {
    Report(status);
    return nullptr;
  }
  return store;
}

std::string HistoryFilePath() {
  HistoryAccess& a = Access();
  if (a.Store && !a.Store->path().empty()) return a.Store->path();
  std::string error;
  return history::HistoryPath(&error);
}

const std::string& HistoryNotice() { return Access().Notice; }

void ResetHistoryForTesting() { Access() = HistoryAccess{}; }

}  // namespace kivo::app
