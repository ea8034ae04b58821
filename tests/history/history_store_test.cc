#include "history/history_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/history/testing/older_history.h"
#include "tests/history/testing/temp_dir.h"
#include "tests/testing/unprivileged.h"

namespace kivo::history {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

SessionRecord Play(const std::string& at, double seconds) {
  return {at, seconds, "play", 20, 15, std::nullopt};
}

SessionRecord Copy(const std::string& at, double seconds, int n, int e,
                   std::vector<CharStat> chars = {}, std::vector<ConfusionCount> conf = {}) {
  return {at, seconds, "copy", 25, 18, CopyResult{n, e, 4, 3, std::move(chars), std::move(conf)}};
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Results of one query on a connection of its own, one line per row,
// columns separated by '|', NULL as "NULL".
std::string Query(const std::string& path, const std::string& sql) {
  Database db;
  EXPECT_TRUE(Database::Open(path, true, &db).ok());
  Statement stmt;
  EXPECT_TRUE(stmt.Prepare(db, sql).ok()) << sql;
  std::string out;
  DbStatus status;
  while (stmt.Step(&status)) {
    const int columns =
        sqlite3_column_count(db.handle() ? sqlite3_next_stmt(db.handle(), nullptr) : nullptr);
    for (int c = 0; c < columns; ++c) {
      if (c > 0) out += '|';
      out += stmt.IsNull(c) ? "NULL" : stmt.Text(c);
    }
    out += '\n';
  }
  EXPECT_TRUE(status.ok()) << status.Message;
  return out;
}

class HistoryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    path_ = dir_.path() + "/KIVO/kivo_history.db";
  }
  testing::TempDir dir_;
  std::string path_;
};

