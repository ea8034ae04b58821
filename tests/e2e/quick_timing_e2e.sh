# F5-F8 while a session plays: F6 raises the character speed by 1 wpm and
# F8 the tone by 10 Hz, heard from the next word in the disk recording; the
# status line shows the value, the settings file keeps it; F5 and F7 step
# back; a dialog in front keeps the keys.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup quick_timing "$1"
write_settings character_speed=20 effective_speed=15 tone=600 iwr_enabled=false
E2E_COLS=80
E2E_ROWS=24

start_kivo
wait_for "Ready" 5
wait_for "F5/F6 speed" 2
type_text "EIS EIS EIS EIS EIS EIS EIS EIS"
wait_for "Wave" 2
keys C-p
wait_for "Playing" 3
# After the first word has sounded, five steps up in speed and tone.
wait_for "EIS " 5
for _ in 1 2 3 4 5; do keys F6; done
wait_for "Character Speed: 25 wpm" 3
for _ in 1 2 3 4 5; do keys F8; done
wait_for "Tone: 650 Hz" 3
wait_for "Stopped" 30
[ "$(setting character_speed)" = 25 ] || fail "character_speed $(setting character_speed)"
[ "$(setting tone)" = 650 ] || fail "tone $(setting tone)"

# The first word at 20 wpm and 600 Hz, the last at 25 wpm and 650 Hz.
python3 - "$AUDIO" <<'PY' || fail "speed and tone not heard in the recording"
import array, sys
data = open(sys.argv[1], "rb").read()
s = array.array("h")
s.frombytes(data[: len(data) // 2 * 2])
rate = 48000
# Tone runs: stretches where the signal passes the threshold within 1 ms.
runs, start, block = [], None, rate // 1000
for b in range(len(s) // block):
    chunk = s[b * block:(b + 1) * block]
    on = max(chunk) > 800 or -min(chunk) > 800
    if on and start is None:
        start = b
    elif not on and start is not None:
        runs.append((start, b - start))
        start = None
def freq(run):
    a, n = run[0] * block, run[1] * block
    x = s[a:a + n]
    crossings = sum(1 for i in range(1, len(x)) if (x[i - 1] < 0) != (x[i] < 0))
    return crossings / 2 / (n / rate)
assert len(runs) == 48, len(runs)
first, last = runs[:6], runs[-6:]
print("first", [r[1] for r in first], [round(freq(r)) for r in first])
print("last", [r[1] for r in last], [round(freq(r)) for r in last])
for r in first:
    assert 55 <= r[1] <= 63 and abs(freq(r) - 600) < 15, r
for r in last:
    assert 44 <= r[1] <= 51 and abs(freq(r) - 650) < 15, r
PY

# Ready: F5 and F7 step back; the reminder line follows.
keys F5
wait_for "Character Speed: 24 wpm" 3
keys F7
wait_for "Tone: 640 Hz" 3
# A dialog in front keeps F5-F8: nothing changes.
keys C-t
wait_for "Save" 3
keys F6 F8
sleep 0.5
keys Escape
wait_gone "Save" 3
[ "$(setting character_speed)" = 24 ] || fail "F6 in a dialog changed the speed"
[ "$(setting tone)" = 640 ] || fail "F8 in a dialog changed the tone"
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
echo "PASS quick_timing: F5-F8 heard at the next word, stored, kept by dialogs"
