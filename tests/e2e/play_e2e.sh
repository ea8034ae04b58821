# Type a text, play it: the status, the echo, the recorded Morse at the set
# speed, the end of the session and the lifetime practice time.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup play "$1"
write_settings Lifetime_play_seconds=100

start_kivo
wait_for "Enter text, then Ctrl-P" 5
wait_for "Ready" 2
type_text "CQ DE TEST"
wait_for "CQ DE TEST" 2
wait_for "Wave  Erase" 2
keys C-p
wait_for "Playing" 3
wait_for "Pause  Stop Audio" 1
# The echo grows: the first word alone, then more.
wait_for "CQ" 3
pane | grep -qF "CQ DE TEST" && fail "the typed text is still shown during play"
wait_for "CQ DE" 5
wait_for "CQ DE TEST" 8
wait_for "Stopped" 8
pane | grep -qF "Data-Stats" || fail "the menu lacks Data-Stats after a session"

result=$(decode)
text=$(json_field "$result" text)
dit=$(json_field "$result" dit_ms)
[ "$text" = "CQ DE TEST" ] || fail "recording decodes as '$text' ($result)"
# 20 wpm: a dit lasts 60 ms (ramps and the detector shorten it by a little).
python3 -c "import sys; sys.exit(0 if 55 <= $dit <= 63 else 1)" || fail "dit of $dit ms is not 20 wpm"

lifetime=$(setting Lifetime_play_seconds)
[ "$lifetime" -gt 100 ] || fail "Lifetime_play_seconds did not grow: $lifetime"

keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"
terminal_restored || fail "terminal not restored: $(cat "$WORK/stty")"
# Nothing was logged, so no log file is left behind.
[ ! -e "$RUN/kivo.log" ] || fail "an empty kivo.log was left: $(cat "$RUN/kivo.log")"
echo "PASS play: $result lifetime=$lifetime"