TEST_F(HistoryStoreTest, CreatesTheFileWithSchemaAndWal) {
  HistoryStore store;
  ASSERT_TRUE(store.Open(path_).ok());
  EXPECT_TRUE(std::filesystem::exists(path_));
  int version = 0;
  ASSERT_TRUE(store.SchemaVersion(&version).ok());
  EXPECT_EQ(version, kSchemaVersion);
  EXPECT_EQ(Query(path_, "PRAGMA journal_mode"), "wal\n");
  EXPECT_EQ(
      Query(path_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
      "char_stats\nconfusions\nkoch_best\nkoch_state\npileup_qsos\npileup_runs\npileup_settings\n"
      "responses\nsessions\nsprint_calls\nsprint_runs\n");
}

TEST_F(HistoryStoreTest, RoundTrip) {
  HistoryStore store;
  ASSERT_TRUE(store.Open(path_).ok());
  int64_t play_id = 0, copy_id = 0;
  ASSERT_TRUE(store.RecordSession(Play("2026-12-24T10:00:00Z", 61.5), &play_id).ok());
  ASSERT_TRUE(
      store
          .RecordSession(Copy("2026-12-24T11:00:00Z", 30, 10, 2, {{"H", 3, 2}, {"<AR>", 1, 1}},
                              {{"H", "S", 1}, {"5", "", 1}, {"", "X", 1}}),
                         &copy_id)
          .ok());
  EXPECT_NE(play_id, copy_id);
  EXPECT_EQ(Query(path_,
                  "SELECT id, started_at, seconds, kind, character_wpm, effective_wpm,"
                  " chars_sent, char_errors, words_sent, words_correct FROM sessions"),
            std::to_string(play_id) +
                "|2026-12-24T10:00:00Z|61.5|play|20.0|15.0|NULL|NULL|NULL|NULL\n" +
                std::to_string(copy_id) + "|2026-12-24T11:00:00Z|30.0|copy|25.0|18.0|10|2|4|3\n");
  EXPECT_EQ(Query(path_, "SELECT session_id, character, sent, correct FROM char_stats"),
            std::to_string(copy_id) + "|H|3|2\n" + std::to_string(copy_id) + "|<AR>|1|1\n");
  EXPECT_EQ(Query(path_, "SELECT sent, copied, count FROM confusions"), "H|S|1\n5||1\n|X|1\n");

  // A second store on the same file reads it back.
  HistoryStore again;
  ASSERT_TRUE(again.Open(path_).ok());
  std::vector<HistoryStore::SessionRow> rows;
  ASSERT_TRUE(again.Sessions(&rows).ok());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(rows[0].Record.Copy.has_value());
  ASSERT_TRUE(rows[1].Record.Copy.has_value());
  EXPECT_EQ(rows[1].Record.Copy->CharErrors, 2);
}

TEST_F(HistoryStoreTest, KochProgress) {
  HistoryStore store;
  ASSERT_TRUE(store.Open(path_).ok());
  int lesson = 0;
  ASSERT_TRUE(store.KochCurrentLesson(&lesson).ok());
  EXPECT_EQ(lesson, 1);
  ASSERT_TRUE(store.SetKochCurrentLesson(4).ok());
  ASSERT_TRUE(store.SetKochCurrentLesson(5).ok());
  ASSERT_TRUE(store.KochCurrentLesson(&lesson).ok());
  EXPECT_EQ(lesson, 5);
  std::optional<int> best;
  ASSERT_TRUE(store.KochBestScore(5, &best).ok());
  EXPECT_FALSE(best.has_value());
  ASSERT_TRUE(store.RecordKochScore(5, 80).ok());
  ASSERT_TRUE(store.RecordKochScore(5, 70).ok());
  ASSERT_TRUE(store.KochBestScore(5, &best).ok());
  EXPECT_EQ(best, 80);
}

TEST_F(HistoryStoreTest, MigratesAnEmptyFile) {
  std::filesystem::create_directories(dir_.path() + "/KIVO");
  std::ofstream(path_).close();
  HistoryStore store;
  ASSERT_TRUE(store.Open(path_).ok());
  EXPECT_EQ(store.moved_aside(), "");
  EXPECT_TRUE(store.RecordSession(Play("2026-12-24T10:00:00Z", 1)).ok());
  EXPECT_EQ(Query(path_, "PRAGMA user_version"), std::to_string(kSchemaVersion) + "\n");
}

TEST_F(HistoryStoreTest, MigratesFromVersionOneKeepingRows) {
  std::filesystem::create_directories(dir_.path() + "/KIVO");
  {
    Database db;
    ASSERT_TRUE(Database::Open(path_, false, &db).ok());
    ASSERT_TRUE(db.Exec("CREATE TABLE sessions(id INTEGER PRIMARY KEY, started_at TEXT,"
                        " seconds REAL, kind TEXT, character_wpm REAL, effective_wpm REAL,"
                        " chars_sent INTEGER, char_errors INTEGER, words_sent INTEGER,"
                        " words_correct INTEGER);"
                        "CREATE TABLE char_stats(session_id INTEGER, character TEXT,"
                        " sent INTEGER, correct INTEGER);"
                        "CREATE TABLE confusions(session_id INTEGER, sent TEXT, copied TEXT,"
                        " count INTEGER);"
                        "INSERT INTO sessions VALUES (7, '2026-01-01T00:00:00Z', 60, 'play',"
                        " 20, 20, NULL, NULL, NULL, NULL);"
                        "PRAGMA user_version = 1;")
                    .ok());
  }
  HistoryStore store;
  ASSERT_TRUE(store.Open(path_).ok());
  EXPECT_EQ(Query(path_, "PRAGMA user_version"), std::to_string(kSchemaVersion) + "\n");
  EXPECT_EQ(Query(path_, "SELECT id, kind FROM sessions"), "7|play\n");
  EXPECT_THAT(Query(path_, "SELECT name FROM sqlite_master WHERE type = 'index'"),
              HasSubstr("sessions_started_at"));
  EXPECT_TRUE(store.SetKochCurrentLesson(2).ok());
}

// A file from a newer program is neither opened nor written: its bytes stay
// exactly as they were (switching to WAL would rewrite the header).
TEST_F(HistoryStoreTest, RefusesANewerSchemaWithoutTouchingIt) {
  for (const int newer : {kSchemaVersion + 1, 99}) {
    std::filesystem::remove_all(dir_.path() + "/KIVO");
    std::filesystem::create_directories(dir_.path() + "/KIVO");
    {
      Database db;
      ASSERT_TRUE(Database::Open(path_, false, &db).ok());
      ASSERT_TRUE(
          db.Exec("CREATE TABLE x(a); PRAGMA user_version = " + std::to_string(newer)).ok());
    }
    const std::string before = ReadAll(path_);
    HistoryStore store;
    const Status status = store.Open(path_);
    EXPECT_FALSE(status.ok()) << newer;
    EXPECT_THAT(status.message(), HasSubstr("newer"));
    EXPECT_FALSE(store.RecordSession(Play("2026-12-24T10:00:00Z", 1)).ok()) << newer;
    EXPECT_TRUE(store.Close().ok());
    EXPECT_EQ(ReadAll(path_), before) << newer;
  }
}

// A reader of a file of each older schema reads it whole through an
// up-to-date copy in memory and leaves the file exactly as it was: its
// bytes, its time, its version. A writer then still brings the file itself
// up to date.
TEST_F(HistoryStoreTest, ReaderOfAnOlderSchemaLeavesTheFileAsItWas) {
  for (int version = 0; version < kSchemaVersion; ++version) {
    SCOPED_TRACE("schema version " + std::to_string(version));
    std::filesystem::remove_all(dir_.path() + "/KIVO");
    ASSERT_NO_FATAL_FAILURE(testing::WriteHistoryAt(path_, version));
    const testing::FileState before = testing::StateOf(path_);
    {
      HistoryStore reader;
      ASSERT_TRUE(reader.Open(path_, {.ReadOnly = true}).ok());
      int schema = 0;
      ASSERT_TRUE(reader.SchemaVersion(&schema).ok());
      EXPECT_EQ(schema, kSchemaVersion);
      std::vector<HistoryStore::SessionRow> rows;
      ASSERT_TRUE(reader.Sessions(&rows).ok());
      EXPECT_EQ(rows.size(), version >= 4 ? 4u : version >= 1 ? 3u : 0u);
      int lesson = 0;
      ASSERT_TRUE(reader.KochCurrentLesson(&lesson).ok());
      EXPECT_EQ(lesson, version >= 2 ? 3 : 1);
      std::vector<SprintBest> sprints;
      ASSERT_TRUE(reader.SprintBests(&sprints).ok());
      EXPECT_EQ(sprints.size(), version >= 4 ? 1u : 0u);
      // The copy is for reading only.
      EXPECT_FALSE(reader.RecordSession(Play("2026-12-24T10:00:00Z", 1)).ok());
      EXPECT_TRUE(reader.Close().ok());
    }
    EXPECT_TRUE(testing::StateOf(path_) == before);
    EXPECT_EQ(Query(path_, "PRAGMA user_version"), std::to_string(version) + "\n");

    HistoryStore writer;
    ASSERT_TRUE(writer.Open(path_).ok());
    EXPECT_TRUE(writer.Close().ok());
    EXPECT_EQ(Query(path_, "PRAGMA user_version"), std::to_string(kSchemaVersion) + "\n");
  }
}

// A reader refuses a file from a newer program, and leaves it as it was.
TEST_F(HistoryStoreTest, ReaderRefusesANewerSchema) {
  std::filesystem::create_directories(dir_.path() + "/KIVO");
  {
    Database db;
    ASSERT_TRUE(Database::Open(path_, false, &db).ok());
    ASSERT_TRUE(
        db.Exec("CREATE TABLE x(a); PRAGMA user_version = " + std::to_string(kSchemaVersion + 1))
            .ok());
  }
  const testing::FileState before = testing::StateOf(path_);
  HistoryStore reader;
  const Status status = reader.Open(path_, {.ReadOnly = true});
  EXPECT_FALSE(status.ok());
  EXPECT_THAT(status.message(), HasSubstr("newer than this program's"));
  EXPECT_TRUE(testing::StateOf(path_) == before);
}

// Another tool's extra column (or a newer version's) leaves the copy rows
// and their session in place.
TEST_F(HistoryStoreTest, ExtraColumnsKeepTheSession) {
  {
    HistoryStore store;
    ASSERT_TRUE(store.Open(path_).ok());
  }
  {
    Database db;
    ASSERT_TRUE(Database::Open(path_, false, &db).ok());
    ASSERT_TRUE(db.Exec("ALTER TABLE char_stats ADD COLUMN note TEXT;"
                        "ALTER TABLE confusions ADD COLUMN note TEXT;"
                        "ALTER TABLE sessions ADD COLUMN note TEXT;")
                    .ok());
  }
  HistoryStore store;
  ASSERT_TRUE(store.Open(path_).ok());
  ASSERT_TRUE(
      store.RecordSession(Copy("2026-12-24T11:00:00Z", 30, 10, 2, {{"H", 3, 2}}, {{"H", "S", 1}}))
          .ok());
  EXPECT_EQ(Query(path_, "SELECT kind, chars_sent FROM sessions"), "copy|10\n");
  EXPECT_EQ(Query(path_, "SELECT character, sent, correct, note FROM char_stats"), "H|3|2|NULL\n");
  EXPECT_EQ(Query(path_, "SELECT sent, copied, count, note FROM confusions"), "H|S|1|NULL\n");
}

// A session that meets another program's write lock is kept and written,
// before the next one, once the lock is gone.
TEST_F(HistoryStoreTest, LockedByAnotherConnection) {
  HistoryStore store;
  ASSERT_TRUE(store.Open(path_, {.BusyTimeoutMs = 10}).ok());
  Database other;
  ASSERT_TRUE(Database::Open(path_, false, &other).ok());
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE").ok());
  int64_t id = -1;
  EXPECT_TRUE(store.RecordSession(Play("2026-12-24T10:00:00Z", 1), &id).ok());
  EXPECT_EQ(id, -1);
  EXPECT_EQ(store.pending_sessions(), 1u);
  ASSERT_TRUE(other.Exec("COMMIT").ok());
  EXPECT_TRUE(store.RecordSession(Play("2026-12-24T10:01:00Z", 1), &id).ok());
  EXPECT_EQ(store.pending_sessions(), 0u);
  EXPECT_EQ(Query(path_, "SELECT id, started_at FROM sessions ORDER BY id"),
            "1|2026-12-24T10:00:00Z\n" + std::to_string(id) + "|2026-12-24T10:01:00Z\n");
}

TEST_F(HistoryStoreTest, LockedAtOpenIsRetriedWhenASessionEnds) {
  // Another program holds a rollback-journal file under an exclusive lock,
  // which keeps out readers too.
  std::filesystem::create_directories(dir_.path() + "/KIVO");
  Database other;
  ASSERT_TRUE(Database::Open(path_, false, &other).ok());
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE; CREATE TABLE lock_holder(a);").ok());
  HistoryStore store;
  EXPECT_FALSE(store.Open(path_, {.BusyTimeoutMs = 10}).ok());
  EXPECT_TRUE(store.RecordSession(Play("2026-12-24T10:00:00Z", 1)).ok());
  EXPECT_EQ(store.pending_sessions(), 1u);
  ASSERT_TRUE(other.Exec("ROLLBACK").ok());
  other.Close();
  EXPECT_TRUE(store.RecordSession(Play("2026-12-24T10:01:00Z", 1)).ok());
  EXPECT_EQ(store.moved_aside(), "");
  EXPECT_EQ(Query(path_, "SELECT started_at FROM sessions ORDER BY id"),
            "2026-12-24T10:00:00Z\n2026-12-24T10:01:00Z\n");
}

// At exit the kept sessions get one more try; only when the lock is still
// held are they reported lost.
TEST_F(HistoryStoreTest, CloseWritesKeptSessionsOrSaysTheyAreLost) {
  for (const bool freed : {true, false}) {
    std::filesystem::remove_all(dir_.path() + "/KIVO");
    HistoryStore store;
    ASSERT_TRUE(store.Open(path_, {.BusyTimeoutMs = 10}).ok());
    Database other;
    ASSERT_TRUE(Database::Open(path_, false, &other).ok());
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE").ok());
    ASSERT_TRUE(store.RecordSession(Play("2026-12-24T10:00:00Z", 1)).ok());
    ASSERT_TRUE(store.RecordSession(Play("2026-12-24T10:01:00Z", 1)).ok());
    if (freed) {
      ASSERT_TRUE(other.Exec("COMMIT").ok());
    }
    const Status closed = store.Close();
    EXPECT_EQ(closed.ok(), freed);
    if (!freed) {
      EXPECT_THAT(closed.message(), HasSubstr("2 sessions could not be saved"));
      ASSERT_TRUE(other.Exec("COMMIT").ok());
    }
    other.Close();
    EXPECT_EQ(Query(path_, "SELECT COUNT(*) FROM sessions"), freed ? "2\n" : "0\n");
  }
}

// After Close the database file alone holds every session: a backup of
// only kivo_history.db loses nothing.
TEST_F(HistoryStoreTest, CloseLeavesEverythingInTheDatabaseFile) {
  HistoryStore store;
  ASSERT_TRUE(store.Open(path_).ok());
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(store.RecordSession(Copy("2026-12-24T11:00:00Z", 30, 10, 2, {{"H", 3, 2}})).ok());
  }
  ASSERT_TRUE(store.Close().ok());
  const std::string backup = dir_.path() + "/backup.db";
  std::filesystem::copy_file(path_, backup);
  EXPECT_EQ(Query(backup, "SELECT COUNT(*) FROM sessions"), "20\n");
  EXPECT_EQ(Query(backup, "SELECT COUNT(*) FROM char_stats"), "20\n");
}

