# No sound device: kivo logs the error, names it in one line on standard
# error, and ends with status 1 without ever showing its screen.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup no_device "$1"

start_kivo SDL_AUDIODRIVER=nonexistent
status=$(wait_exit 5)
[ "$status" = 1 ] || fail "exit status $status, not 1"
pane | grep -qF "Text Input" && fail "the main screen was shown"
[ -s "$RUN/kivo.log" ] || fail "kivo.log is missing or empty"
grep -qE '^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} .*nonexistent' "$RUN/kivo.log" ||
  fail "kivo.log lacks the dated device error: $(cat "$RUN/kivo.log")"
pane | grep -qF "KIVO: no sound device could be opened: " ||
  fail "the terminal does not name the cause"
pane | grep -qF "(logged in kivo.log)" || fail "the terminal does not name the log file"

# The line is on standard error (nothing on standard output), exactly once.
rm -f "$RUN/kivo.log"
rc=0
SDL_AUDIODRIVER=nonexistent "$KIVO" </dev/null >"$WORK/out" 2>"$WORK/err" || rc=$?
[ "$rc" = 1 ] || fail "exit status $rc outside tmux, not 1"
[ -s "$WORK/out" ] && fail "standard output is not empty: $(cat "$WORK/out")"
[ "$(grep -c '^KIVO: no sound device could be opened: .*nonexistent.* (logged in kivo.log)$' \
  "$WORK/err")" = 1 ] || fail "standard error lacks the one cause line: $(cat "$WORK/err")"
grep -q nonexistent "$RUN/kivo.log" || fail "the log line is missing outside tmux"

echo "PASS no_device: $(cat "$RUN/kivo.log")"
