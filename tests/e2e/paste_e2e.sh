# A bracketed paste whose end marker never comes: after a moment the paste
# ends, its text is in the input box, and the keys after it work again
# (Ctrl-Q quits cleanly).
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup paste "$1"
write_settings

start_kivo
wait_for "Ready" 5
type_text $'\e[200~stalled paste'
sleep 1.5
wait_for "stalled paste" 2
type_text " and typed"
wait_for "stalled paste and typed" 2
keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"
terminal_restored || fail "terminal not restored: $(cat "$WORK/stty")"
fresh_server
rm -f "$WORK/status"

# Keys pressed into a paste that never ends (once every key restarted its
# idle time, so Ctrl-Q every 0.2 s never quit): Ctrl-Q quits at once.
start_kivo
wait_for "Ready" 5
type_text $'\e[200~never ending'
sleep 0.2
type_text "x"
sleep 0.2
keys C-q
status=$(wait_exit 3)
[ "$status" = 0 ] || fail "exit status $status after Ctrl-Q inside a paste"
fresh_server
rm -f "$WORK/status"

# A 10 MB paste: the first 4 MB reach the input box, the rest is dropped,
# and a Ctrl-Q right behind it quits within a few seconds (it took 21 s).
start_kivo
wait_for "Ready" 5
python3 -c 'import sys; sys.stdout.write("\x1b[200~" + ("CQ DE TEST " * 953251) + "\x1b[201~")' > "$WORK/paste.txt"
tmux -L "$SOCK" load-buffer "$WORK/paste.txt"
tmux -L "$SOCK" paste-buffer -t 0
keys C-q
status=$(wait_exit 15)
[ "$status" = 0 ] || fail "exit status $status after a 10 MB paste"
echo "PASS paste"
