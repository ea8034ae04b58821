# Through a real sound server, as on a user's desktop: a private PulseAudio
# daemon whose only sink writes into a FIFO; kivo runs without
# SDL_AUDIODRIVER, so SDL finds the server through PULSE_SERVER; the capture
# holds the session's Morse.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup pulseaudio "$1"
source "$E2E_DIR/pulse_lib.sh"
write_settings

start_pulse_daemon
start_kivo NO_SDL_AUDIODRIVER "${PA_ENV[@]}"
wait_for "Ready" 10
type_text "CQ DE TEST"
keys C-p
wait_for "Playing" 3
wait_for "Stopped" 15
sleep 0.5
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
stop_pulse_daemon

result=$(python3 "$E2E_DIR/decode_morse.py" "$PA_CAPTURE")
text=$(json_field "$result" text)
dit=$(json_field "$result" dit_ms)
[ "$text" = "CQ DE TEST" ] || fail "capture decodes as '$text' ($result)"
python3 -c "import sys; sys.exit(0 if 55 <= $dit <= 63 else 1)" || fail "dit of $dit ms is not 20 wpm"
echo "PASS pulseaudio: $result"
