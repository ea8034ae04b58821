#!/usr/bin/env bash
# CPU that kivo spends with the sound device open, through a real sound
# server: the real program in tmux (100 x 30), a private PulseAudio daemon
# (tests/e2e/pulse_lib.sh) and SDL finding it through PULSE_SERVER.
#   - at rest: the main screen shown, nothing playing, for 60 s;
#   - playing: a text at 20 wpm (character and effective speed), for 60 s.
# CPU is utime+stime of the kivo process from /proc/PID/stat over the
# window, printed as % of one core, with the threads that used it. After the
# session ends the capture is decoded and compared with the text.
# Usage: bench/playback_cpu_bench.sh [build dir, default build/default] [seconds, default 60]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_PER_WINDOW="${2:-60}"
source "$ROOT/tests/e2e/e2e_lib.sh"
source "$ROOT/tests/e2e/pulse_lib.sh"
e2e_setup cpu-bench "${1:-$ROOT/build/default}"
write_settings effective_speed=20
start_pulse_daemon

TICKS=$(getconf CLK_TCK)
# utime+stime of a /proc stat file (the name in field 2 may hold spaces).
ticks_of() { sed 's/.*) //' "$1" | awk '{print $12 + $13}'; }
thread_ticks() {
  for t in /proc/"$1"/task/*; do
    echo "$(ticks_of "$t/stat") $(cat "$t/comm" | tr ' ' '_') ${t##*/}"
  done 2>/dev/null
}

# Measures one window; prints "% of a core" and the busy threads.
measure() {
  local label="$1" pid="$2"
  local before after t0 t1
  thread_ticks "$pid" | sort -k3 >"$WORK/threads.before"
  before=$(ticks_of "/proc/$pid/stat")
  t0=$(date +%s%N)
  sleep "$SECONDS_PER_WINDOW"
  after=$(ticks_of "/proc/$pid/stat")
  t1=$(date +%s%N)
  thread_ticks "$pid" | sort -k3 >"$WORK/threads.after"
  python3 - "$label" "$before" "$after" "$t0" "$t1" "$TICKS" "$WORK/threads.before" "$WORK/threads.after" "$pid" <<'PY'
import sys
label, before, after, t0, t1, hz = sys.argv[1], *map(int, sys.argv[2:7])
wall = (t1 - t0) / 1e9
pct = lambda ticks: 100.0 * ticks / hz / wall
print(f"{label:8s} {pct(after - before):5.2f} % of a core ({after - before} ticks in {wall:.1f} s)")
def load(path):
    out = {}
    for line in open(path):
        ticks, name, tid = line.split()
        out[tid] = (int(ticks), name)
    return out
b, a = load(sys.argv[7]), load(sys.argv[8])
main = sys.argv[9]
live = 0
for tid, (ticks, name) in sorted(a.items(), key=lambda kv: -(kv[1][0] - b.get(kv[0], (0,))[0])):
    used = ticks - b.get(tid, (0,))[0]
    live += used
    if used > 0:
        role = " (main)" if tid == main else ""
        print(f"         thread {name + role:22s} {pct(used):5.2f} %")
gone = (after - before) - live
if gone > 0:
    print(f"         {'threads that ended':29s} {pct(gone):5.2f} %")
PY
}

start_kivo NO_SDL_AUDIODRIVER "${PA_ENV[@]}"
wait_for "Ready" 10
pane_pid=$(tmux -L "$SOCK" display -p -t 0 '#{pane_pid}')
PID=$(pgrep -P "$pane_pid" | head -1)
[ -n "$PID" ] && [ "$(cat "/proc/$PID/comm")" = kivo ] || fail "no kivo process under the pane"
sleep 2
measure "at rest" "$PID"

# About 90 s of Morse at 20 wpm, so the window ends while it still plays.
TEXT="THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"
TEXT="$TEXT $TEXT $TEXT $TEXT $TEXT"
type_text "$TEXT"
wait_for "LAZY DOG" 5
keys C-p
wait_for "Playing" 5
sleep 2
measure "playing" "$PID"
pane | grep -qF "Playing" || echo "warning: the session ended inside the window"
wait_for "Stopped" 120
sleep 0.5
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
stop_pulse_daemon
result=$(python3 "$E2E_DIR/decode_morse.py" "$PA_CAPTURE")
[ "$(json_field "$result" text)" = "$TEXT" ] && echo "capture decodes as the text" ||
  echo "warning: capture decodes as '$(json_field "$result" text)'"
