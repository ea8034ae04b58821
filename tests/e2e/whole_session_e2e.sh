# Played sessions reach the sound device whole: the disk driver's recording
# holds, after the device's silence, exactly the stream the engine renders
# for the text (every element, every gap, the closing word gap of the last
# word included, no sample inserted between words), then silence again. At
# 20, 60 and 250 wpm (the fastest the Timing dialog allows), in Farnsworth
# spacing, and with recognition-list words at their own speed.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup whole_session "$1"
EXPECTED_TOOL="$BUILD_DIR/tests/e2e_expected_stream"
[ -x "$EXPECTED_TOOL" ] || fail "no $EXPECTED_TOOL"

# Compares the recording with the expected stream, both without the zero
# samples around them (the first sample of a tone is 0, too).
compare_whole() {
  python3 - "$AUDIO" "$1" <<'PY'
import array, sys
def load(path):
    a = array.array("h")
    with open(path, "rb") as f:
        a.frombytes(f.read())
    if sys.byteorder != "little":
        a.byteswap()
    return a
def strip(a):
    b, e = 0, len(a)
    while b < e and a[b] == 0: b += 1
    while e > b and a[e - 1] == 0: e -= 1
    return a[b:e], b, len(a) - e
rec, lead, trail = strip(load(sys.argv[1]))
exp, _, _ = strip(load(sys.argv[2]))
if rec == exp:
    print(f"whole: {len(exp)} samples, {lead} silent before, {trail} after")
    sys.exit(0)
n = min(len(rec), len(exp))
first = next((i for i in range(n) if rec[i] != exp[i]), n)
print(f"recording {len(rec)} samples, expected {len(exp)}; first difference at {first} "
      f"(recorded {list(rec[first:first+6])}, expected {list(exp[first:first+6])})")
sys.exit(1)
PY
}

run_case() {
  local name="$1" text="$2" seconds="$3"
  shift 3
  write_settings "$@"
  rm -f "$AUDIO"
  "$EXPECTED_TOOL" "$text" > "$WORK/expected-$name.raw" || fail "$name: no expected stream"
  start_kivo
  wait_for "Ready" 5
  type_text "$text"
  wait_for "$text" 2
  keys C-p
  wait_for "Playing" 3
  wait_for "Stopped" "$seconds"
  # A little of the device's silence after the end.
  sleep 0.3
  keys C-q
  local status
  status=$(wait_exit 5)
  [ "$status" = 0 ] || fail "$name: exit status $status"
  local result
  result=$(compare_whole "$WORK/expected-$name.raw") || fail "$name: $result"
  echo "$name: $result"
  fresh_server
  rm -f "$WORK/status"
}

# Recognition-list words (THE) play at 40 wpm among words at 20.
printf 'the\n' > "$RUN/kivoIWR.txt"

run_case wpm20 "PARIS TEST" 15 character_speed=20 effective_speed=20
run_case wpm60 "PARIS PARIS TEST THE SOS" 15 character_speed=60 effective_speed=60 \
  iwr_enabled=false
run_case wpm250 "PARIS PARIS TEST THE SOS" 10 character_speed=250 effective_speed=250 \
  iwr_enabled=false
run_case farnsworth "CQ TEST" 15 use_standard=false use_farnsworth=true character_speed=30 \
  effective_speed=12 iwr_enabled=false
run_case iwr "THE SOS THE" 15 character_speed=20 effective_speed=20 iwr_enabled=true \
  iwr_speed=40 iwr_tone=700
echo "PASS whole_session"