TEST_F(HistoryStoreTest, ReadOnlyStoreReportsAndLeavesTheFile) {
  {
    HistoryStore store;
    ASSERT_TRUE(store.Open(path_).ok());
    ASSERT_TRUE(store.RecordSession(Play("2026-12-24T10:00:00Z", 1)).ok());
  }
  HistoryStore reader;
  ASSERT_TRUE(reader.Open(path_, {.ReadOnly = true}).ok());
  EXPECT_FALSE(reader.RecordSession(Play("2026-12-24T10:01:00Z", 1)).ok());
  std::vector<HistoryStore::SessionRow> rows;
  ASSERT_TRUE(reader.Sessions(&rows).ok());
  EXPECT_EQ(rows.size(), 1u);
}

// Permissions do not bind root, and CI runs as root: the store is opened
// as an ordinary user.
TEST_F(HistoryStoreTest, ReadOnlyFileReportsAFailure) {
  {
    HistoryStore store;
    ASSERT_TRUE(store.Open(path_).ok());
  }
  std::filesystem::remove(path_ + "-wal");
  std::filesystem::remove(path_ + "-shm");
  EXPECT_TRUE(kivo::testing::RunUnprivileged({dir_.path()}, [&] {
    ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
    ASSERT_EQ(chmod((dir_.path() + "/KIVO").c_str(), 0555), 0);
    HistoryStore store;
    const Status opened = store.Open(path_);
    const Status recorded = store.RecordSession(Play("2026-12-24T10:00:00Z", 1));
    EXPECT_FALSE(opened.ok() && recorded.ok());
    // The file is still the one written before, and no session was added.
    ASSERT_EQ(chmod((dir_.path() + "/KIVO").c_str(), 0755), 0);
    HistoryStore reader;
    ASSERT_TRUE(reader.Open(path_, {.ReadOnly = true}).ok());
    std::vector<HistoryStore::SessionRow> rows;
    ASSERT_TRUE(reader.Sessions(&rows).ok());
    EXPECT_TRUE(rows.empty());
  }));
}

