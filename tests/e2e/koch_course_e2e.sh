# The Koch course in the real program through the disk driver: a lesson 1
# session stopped after a few seconds does not count (the result page says
# why; no best score, the lesson stays), and one that runs its full half
# minute, copied from what the recording decodes to, passes: the next lesson
# becomes current, n opens its form, and the database holds every row.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup koch_course "$1"
write_settings
DB="$HOME/.local/share/KIVO/kivo_history.db"

start_kivo
wait_for "Enter text, then Ctrl-P" 5
keys F2
wait_for "Koch lesson  (lesson 1, not practised yet)" 3
keys k
wait_for "Lesson (1-40)" 3
wait_for "Characters: K M (new: M)" 2
keys Tab BSpace BSpace BSpace
type_text "0.5"
keys Enter
wait_for "Copy Practice" 3
wait_for "Playing" 5
sleep 3
keys C-s
wait_for "Stopped" 5
keys Enter
wait_for "Lesson 1. Characters: K M (new: M)" 5
wait_for "Does not count toward passing: stopped after 0:0" 1
pane | grep -qF "passed" && fail "a stopped short session passed the lesson"

row=$(sqlite3 "$DB" "SELECT kind, chars_sent > 0, chars_sent = char_errors FROM sessions")
[ "$row" = "koch|1|1" ] || fail "stopped session row is '$row'"
sent=$(sqlite3 "$DB" "SELECT chars_sent FROM sessions")
stats=$(sqlite3 "$DB" "SELECT SUM(sent) FROM char_stats")
[ "$stats" = "$sent" ] || fail "char_stats count $stats sends, the session $sent"
missed=$(sqlite3 "$DB" "SELECT SUM(count) FROM confusions WHERE copied = ''")
[ "$missed" = "$sent" ] || fail "confusions count $missed missed, the session sent $sent"
[ -z "$(sqlite3 "$DB" "SELECT best_score FROM koch_best")" ] || fail "a best score was kept"
[ "$(sqlite3 "$DB" "SELECT current_lesson FROM koch_state")" = 1 ] || fail "the lesson moved"
# What the recording holds, read at the session's own speed (20 wpm: a dit
# lasts 60 ms; a dit estimated from the runs is thrown by the short fragment
# a stop can leave, or by a start of only M): every character counted as
# sent sounded whole, as the character the history counts, and at most one
# more began (the one the stop cut).
heard=$(python3 - "$(python3 "$E2E_DIR/decode_morse.py" "$AUDIO" --runs)" <<'PY'
import json, sys
runs = json.loads(sys.argv[1])["runs"]
codes = {"-.-": "K", "--": "M"}
text, symbol = "", ""
for i, (start, length) in enumerate(runs):
    symbol += "-" if length >= 120 else "."
    if i + 1 == len(runs) or runs[i + 1][0] - (start + length) >= 120:
        text += codes.get(symbol, "#")
        symbol = ""
print(text)
PY
)
whole="${heard:0:$sent}"
counted=$(sqlite3 "$DB" "SELECT group_concat(character || sent, ' ') FROM
  (SELECT character, sent FROM char_stats ORDER BY character)")
recorded=$(for c in K M; do
  n=$(printf '%s' "$whole" | tr -cd "$c" | wc -c)
  if [ "$n" -gt 0 ]; then printf '%s%s\n' "$c" "$n"; fi
done | paste -sd' ')
[ "${#heard}" -ge "$sent" ] && [ "${#heard}" -le $((sent + 1)) ] && [ "$recorded" = "$counted" ] ||
  fail "recorded '$heard' (${#heard}), counted $sent as sent ($counted)"

# The full half minute, copied from the recording.
keys Escape
wait_for "Koch lesson  (lesson 1, not practised yet)" 3
mark=$(audio_bytes)
keys k
wait_for "Lesson (1-40)" 3
keys Tab BSpace BSpace BSpace
type_text "0.5"
keys Enter
wait_for "Playing" 5
wait_for "Complete" 60
copy=$(json_field "$(decode "$mark")" text)
[ -n "$copy" ] || fail "nothing decoded from the full session"
type_text "$copy"
keys Enter
wait_for "Counts toward passing: it ran its full length." 5
wait_for "Lesson 1 passed: press n for lesson 2 (adds U)" 1
wait_for "R repeat" 1

[ "$(sqlite3 "$DB" "SELECT COUNT(*) FROM sessions WHERE kind = 'koch'")" = 2 ] ||
  fail "sessions: $(sqlite3 "$DB" "SELECT kind, chars_sent FROM sessions")"
best=$(sqlite3 "$DB" "SELECT best_score >= 90 FROM koch_best WHERE lesson = 1")
[ "$best" = 1 ] || fail "best of lesson 1: $(sqlite3 "$DB" "SELECT * FROM koch_best")"
[ "$(sqlite3 "$DB" "SELECT current_lesson FROM koch_state")" = 2 ] || fail "lesson not moved on"
keys n
wait_for "Characters: K M U (new: U)" 3
keys Escape
wait_for "Koch lesson  (lesson 2, not practised yet)" 3
keys Escape
keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS koch_course: stopped $sent sent, passed with '$copy'"
