# Termination signals sent from outside end kivo as Ctrl-Q does: within a
# second, exit status 0, the terminal back in normal mode, and the settings
# file left as the user had it. Also while a session plays.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup signals "$1"
write_settings tone=650 Lifetime_play_seconds=42

kivo_pid() {
  local shell
  shell=$(tmux -L "$SOCK" list-panes -t 0 -F '#{pane_pid}')
  pgrep -P "$shell" -x kivo | head -n 1
}

for sig in TERM INT HUP; do
  for playing in 0 1; do
    rm -f "$WORK/status" "$WORK/stty"
    fresh_server
    start_kivo
    wait_for "Ready" 5
    if [ "$playing" = 1 ]; then
      type_text "PARIS PARIS PARIS PARIS PARIS"
      keys C-p
      wait_for "Playing" 3
    fi
    pid=$(kivo_pid)
    [ -n "$pid" ] || fail "no kivo process found"
    sent=$(date +%s%N)
    kill -s "$sig" "$pid"
    status=$(wait_exit 5)
    ended=$(date +%s%N)
    [ "$status" = 0 ] || fail "SIG$sig (playing=$playing): exit status $status, not 0"
    elapsed_ms=$(((ended - sent) / 1000000))
    # Within a second; the margin is for the polling of this script on a
    # loaded machine.
    [ "$elapsed_ms" -le 1500 ] || fail "SIG$sig (playing=$playing): ended after ${elapsed_ms} ms"
    terminal_restored || fail "SIG$sig: terminal not restored: $(cat "$WORK/stty")"
    [ "$(setting tone)" = 650 ] || fail "SIG$sig: the settings file lost the tone"
    [ "$(setting Lifetime_play_seconds)" -ge 42 ] || fail "SIG$sig: the lifetime went back"
    echo "SIG$sig playing=$playing: ended after ${elapsed_ms} ms"
  done
done
echo "PASS signals"