TEST_F(HistoryStoreTest, CorruptFileIsMovedAsideNeverOverwritten) {
  std::filesystem::create_directories(dir_.path() + "/KIVO");
  const std::string garbage(4096, 'x');
  std::ofstream(path_, std::ios::binary) << garbage;
  HistoryStore store;
  ASSERT_TRUE(store.Open(path_).ok());
  ASSERT_THAT(store.moved_aside(), HasSubstr("kivo_history.db.corrupt-"));
  EXPECT_EQ(ReadAll(store.moved_aside()), garbage);
  EXPECT_TRUE(store.RecordSession(Play("2026-12-24T10:00:00Z", 1)).ok());
  EXPECT_EQ(Query(path_, "SELECT COUNT(*) FROM sessions"), "1\n");
}

// Damage found only when a session is written: the file is moved aside as
// it is and the session goes to a new one.
TEST_F(HistoryStoreTest, DamageFoundWhileWritingMovesTheFileAside) {
  {
    HistoryStore store;
    ASSERT_TRUE(store.Open(path_).ok());
    ASSERT_TRUE(store.RecordSession(Play("2026-12-24T10:00:00Z", 1)).ok());
  }
  // Every page after the first (the header and schema) becomes garbage.
  std::string bytes = ReadAll(path_);
  const size_t page = std::stoul(Query(path_, "PRAGMA page_size"));
  ASSERT_GT(bytes.size(), page);
  for (size_t i = page; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
  std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;

  HistoryStore store;
  ASSERT_TRUE(store.Open(path_).ok());
  EXPECT_TRUE(store.RecordSession(Play("2026-12-24T11:00:00Z", 1)).ok());
  ASSERT_NE(store.moved_aside(), "");
  EXPECT_EQ(ReadAll(store.moved_aside()), bytes);
  EXPECT_EQ(Query(path_, "SELECT started_at FROM sessions"), "2026-12-24T11:00:00Z\n");
}

TEST_F(HistoryStoreTest, FullDiskFailsTheWholeSessionOnly) {
  {
    HistoryStore store;
    ASSERT_TRUE(store.Open(path_).ok());
    ASSERT_TRUE(store.RecordSession(Play("2026-12-24T10:00:00Z", 1)).ok());
  }
  const int pages = std::stoi(Query(path_, "PRAGMA page_count"));
  HistoryStore store;
  ASSERT_TRUE(store.Open(path_, {.MaxPageCount = pages}).ok());
  std::vector<CharStat> many;
  for (int i = 0; i < 2000; ++i) many.push_back({"C" + std::to_string(i), 1, 1});
  const Status full = store.RecordSession(Copy("2026-12-24T11:00:00Z", 1, 5, 0, many));
  EXPECT_FALSE(full.ok());
  EXPECT_THAT(full.message(), HasSubstr("full"));
  EXPECT_EQ(Query(path_, "SELECT COUNT(*) FROM sessions"), "1\n");
  EXPECT_EQ(Query(path_, "SELECT COUNT(*) FROM char_stats"), "0\n");
}

class HistoryQueriesTest : public HistoryStoreTest {
 protected:
  void SetUp() override {
    HistoryStoreTest::SetUp();
    ASSERT_TRUE(store_.Open(path_).ok());
    // Now is Friday 2026-12-25 12:00 UTC; Monday of this week is the 21st.
    Record(Copy("2026-11-01T10:00:00Z", 600, 10, 0, {{"Q", 10, 0}}));  // older than 30 days
    Record(Copy("2026-12-20T10:00:00Z", 120, 10, 5, {{"H", 4, 1}, {"E", 6, 4}}));  // Sunday
    Record(Play("2026-12-21T10:00:00Z", 300));
    Record(Copy("2026-12-25T09:00:00Z", 60, 20, 2, {{"H", 6, 5}, {"S", 10, 10}, {"E", 4, 4}}));
    Record(Play("2026-12-25T11:00:00Z", 180));
  }
  void Record(const SessionRecord& r) { ASSERT_TRUE(store_.RecordSession(r).ok()); }
  const std::string now_ = "2026-12-25T12:00:00Z";
  HistoryStore store_;
};

TEST_F(HistoryQueriesTest, CharAccuracyWorstFirstOverThirtyDays) {
  std::vector<CharAccuracy> acc;
  ASSERT_TRUE(store_.CharAccuracyLast30Days(now_, &acc).ok());
  ASSERT_EQ(acc.size(), 3u);
  EXPECT_EQ(acc[0].Character, "H");
  EXPECT_EQ(acc[0].Sent, 10);
  EXPECT_EQ(acc[0].Correct, 6);
  EXPECT_EQ(acc[1].Character, "E");
  EXPECT_EQ(acc[2].Character, "S");
}

TEST_F(HistoryQueriesTest, RecentCopySessionsOldestFirst) {
  std::vector<CopySessionPoint> points;
  ASSERT_TRUE(store_.RecentCopySessions(2, &points).ok());
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].StartedAt, "2026-12-20T10:00:00Z");
  EXPECT_EQ(points[0].CharPercent, 50);
  EXPECT_EQ(points[1].CharPercent, 90);
  EXPECT_EQ(points[1].CharacterWpm, 25);
}

