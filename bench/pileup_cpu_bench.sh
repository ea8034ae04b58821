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
source "$ROOT/tests/e2e/pileup_lib.sh"
source "$ROOT/bench/cpu_lib.sh"
pulse_setup pileup-cpu-bench "${1:-$ROOT/build/default}"

store_pileup_form "'K1ABC', 'pileup', 5, 1, 9, 25, 500, 1, 1, 1, 0, 1" NO_SDL_AUDIODRIVER "${PA_ENV[@]}"
start_pileup_run "Pile-up - 25 wpm" NO_SDL_AUDIODRIVER "${PA_ENV[@]}"
PID=$(kivo_pid)
keys Enter
# A CQ every 15 s through the window.
( for _ in $(seq 1 $((SECONDS_PER_WINDOW / 15 + 2))); do sleep 15; keys Enter; done ) &
CQ=$!
sleep 3
measure_cpu "pileup" "$PID" "$SECONDS_PER_WINDOW"
pileup=$(pane | grep -o 'Pile-up [0-9][0-9]*' | head -1)
kill "$CQ" 2>/dev/null || true
echo "callers on the band at the end: ${pileup:-?}"
keys Escape Escape
sleep 1
keys C-q
wait_exit 5 >/dev/null || true
stop_pulse_daemon
