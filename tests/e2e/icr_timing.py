#!/usr/bin/env python3
"""Presses a key at a known play position of SDL's disk driver and says how
long after the end of the sounded character it was pressed.

SDL's disk driver writes each device buffer to its file as soon as the
program has filled it and then waits one buffer's time, so the file grows in
real time, one buffer at a time. This helper watches the file grow (noting
when each buffer appeared), finds the next character in the recording after
--skip-bytes (a run of tones followed by a silence longer than a character
gap), takes as its end the moment its last sounding sample left the device
(the moment its buffer appeared plus the sample's place in the buffer),
presses the character's key (see --tty) at --delay-ms after that end, and goes on with the next, --count characters in all. Prints
a JSON list, one object per character: char (decoded), truth_ms (from the end
to the key press; truth_from_ms is the same to the moment the helper began to
send the key, so the truth lies between the two; seen_gap_ms is how long
before seeing the character's last buffer the helper had looked and found it
not yet written, so the end may lie up to that much earlier), end_bytes
(where the character ends in the file), late_buffers (how many buffers late
the helper saw its buffer appear), via (how the key went).
--buffer-bytes is the device buffer (the program's 4 096 samples): the file
may grow by less at a time (the C library's own buffering), never by a
buffer's part later than its whole.

With --tty PATH (the pane's terminal) the key is put straight into that
terminal's input queue (TIOCSTI), so the moment of the press is the moment
the program can read it: the hops through tmux's control client and server,
which a loaded machine can hold up by tens of milliseconds, are not part of
the measured time. Where the system refuses that (no privilege, or the
kernel has it turned off) the key goes through the control client as
before; each result says which way ("via").

With --ready FILE the helper writes FILE once it watches the recording, so
a test can start the drill after that: a character already written when the
helper first looks cannot be timed (on a busy machine the helper's own start
can take longer than the first character).

Usage: icr_timing.py AUDIO SOCKET [--count N] [--skip-bytes N] [--delay-ms 600] [--wpm 20]
                     [--ready FILE] [--tty PATH]
"""
import argparse
import array
import fcntl
import json
import os
import subprocess
import sys
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from decode_morse import CODES  # noqa: E402


