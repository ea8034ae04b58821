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
source "$ROOT/bench/cpu_lib.sh"
pulse_setup cpu-bench "${1:-$ROOT/build/default}" effective_speed=20

start_kivo_on_pulse
wait_for "Ready" 10
PID=$(kivo_pid)
sleep 2
measure_cpu "at rest" "$PID" "$SECONDS_PER_WINDOW"

# About 90 s of Morse at 20 wpm, so the window ends while it still plays.
TEXT="THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"
TEXT="$TEXT $TEXT $TEXT $TEXT $TEXT"
type_text "$TEXT"
wait_for "LAZY DOG" 5
keys C-p
wait_for "Playing" 5
sleep 2
measure_cpu "playing" "$PID" "$SECONDS_PER_WINDOW"
pane | grep -qF "Playing" || echo "warning: the session ended inside the window"
wait_for "Stopped" 120
sleep 0.5
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
stop_pulse_daemon
result=$(python3 "$E2E_DIR/decode_morse.py" "$PA_CAPTURE")
[ "$(json_field "$result" text)" = "$TEXT" ] && echo "capture decodes as the text" ||
  echo "warning: capture decodes as '$(json_field "$result" text)'"
