# Copy practice in the real program: text in the input box, F2, "Copy the
# input text", a copy with one wrong letter typed while it plays (and "=",
# sent with prosigns off, copied by sound as "<BT>"), Enter, the result on
# screen, and the rows it leaves in the history database.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup copy_practice "$1"
write_settings
DB="$HOME/.local/share/KIVO/kivo_history.db"

start_kivo
wait_for "Enter text, then Ctrl-P" 5
wait_for "F2-train" 2
type_text "PARIS = TEST"
wait_for "PARIS = TEST" 2
keys F2
wait_for "Copy the input text" 3
wait_for "Progress" 1
keys c
wait_for "Copy Practice" 3
wait_for "Playing" 5
# No echo: nothing of the sent text shows while it plays.
sleep 1
pane | grep -qF "PARIS" && fail "the sent text is shown during copy practice"
type_text "paris <bt> text"
wait_for "paris <bt> text" 2
wait_for "Complete" 12
keys Enter
wait_for "Characters: 90% (1 error in 10)" 3
wait_for "Words: 66% (2 of 3)" 1
wait_for "Most missed or confused: S copied as X 1" 1

row=$(sqlite3 "$DB" "SELECT kind, chars_sent, char_errors, words_sent, words_correct,
  character_wpm FROM sessions")
[ "$row" = "copy|10|1|3|2|20.0" ] || fail "sessions row is '$row'"
conf=$(sqlite3 "$DB" "SELECT sent, copied, count FROM confusions")
[ "$conf" = "S|X|1" ] || fail "confusions are '$conf'"
stats=$(sqlite3 "$DB" "SELECT character, sent, correct FROM char_stats WHERE character = 'S'")
[ "$stats" = "S|2|1" ] || fail "char_stats for S are '$stats'"
stats=$(sqlite3 "$DB" "SELECT character, sent, correct FROM char_stats WHERE character = '='")
[ "$stats" = "=|1|1" ] || fail "char_stats for = are '$stats'"

# Back on the main screen the input box still holds the exercise.
keys Escape
wait_for "Copy the input text" 2
keys Escape
wait_for "PARIS = TEST" 2
keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS copy_practice: $row"
