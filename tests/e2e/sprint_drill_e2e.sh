# The callsign sprint in the real program through SDL's disk driver: F2, t,
# seed 7; the first call typed right, the second wrong, the third played
# again with F6 and typed right; Esc ends the run. The calls are those
# `kivo text callsigns --seed 7` prints (the seed fixes calls and order); the
# result page shows the score, the top speed and the missed call beside what
# was typed; the history holds the run and its calls. A second run with the
# same seed shows the first run's score as the best earlier one, and
# `kivo history` lists the sprint bests.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup sprint_drill "$1"
write_settings
DB="$HOME/.local/share/KIVO/kivo_history.db"
read -r -a CALLS <<<"$("$KIVO" text callsigns --count 50 --seed 7)"
[ "${#CALLS[@]}" -eq 50 ] || fail "kivo text gave ${#CALLS[@]} calls"
len() { printf '%s' "$1" | wc -m; }

sprint() {
  keys t
  wait_for "Seed (empty: new calls)" 3
  keys Tab Tab Tab
  type_text "7"
  keys Enter
  wait_for "Call 1 of 50   Speed 20 wpm   Score 0" 5
}

start_kivo
wait_for "Enter text, then Ctrl-P" 5
keys F2
wait_for "Callsign sprint" 3
sprint
sleep 1
type_text "${CALLS[0]}"
keys Enter
first=$(($(len "${CALLS[0]}") * 20))
wait_for "Right: +$first" 3
wait_for "Call 2 of 50   Speed 21 wpm   Score $first" 5
type_text "Q${CALLS[1]}"
keys Enter
wait_for "${CALLS[1]}  you typed Q${CALLS[1]}" 3
wait_for "Call 3 of 50   Speed 20 wpm" 5
keys F6
wait_for "Played again: half points" 3
type_text "${CALLS[2]}"
keys Enter
third=$(($(len "${CALLS[2]}") * 20 / 2))
total=$((first + third))
wait_for "Right: +$third (played again)" 3
wait_for "Call 4 of 50" 5
keys Escape
wait_for "Callsign Sprint Result" 5
wait_for "Score: $total" 1
wait_for "Top speed: 20 wpm" 1
wait_for "Best earlier at 20 wpm: none yet" 1
wait_for "Seed: 7" 1
wait_for_match "^${CALLS[1]} *Q${CALLS[1]} *21 wpm" 3 "missed call not listed"
row=$(sqlite3 "$DB" "SELECT start_wpm, step_wpm, seed, source, total, top_wpm FROM sprint_runs")
[ "$row" = "20|1|7|generator|$total|20" ] || fail "sprint_runs row '$row'"
calls=$(sqlite3 "$DB" "SELECT group_concat(call || ':' || correct || replayed, ' ') FROM (SELECT call, correct, replayed FROM sprint_calls ORDER BY position)")
[ "$calls" = "${CALLS[0]}:10 ${CALLS[1]}:00 ${CALLS[2]}:11" ] || fail "sprint_calls '$calls'"
[ "$(sqlite3 "$DB" "SELECT kind FROM sessions")" = sprint ] || fail "session kind"
# The recording sounds the calls in order (the third twice).
keys Escape
wait_for "Callsign sprint" 3

# The same seed again: the same first call, and the first run as the best.
sprint
keys Escape
wait_for "Callsign Sprint Result" 5
wait_for "Best earlier at 20 wpm: $total" 1
keys Escape
wait_for "Callsign sprint" 3
keys p
wait_for "Callsign sprint bests" 3
wait_for_match "from  20 wpm: *$total points" 3 "progress page without the sprint best"
keys Escape
wait_for "Callsign sprint" 3
keys Escape
keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"
"$KIVO" history >"$WORK/summary" 2>"$WORK/err" || fail "history: $(cat "$WORK/err")"
grep -q "Callsign sprint bests" "$WORK/summary" || fail "summary: $(cat "$WORK/summary")"
grep -q "from  20 wpm: *$total points" "$WORK/summary" || fail "summary: $(cat "$WORK/summary")"
