# "kivo history" on the history file an older program left: the summary and
# the CSV show its sessions, and the file keeps its bytes, its time and its
# schema version (only the full-screen program brings it up to date). A file
# from a newer program is refused in one line, exit 1.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup cli_history "$1"
export XDG_DATA_HOME="$WORK/data"
DB="$XDG_DATA_HOME/KIVO/kivo_history.db"
mkdir -p "$(dirname "$DB")"

# The first schema: the three tables other tools read, in WAL mode.
python3 - "$DB" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA journal_mode = WAL")
db.executescript("""
CREATE TABLE sessions(id INTEGER PRIMARY KEY, started_at TEXT, seconds REAL, kind TEXT,
  character_wpm REAL, effective_wpm REAL, chars_sent INTEGER, char_errors INTEGER,
  words_sent INTEGER, words_correct INTEGER);
CREATE TABLE char_stats(session_id INTEGER REFERENCES sessions(id), character TEXT,
  sent INTEGER, correct INTEGER);
CREATE TABLE confusions(session_id INTEGER REFERENCES sessions(id), sent TEXT,
  copied TEXT, count INTEGER);
INSERT INTO sessions(id, started_at, seconds, kind, character_wpm, effective_wpm, chars_sent,
  char_errors, words_sent, words_correct)
  VALUES (1, '2026-03-03T18:30:00Z', 120, 'koch', 25, 18, 40, 3, 8, 6);
INSERT INTO char_stats(session_id, character, sent, correct) VALUES (1, 'K', 20, 19);
PRAGMA user_version = 1;
""")
db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
db.close()
PY
touch -d '2020-09-13 12:26:40 UTC' "$DB"
state() { echo "$(sha256sum <"$DB") $(stat -c %Y.%y "$DB")"; }
version() { python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("PRAGMA user_version").fetchone()[0])' "$DB"; }
before="$(state)"

"$KIVO" history >"$WORK/out" 2>"$WORK/err" || fail "history exits $?: $(cat "$WORK/err")"
[ ! -s "$WORK/err" ] || fail "history: $(cat "$WORK/err")"
grep -q "2026-03-03" "$WORK/out" || fail "the summary lacks the session: $(cat "$WORK/out")"
"$KIVO" history --csv >"$WORK/out" 2>"$WORK/err" || fail "history --csv exits $?: $(cat "$WORK/err")"
grep -q "^1,2026-03-03T18:30:00Z,120,koch,25,18,40,3,8,6" "$WORK/out" ||
  fail "the CSV lacks the session: $(cat "$WORK/out")"
[ "$(state)" = "$before" ] || fail "the history file changed"
[ "$(version)" = 1 ] || fail "the schema version became $(version)"

# A newer program's file: one line, exit 1, untouched.
python3 -c 'import sqlite3,sys; d=sqlite3.connect(sys.argv[1]); d.execute("PRAGMA user_version = 99"); d.commit()' "$DB"
before="$(state)"
set +e
"$KIVO" history >"$WORK/out" 2>"$WORK/err"
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a newer file exits $rc"
grep -qx "kivo: cannot read the history $DB: history database $DB has schema version 99, newer than this program's [0-9]*" "$WORK/err" ||
  fail "a newer file: $(cat "$WORK/err")"
[ "$(state)" = "$before" ] || fail "the newer file changed"
echo "cli_history: ok"
