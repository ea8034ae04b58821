# One session hands over to the next cleanly: Ctrl-S then Ctrl-P in one key
# burst (while playing, and while paused) starts a new session that sounds
# and keeps playing; Erase while paused ends the session for good; a file
# loaded during the start countdown cancels the countdown and keeps the
# loaded text.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup session_handover "$1"
write_settings character_speed=20 effective_speed=20

silent_since() {
  local r
  r=$(decode "$1")
  [ "$(json_field "$r" tone_runs)" = 0 ]
}

# Stop and play in one burst; the new session must sound and go on playing.
# It plays the echo shown at the stop (at least one letter, about a second).
# Polls (a loaded machine makes it slower, never red) until the new session
# plays, shows its echo and has sounded.
burst_restarts() {
  local what="$1" mark deadline
  mark=$(audio_bytes)
  keys C-s C-p
  deadline=$(($(date +%s) + 15))
  while [ "$(date +%s)" -lt "$deadline" ]; do
    # Playing, its first letter echoed (the stopped session's word did not
    # play on in front of it), and a tone recorded since the burst.
    if status_line | grep -qF "Playing" && ! pane | grep -qF "Enter text, then Ctrl-P" &&
      ! silent_since "$mark"; then
      return 0
    fi
    sleep 0.1
  done
  status_line | grep -qF "Playing" || fail "$what: the new session did not keep playing"
  pane | grep -qF "Enter text, then Ctrl-P" && fail "$what: no echo of the new session"
  fail "$what: the new session never sounded"
}

start_kivo
wait_for "Ready" 15
type_text "PARIS PARIS PARIS PARIS PARIS PARIS"
keys C-p
wait_for "Playing" 15
sleep 1.5
burst_restarts "while playing"

# A fresh session of several words, paused between two of them.
keys C-s
wait_for "Stopped" 15
keys C-e
type_text "PARIS PARIS PARIS PARIS"
keys C-p
wait_for "Playing" 15
sleep 1.5
keys C-p
wait_for "Paused" 15
sleep 0.4
burst_restarts "while paused"
keys C-s
wait_for "Stopped" 15

# Erase while paused: the box empties, no tone follows, a new text plays.
type_text "TEST TEST TEST"
keys C-p
wait_for "Playing" 15
sleep 1
keys C-p
wait_for "Paused" 15
keys C-e
sleep 3.2
mark=$(audio_bytes)
sleep 1.2
silent_since "$mark" || fail "tone recorded after Erase while paused: $(decode "$mark")"
status_line | grep -qF "Playing" && fail "still playing after Erase"
pane | grep -qF "TEST" && fail "the erased text is still shown"
type_text "EE"
keys C-p
wait_for "Playing" 15
wait_for "Stopped" 15
keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"

# A file load during the countdown.
fresh_server
rm -f "$WORK/status"
mkdir -p "$RUN/books"
echo "ALPHABETS BROADCAST" > "$RUN/books/book.txt"
# A countdown longer than the dialog offers (the settings file may hold it),
# so that the six round trips of the load fit in it on a loaded machine.
write_settings character_speed=20 effective_speed=20 start_delay=8
start_kivo
wait_for "Ready" 15
type_text "CQ CQ"
keys C-p
wait_for "Starting in" 15
countdown_end=$(($(date +%s) + 9))
keys C-f
wait_for "Input Files (cursor & Enter)" 15
wait_for "books/" 15
keys Down Enter
wait_for "book.txt" 15
keys Down Down Enter
wait_for "ALPHABETS BROADCAST" 10
mark=$(audio_bytes)
# Past the end the countdown would have had.
while [ "$(date +%s)" -lt "$countdown_end" ]; do sleep 0.2; done
sleep 0.5
pane | grep -qF "ALPHABETS BROADCAST" || fail "the loaded text was replaced"
pane | grep -qF "Starting in" && fail "the countdown went on after the load"
status_line | grep -qF "Playing" && fail "the countdown's session started after the load"
silent_since "$mark" || fail "tone recorded after the load: $(decode "$mark")"
# The loaded text plays.
keys C-p
wait_for "Starting in" 15
wait_for "Playing" 15
keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS session_handover"
