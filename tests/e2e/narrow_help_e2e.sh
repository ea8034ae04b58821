# The help on an 80x24 terminal: the window takes the screen's size, the
# prose wraps at words and the key table stays a table, its descriptions
# wrapping under themselves. Then the screen's colours: the dark blue in
# direct colour when COLORTERM says so, and a blue (not grey) in 256 colours.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup narrow_help "$1"
write_settings
E2E_COLS=80
E2E_ROWS=24

start_kivo TERM=xterm-256color COLORTERM=truecolor
wait_for "Ready" 5
[ "$(status_line | tr -d ' ')" = "Ready" ] || fail "status line not on row 23: '$(status_line)'"
keys F1
wait_for "Help Information" 3
# The frame fills the screen: its corners on columns 1 and 80 of rows 1 and
# 24. The title shows before the whole frame is on the terminal, so look
# again until the frame is complete (or the time is up).
fills_screen() {
  python3 - "$1" <<'PY'
import sys
rows = sys.argv[1].split("\n")
assert len(rows) >= 24, len(rows)
assert rows[0].startswith("\u250c") and rows[0].rstrip().endswith("\u2510"), rows[0]
assert len(rows[0].rstrip()) == 80, len(rows[0].rstrip())
assert rows[23].startswith("\u2514") and rows[23].rstrip().endswith("\u2518"), rows[23]
PY
}
for _ in $(seq 60); do
  screen=$(pane)
  fills_screen "$screen" 2>/dev/null && break
  sleep 0.05
done
fills_screen "$screen" || fail "help window does not fill 80x24"
# The first paragraph's 85-column line breaks before a whole word.
grep -qE '^│practice, for head copy' <<<"$screen" ||
  grep -qE 'for routine *│$' <<<"$screen" || fail "first paragraph not wrapped at a word"

# Down to the key table, one row at a time: each key waits until the
# screen has moved, so a slow machine cannot make the test overshoot.
scroll_until() {
  local text="$1" before
  for _ in $(seq 120); do
    pane | grep -qF -- "$text" && return 0
    before=$(pane)
    keys Down
    for _ in $(seq 100); do
      [ "$(pane)" != "$before" ] && break
      sleep 0.02
    done
  done
  fail "scrolling never showed '$text'"
}
scroll_until "Hide/Unhide"
python3 - "$(pane)" <<'PY' || fail "key table is not a table at 80 columns"
import sys
rows = [r.rstrip() for r in sys.argv[1].split("\n")]
table = [r for r in rows if r.startswith("\u2502|")]
assert len(table) >= 10, table
# Every table row spans the window: the table's "|" just inside the border.
for r in table:
    assert r.endswith("|\u2502") and len(r) == 80, repr(r)
# The columns line up: "|" at the same places in each row.
bars = {tuple(i for i, ch in enumerate(r) if ch == "|") for r in table}
assert len(bars) == 1, bars
# A description too long for its column goes on under itself.
i = next(k for k, r in enumerate(rows) if "Data-Stats" in r and "|" in r)
nxt = rows[i + 1]
assert nxt.startswith("\u2502|               |             | ") and nxt[33] != " ", repr(nxt)
PY

# Direct colour: the dark blue exactly (COLORTERM=truecolor on a terminal
# described with 256 colours).
tmux -L "$SOCK" capture-pane -e -p -t 0 | grep -qF "48;2;27;43;68" ||
  fail "no direct-colour dark blue with COLORTERM=truecolor"
keys Escape
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
fresh_server
rm -f "$WORK/status"

# 256 colours without COLORTERM: the dark blue is palette blue 17, not grey.
start_kivo TERM=xterm-256color COLORTERM=
wait_for "Ready" 5
colours=$(tmux -L "$SOCK" capture-pane -e -p -t 0)
grep -qF "48;5;17" <<<"$colours" || fail "dark blue not drawn as colour 17 in 256 colours"
grep -qF "48;5;236" <<<"$colours" && fail "dark blue drawn as grey 236"
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
echo "PASS narrow_help: help fits 80x24 with its tables; direct and 256-colour blue"
