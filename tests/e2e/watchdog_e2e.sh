# A hung sound device: the disk driver told to wait far longer than a word
# lasts. About 5 s after the word's nominal end the watchdog ends kivo with
# status 1, the terminal back in normal mode, its lines on the screen and the
# fatal line in kivo.log; the practice time is not accounted.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup watchdog "$1"
write_settings Lifetime_play_seconds=7

start_kivo SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$AUDIO" SDL_DISKAUDIODELAY=600000
wait_for "Ready" 5
type_text "E"
keys C-p
pressed=$(date +%s%N)
status=$(wait_exit 15)
ended=$(date +%s%N)
[ "$status" = 1 ] || fail "exit status $status, not 1"
# "E" at 20 wpm: a 60 ms dit and the 420 ms word gap after the 150 ms settle.
elapsed_ms=$(((ended - pressed) / 1000000))
[ "$elapsed_ms" -ge 5000 ] && [ "$elapsed_ms" -le 8500 ] ||
  fail "ended ${elapsed_ms} ms after Ctrl-P, not about 5.6 s"
terminal_restored || fail "terminal not restored: $(cat "$WORK/stty")"
screen=$(pane)
grep -qF "[KIVO WATCHDOG] FATAL ERROR: Audio hardware dead! The OS audio bridge stopped responding." <<<"$screen" ||
  fail "watchdog line missing"
grep -qF "The application had to be forcefully terminated to prevent a deadlock." <<<"$screen" ||
  fail "deadlock line missing"
grep -qE '^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} FATAL ERROR: Audio hardware dead! The OS audio bridge stopped responding.$' \
  "$RUN/kivo.log" || fail "kivo.log lacks the fatal line: $(cat "$RUN/kivo.log")"
[ "$(setting Lifetime_play_seconds)" = 7 ] || fail "the hung session was accounted"
echo "PASS watchdog: ended ${elapsed_ms} ms after Ctrl-P"
