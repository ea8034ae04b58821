# The sound server dies in the middle of a session (a private PulseAudio
# daemon, killed). Within about a second kivo shows the loss on the status
# line and logs it. When a new server comes up the default output is reopened
# and the program goes on; when none does, kivo ends through the watchdog
# with its message, the terminal restored and status 1.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup device_loss "$1"
source "$E2E_DIR/pulse_lib.sh"
write_settings

# Waits until the status line holds $1; prints the milliseconds it took.
status_within() {
  local text="$1" timeout_ms="$2" start now
  start=$(date +%s%N)
  while :; do
    now=$(date +%s%N)
    status_line | grep -qF -- "$text" && { echo $(((now - start) / 1000000)); return 0; }
    [ $(((now - start) / 1000000)) -gt "$timeout_ms" ] && fail "status line never showed '$text'" >&2
    sleep 0.05
  done
}

run_kivo() {
  rm -f "$WORK/status" "$WORK/stty" "$RUN/kivo.log"
  fresh_server
  start_kivo NO_SDL_AUDIODRIVER "${PA_ENV[@]}" SDL_AUDIODRIVER=pulseaudio
  wait_for "Ready" 20
  type_text "PARIS PARIS PARIS PARIS PARIS PARIS PARIS PARIS PARIS PARIS"
  keys C-p
  wait_for "Playing" 3
  sleep 1
}

# 1. The server comes back: the output is reopened and the session goes on
# through the new server to its end.
start_pulse_daemon first
run_kivo
stop_pulse_daemon KILL
lost_ms=$(status_within "Sound device lost" 3000)
grep -qF "Sound device lost" "$RUN/kivo.log" || fail "the loss was not logged"
start_pulse_daemon second
# The reopening is logged (its status line may be replaced at once by the
# session's own).
for _ in $(seq 100); do grep -qF "Sound device reopened" "$RUN/kivo.log" && break; sleep 0.05; done
grep -qF "Sound device reopened" "$RUN/kivo.log" || fail "the reopening was not logged"
wait_for "Stopped" 40
result=$(python3 "$E2E_DIR/decode_morse.py" "$PA_DIR/capture.second.raw")
[ "$(json_field "$result" tone_runs)" -gt 20 ] ||
  fail "the new server heard no session after the reopening: $result"
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0 after the device came back"
terminal_restored || fail "terminal not restored: $(cat "$WORK/stty")"

# 2. No server comes back: the watchdog ends kivo with its message.
stop_pulse_daemon KILL
start_pulse_daemon third
run_kivo
stop_pulse_daemon KILL
status_within "Sound device lost" 3000 >/dev/null
status=$(wait_exit 10)
[ "$status" = 1 ] || fail "exit status $status, not 1, when the device never came back"
terminal_restored || fail "terminal not restored: $(cat "$WORK/stty")"
pane | grep -qF "[KIVO WATCHDOG] FATAL ERROR: Sound device lost and no other could be opened" ||
  fail "watchdog line missing"
grep -qF "FATAL ERROR: Sound device lost and no other could be opened" "$RUN/kivo.log" ||
  fail "kivo.log lacks the fatal line"
echo "PASS device_loss: loss shown after ${lost_ms} ms; after the reopening: $result"