TEST_F(HistoryQueriesTest, MinutesPerDayEveryDayOfFourWeeks) {
  std::vector<DayMinutes> days;
  ASSERT_TRUE(store_.MinutesPerDay(now_, &days).ok());
  ASSERT_EQ(days.size(), 28u);
  EXPECT_EQ(days.front().Day, "2026-11-28");
  EXPECT_EQ(days.back().Day, "2026-12-25");
  EXPECT_DOUBLE_EQ(days.back().Minutes, 4);
  EXPECT_DOUBLE_EQ(days[26].Minutes, 0);
  EXPECT_DOUBLE_EQ(days[22].Minutes, 2);  // the 20th
  EXPECT_DOUBLE_EQ(days[23].Minutes, 5);
}

TEST_F(HistoryQueriesTest, Totals) {
  PracticeTotals t;
  ASSERT_TRUE(store_.Totals(now_, &t).ok());
  EXPECT_EQ(t.Today.Sessions, 2);
  EXPECT_DOUBLE_EQ(t.Today.Minutes, 4);
  EXPECT_EQ(t.ThisWeek.Sessions, 3);
  EXPECT_DOUBLE_EQ(t.ThisWeek.Minutes, 9);
  EXPECT_EQ(t.AllTime.Sessions, 5);
  EXPECT_DOUBLE_EQ(t.AllTime.Minutes, 21);
}

