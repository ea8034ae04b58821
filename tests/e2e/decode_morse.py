#!/usr/bin/env python3
"""Decodes Morse code from a raw recording (signed 16-bit little-endian mono).

Tone runs are found per millisecond block (a block sounds when its peak
passes a threshold); runs shorter than any element (a narrow filter's ringing
after a key-up, a click) are dropped. The unit is estimated from the dits and
the gaps between elements together: a filter's ringing lengthens every
element and shortens every gap by the same few milliseconds, so their mean
stays the sender's unit. Runs are dits or dahs, gaps element, character or
word gaps (the word gap is at least 5/3 of the shortest character gap, which
holds for every spacing mode).

Usage: decode_morse.py FILE [--rate 48000] [--skip-bytes N]
Prints a JSON object: text, dit_ms, tone_runs, first_tone_ms, last_tone_ms,
and the list of runs (start_ms, length_ms) with --runs.
"""
import array
import json
import sys

CODES = {
    ".-": "A", "-...": "B", "-.-.": "C", "-..": "D", ".": "E", "..-.": "F",
    "--.": "G", "....": "H", "..": "I", ".---": "J", "-.-": "K", ".-..": "L",
    "--": "M", "-.": "N", "---": "O", ".--.": "P", "--.-": "Q", ".-.": "R",
    "...": "S", "-": "T", "..-": "U", "...-": "V", ".--": "W", "-..-": "X",
    "-.--": "Y", "--..": "Z", "-----": "0", ".----": "1", "..---": "2",
    "...--": "3", "....-": "4", ".....": "5", "-....": "6", "--...": "7",
    "---..": "8", "----.": "9", ".-.-.-": ".", "--..--": ",", "..--..": "?",
    "-..-.": "/", "-...-": "=", ".-.-.": "<AR>", "-.-.-": "<KA>",
}


def tone_runs(samples, rate, threshold=800):
    """[(start_ms, length_ms)] of the sounding stretches, 1 ms resolution."""
    block = rate // 1000
    runs = []
    start = None
    n_blocks = len(samples) // block
    for b in range(n_blocks):
        chunk = samples[b * block:(b + 1) * block]
        on = max(chunk) > threshold or -min(chunk) > threshold
        if on and start is None:
            start = b
        elif not on and start is not None:
            runs.append((start, b - start))
            start = None
    if start is not None:
        runs.append((start, n_blocks - start))
    # A tone passes zero; bridge one-block dips inside a run.
    merged = []
    for run in runs:
        if merged and run[0] - (merged[-1][0] + merged[-1][1]) <= 1:
            merged[-1] = (merged[-1][0], run[0] + run[1] - merged[-1][0])
        else:
            merged.append(run)
    return merged


# Shorter than a dit at any speed a caller sends (60 wpm and a few over: 18 ms).
BLIP_MS = 8


def decode(runs):
    runs = [run for run in runs if run[1] >= BLIP_MS]
    if not runs:
        return "", 0.0
    lengths = sorted(length for _, length in runs)
    shortest = lengths[0]
    dits = [x for x in lengths if x < 2 * shortest]
    mark = sum(dits) / len(dits)
    gaps = [runs[i + 1][0] - (runs[i][0] + runs[i][1]) for i in range(len(runs) - 1)]
    element_gaps = [g for g in gaps if g < 1.5 * mark]
    dit = (mark + sum(element_gaps) / len(element_gaps)) / 2 if element_gaps else mark
    char_gaps = [g for g in gaps if g >= 2 * dit]
    word_threshold = min(char_gaps) * 5 / 3 if char_gaps else float("inf")
    text = ""
    symbol = ""
    for i, (_, length) in enumerate(runs):
        symbol += "-" if length >= 2 * dit else "."
        gap = gaps[i] if i < len(gaps) else None
        if gap is None or gap >= 2 * dit:
            text += CODES.get(symbol, "#")
            symbol = ""
            if gap is not None and gap >= word_threshold:
                text += " "
    return text, dit


def main():
    args = sys.argv[1:]
    rate = 48000
    skip = 0
    show_runs = False
    path = None
    i = 0
    while i < len(args):
        if args[i] == "--rate":
            rate = int(args[i + 1])
            i += 1
        elif args[i] == "--skip-bytes":
            skip = int(args[i + 1])
            i += 1
        elif args[i] == "--runs":
            show_runs = True
        else:
            path = args[i]
        i += 1
    with open(path, "rb") as f:
        data = f.read()[skip:]
    samples = array.array("h")
    samples.frombytes(data[: len(data) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    runs = tone_runs(samples, rate)
    text, dit = decode(runs)
    result = {
        "text": text,
        "dit_ms": round(dit, 2),
        "tone_runs": len(runs),
        "first_tone_ms": runs[0][0] if runs else None,
        "last_tone_ms": runs[-1][0] + runs[-1][1] if runs else None,
        "total_ms": len(samples) * 1000 // rate,
    }
    if show_runs:
        result["runs"] = runs
    print(json.dumps(result))


if __name__ == "__main__":
    main()
