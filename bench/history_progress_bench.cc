// The history with long records: the progress page's queries (what its worker
// runs when the page opens), the summary of "kivo history" and the CSV walk,
// with 10,000 and 1,000,000 sessions.
//
// A history of N sessions ends at a fixed "now"; half of the sessions are
// scored copies with 30 per-character rows and one confusion each. 10,000
// sessions are 52 minutes apart (about a year); 1,000,000 are 5 minutes
// apart (about ten years, a heavy user's density, so the last 30 days hold
// 8,640 sessions). The rows are written in time order with the program's
// own schema. A generated file is kept in the temporary folder and reused
// by later runs.
//
//   history_progress_bench --make=PATH --sessions=N   writes a history and
//   ends (bench/history_cli_bench.sh uses it for the whole-program figures).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "history/history_report.h"
#include "history/history_store.h"
#include "history/sqlite_db.h"

namespace {

using kivo::history::Database;
using kivo::history::HistoryStore;
using kivo::history::Statement;

constexpr std::time_t kNow = 1798200000;  // 2026-12-25T12:00:00Z

std::string At(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buffer;
}

int SpacingMinutes(int sessions) { return sessions >= 1000000 ? 5 : 52; }

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "history_progress_bench: %s failed\n", what);
    std::exit(1);
  }
}

void MakeHistory(const std::string& path, int sessions) {
  std::filesystem::remove(path);
  {
    HistoryStore store;  // the schema, as the program makes it
    Check(store.Open(path).ok(), "creating the history");
    Check(store.Close().ok(), "closing the new history");
  }
  Database db;
  Check(Database::Open(path, false, &db).ok(), "opening the history");
  Check(db.Exec("PRAGMA synchronous = OFF; BEGIN").ok(), "BEGIN");
  Statement session, chars, confusion;
  Check(session
            .Prepare(db,
                     "INSERT INTO sessions(started_at, seconds, kind, character_wpm, effective_wpm,"
                     " chars_sent, char_errors, words_sent, words_correct)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .ok(),
        "prepare");
  Check(chars
            .Prepare(db,
                     "INSERT INTO char_stats(session_id, character, sent, correct)"
                     " VALUES (?, ?, ?, ?)")
            .ok(),
        "prepare");
  Check(confusion
            .Prepare(db,
                     "INSERT INTO confusions(session_id, sent, copied, count) VALUES (?, ?, ?, ?)")
            .ok(),
        "prepare");
  const int spacing = SpacingMinutes(sessions);
  for (int i = sessions - 1; i >= 0; --i) {
    const bool copy = i % 2 == 1;
    session.Bind(1, At(kNow - static_cast<std::time_t>(i) * spacing * 60));
    session.Bind(2, 300.0);
    session.Bind(3, std::string_view(copy ? "copy" : "play"));
    session.Bind(4, 20.0);
    session.Bind(5, 15.0);
    if (copy) {
      session.Bind(6, int64_t{150});
      session.Bind(7, int64_t{i % 17});
      session.Bind(8, int64_t{30});
      session.Bind(9, int64_t{25});
    } else {
      for (int c = 6; c <= 9; ++c) session.BindNull(c);
    }
    Check(session.Run().ok(), "insert session");
    session.Reset();
    if (!copy) continue;
    const int64_t id = db.LastInsertId();
    for (int k = 0; k < 30; ++k) {
      chars.Bind(1, id);
      chars.Bind(2, std::string(1, static_cast<char>('A' + (i + k) % 26)));
      chars.Bind(3, int64_t{5});
      chars.Bind(4, int64_t{4 + k % 2});
      Check(chars.Run().ok(), "insert char_stats");
      chars.Reset();
    }
    confusion.Bind(1, id);
    confusion.Bind(2, std::string_view("H"));
    confusion.Bind(3, std::string_view("S"));
    confusion.Bind(4, int64_t{1});
    Check(confusion.Run().ok(), "insert confusion");
    confusion.Reset();
  }
  Check(db.Exec("COMMIT; PRAGMA wal_checkpoint(TRUNCATE)").ok(), "COMMIT");
}

// The kept history of `sessions` sessions, made on first use.
const std::string& History(int sessions) {
  static std::string paths[2];
  std::string& path = paths[sessions >= 1000000 ? 1 : 0];
  if (path.empty()) {
    path = std::filesystem::temp_directory_path().string() + "/kivo_history_bench_v3b_" +
           std::to_string(sessions) + ".db";
    if (!std::filesystem::exists(path)) MakeHistory(path, sessions);
  }
  return path;
}

// Drops what it is given, counting the bytes.
class CountingBuf : public std::streambuf {
 public:
  size_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    ++bytes;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<size_t>(n);
    return n;
  }
};

