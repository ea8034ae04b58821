#!/usr/bin/env bash
# How honest the instant-recognition drill's response times are through a
# real sound server: the real program in tmux, a private PulseAudio daemon
# (tests/e2e/pulse_lib.sh) whose only sink writes into a FIFO that a reader
# copies into a file. A drill of N characters (default 20) of the first Koch
# lesson; tests/e2e/icr_timing.py watches the capture grow, finds where each
# character's sound ends there and presses its key 600 ms after that moment.
# The truth is measured at the sink's output, after SDL's buffer and the
# server's: the mean of (measured - truth) is the part of the output
# latency the program does not account for (SDL says nothing of the
# server's own buffering), the spread (standard deviation, min to max) is
# what a learner's times vary by beyond their own.
# Usage: bench/icr_response_pulse_bench.sh [build dir, default build/default] [characters]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
COUNT="${2:-20}"
source "$ROOT/tests/e2e/e2e_lib.sh"
source "$ROOT/tests/e2e/pulse_lib.sh"
pulse_setup icr-pulse-bench "${1:-$ROOT/build/default}"
DB="$HOME/.local/share/KIVO/kivo_history.db"

start_kivo_on_pulse
wait_for "Enter text, then Ctrl-P" 10
keys F2
wait_for "Instant character recognition" 3
keys i
wait_for "Time limit (s, 0.5-3)" 3
keys Tab Tab Tab Tab BSpace
type_text "$COUNT"
# The helper watches the capture before the drill starts: the first
# character sounds at once, and the helper's own start can take longer.
python3 "$E2E_DIR/icr_timing.py" "$PA_CAPTURE" "$SOCK" --count "$COUNT" --delay-ms 600 \
  --buffer-bytes 0 --timeout $((COUNT * 5)) --ready "$WORK/helper_ready" \
  >"$WORK/timing" 2>"$WORK/timing.err" &
helper=$!
deadline=$(($(date +%s) + 30))
until [ -s "$WORK/helper_ready" ]; do
  kill -0 "$helper" 2>/dev/null || fail "timing helper ended early: $(cat "$WORK/timing.err")"
  [ "$(date +%s)" -lt "$deadline" ] || fail "timing helper never started watching"
  sleep 0.05
done
keys Enter
wait "$helper" || fail "timing helper: $(cat "$WORK/timing" "$WORK/timing.err")"
out=$(cat "$WORK/timing")
wait_for "Instant Recognition Result" 10
shown=$(sqlite3 "$DB" "SELECT ms FROM responses ORDER BY rowid" | tr '\n' ' ')
keys Escape Escape Escape
keys C-q
wait_exit 5 >/dev/null || true
python3 - "$out" "$shown" <<'PY'
import json, statistics, sys
truth = json.loads(sys.argv[1])
shown = [int(x) for x in sys.argv[2].split()]
errors = [s - t["truth_ms"] for t, s in zip(truth, shown)]
sending = [t["truth_ms"] - t["truth_from_ms"] for t in truth]
print("characters: %d (all answered right: %s)" % (len(errors), all(t["char"] in "KM" for t in truth)))
print("measured - truth: mean %+.1f ms, sd %.1f ms, min %+.1f ms, max %+.1f ms" % (
    statistics.mean(errors), statistics.pstdev(errors), min(errors), max(errors)))
print("the helper's own sending time: max %.2f ms" % max(sending))
PY
