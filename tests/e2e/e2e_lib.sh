# Shared helpers of the end-to-end tests: each test starts the real kivo
# binary in a private tmux server with its own HOME, configuration folder and
# working directory, drives it with keys and reads the screen back.
#
# Usage in a test: source this file, then
#   e2e_setup <name> "$1"      # the build directory is the test's argument
#   start_kivo [VAR=value ...] # extra environment for kivo
#   E2E_COLS=80 E2E_ROWS=24    # set before start_kivo: another pane size
#   keys C-p; wait_for "Playing" 5; wait_exit 5; ...
set -euo pipefail

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

e2e_setup() {
  E2E_NAME="$1"
  BUILD_DIR="$(cd "$2" && pwd)"
  KIVO="$BUILD_DIR/app/kivo"
  [ -x "$KIVO" ] || { echo "no kivo binary at $KIVO"; exit 1; }
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/kivo-e2e-$E2E_NAME.XXXXXX")"
  SOCK="kivo-$$-$E2E_NAME"
  mkdir -p "$WORK/home" "$WORK/config" "$WORK/run"
  export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config"
  RUN="$WORK/run"
  AUDIO="$RUN/audio.raw"
  SETTINGS="$XDG_CONFIG_HOME/KIVO/kivo_config.json"
  # A sanitizer build runs several times slower: every deadline of the
  # waits below is that much longer (a deadline is how long a test is
  # willing to wait, never a measurement).
  E2E_SANITIZER=""
  if nm "$KIVO" 2>/dev/null | grep -q __tsan_init; then
    E2E_SANITIZER=thread
  elif nm "$KIVO" 2>/dev/null | grep -q __asan_init; then
    E2E_SANITIZER=address
  fi
  E2E_SLOWDOWN=1
  [ -z "$E2E_SANITIZER" ] || E2E_SLOWDOWN=3
  cd "$RUN"
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  local rc=$?
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  if [ "$rc" -eq 0 ]; then
    rm -rf "$WORK"
  else
    echo "kept $WORK for inspection"
  fi
}

# Ends the current tmux server and moves on to a new socket name, so the
# next start_kivo never reaches a server that is still shutting down (a new
# session on the old name can fail with "server exited unexpectedly").
fresh_server() {
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  E2E_SERVERS=$((${E2E_SERVERS:-0} + 1))
  SOCK="kivo-$$-$E2E_NAME-$E2E_SERVERS"
}

# Writes the settings file: the defaults with `key=json-value` overrides.
write_settings() {
  mkdir -p "$(dirname "$SETTINGS")"
  python3 - "$SETTINGS" "$@" <<'PY'
import json, sys
s = {"Lifetime_play_seconds": 0, "use_standard": True, "use_farnsworth": False,
     "use_wordsworth": False, "character_speed": 20, "end_speed": 0, "effective_speed": 15,
     "tone": 600, "iwr_enabled": True, "iwr_speed": 30, "iwr_tone": 600,
     "noise_static_level": 0, "noise_fading_level": 0, "noise_tone_drift_level": 0,
     "noise_speed_drift_level": 0, "noise_key_click": False, "UseWave": False,
     "play_prosigns": False, "use_extended_punctuation": False, "use_european_chars": False,
     "european_skip_list": "", "use_skip": False, "skip_list": "", "random_order": False,
     "random_words": False, "word_builder": False, "word_separator": "", "start_msg": False,
     "start_msg_text": "", "end_msg": False, "end_msg_text": "", "repeat_limit": 3,
     "start_delay": 0}
for arg in sys.argv[2:]:
    key, value = arg.split("=", 1)
    s[key] = json.loads(value)
open(sys.argv[1], "w").write(json.dumps(s, indent=2))
PY
}

# A value of the settings file.
setting() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$SETTINGS" "$1"
}