kivo::history::StoreOptions Reader() {
  kivo::history::StoreOptions options;
  options.ReadOnly = true;
  return options;
}

// Everything the progress page shows, as its worker loads it: a store of
// its own opened read-only, then one query per panel.
void BM_OpenProgressPage(benchmark::State& state) {
  const std::string& path = History(static_cast<int>(state.range(0)));
  const std::string now = At(kNow);
  for (auto _ : state) {
    HistoryStore store;
    std::vector<kivo::history::CharAccuracy> chars;
    std::vector<kivo::history::WeekAccuracy> weeks;
    std::vector<kivo::history::CopySessionPoint> points;
    std::vector<kivo::history::DayMinutes> days;
    kivo::history::PracticeTotals totals;
    if (!store.Open(path, Reader()).ok() || !store.Totals(now, &totals).ok() ||
        !store.MinutesPerDay(now, &days).ok() || !store.RecentCopySessions(50, &points).ok() ||
        !store.CharAccuracyLast30Days(now, &chars).ok() || chars.empty() ||
        !store.CharAccuracyByWeek(chars.front().Character, now, 12, &weeks).ok()) {
      state.SkipWithError("query failed");
      break;
    }
    benchmark::DoNotOptimize(chars);
  }
}
BENCHMARK(BM_OpenProgressPage)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One panel at a time, to see where the time goes.
void BM_ProgressPanel(benchmark::State& state) {
  const std::string& path = History(1000000);
  const std::string now = At(kNow);
  HistoryStore store;
  if (!store.Open(path, Reader()).ok()) {
    state.SkipWithError("open failed");
    return;
  }
  for (auto _ : state) {
    std::vector<kivo::history::CharAccuracy> chars;
    std::vector<kivo::history::WeekAccuracy> weeks;
    std::vector<kivo::history::CopySessionPoint> points;
    std::vector<kivo::history::DayMinutes> days;
    kivo::history::PracticeTotals totals;
    bool ok = true;
    switch (state.range(0)) {
      case 0:
        ok = store.Totals(now, &totals).ok();
        break;
      case 1:
        ok = store.MinutesPerDay(now, &days).ok();
        break;
      case 2:
        ok = store.RecentCopySessions(50, &points).ok();
        break;
      case 3:
        ok = store.CharAccuracyLast30Days(now, &chars).ok();
        break;
      default:
        ok = store.CharAccuracyByWeek("E", now, 12, &weeks).ok();
        break;
    }
    if (!ok) state.SkipWithError("query failed");
  }
  static const char* names[] = {"totals", "minutes per day", "recent copies", "characters 30 days",
                                "one character by week"};
  state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_ProgressPanel)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// "kivo history" without options.
void BM_Summary(benchmark::State& state) {
  const std::string& path = History(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    HistoryStore store;
    CountingBuf sink;
    std::ostream out(&sink);
    if (!store.Open(path, Reader()).ok() ||
        !kivo::history::PrintSummary(store, At(kNow), out).ok()) {
      state.SkipWithError("summary failed");
      break;
    }
  }
}
BENCHMARK(BM_Summary)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// "kivo history --csv" into a sink.
void BM_Csv(benchmark::State& state) {
  const std::string& path = History(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    HistoryStore store;
    CountingBuf sink;
    std::ostream out(&sink);
    if (!store.Open(path, Reader()).ok() || !kivo::history::PrintSessionsCsv(store, out).ok()) {
      state.SkipWithError("csv failed");
      break;
    }
    bytes = sink.bytes;
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_Csv)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("TZ", "UTC", 1);
  tzset();
  std::string make;
  int sessions = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--make=", 7) == 0) make = argv[i] + 7;
    if (std::strncmp(argv[i], "--sessions=", 11) == 0) sessions = std::atoi(argv[i] + 11);
  }
  if (!make.empty()) {
    MakeHistory(make, sessions > 0 ? sessions : 1000000);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
