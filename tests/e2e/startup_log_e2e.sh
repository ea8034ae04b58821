# A start whose word list cannot be loaded logs "IWR Load Error" with the
# date-time prefix, runs on, and keeps "kivo.log" after a normal quit (an
# empty log is deleted; play_e2e.sh checks that side).
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup startup_log "$1"
# A file where the configuration folder should be: neither the settings nor
# the default word list can be written there.
echo "not a folder" >"$XDG_CONFIG_HOME/KIVO"

start_kivo
wait_for "Ready" 5
pane | grep -qF "Text Input" || fail "the main screen is missing"
keys C-q
status=$(wait_exit 5)
[ "$status" = 0 ] || fail "exit status $status"
terminal_restored || fail "terminal not restored: $(cat "$WORK/stty")"
[ -f "$RUN/kivo.log" ] || fail "kivo.log was not kept"
grep -qE '^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} IWR Load Error: .*kivoIWR\.txt' \
  "$RUN/kivo.log" || fail "kivo.log lacks the dated word-list error: $(cat "$RUN/kivo.log")"
echo "PASS startup_log: $(cat "$RUN/kivo.log")"
