# A drill after a text played on the main screen: the session's end leaves
# its stop set until the next session, and the drill's sound must still
# play. Through SDL's disk driver: play "E", then the instant-recognition
# drill; a character left unanswered is timed out and counted, which needs
# the device to have played it. Its result page then follows a resize.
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
# The result's bars are as long as the page is wide: a narrower terminal
# lays them out again instead of wrapping each onto a row of its own.
wait_for_match "█" 3 "no bar on the result page"
tmux -L "$SOCK" resize-window -t 0 -x 60 -y 20
# Until kivo has drawn the page again the pane holds the old one cut at 60
# columns: its title still centred for 100 (37 columns in), laid out again
# it is centred for 60 (17 in); the key line at the bottom comes last.
deadline=$(($(date +%s) + 15))
until pane | grep -qE '^ {0,25}Instant Recognition Result' && pane | tail -1 | grep -q "Esc back"; do
  [ "$(date +%s)" -lt "$deadline" ] || fail "the result page was not laid out again at 60 columns"
  sleep 0.1
done
pane | grep -qE '^ *█+ *$' && fail "a bar wrapped onto a row of its own at 60 columns"
keys Escape
wait_for "Instant character recognition" 3
keys Escape
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
echo "PASS drill_after_session: the drill sounds after a played session"