# Starts kivo in a pane of E2E_COLS x E2E_ROWS (100x30 unless set). Arguments
# are extra environment assignments; the array KIVO_ARGS, when set, holds the
# program's own arguments;
# without SDL_AUDIODRIVER among them the disk driver records into $AUDIO.
# After kivo ends, its exit status goes to $WORK/status and the terminal
# settings to $WORK/stty; the pane then stays open.
start_kivo() {
  local envs=("$@")
  local has_driver=0
  for e in "${envs[@]}"; do
    case "$e" in SDL_AUDIODRIVER=* | NO_SDL_AUDIODRIVER) has_driver=1 ;; esac
  done
  if [ "$has_driver" -eq 0 ]; then
    envs+=("SDL_AUDIODRIVER=disk" "SDL_DISKAUDIOFILE=$AUDIO")
  fi
  local filtered=()
  for e in "${envs[@]}"; do [ "$e" = NO_SDL_AUDIODRIVER ] || filtered+=("$(printf '%q' "$e")"); done
  # Under ThreadSanitizer, races inside the sound server's client library
  # are not ours to fix.
  if [ -n "${TSAN_OPTIONS+x}" ] || [ "$E2E_SANITIZER" = thread ]; then
    filtered+=("$(printf '%q' "TSAN_OPTIONS=${TSAN_OPTIONS:-} suppressions=$E2E_DIR/tsan.supp")")
  fi
  local cmd="env -u SDL_AUDIODRIVER ${filtered[*]} $(printf '%q' "$KIVO")"
  if [ -n "${KIVO_ARGS+x}" ]; then cmd="$cmd$(printf ' %q' "${KIVO_ARGS[@]}")"; fi
  # The terminal settings are saved before the status, so a test that has
  # seen the status (wait_exit) always finds them. The status is written
  # whole (renamed into place), and an earlier run's is removed first: a
  # test that starts kivo twice must never read the first run's status, nor
  # the second's half written.
  rm -f "$WORK/status" "$WORK/stty"
  local status_q
  status_q=$(printf '%q' "$WORK/status")
  cmd="$cmd; rc=\$?; stty -a > $(printf '%q' "$WORK/stty"); echo \$rc > $status_q.new; mv $status_q.new $status_q; sleep 600"
  tmux -L "$SOCK" -f /dev/null new-session -d -x "${E2E_COLS:-100}" -y "${E2E_ROWS:-30}" -c "$RUN" "sh -c $(printf '%q' "$cmd")"
  KIVO_STARTED=$(date +%s.%N)
}

pane() { tmux -L "$SOCK" capture-pane -p -t 0; }

keys() { tmux -L "$SOCK" send-keys -t 0 "$@"; }
# Literal text.
type_text() { tmux -L "$SOCK" send-keys -t 0 -l "$1"; }

# Everything on standard error: a fail inside a command substitution
# (status=$(wait_exit 5)) must still be seen.
fail() {
  {
    echo "FAIL [$E2E_NAME]: $*"
    echo "----- screen -----"
    pane 2>/dev/null || true
    echo "------------------"
    [ -f "$RUN/kivo.log" ] && { echo "kivo.log:"; cat "$RUN/kivo.log"; }
  } >&2
  exit 1
}

# Waits until the screen holds the fixed text $1 (timeout $2 seconds).
wait_for() {
  local text="$1" timeout="${2:-5}"
  local deadline=$(($(date +%s%N) + ${timeout%.*} * ${E2E_SLOWDOWN:-1} * 1000000000))
  while [ "$(date +%s%N)" -lt "$deadline" ]; do
    pane | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "screen never showed '$text' within ${timeout}s"
}

# Waits until a line of the screen matches the extended regex $1 (timeout $2
# seconds; $3 says what failed): a big redraw reaches the terminal in several
# writes, so the line looked for may come after the text waited for.
wait_for_match() {
  local deadline=$(($(date +%s) + $2 * ${E2E_SLOWDOWN:-1}))
  until pane | grep -qE -- "$1"; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "$3"
    sleep 0.05
  done
}

# Waits until the screen no longer holds $1.
wait_gone() {
  local text="$1" timeout="${2:-5}"
  local deadline=$(($(date +%s%N) + ${timeout%.*} * ${E2E_SLOWDOWN:-1} * 1000000000))
  while [ "$(date +%s%N)" -lt "$deadline" ]; do
    pane | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  fail "screen still showed '$text' after ${timeout}s"
}

# The status line (the row above the last, counting from 1).
status_line() { pane | sed -n "$((${E2E_ROWS:-30} - 1))p"; }

# Waits for kivo to end; prints its exit status.
wait_exit() {
  local timeout="${1:-5}"
  local deadline=$(($(date +%s%N) + ${timeout%.*} * ${E2E_SLOWDOWN:-1} * 1000000000))
  while [ "$(date +%s%N)" -lt "$deadline" ]; do
    if [ -s "$WORK/status" ]; then
      cat "$WORK/status"
      return 0
    fi
    sleep 0.05
  done
  fail "kivo did not end within ${timeout}s"
}

# Bytes recorded so far.
audio_bytes() { stat -c %s "$AUDIO" 2>/dev/null || echo 0; }

# Decodes the recording from byte $1 on (default 0); prints the JSON result.
decode() { python3 "$E2E_DIR/decode_morse.py" "$AUDIO" --skip-bytes "${1:-0}"; }
json_field() { python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }

# True when the terminal was handed back in normal line mode.
terminal_restored() {
  [ -s "$WORK/stty" ] && grep -qw icanon "$WORK/stty" && grep -qw echo "$WORK/stty"
}
