# The practice sources in the real program and on the command line: F2, k,
# the Koch form accepted with half a minute, a copy typed while it plays,
# an early stop, Enter, the result and the Koch lines on screen (a stop
# within the first minute does not count toward passing), the session
# in the history with kind koch; then `kivo text callsigns` piped into
# `kivo export -`, and `kivo history` reading the same database.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup practice_sources "$1"
write_settings
DB="$HOME/.local/share/KIVO/kivo_history.db"

start_kivo
wait_for "Enter text, then Ctrl-P" 5
keys F2
wait_for "Koch lesson  (lesson 1, not practised yet)" 3
wait_for "Abbreviations and Q codes" 1
keys k
wait_for "Lesson (1-40)" 3
keys Tab BSpace
type_text "0.5"
keys Enter
wait_for "Copy Practice" 3
wait_for "Playing" 5
type_text "kmkm mkmk"
wait_for "kmkm mkmk" 2
sleep 2
keys C-s
wait_for "Stopped" 5
keys Enter
wait_for "Characters: " 5
wait_for "Lesson 1. Characters: K M (new: M)" 1
wait_for "Does not count toward passing: stopped after 0:0" 1
wait_for "Words: " 1

row=$(sqlite3 "$DB" "SELECT kind, chars_sent > 0, words_sent > 0 FROM sessions")
[ "$row" = "koch|1|1" ] || fail "sessions row is '$row'"
stats=$(sqlite3 "$DB" "SELECT COUNT(*) FROM char_stats WHERE character NOT IN ('K', 'M')")
[ "$stats" = 0 ] || fail "lesson 1 sent other characters than K and M ($stats)"
keys Escape
wait_for "Koch lesson  (lesson 1, not practised yet)" 3
keys Escape
keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"

# kivo history reads the same database.
"$KIVO" history >"$WORK/summary" 2>"$WORK/err" || fail "history failed: $(cat "$WORK/err")"
grep -q "All time:  1 session," "$WORK/summary" || fail "summary: $(cat "$WORK/summary")"
grep -q " koch " "$WORK/summary" || fail "summary without the koch session: $(cat "$WORK/summary")"
[ "$("$KIVO" history --csv | wc -l)" -eq 2 ] || fail "csv: $("$KIVO" history --csv)"

# A generated text piped into the export, with no terminal and no device.
"$KIVO" text callsigns --count 5 --seed 1 >"$WORK/calls" 2>"$WORK/err" ||
  fail "text failed: $(cat "$WORK/err")"
[ "$(wc -w <"$WORK/calls")" -eq 5 ] || fail "callsigns: $(cat "$WORK/calls")"
[ "$("$KIVO" text callsigns --count 5 --seed 1)" = "$(cat "$WORK/calls")" ] || fail "seed 1 gives another text"
env SDL_AUDIODRIVER=nonexistent TERM=dumb sh -c \
  '"$1" text callsigns --count 5 --seed 1 | "$1" export - -o calls --minutes 1' sh "$KIVO" \
  </dev/null >"$WORK/out" 2>"$WORK/err" || fail "piped export failed: $(cat "$WORK/err")"
ls calls/*.wav >/dev/null 2>&1 || fail "no files written: $(ls calls 2>&1)"
[ "$(stat -c %s calls/*.wav | head -1)" -gt 1000 ] || fail "the file holds no audio"

# A usage error: status 2, one line naming the option.
set +e
"$KIVO" text koch --lesson 41 >"$WORK/out" 2>"$WORK/err"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "usage error exits $rc"
[ "$(cat "$WORK/err")" = "kivo: --lesson: Lesson must be a whole number from 1 to 40" ] || fail "usage: $(cat "$WORK/err")"
echo "PASS practice_sources: $row, $(ls calls | wc -l) file(s)"
