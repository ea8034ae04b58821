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
echo "PASS paste"
