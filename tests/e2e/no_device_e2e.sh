# No sound device: kivo logs the error and ends with status 1 without ever
# showing its screen.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup no_device "$1"

start_kivo SDL_AUDIODRIVER=nonexistent
status=$(wait_exit 5)
[ "$status" = 1 ] || fail "exit status $status, not 1"
pane | grep -qF "Text Input" && fail "the main screen was shown"
[ -s "$RUN/kivo.log" ] || fail "kivo.log is missing or empty"
grep -qE '^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} .*nonexistent' "$RUN/kivo.log" ||
  fail "kivo.log lacks the dated device error: $(cat "$RUN/kivo.log")"
echo "PASS no_device: $(cat "$RUN/kivo.log")"
