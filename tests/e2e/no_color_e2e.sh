# NO_COLOR: the full-screen program draws without colours, even where the
# terminal has direct colour; the focused field and the focused button are
# shown in reverse video and headings in bold. Without NO_COLOR (and with it
# set but empty) the screen keeps its colours.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup no_color "$1"
write_settings
E2E_COLS=80
E2E_ROWS=24

screen_codes() { tmux -L "$SOCK" capture-pane -e -p -t 0; }
# True when the captured screen sets a colour: SGR 30-38, 40-48, 90-97 or
# 100-107 (39 and 49, the terminal's own colours, are no colour).
has_colour() {
  python3 -c '
import re, sys
for params in re.findall(r"\x1b\[([0-9;]*)m", sys.stdin.read()):
    for p in params.split(";"):
        if p and int(p) not in (39, 49) and (30 <= int(p) <= 48 or 90 <= int(p) <= 107):
            sys.exit(0)
sys.exit(1)'
}

start_kivo TERM=xterm-256color COLORTERM=truecolor NO_COLOR=1
wait_for "Ready" 5
screen_codes | has_colour && fail "colours drawn with NO_COLOR set"
keys C-t
wait_for "Save" 3
codes=$(screen_codes)
has_colour <<<"$codes" && fail "colours drawn in the Timing dialog with NO_COLOR set"
# The focused field is marked in reverse video.
grep -qE $'\x1b\\[([0-9;]*;)?7(;[0-9;]*)?m' <<<"$codes" || fail "no reverse video for the focus"
# Tab to the buttons: a focused button is reversed too.
for _ in $(seq 30); do
  keys Tab
  sleep 0.05
done
grep -qE $'\x1b\\[([0-9;]*;)?7(;[0-9;]*)?m' <<<"$(screen_codes)" || fail "no reverse video after Tab"
keys Escape
keys F1
wait_for "Help Information" 3
grep -qE $'\x1b\\[([0-9;]*;)?1(;[0-9;]*)?m' <<<"$(screen_codes)" || fail "no bold heading in the help"
screen_codes | has_colour && fail "colours drawn in the help with NO_COLOR set"
keys Escape
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
fresh_server
rm -f "$WORK/status"

# Set but empty: colours as usual.
start_kivo TERM=xterm-256color COLORTERM=truecolor NO_COLOR=
wait_for "Ready" 5
screen_codes | has_colour || fail "no colours with NO_COLOR empty"
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
echo "PASS no_color: attributes only with NO_COLOR, reverse focus, bold headings"
