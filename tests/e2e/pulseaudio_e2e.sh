# Through a real sound server, as on a user's desktop: a private PulseAudio
# daemon whose only sink writes into a FIFO; kivo runs without
# SDL_AUDIODRIVER, so SDL finds the server through PULSE_SERVER; the capture
# holds the session's Morse.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup pulseaudio "$1"
command -v pulseaudio >/dev/null || fail "pulseaudio is not installed"
write_settings

PA_DIR="$WORK/pulse"
mkdir -p "$PA_DIR/runtime"
chmod 700 "$PA_DIR/runtime"
mkfifo "$PA_DIR/sink.fifo"
CAPTURE="$PA_DIR/capture.raw"
cat >"$PA_DIR/daemon.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$PA_DIR/native
load-module module-pipe-sink sink_name=kivo_capture file=$PA_DIR/sink.fifo format=s16le rate=48000 channels=1 use_system_clock_for_timing=yes
set-default-sink kivo_capture
PA

PA_PID=""
READER_PID=""
stop_daemon() {
  [ -n "$PA_PID" ] && kill "$PA_PID" 2>/dev/null && wait "$PA_PID" 2>/dev/null || true
  [ -n "$READER_PID" ] && kill "$READER_PID" 2>/dev/null || true
  PA_PID=""
  READER_PID=""
}
trap 'stop_daemon; e2e_cleanup' EXIT

cat "$PA_DIR/sink.fifo" >"$CAPTURE" &
READER_PID=$!
# -n: no default script; as root the daemon warns and runs in user mode.
HOME="$WORK/home" XDG_RUNTIME_DIR="$PA_DIR/runtime" pulseaudio -n --daemonize=no \
  --exit-idle-time=-1 --disallow-exit --use-pid-file=no --system=false \
  --log-target="file:$PA_DIR/daemon.log" -F "$PA_DIR/daemon.pa" &
PA_PID=$!
for _ in $(seq 100); do [ -S "$PA_DIR/native" ] && break; sleep 0.05; done
[ -S "$PA_DIR/native" ] || fail "the PulseAudio daemon did not start: $(cat "$PA_DIR/daemon.log")"

start_kivo NO_SDL_AUDIODRIVER "PULSE_SERVER=unix:$PA_DIR/native" "XDG_RUNTIME_DIR=$PA_DIR/runtime"
wait_for "Ready" 10
type_text "CQ DE TEST"
keys C-p
wait_for "Playing" 3
wait_for "Stopped" 15
sleep 0.5
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
stop_daemon

result=$(python3 "$E2E_DIR/decode_morse.py" "$CAPTURE")
text=$(json_field "$result" text)
dit=$(json_field "$result" dit_ms)
[ "$text" = "CQ DE TEST" ] || fail "capture decodes as '$text' ($result)"
python3 -c "import sys; sys.exit(0 if 55 <= $dit <= 63 else 1)" || fail "dit of $dit ms is not 20 wpm"
echo "PASS pulseaudio: $result"
