# A drill after a text played on the main screen: the session's end leaves
# its stop set until the next session, and the drill's sound must still
# play. Through SDL's disk driver: play "E", then the instant-recognition
# drill; a character left unanswered is timed out and counted, which needs
# the device to have played it.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup drill_after_session "$1"
write_settings
start_kivo
wait_for "Enter text, then Ctrl-P" 5
type_text "e"
wait_for "Wave" 3
keys C-p
wait_for "Stopped" 15
keys F2
wait_for "Instant character recognition" 3
keys i
wait_for "Time limit (s, 0.5-3)" 3
keys Tab Enter
wait_for "Instant Character Recognition" 3
# Unanswered, the first character times out 1.5 s after it has sounded.
wait_for "Answered: 1" 15
keys Escape
wait_for "Instant Recognition Result" 5
keys Escape
wait_for "Instant character recognition" 3
keys Escape
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
echo "PASS drill_after_session: the drill sounds after a played session"
