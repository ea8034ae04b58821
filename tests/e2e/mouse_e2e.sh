# The mouse in a real terminal: a click on a menu entry acts as its key, a
# click on a check box toggles it, the wheel scrolls the help, and no mouse
# report ever shows up as text in the input box.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup mouse "$1"
write_settings
E2E_COLS=100
E2E_ROWS=30

# Column and row (from 1) of the first place the screen shows $1.
where() {
  pane | python3 -c '
import sys
word = sys.argv[1]
for y, row in enumerate(sys.stdin.read().split("\n")):
    x = row.find(word)
    if x >= 0:
        print(x + 1, y + 1)
        sys.exit(0)
sys.exit(1)' "$1"
}
# A left click (press and release) on the cell at column $1, row $2.
click() { type_text $'\e[<0;'"$1;$2M"$'\e[<0;'"$1;$2m"; }

start_kivo
wait_for "Ready" 5
read -r x y < <(where "Timing") || fail "no Timing on the menu"
click "$((x + 2))" "$y"
wait_for "Character Speed" 3
wait_for "Save" 1
keys Escape
wait_gone "Save" 3

# Options: the first check box, clicked, is checked; clicked again, clear.
read -r x y < <(where "Option") || fail "no Option on the menu"
click "$x" "$y"
wait_for "Save" 3
read -r x y < <(where "[ ]") || fail "no check box in Options"
row_before=$(pane | sed -n "${y}p")
click "$((x + 1))" "$y"
for _ in $(seq 60); do
  [ "$(pane | sed -n "${y}p")" != "$row_before" ] && break
  sleep 0.05
done
row=$(pane | sed -n "${y}p")
[ "${row:$((x - 1)):3}" = "[X]" ] || fail "check box not checked by a click: '$row'"
click "$((x + 1))" "$y"
sleep 0.3
row=$(pane | sed -n "${y}p")
[ "${row:$((x - 1)):3}" = "[ ]" ] || fail "check box not cleared by a second click: '$row'"
keys Escape
wait_gone "Save" 3

# The help scrolls with the wheel.
keys F1
wait_for "Help Information" 3
before=$(pane)
read -r x y < <(where "Help Information")
for _ in 1 2 3; do type_text $'\e[<65;'"$x;$((y + 5))M"; done
for _ in $(seq 60); do
  [ "$(pane)" != "$before" ] && break
  sleep 0.05
done
[ "$(pane)" != "$before" ] || fail "the wheel did not scroll the help"
keys Escape
wait_gone "Help Information" 3

# Clicks and wheel turns on the input box type nothing.
click 10 8
type_text $'\e[<64;10;8M\e[<65;10;8M'
type_text "ok"
wait_for "ok" 3
pane | grep -qE '<|M;|[0-9];[0-9]' && fail "a mouse report reached the input box as text"
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
echo "PASS mouse: menu click, check box click, wheel on help, nothing typed"
