#!/usr/bin/env bash
# Whole-program figures of kivo in a real terminal (tmux, 100 x 30, SDL's
# disk driver as the sound device):
#   - start-up to the first drawn screen: from the exec of kivo until the
#     pane shows the input box title, median of 10 starts;
#   - peak memory at rest: VmHWM and VmRSS one second after the screen
#     appeared, median of the same 10 starts;
#   - keystroke-to-screen latency with a 1 MB text pasted into the input box
#     (bracketed paste through tmux): from sending a key until the pane shows
#     its effect, median of 20 keys. The pane is polled, so this includes
#     tmux's own work (a few milliseconds).
# Usage: bench/startup_bench.sh [build dir, default build/default]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="$(cd "${1:-build/default}" && pwd)"
KIVO="$BUILD/app/kivo"
[ -x "$KIVO" ] || { echo "build kivo first: $KIVO"; exit 1; }
WORK="$(mktemp -d)"
SOCK="kivo-bench-$$"
trap 'tmux -L "$SOCK" kill-server 2>/dev/null || true; rm -rf "$WORK"' EXIT
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$WORK/run"
cd "$WORK/run"

now_ns() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
pane() { tmux -L "$SOCK" capture-pane -p -t 0; }

start() {
  # The shell writes the start time, then becomes kivo.
  tmux -L "$SOCK" -f /dev/null new-session -d -x 100 -y 30 -c "$WORK/run" \
    "sh -c 'date +%s%N > $WORK/t0; exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/run/audio.raw $KIVO'"
}
wait_text() {
  while ! pane | grep -qF -- "$1"; do sleep 0.002; done
}

: >"$WORK/startup"
: >"$WORK/hwm"
: >"$WORK/rss"
for i in $(seq 10); do
  start
  wait_text "Text Input"
  t1=$(now_ns)
  t0=$(cat "$WORK/t0")
  echo $(((t1 - t0) / 1000)) >>"$WORK/startup"
  sleep 1
  pid=$(tmux -L "$SOCK" display -p -t 0 '#{pane_pid}')
  awk '/VmHWM/ {print $2}' "/proc/$pid/status" >>"$WORK/hwm"
  awk '/VmRSS/ {print $2}' "/proc/$pid/status" >>"$WORK/rss"
  tmux -L "$SOCK" send-keys -t 0 C-q
  while tmux -L "$SOCK" has-session 2>/dev/null; do sleep 0.01; done
done
echo "start-up to first drawn screen: median $(median <"$WORK/startup") us" \
  "(min $(sort -n "$WORK/startup" | head -1), max $(sort -n "$WORK/startup" | tail -1))"
echo "peak memory at rest (VmHWM): median $(median <"$WORK/hwm") kB; resident (VmRSS): median $(median <"$WORK/rss") kB"

# A megabyte pasted, then single keys.
python3 - "$WORK/book.txt" <<'PY'
import sys
words = "the quick brown fox jumps over a lazy dog CQ DE TEST ".split()
out, i = [], 0
size = 0
while size < (1 << 20):
    w = words[i % len(words)] + ("\n" if i % 12 == 11 else " ")
    out.append(w); size += len(w); i += 1
open(sys.argv[1], "w").write("".join(out)[: 1 << 20])
PY
start
wait_text "Text Input"
tmux -L "$SOCK" load-buffer "$WORK/book.txt"
t0=$(now_ns)
tmux -L "$SOCK" paste-buffer -p -t 0
wait_text "Wave  Erase"
t1=$(now_ns)
sleep 1
pid=$(tmux -L "$SOCK" display -p -t 0 '#{pane_pid}')
echo "pasting 1 MB until the menu shows it: $(((t1 - t0) / 1000)) us;" \
  "VmHWM afterwards $(awk '/VmHWM/ {print $2}' "/proc/$pid/status") kB"
# Go to the start of the text (Ctrl-Home), then type markers there.
tmux -L "$SOCK" send-keys -t 0 C-Home
sleep 0.3
: >"$WORK/keys"
for i in $(seq 20); do
  marker=$(printf 'Q%02dZ' "$i")
  t0=$(now_ns)
  tmux -L "$SOCK" send-keys -t 0 -l "$marker"
  wait_text "$marker"
  t1=$(now_ns)
  # Four characters per marker; the last one's arrival is what is timed.
  echo $(((t1 - t0) / 1000)) >>"$WORK/keys"
  tmux -L "$SOCK" send-keys -t 0 BSpace BSpace BSpace BSpace
  while pane | grep -qF -- "$marker"; do sleep 0.002; done
done
echo "keystrokes with 1 MB in the input box (4 keys until shown, via tmux):" \
  "median $(median <"$WORK/keys") us"
tmux -L "$SOCK" send-keys -t 0 C-q
