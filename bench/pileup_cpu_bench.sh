#!/usr/bin/env bash
# CPU that kivo spends while a pileup plays through a real sound server: the
# real program in tmux (100 x 30), a private PulseAudio daemon
# (tests/e2e/pulse_lib.sh) and SDL finding it through PULSE_SERVER. The run:
# Pile-up, activity 9, 25 wpm, QRN, QRM and QSB on, a CQ every 15 s so the
# callers keep calling. Measured like bench/playback_cpu_bench.sh (utime +
# stime of the process over the window, % of one core, per thread); the
# same script's plain playback figure is the one to compare with.
# Usage: bench/pileup_cpu_bench.sh [build dir, default build/default] [seconds, default 60]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_PER_WINDOW="${2:-60}"
source "$ROOT/tests/e2e/e2e_lib.sh"
source "$ROOT/tests/e2e/pulse_lib.sh"
e2e_setup pileup-cpu-bench "${1:-$ROOT/build/default}"
write_settings
DB="$HOME/.local/share/KIVO/kivo_history.db"
start_pulse_daemon

TICKS=$(getconf CLK_TCK)
ticks_of() { sed 's/.*) //' "$1" | awk '{print $12 + $13}'; }
thread_ticks() {
  for t in /proc/"$1"/task/*; do
    echo "$(ticks_of "$t/stat") $(cat "$t/comm" | tr ' ' '_') ${t##*/}"
  done 2>/dev/null
}

# The form's values live in the history: make the database, then set them.
start_kivo NO_SDL_AUDIODRIVER "${PA_ENV[@]}"
wait_for "F2-train" 10
keys F2
wait_for "Run a pileup" 3
keys r
wait_for "Your call" 3
keys Escape Escape
sleep 0.5
keys C-q
wait_exit 5 >/dev/null
sqlite3 "$DB" "INSERT OR REPLACE INTO pileup_settings(id, my_call, mode, minutes, seed,
  activity, wpm, bandwidth_hz, qrn, qrm, qsb, flutter, lids)
  VALUES (1, 'K1ABC', 'pileup', 5, 1, 9, 25, 500, 1, 1, 1, 0, 1)"

fresh_server
start_kivo NO_SDL_AUDIODRIVER "${PA_ENV[@]}"
wait_for "F2-train" 10
pane_pid=$(tmux -L "$SOCK" display -p -t 0 '#{pane_pid}')
PID=$(pgrep -P "$pane_pid" | head -1)
[ -n "$PID" ] && [ "$(cat "/proc/$PID/comm")" = kivo ] || fail "no kivo process under the pane"
keys F2
wait_for "Run a pileup" 3
keys r
wait_for "Your call" 3
keys Enter
wait_for "Pile-up - 25 wpm" 5
keys Enter
# A CQ every 15 s through the window.
( for _ in $(seq 1 $((SECONDS_PER_WINDOW / 15 + 2))); do sleep 15; keys Enter; done ) &
CQ=$!
sleep 3
thread_ticks "$PID" | sort -k3 >"$WORK/threads.before"
before=$(ticks_of "/proc/$PID/stat")
t0=$(date +%s%N)
sleep "$SECONDS_PER_WINDOW"
after=$(ticks_of "/proc/$PID/stat")
t1=$(date +%s%N)
thread_ticks "$PID" | sort -k3 >"$WORK/threads.after"
pileup=$(pane | grep -o 'Pile-up [0-9][0-9]*' | head -1)
kill "$CQ" 2>/dev/null || true
python3 - "$before" "$after" "$t0" "$t1" "$TICKS" "$WORK/threads.before" "$WORK/threads.after" <<'PY'
import sys
before, after, t0, t1, hz = map(int, sys.argv[1:6])
wall = (t1 - t0) / 1e9
pct = lambda ticks: 100.0 * ticks / hz / wall
print(f"pileup   {pct(after - before):5.2f} % of a core ({after - before} ticks in {wall:.1f} s)")
def load(path):
    out = {}
    for line in open(path):
        ticks, name, tid = line.split()
        out[tid] = (int(ticks), name)
    return out
b, a = load(sys.argv[6]), load(sys.argv[7])
for tid, (ticks, name) in sorted(a.items(), key=lambda kv: -(kv[1][0] - b.get(kv[0], (0,))[0])):
    used = ticks - b.get(tid, (0,))[0]
    if used > 0:
        print(f"         thread {name:22s} {pct(used):5.2f} %")
PY
echo "callers on the band at the end: ${pileup:-?}"
keys Escape Escape
sleep 1
keys C-q
wait_exit 5 >/dev/null || true
stop_pulse_daemon