// The 30 days reach back to the second: a session exactly 30 days old is
// in, one a second older is out.
TEST_F(HistoryQueriesTest, ThirtyDayWindowEdges) {
  Record(Copy("2026-11-25T12:00:00Z", 60, 5, 0, {{"W", 5, 5}}));
  Record(Copy("2026-11-25T11:59:59Z", 60, 5, 0, {{"V", 5, 5}}));
  Record(Copy("2026-11-26T12:00:00Z", 60, 5, 0, {{"X", 5, 5}}));
  std::vector<CharAccuracy> acc;
  ASSERT_TRUE(store_.CharAccuracyLast30Days(now_, &acc).ok());
  std::vector<std::string> names;
  for (const CharAccuracy& c : acc) names.push_back(c.Character);
  EXPECT_THAT(names, ElementsAre("H", "E", "S", "W", "X"));
}

// More extra characters than sent ones: the session's percentage is 0,
// never negative.
TEST_F(HistoryQueriesTest, RecentCopySessionsNeverBelowZero) {
  Record(Copy("2026-12-25T11:30:00Z", 60, 5, 8));
  std::vector<CopySessionPoint> points;
  ASSERT_TRUE(store_.RecentCopySessions(1, &points).ok());
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].CharPercent, 0);
}

// A copy session stopped before its first character sounded sent nothing:
// it has no score, and the score line never shows it as 0 %.
TEST_F(HistoryQueriesTest, RecentCopySessionsLeaveOutSessionsThatSentNothing) {
  Record(Copy("2026-12-25T11:30:00Z", 2, 0, 0));
  Record(Copy("2026-12-25T11:40:00Z", 3, 0, 4));  // only typed extras
  std::vector<CopySessionPoint> points;
  ASSERT_TRUE(store_.RecentCopySessions(2, &points).ok());
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].CharPercent, 50);
  EXPECT_EQ(points[1].StartedAt, "2026-12-25T09:00:00Z");
  EXPECT_EQ(points[1].CharPercent, 90);
}

