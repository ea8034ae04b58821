#!/usr/bin/env bash
# The widget layer in a real terminal: the demo program runs in a private
# tmux server; keys are sent and the pane is read back. Proves that raw keys
# (Ctrl-S, Ctrl-Q, Ctrl-C) reach the program, Esc arrives without delay,
# bracketed paste comes as one event, a resize is followed, and the exit
# gives the terminal back in its normal mode, also when a worker thread
# suspends the screen and ends the process.
set -euo pipefail
BUILD_DIR="$(cd "${1:?usage: ui_demo_e2e.sh <build dir>}" && pwd)"
DEMO="$BUILD_DIR/ui/kivo_ui_demo"
[ -x "$DEMO" ] || { echo "no demo binary at $DEMO"; exit 1; }
SOCK="kivo-ui-demo-$$"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
t() { tmux -u -L "$SOCK" "$@"; }
trap 't kill-server 2>/dev/null || true' EXIT

pane() { t capture-pane -p -t demo; }
# wait_for <text> [seconds]: until the pane shows the text.
wait_for() {
  local text="$1" limit="${2:-5}" start=$SECONDS
  while ! pane | grep -qF -- "$text"; do
    if (( SECONDS - start >= limit )); then
      echo "FAIL: \"$text\" did not appear; the pane shows:"
      pane
      exit 1
    fi
    sleep 0.05
  done
}
fail() { echo "FAIL: $*"; pane; exit 1; }

t -f /dev/null new-session -d -s demo -x 80 -y 24 "env -i PATH=$PATH LANG=C.UTF-8 TERM=tmux-256color bash --norc --noprofile"
t set -s escape-time 0
t set -g default-terminal tmux-256color
# After the demo: its exit status and the terminal modes it left behind.
run_demo() {
  t send-keys -t demo "clear; $DEMO; echo EXIT=\$?; stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|ixon|isig|icrnl)' | tr '\n' ' '; echo MODES\"\"-END" Enter
}
# check_restored <exit status>: the shell shows the status and normal modes.
check_restored() {
  wait_for "MODES-END" 5
  local out modes
  out="$(pane)"
  echo "$out" | grep -qF "EXIT=$1" || fail "exit status not $1"
  modes="$(echo "$out" | grep -E 'icanon' | tail -1)"
  for m in icanon echo ixon isig icrnl; do
    echo " $modes " | grep -qE "(^| )$m( |$)" || fail "terminal mode $m not restored: $modes"
  done
  [ "$(t display -p -t demo '#{alternate_on}')" = 0 ] || fail "still in full-screen mode"
}
t send-keys -t demo "PS1='$ '" Enter
run_demo
wait_for "KIVO widget demo"
wait_for "size 80x24"
[ "$(t display -p -t demo '#{alternate_on}')" = 1 ] || fail "not in full-screen mode"

t send-keys -t demo C-s
wait_for "last key: Ctrl-S (1 keys)"
t send-keys -t demo C-q
wait_for "last key: Ctrl-Q (2 keys)"

# Esc alone shows at once (the decoder waits 25 ms for a sequence).
start_ns=$(date +%s%N)
t send-keys -t demo Escape
wait_for "dialog open" 2
wait_for "last key: Esc (3 keys)" 2
elapsed_ms=$(( ($(date +%s%N) - start_ns) / 1000000 ))
(( elapsed_ms < 1000 )) || fail "Esc took ${elapsed_ms} ms"
t send-keys -t demo Escape
wait_for "last key: Esc (4 keys)"
pane | grep -qF "dialog open" && fail "the dialog did not close"

t send-keys -t demo F1
wait_for "last key: F1 (5 keys)"
t send-keys -t demo BTab
wait_for "last key: Backtab (6 keys)"
t send-keys -t demo -l "hé字"
wait_for "hé字"
t send-keys -t demo BSpace
wait_for "last key: Backspace"
pane | grep -qF "hé字" && fail "Backspace did not remove a whole character"
# A combining accent shows on the letter before it.
t send-keys -t demo -l "$(printf 'cafe\u0301!')"
wait_for "$(printf 'cafe\u0301!')"

# A bracketed paste arrives as one event.
t set-buffer -b clip "$(printf 'line one\nline two')"
t paste-buffer -p -b clip -t demo
wait_for "last key: Paste(17)"
wait_for "line two"

t resize-window -t demo -x 60 -y 20
wait_for "size 60x20"

t send-keys -t demo C-c
check_restored 0
pane | grep -qE "demo: clean exit after [0-9]+ keys" || fail "no clean exit message"

# A worker thread takes the terminal back and ends the process.
run_demo
wait_for "KIVO widget demo"
t send-keys -t demo C-x
check_restored 3
pane | grep -qF "[demo] suspended from a worker" || fail "no message from the suspended screen"
echo "ui demo e2e: ok"
