# Every screen and dialog at 80x24 and 60x20 (and 100x30 for the words the
# screens hold): no word split across rows, a dialog whose button row does
# not fit shows a scroll mark, the pileup run page shows every key and
# counter, and the menu keeps Quit whenever the main screen is back in
# front.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup screens_fit "$1"
write_settings

CAPTURES="$WORK/captures"
mkdir -p "$CAPTURES"
# Saves the screen as capture $1 (a file name).
capture() { pane > "$CAPTURES/$1"; }

# The menu row (row 2) of the main screen holds Quit.
menu_has_quit() {
  local row
  row=$(pane | sed -n 2p)
  grep -q "Quit" <<<"$row" || fail "no Quit on the menu after $1: '$row'"
}

# Opens a screen with keys $2.., waits for text $1, checks the button row
# or its scroll mark ($BUTTON, when set), captures it, closes it with Esc.
visit() {
  local wait="$1" name="$2"
  shift 2
  keys "$@"
  wait_for "$wait" 5
  sleep 0.2
  capture "$E2E_COLS-$name"
  if [ -n "${BUTTON:-}" ]; then
    pane | grep -qF -- "$BUTTON" || pane | grep -qF "▼" ||
      fail "$name at ${E2E_COLS}x$E2E_ROWS: the button '$BUTTON' is off screen without a scroll mark"
  fi
  keys Escape
  wait_gone "$wait" 5
  menu_has_quit "$name"
}

# Opens a dialog with keys $4.. (waiting for $1), then the one its last
# button opens (waiting for $2), captures that as $3, and closes both.
nested() {
  local outer="$1" inner="$2" name="$3"
  shift 3
  keys "$@"
  wait_for "$outer" 5
  keys BTab
  sleep 0.2
  keys Enter
  wait_for "$inner" 5
  sleep 0.2
  capture "$E2E_COLS-$name"
  pane | grep -qF "Save" || pane | grep -qF "▼" ||
    fail "$name at ${E2E_COLS}x$E2E_ROWS: Save off screen without a scroll mark"
  keys Escape
  wait_gone "$inner" 5
  keys Escape
  wait_gone "$outer" 5
  menu_has_quit "$name"
}

run_size() {
  E2E_COLS=$1
  E2E_ROWS=$2
  fresh_server
  rm -f "$WORK/status"
  start_kivo
  wait_for "Ready" 5
  capture "$E2E_COLS-main"
  menu_has_quit "start"
  BUTTON=Save visit "Timing ─" timing C-t
  BUTTON=Save visit " Options ─" options C-o
  BUTTON=Save visit "Audio Impairments" impairments C-a
  # Dialogs opened from dialogs: the word-list editor from Timing and the
  # skip selector from Options (their last buttons, one Backtab away).
  nested "Timing ─" "Editing:" iwr C-t
  nested " Options ─" "Esperanto Skips" skips C-o
  BUTTON= visit "Help Information" help F1
  BUTTON= visit "About (cursor)" about C-b
  BUTTON= visit "Input Files" file C-f
  BUTTON= visit "Training" training F2
  # The Training page's forms and the progress page, each left with Esc.
  keys F2
  wait_for "Training" 5
  for key in k w s q o a i t r p; do
    local before
    before=$(pane)
    keys "$key"
    for _ in $(seq 100); do
      [ "$(pane)" != "$before" ] && break
      sleep 0.05
    done
    sleep 0.3
    capture "$E2E_COLS-training-$key"
    if [ "$key" != p ]; then
      pane | grep -qF "Start" || pane | grep -qF "▼" ||
        fail "training form $key at ${E2E_COLS}x$E2E_ROWS: Start off screen without a scroll mark"
    fi
    keys Escape
    wait_for "Training" 5
    sleep 0.2
  done
  # The pileup run page: every key it names and every counter on screen,
  # and no scroll mark where nothing scrolls.
  keys r
  wait_for "Run a pileup" 5
  keys Enter
  wait_for "Pileup: " 5
  sleep 0.5
  capture "$E2E_COLS-pileup-run"
  for text in "F6 QSO B4" "F8 AGN" "Esc stop, again: leave" "Pile-up 0" "RIT +0 Hz" "Exchange"; do
    pane | grep -qF -- "$text" || fail "pileup run at ${E2E_COLS}x$E2E_ROWS: '$text' not on screen"
  done
  pane | grep -qF "▼" && fail "pileup run at ${E2E_COLS}x$E2E_ROWS: a scroll mark with nothing to scroll"
  keys Escape
  wait_for "Press Esc again" 5
  keys Escape
  wait_for "Pileup Result" 5
  capture "$E2E_COLS-pileup-result"
  keys Escape
  wait_for "Training" 5
  sleep 0.2
  keys Escape
  wait_gone "Training" 5
  menu_has_quit "the Training page"
  # A played word makes the statistics screen available.
  type_text "E"
  wait_for "Wave" 3
  keys C-p
  wait_for "Stopped" 15
  BUTTON= visit "Data Stats" stats C-d
  keys C-e
  type_text "CQ CQ DE TEST TEST K"
  wait_for "Wave" 3
  BUTTON=Save visit "Generate Wave" wave C-w
  keys C-e
  wait_gone "CQ CQ" 3
  keys C-q
  [ "$(wait_exit 5)" = 0 ] || fail "exit status not 0 at ${E2E_COLS}x$E2E_ROWS"
}

run_size 100 30
run_size 80 24
run_size 60 20

# No word split across two rows of a framed text: a row's text ends at the
# frame and the next row's starts at it, and the two pieces make a word of
# the program's own texts while the second piece alone is none.
python3 - "$CAPTURES" "$E2E_DIR/../../app" <<'PY' || fail "a word is split across rows"
import os, re, sys
folder, sources = sys.argv[1], sys.argv[2]
words = set()
for base, _, files in os.walk(sources):
    for f in files:
        if f.endswith((".cc", ".h")):
            for w in re.findall(r"[A-Za-z]+", open(os.path.join(base, f), encoding="utf-8").read()):
                words.add(w.lower())
bad = []
for name in sorted(os.listdir(folder)):
    rows = open(os.path.join(folder, name), encoding="utf-8").read().split("\n")
    for i in range(len(rows) - 1):
        a, b = rows[i], rows[i + 1]
        bars = [k for k, ch in enumerate(a) if ch == "\u2502" and k < len(b) and b[k] == "\u2502"]
        for l, r in zip(bars, bars[1:]):
            sa, sb = a[l + 1:r], b[l + 1:r]
            if not sa or not sb or sa[-1] == " " or sb[0] == " ":
                continue
            tail = re.search(r"[A-Za-z]*$", sa).group(0).lower()
            head = re.match(r"[A-Za-z]*", sb).group(0).lower()
            if tail and head and tail + head in words and head not in words:
                bad.append(f"{name} rows {i + 1}-{i + 2}: '{sa.split()[-1]}' / '{sb.split()[0]}'")
if bad:
    print("\n".join(bad))
    sys.exit(1)
PY
echo "PASS screens_fit: every screen at 100x30, 80x24, 60x20 without split words or hidden buttons"
