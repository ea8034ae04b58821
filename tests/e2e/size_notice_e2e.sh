# A terminal smaller than the screens: the notice shows, keys pressed blind
# (open a dialog, type, play, change the speed, open the Training page)
# change nothing, and when the terminal grows the screen is as it was. The
# quit key the notice names ends the program behind the notice.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup size_notice "$1"
write_settings
E2E_COLS=80 E2E_ROWS=24
resize() { tmux -L "$SOCK" resize-window -t 0 -x "$1" -y "$2"; }

start_kivo
wait_for "Ready" 5
type_text "CQ TEST"
wait_for "CQ TEST" 3
# The screen as it stands once nothing more is drawn.
before=$(pane)
for _ in $(seq 40); do
  sleep 0.1
  now=$(pane)
  [ "$now" = "$before" ] && break
  before=$now
done

resize 50 15
wait_for "terminal too small" 5
wait_for "Ctrl-Q or Ctrl-C quit" 5
# Keys pressed blind: each would act on the hidden main screen.
for k in C-t C-o F1 F2 F6 F8 C-e C-p x Enter BSpace Escape; do
  keys "$k"
  sleep 0.1
done
# A paste too.
tmux -L "$SOCK" set-buffer -b clip "PASTED"
tmux -L "$SOCK" paste-buffer -p -b clip -t 0
sleep 0.5
pane | grep -qF "terminal too small" || fail "the notice went away on a key"

resize 80 24
wait_gone "terminal too small" 5
wait_for "Ready" 5
# The screen comes back over a few writes: wait until it is whole (or the
# time is up, and the difference shows).
for _ in $(seq 100); do
  after=$(pane)
  [ "$after" = "$before" ] && break
  sleep 0.05
done
[ "$after" = "$before" ] || {
  diff <(echo "$before") <(echo "$after") || true
  fail "the screen changed behind the notice"
}
[ "$(setting character_speed)" = 20 ] || fail "F6 behind the notice changed the speed"
[ "$(setting tone)" = 600 ] || fail "F8 behind the notice changed the tone"
# The keys work again once the screen shows.
keys C-t
wait_for "Timing ─" 5
keys Escape
wait_gone "Timing ─" 5

# Behind the notice, the named quit key quits.
resize 40 10
wait_for "terminal too small" 5
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "Ctrl-Q behind the notice did not end kivo cleanly"
terminal_restored || fail "terminal not restored"
echo "PASS size_notice: keys behind the notice change nothing; Ctrl-Q quits"
