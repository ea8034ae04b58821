# Failures of the real binary that must not pass for success: a write to
# standard output that fails, a mistyped command, a full-screen start with no
# terminal, no usable TERM or no readable file; and the notice of a terminal
# too small for the screens, which goes once the terminal grows.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup cli_failures "$1"

# Runs kivo with its output in $WORK/out and $WORK/err; the status in $rc.
run() {
  set +e
  "$@" >"$WORK/out" 2>"$WORK/err"
  rc=$?
  set -e
}

# A mistyped command is a usage error and creates nothing (no config folder).
run "$KIVO" histroy
[ "$rc" -eq 2 ] || fail "histroy exits $rc"
[ "$(cat "$WORK/err")" = 'kivo: unknown command "histroy" (did you mean "history"?)' ] ||
  fail "histroy: $(cat "$WORK/err")"
[ ! -e "$XDG_CONFIG_HOME/KIVO" ] || fail "a mistyped command created the config folder"
run "$KIVO" text bogus
[ "$rc" -eq 2 ] || fail "text bogus exits $rc"
grep -q '^kivo: text: unknown kind "bogus" (did you mean' "$WORK/err" || fail "text bogus: $(cat "$WORK/err")"
run "$KIVO" help export
[ "$rc" -eq 0 ] && grep -q -- "--prefix" "$WORK/out" || fail "help export: $rc $(cat "$WORK/out")"

# A whole-number option given anything else says what the option takes,
# exits 2 and writes nothing.
printf 'cq cq de test\n' >"$WORK/book.txt"
for value in 1.5 -1 0 501 1e2 12abc "" 99999999999999999999; do
  while IFS='|' read -r message option command; do
    # shellcheck disable=SC2086
    run "$KIVO" $command "$option" "$value"
    [ "$rc" -eq 2 ] || fail "$command $option '$value' exits $rc"
    [ "$(cat "$WORK/err")" = "kivo: $option: $message" ] ||
      fail "$command $option '$value': $(cat "$WORK/err")"
    [ ! -s "$WORK/out" ] || fail "$command $option '$value' wrote $(cat "$WORK/out")"
  done <<EOF
Count must be a whole number from 1 to 500|--count|text words
Lesson must be a whole number from 1 to 40|--lesson|text koch
Minutes must be a whole number from 1 to 60|--minutes|export $WORK/book.txt -o $WORK/book
EOF
done
[ ! -e "$WORK/book" ] || fail "a refused export created its folder"

# Every write to standard output is checked, the last flush and close too.
for args in "--help" "--version" "help" "text words --seed 1" "history --csv" "history"; do
  # shellcheck disable=SC2086
  set +e
  "$KIVO" $args >/dev/full 2>"$WORK/err"
  rc=$?
  set -e
  [ "$rc" -eq 1 ] || fail "kivo $args >/dev/full exits $rc"
  [ "$(cat "$WORK/err")" = "kivo: write error: No space left on device" ] ||
    fail "kivo $args >/dev/full: $(cat "$WORK/err")"
done

# The full-screen program that cannot start says why and exits 1.
run env SDL_AUDIODRIVER=dummy "$KIVO" </dev/null
[ "$rc" -eq 1 ] || fail "no terminal exits $rc"
grep -qx "kivo: standard input and output must be a terminal" "$WORK/err" || fail "no terminal: $(cat "$WORK/err")"
in_terminal() {  # TERM-value-or-"unset" ARGS...: kivo in a pseudo-terminal
  local term="$1"
  shift
  local cmd
  cmd="$(printf '%q ' "$KIVO" "$@")"
  set +e
  if [ "$term" = unset ]; then
    env -u TERM SDL_AUDIODRIVER=dummy script -qec "$cmd" /dev/null >"$WORK/out" 2>&1 </dev/null
  else
    env TERM="$term" SDL_AUDIODRIVER=dummy script -qec "$cmd" /dev/null >"$WORK/out" 2>&1 </dev/null
  fi
  rc=$?
  set -e
}
in_terminal dumb
[ "$rc" -eq 1 ] || fail "TERM=dumb exits $rc"
grep -q 'kivo: TERM is "dumb"' "$WORK/out" || fail "TERM=dumb: $(cat "$WORK/out")"
in_terminal unset
[ "$rc" -eq 1 ] || fail "no TERM exits $rc"
grep -q 'kivo: TERM is not set' "$WORK/out" || fail "no TERM: $(cat "$WORK/out")"
in_terminal no-such-terminal
[ "$rc" -eq 1 ] || fail "unknown TERM exits $rc"
grep -q 'kivo: unknown terminal type "no-such-terminal"' "$WORK/out" || fail "unknown TERM: $(cat "$WORK/out")"
in_terminal xterm missing.txt
[ "$rc" -eq 1 ] || fail "a missing file exits $rc"
grep -q 'kivo: cannot read missing.txt: No such file or directory' "$WORK/out" ||
  fail "missing file: $(cat "$WORK/out")"
grep -q 'cannot read missing.txt' "$RUN/kivo.log" || fail "the reason is not logged"

# Too small a terminal: the notice, until the terminal grows.
E2E_COLS=40 E2E_ROWS=12 start_kivo
wait_for "terminal too small: needs 60×20" 20
tmux -L "$SOCK" resize-window -t 0 -x 100 -y 30
wait_gone "terminal too small" 20
wait_for "Text Input" 20
keys C-q
wait_exit 20
echo "cli_failures: ok"
