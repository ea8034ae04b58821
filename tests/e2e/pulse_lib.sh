# A private PulseAudio daemon for end-to-end tests and benchmarks: its only
# sink writes signed 16-bit mono at 48 000 Hz into a FIFO, which a reader
# copies into $PA_CAPTURE. Source after e2e_lib.sh and e2e_setup, then
#   start_pulse_daemon [NAME]     # sets PA_DIR, PA_CAPTURE, PA_ENV; the
#                                 # capture is $PA_DIR/capture[.NAME].raw
#   start_kivo_on_pulse [VAR=value ...]  # start_kivo on the daemon
#   ...; stop_pulse_daemon [SIGNAL]  # also run by the exit trap it installs
# A daemon may be stopped (kill -KILL for a dying server) and started again.
# A script that plays through the daemon from its start may instead begin with
#   pulse_setup NAME BUILD_DIR [key=json-value ...]
# which is e2e_setup, write_settings with the overrides, start_pulse_daemon.
start_pulse_daemon() {
  command -v pulseaudio >/dev/null || fail "pulseaudio is not installed"
  PA_DIR="$WORK/pulse"
  if [ ! -p "$PA_DIR/sink.fifo" ]; then
    mkdir -p "$PA_DIR/runtime"
    chmod 700 "$PA_DIR/runtime"
    mkfifo "$PA_DIR/sink.fifo"
    cat >"$PA_DIR/daemon.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$PA_DIR/native
load-module module-pipe-sink sink_name=kivo_capture file=$PA_DIR/sink.fifo format=s16le rate=48000 channels=1 use_system_clock_for_timing=yes
set-default-sink kivo_capture
PA
    PA_PID=""
    PA_READER_PID=""
    trap 'stop_pulse_daemon; e2e_cleanup' EXIT
  fi
  PA_CAPTURE="$PA_DIR/capture${1:+.$1}.raw"
  rm -f "$PA_DIR/native"
  cat "$PA_DIR/sink.fifo" >"$PA_CAPTURE" &
  PA_READER_PID=$!
  # -n: no default script; as root the daemon warns and runs in user mode.
  HOME="$WORK/home" XDG_RUNTIME_DIR="$PA_DIR/runtime" pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 --disallow-exit --use-pid-file=no --system=false \
    --log-target="file:$PA_DIR/daemon.log" -F "$PA_DIR/daemon.pa" &
  PA_PID=$!
  for _ in $(seq 100); do [ -S "$PA_DIR/native" ] && break; sleep 0.05; done
  [ -S "$PA_DIR/native" ] || fail "the PulseAudio daemon did not start: $(cat "$PA_DIR/daemon.log")"
  PA_ENV=("PULSE_SERVER=unix:$PA_DIR/native" "XDG_RUNTIME_DIR=$PA_DIR/runtime")
}

stop_pulse_daemon() {
  local signal="${1:-TERM}"
  [ -n "${PA_PID:-}" ] && kill "-$signal" "$PA_PID" 2>/dev/null && wait "$PA_PID" 2>/dev/null || true
  [ -n "${PA_READER_PID:-}" ] && kill "$PA_READER_PID" 2>/dev/null || true
  PA_PID=""
  PA_READER_PID=""
}

# SDL finds the daemon through PULSE_SERVER; no driver is forced.
start_kivo_on_pulse() { start_kivo NO_SDL_AUDIODRIVER "${PA_ENV[@]}" "$@"; }

pulse_setup() {
  local name="$1" build="$2"
  shift 2
  e2e_setup "$name" "$build"
  write_settings "$@"
  start_pulse_daemon
}
