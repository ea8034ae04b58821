#!/usr/bin/env bash
# From the key to the first sample of the message at the device, in a
# pileup run beside plain playback: the real program in tmux with SDL's disk
# driver, which writes each device buffer to the recording as the device
# takes it. For each trial the recording's length when the key is sent marks
# the device's position at the key; the first sounding sample after it is
# the message's start. Pileup: F4 (your call) on an empty band, 10 times.
# Plain playback: Ctrl-P on the text "E", 10 times. Both pass through the
# same tmux and the same device buffers, so the difference of the medians is
# what the pileup adds (goal: at most one device buffer, 4 096 samples).
# Usage: bench/pileup_latency_bench.sh [build dir, default build/default] [trials, default 10]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
TRIALS="${2:-10}"
source "$ROOT/tests/e2e/e2e_lib.sh"
source "$ROOT/tests/e2e/pileup_lib.sh"
e2e_setup pileup-latency-bench "${1:-$ROOT/build/default}"
write_settings

size() { stat -c %s "$AUDIO" 2>/dev/null || echo 0; }
# Samples from byte $1 of the recording to the first sample above 800.
onset_after() {
  python3 - "$AUDIO" "$1" <<'PY'
import array, sys
data = open(sys.argv[1], "rb").read()[int(sys.argv[2]) // 2 * 2:]
s = array.array("h"); s.frombytes(data[: len(data) // 2 * 2])
for i, v in enumerate(s):
    if v > 800 or v < -800:
        print(i); break
else:
    print(-1)
PY
}
# One trial: sends key $1, waits $2 s, prints the samples to the onset.
trial() {
  local from
  from=$(size)
  keys "$1"
  sleep "$2"
  onset_after "$from"
}

start_kivo
wait_for "F2-train" 5
type_text "E"
plain=()
for _ in $(seq 1 "$TRIALS"); do
  plain+=("$(trial C-p 1.5)")
  wait_for "Stopped" 5
done
keys C-q
wait_exit 5 >/dev/null

# The pileup: Single calls, no band effects, so nothing but your sidetone
# sounds while nobody has been called with a CQ.
fresh_server
store_pileup_form "'K1ABC', 'single', 5, 1, 1, 25, 500, 0, 0, 0, 0, 0"
rm -f "$AUDIO"
start_pileup_run "Single calls"
sleep 1
pileup=()
for _ in $(seq 1 "$TRIALS"); do pileup+=("$(trial F4 2.0)"); done
keys Escape Escape
sleep 1
keys Escape C-q
wait_exit 5 >/dev/null || true

python3 - "${plain[*]}" "${pileup[*]}" <<'PY'
import statistics, sys
plain = [int(x) for x in sys.argv[1].split()]
pileup = [int(x) for x in sys.argv[2].split()]
ms = lambda n: n / 48.0
for name, v in (("plain", plain), ("pileup", pileup)):
    ok = [x for x in v if x >= 0]
    print(f"{name:7s} median {ms(statistics.median(ok)):6.1f} ms  min {ms(min(ok)):6.1f}  max {ms(max(ok)):6.1f}  ({len(ok)}/{len(v)} trials)")
d = statistics.median([x for x in pileup if x >= 0]) - statistics.median([x for x in plain if x >= 0])
print(f"pileup - plain: {ms(d):+.1f} ms ({d / 4096:+.2f} device buffers of 4096 samples)")
PY