def decode(samples, first, end, rate, threshold, wpm):
    """The character between `first` and `end`: tone runs, dits and dahs by length."""
    runs = []
    run_start = None
    quiet = 0
    for i in range(first, end + 1):
        on = i < end and abs(samples[i]) > threshold
        if on:
            if run_start is None:
                run_start = i
            quiet = 0
        elif run_start is not None:
            quiet += 1
            # A tone crosses zero every half period: only 2 ms of quiet ends it.
            if quiet > rate // 500 or i == end:
                runs.append(i - quiet + 1 - run_start)
                run_start = None
                quiet = 0
    dit = 1.2 / wpm * rate
    code = "".join("-" if r > 2 * dit else "." for r in runs)
    return code, CODES.get(code, "?")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("audio")
    ap.add_argument("socket")
    ap.add_argument("--count", type=int, default=1)
    ap.add_argument("--skip-bytes", type=int, default=0)
    ap.add_argument("--delay-ms", type=float, default=600)
    ap.add_argument("--rate", type=int, default=48000)
    ap.add_argument("--timeout", type=float, default=30)
    ap.add_argument("--threshold", type=int, default=200)
    ap.add_argument("--wpm", type=float, default=20)
    ap.add_argument("--buffer-bytes", type=int, default=8192)
    ap.add_argument("--ready", default="")
    ap.add_argument("--tty", default="")
    args = ap.parse_args()
    rate = args.rate
    # A control client: a key sent through it reaches the pane without a new
    # process being started.
    client = subprocess.Popen(["tmux", "-L", args.socket, "-C", "attach", "-t", "0"],
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    tty_fd = None
    if args.tty:
        try:
            tty_fd = os.open(args.tty, os.O_RDWR | os.O_NOCTTY)
        except OSError:
            tty_fd = None

    def send(key):
        """Presses `key`; returns the way it went."""
        nonlocal tty_fd
        if tty_fd is not None:
            try:
                fcntl.ioctl(tty_fd, termios.TIOCSTI, key.encode())
                return "tiocsti"
            except OSError:
                os.close(tty_fd)
                tty_fd = None
        client.stdin.write(("send-keys -t 0 -l '%s'\n" % key).encode())
        client.stdin.flush()
        return "tmux"
    # (first byte, end byte, monotonic ns when seen, ns of the look before,
    # which still found the file shorter: the write came between the two)
    growths = []
    seen = 0
    samples = array.array("h")
    deadline = time.monotonic() + args.timeout
    start = args.skip_bytes // 2
    results = []
    # The device may not have made its file yet.
    while not os.path.exists(args.audio) and time.monotonic() < deadline:
        time.sleep(0.01)
    with open(args.audio, "rb") as f:
        # What the file holds already came before this helper looked.
        seen = os.stat(args.audio).st_size
        seen -= seen % 2
        samples.frombytes(f.read(seen))
        if args.ready:
            with open(args.ready, "w") as ready:
                ready.write("watching\n")
        scanned = start
        first_on = last_on = None
        looked = time.monotonic_ns()
        while len(results) < args.count and time.monotonic() < deadline:
            before = time.monotonic_ns()
            size = os.stat(args.audio).st_size
            if size <= seen + 1:
                looked = before
                time.sleep(0.0002)
                continue
            now = time.monotonic_ns()
            f.seek(seen)
            data = f.read(size - seen)
            data = data[: len(data) - len(data) % 2]
            growths.append((seen, seen + len(data), now, looked))
            looked = now
            seen += len(data)
            samples.frombytes(data)
            for i in range(scanned, len(samples)):
                if abs(samples[i]) > args.threshold:
                    if first_on is None:
                        first_on = i
                    last_on = i
            scanned = len(samples)
            # The character has ended once a silence of 150 ms follows it
            # (more than a character gap down to 8 wpm).
            if first_on is None or len(samples) - last_on <= rate * 0.15:
                continue
            first, end = first_on, last_on + 1
            first_on = last_on = None
            end_byte = 2 * end
            # The device buffer holding the last sounding sample, and the
            # growth that completed it: the buffer was written then, or
            # `late` buffers earlier when the growth brought several.
            size_b = args.buffer_bytes
            if size_b == 0:
                # Each growth is one paced write: its first sample left at
                # the moment it was seen.
                growth = next((g for g in growths if g[0] < end_byte <= g[1]), None)
                if growth is None:
                    results.append({"error": "the character was written before the helper looked"})
                    break
                late = 0
                end_ns = growth[2] + int((end_byte - growth[0]) / 2 / rate * 1e9)
            else:
                index = (end_byte - 1) // size_b
                buffer_end = (index + 1) * size_b
                growth = next((g for g in growths if g[1] >= buffer_end), None)
                if growth is None or growth[0] >= buffer_end:
                    results.append({"error": "the character was written before the helper looked"})
                    break
                late = (growth[1] - buffer_end) // size_b
                end_ns = growth[2] - late * int(size_b / 2 / rate * 1e9) + \
                    int((end_byte - index * size_b) / 2 / rate * 1e9)
            code, char = decode(samples, first, end, rate, args.threshold, args.wpm)
            press_at = end_ns + int(args.delay_ms * 1e6)
            while time.monotonic_ns() < press_at - 2_000_000:
                time.sleep(0.001)
            while time.monotonic_ns() < press_at:
                pass
            key = char.lower() if len(char) == 1 else "x"
            # The key leaves between these two moments; on a busy machine
            # the helper itself may be held up between them.
            sending = time.monotonic_ns()
            via = send(key)
            pressed = time.monotonic_ns()
            # How late the helper may have seen the buffer: the time since
            # its look before (a busy machine can hold the helper up between
            # two looks), so the end may lie up to this much earlier.
            gap = growth[2] - growth[3]
            results.append({"char": char, "code": code, "via": via,
                            "truth_ms": (pressed - end_ns) / 1e6,
                            "seen_gap_ms": gap / 1e6,
                            "truth_from_ms": (sending - end_ns) / 1e6,
                            "end_bytes": end_byte, "late_buffers": late})
            # The answer's own sounds (none when right) come after the key.
            scanned = len(samples)
    client.stdin.close()
    client.wait(timeout=5)
    print(json.dumps(results))
    return 0 if len(results) == args.count and all("error" not in r for r in results) else 1


if __name__ == "__main__":
    sys.exit(main())