TEST_F(HistoryQueriesTest, CharAccuracyByWeekEveryWeekPresent) {
  // Weeks start on Monday: the 21st (this week), the 14th, the 7th.
  Record(Copy("2026-12-07T10:00:00Z", 60, 4, 2, {{"H", 4, 2}}));
  std::vector<WeekAccuracy> weeks;
  ASSERT_TRUE(store_.CharAccuracyByWeek("H", now_, 3, &weeks).ok());
  ASSERT_EQ(weeks.size(), 3u);
  EXPECT_EQ(weeks[0].WeekStart, "2026-12-07");
  EXPECT_EQ(weeks[0].Sent, 4);
  EXPECT_EQ(weeks[0].Correct, 2);
  EXPECT_EQ(weeks[1].WeekStart, "2026-12-14");
  EXPECT_EQ(weeks[1].Sent, 4);  // Sunday the 20th belongs to the week of the 14th
  EXPECT_EQ(weeks[1].Correct, 1);
  EXPECT_EQ(weeks[2].WeekStart, "2026-12-21");
  EXPECT_EQ(weeks[2].Sent, 6);
  EXPECT_EQ(weeks[2].Correct, 5);
  ASSERT_TRUE(store_.CharAccuracyByWeek("Q", now_, 2, &weeks).ok());
  ASSERT_EQ(weeks.size(), 2u);
  EXPECT_EQ(weeks[1].Sent, 0);
}

}  // namespace
}  // namespace kivo::history
