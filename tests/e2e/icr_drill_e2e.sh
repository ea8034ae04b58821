# The instant-recognition drill in the real program through SDL's disk
# driver: F2, i, a drill of three characters of the first Koch lesson, each
# answered by a key pressed 600 ms after the character's last element left
# the device (read from the recording as it grows, icr_timing.py, which puts
# the key straight into the pane's terminal where the system allows); the
# time the drill shows must be within 10 ms of that truth. Then the result page,
# the session and its responses in the history, the progress page's
# response times, and `kivo history --csv`.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup icr_drill "$1"
write_settings
DB="$HOME/.local/share/KIVO/kivo_history.db"

start_kivo
wait_for "Enter text, then Ctrl-P" 5
keys F2
wait_for "Instant character recognition" 3
keys i
wait_for "Time limit (s, 0.5-3)" 3
keys Tab Tab Tab Tab BSpace
type_text "3"
# The helper watches the recording before the drill starts: the first
# character sounds at once, and on a busy machine the helper's own start
# can take longer than that character.
# The keys go straight into the pane's terminal where the system allows
# it (else through tmux), so tmux's own hops are not in the measured time.
PANE_TTY=$(tmux -L "$SOCK" display -p -t 0 '#{pane_tty}')
python3 "$E2E_DIR/icr_timing.py" "$AUDIO" "$SOCK" --count 3 --delay-ms 600 \
  --ready "$WORK/helper_ready" --tty "$PANE_TTY" >"$WORK/timing" 2>"$WORK/timing.err" &
helper=$!
deadline=$(($(date +%s) + 30))
until [ -s "$WORK/helper_ready" ]; do
  kill -0 "$helper" 2>/dev/null || fail "timing helper ended early: $(cat "$WORK/timing" "$WORK/timing.err")"
  [ "$(date +%s)" -lt "$deadline" ] || fail "timing helper never started watching"
  sleep 0.05
done
keys Enter
wait_for "Instant Character Recognition" 5
wait "$helper" || fail "timing helper: $(cat "$WORK/timing" "$WORK/timing.err")"
out=$(cat "$WORK/timing")
wait_for "Instant Recognition Result" 10
# The times the drill measured, in the order answered, against the truth.
shown=$(sqlite3 "$DB" "SELECT ms FROM responses ORDER BY rowid" | tr '\n' ' ')
python3 - "$out" "$shown" <<'PY' || fail "measured times ${shown}against the truth: $out"
import json, sys
truth = json.loads(sys.argv[1])
shown = [int(x) for x in sys.argv[2].split()]
assert len(shown) == len(truth), (shown, truth)
worst = 0
for t, s in zip(truth, shown):
    # The key left between truth_from_ms and truth_ms after the end; the end
    # itself may lie up to seen_gap_ms earlier when the helper, held up on a
    # busy machine, saw its buffer late.
    lo, hi = t["truth_from_ms"], t["truth_ms"] + t["seen_gap_ms"]
    error = s - hi if s > hi else (s - lo if s < lo else 0.0)
    print("%s: measured %d ms, truth %.1f-%.1f ms, error %+.1f ms (key via %s, seen gap %.1f ms)"
          % (t["char"], s, lo, hi, error, t["via"], t["seen_gap_ms"]))
    worst = max(worst, abs(error))
sys.exit(0 if worst <= 10 else 1)
PY
wait_for "Answered: 3" 2
wait_for "Median" 1
rows=$(sqlite3 "$DB" "SELECT COUNT(*), SUM(correct) FROM responses")
[ "$rows" = "3|3" ] || fail "responses rows: $rows"
kind=$(sqlite3 "$DB" "SELECT kind FROM sessions")
[ "$kind" = "icr" ] || fail "session kind '$kind'"
chars=$(sqlite3 "$DB" "SELECT COUNT(*) FROM responses WHERE character NOT IN ('K', 'M')")
[ "$chars" = 0 ] || fail "lesson 1 drew other characters than K and M"
keys Escape
wait_for "Instant character recognition" 3
# The progress page shows this week's medians.
keys p
wait_for "Response times" 3
wait_for_match "^ [KM] +.+ [0-9]+ ms" 3 "no response-time line on the progress page"
keys Escape
wait_for "Instant character recognition" 3
keys Escape
keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"
"$KIVO" history --csv >"$WORK/csv" 2>"$WORK/err" || fail "history --csv: $(cat "$WORK/err")"
grep -q ",icr," "$WORK/csv" || fail "csv without the drill session: $(cat "$WORK/csv")"
