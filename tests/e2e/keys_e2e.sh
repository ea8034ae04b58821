# The playback keys in the real program: the space bar's asterisks, pause
# and resume, Ctrl-S and Esc stopping at once, Ctrl-Q quitting cleanly.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup keys "$1"
write_settings

# True when the recording from byte $1 on holds no tone.
silent_since() {
  local r
  r=$(decode "$1")
  [ "$(json_field "$r" tone_runs)" = 0 ]
}

start_kivo
wait_for "Ready" 5
type_text "PARIS PARIS PARIS PARIS PARIS PARIS PARIS PARIS"
keys C-p
wait_for "Playing" 10
wait_for "PA" 10

# Space: the echo becomes asterisks, and back.
keys Space
wait_for "**" 10
pane | grep -qF "PA" && fail "echo still readable after the space bar"
keys Space
wait_for "PARIS" 4
pane | grep -qE '^\W*\*\*' && fail "asterisks still shown after the second space"

# Pause: the word that sounds plays out (at most 3 s at 20 wpm), then no new
# tone for more than a second.
keys C-p
wait_for "Paused" 10
wait_for "Resume  Stop  Timing" 10
sleep 3.2
mark=$(audio_bytes)
sleep 1.5
silent_since "$mark" || fail "tone recorded while paused: $(decode "$mark")"
# Ctrl-P while paused does nothing; Ctrl-R resumes.
keys C-p
sleep 0.5
wait_for "Paused" 10
mark=$(audio_bytes)
keys C-r
wait_for "Playing" 10
sleep 1.5
silent_since "$mark" && fail "no tone after resume"

# Ctrl-S stops at once: silence within a fraction of a second.
keys C-s
wait_for "Stopped" 10
sleep 0.2
mark=$(audio_bytes)
sleep 1
silent_since "$mark" || fail "tone recorded after Ctrl-S: $(decode "$mark")"

# A new session from the stopped state (the input box holds the echo), and
# Esc stops it at once.
sleep 0.3
keys C-p
wait_for "Playing" 10
sleep 1
keys Escape
wait_for "Stopped" 10
sleep 0.2
mark=$(audio_bytes)
sleep 1
silent_since "$mark" || fail "tone recorded after Esc: $(decode "$mark")"

# Typing in the stopped state turns the status to Ready at once.
type_text "X"
wait_for "Ready" 10

keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"
terminal_restored || fail "terminal not restored: $(cat "$WORK/stty")"
echo "PASS keys"
