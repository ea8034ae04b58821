# A pileup run in the real program, worked by ear: Single calls with the band
# effects off, three stations. For each one the test listens to what the
# device played (SDL's disk driver), decodes the caller's call and exchange,
# types them as an operator would, and logs the QSO with Enter. At the end
# every logged call is the call decoded from the recording, the log check
# finds three correct QSOs, and the run is in the history.
source "$(dirname "$0")/e2e_lib.sh"
source "$E2E_DIR/pileup_lib.sh"
e2e_setup pileup "$1"
write_settings
DB="$HOME/.local/share/KIVO/kivo_history.db"
DECODE="$E2E_DIR/decode_morse.py"

store_pileup_form "'K1ABC', 'single', 5, 1, 1, 30, 500, 0, 0, 0, 0, 0"
rm -f "$AUDIO"
start_pileup_run "Single calls - 30 wpm"

# The text decoded from the recording since byte $1, once the band has been
# quiet for a while after something was sent.
heard_since() {
  python3 "$DECODE" "$AUDIO" --skip-bytes "$1" | python3 -c '
import json, sys
d = json.load(sys.stdin)
# Only once the band has been quiet for a second: the answer is complete.
total_ms = (int(sys.argv[1]) - int(sys.argv[2])) / 96
if d.get("tone_runs") and total_ms - d.get("last_tone_ms", 0) > 1000:
    print(d["text"])' "$(size)" "$1"
}
# Waits until the text heard since $1 matches the regular expression $2 and
# prints the last match's group 1 (a caller may have been garbled by your
# own sending at first, or have repeated himself: the last is the cleanest).
# With a timeout $3 it returns 1 instead of failing.
listen_for() {
  local from="$1" pattern="$2" deadline=$(($(date +%s) + ${3:-40})) text=""
  while [ "$(date +%s)" -lt "$deadline" ]; do
    sleep 1
    text=$(heard_since "$from")
    if found=$(python3 -c 'import re,sys; m=list(re.finditer(sys.argv[1], sys.argv[2])); print(m[-1].group(1)) if m else sys.exit(1)' "$pattern" "$text"); then
      echo "$found"
      return 0
    fi
  done
  [ -n "${3:-}" ] && return 1
  fail "never heard /$pattern/ (heard '$text')" >&2
}
size() { stat -c %s "$AUDIO" 2>/dev/null || echo 0; }

# Sends with key $1 and waits until the message is out (the TX mark after
# the RIT on the counters row while it is: a bare "TX" would also match a
# call on the screen, such as M0TXH in the Call field or the log); then the
# recording's end is where the answers begin.
TX_MARK="Hz   TX"
send() {
  keys "$1"
  wait_for "$TX_MARK" 5
  wait_gone "$TX_MARK" 20
  from=$(size)
}

# A whole callsign as a word of its own: what the decoder could not read
# ('#') spoils the word, not the match.
CALL='(?<![^ ])((?:[A-Z0-9]{1,3}/)?[A-Z0-9]{1,3}[0-9][A-Z]{1,4}(?:/[A-Z0-9]{1,3})?)(?![^ ])'

# The next caller's call. A caller left unanswered gives up in the end, and
# in single calls nobody comes until you call CQ again: so does the test
# when the band stays quiet.
next_call() {
  local tries
  for tries in 1 2 3; do
    listen_for "$from" "$CALL" 25 && return 0
    send Enter >&2  # CQ
  done
  listen_for "$from" "$CALL"
}

calls=()
send Enter  # CQ
for qso in 1 2 3; do
  call=$(next_call)
  # A station worked before is sent away, and the next one comes.
  while [[ " ${calls[*]} " == *" $call "* ]]; do
    send F6
    call=$(next_call)
  done
  type_text "$call"
  send Enter  # his call and your exchange
  serial=$(listen_for "$from" '5NN ([0-9]{3})(?![^ ])')
  type_text "$serial"
  send Enter  # TU, logged; the next caller calls
  wait_for "$call" 3
  calls+=("$call")
done
wait_for "QSOs 3" 5

keys Escape
wait_for "Press Esc again" 3
keys Escape
wait_for "(3 QSOs x" 5
wait_for "correct: 3" 1
wait_for "correct" 1

logged=$(sqlite3 "$DB" "SELECT call FROM pileup_qsos ORDER BY number" | tr '\n' ' ')
[ "$logged" = "${calls[*]} " ] || fail "logged '$logged', heard '${calls[*]}'"
verdicts=$(sqlite3 "$DB" "SELECT verdict FROM pileup_qsos ORDER BY number" | tr '\n' ' ')
[ "$verdicts" = "ok ok ok " ] || fail "log check '$verdicts'"
run=$(sqlite3 "$DB" "SELECT mode, wpm, qsos, valid_qsos FROM pileup_runs")
[ "$run" = "single|30|3|3" ] || fail "pileup_runs row '$run'"

keys Escape
wait_for "Run a pileup" 3
keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS pileup: ${calls[*]}"
