# A start delay of 3 in a hand-written settings file: the countdown in the
# input box, play requests ignored meanwhile, then the session.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup countdown "$1"
write_settings start_delay=3

start_kivo
wait_for "Ready" 5
type_text "TEST"
keys C-p
pressed=$(date +%s%N)
for n in 3 2 1; do
  wait_for "Starting in $n..." 3
  # The countdown's row is drawn before the status line below it: take the
  # frame once both are on the terminal.
  for _ in $(seq 40); do
    screen=$(pane)
    grep -qF "Preparing to Play..." <<<"$screen" && break
    sleep 0.025
  done
  # Three empty lines inside the box, then five blanks before the text.
  row=$(grep -nF "Starting in $n..." <<<"$screen" | cut -d: -f1)
  [ "$row" = 7 ] || fail "countdown on row $row, not 7"
  # Column 1 is the box's border (a space or a line character).
  python3 -c '
import sys
line = sys.stdin.read().splitlines()[6]
sys.exit(0 if line[1:].rstrip(" \u2502|").rstrip() == "     Starting in " + sys.argv[1] + "..." else 1)
' "$n" <<<"$screen" || fail "countdown line not after five blanks"
  grep -qF "Preparing to Play..." <<<"$screen" || fail "status is not Preparing to Play..."
  # Ctrl-P during the countdown does nothing.
  [ "$n" = 2 ] && keys C-p
done
wait_for "Playing" 3
started_ms=$((($(date +%s%N) - pressed) / 1000000))
[ "$started_ms" -ge 2900 ] || fail "play began ${started_ms} ms after Ctrl-P"
wait_gone "Starting in" 1
wait_for "Stopped" 8
result=$(decode)
[ "$(json_field "$result" text)" = "TEST" ] || fail "recording decodes as $result"
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
echo "PASS countdown: play began ${started_ms} ms after Ctrl-P; $result"
