# A book loaded through the file browser and exported through the wave
# dialog: the files' names, count, headers and durations, the result screen
# and the status texts.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup wave_export "$1"
write_settings character_speed=20 effective_speed=20 end_speed=0

# 30 words of nine letters on three lines: 299 bytes once prepared, so one
# minute per file gives trunc(30 x 60 / 149) = 12 words per file: 12, 12, 6.
mkdir -p "$RUN/books"
python3 - "$RUN/books/book.txt" <<'PY'
import sys
words = ["alphabets", "broadcast", "callsigns", "frequency", "morsecode", "operating",
         "practices", "receivers", "transmits", "wavelengt"]
lines = [" ".join(words[(i + j) % 10] for j in range(10)) for i in range(3)]
open(sys.argv[1], "w").write("\n".join(lines))
PY
echo "x" > "$RUN/books/skip.md"

start_kivo
wait_for "Ready" 5
keys C-f
wait_for "Input Files (cursor & Enter)" 3
wait_for "books/" 2
keys Down Enter
wait_for "book.txt" 2
pane | grep -qF "skip.md" && fail "a .md file is offered"
pane | grep -qF "(No sub-directories found)" || fail "no gray note in books/"
keys Down Down Enter
wait_for "ALPHABETS BROADCAST" 5
wait_gone "Input Files" 2

keys C-w
wait_for "Generate Wave Files (ESC To Cancel)" 3
wait_for "Generating up to 1 files (Max 10 mins each)" 2
pane | grep -qF "/run/books " || fail "default folder is not the book's folder"
pane | grep -qF "kivo_book" || fail "default prefix is not kivo_book"
# Save Directory: a folder under the home directory that does not exist yet.
keys $(printf 'BSpace %.0s' $(seq 1 100))
type_text "~/waves/cw"
keys Tab Tab $(printf 'BSpace %.0s' 1 2 3)
type_text "1"
wait_for "Generating up to 3 files (Max 1 mins each)" 2
wait_for "~3.8 MB | (~1.3 MB max per file)" 1
# On to Save (Number Of Files, Format left at WAV, then the button) and
# press it.
pane | grep -qF "Format:          WAV" || fail "the format is not WAV at first"
keys Tab Tab Tab Enter
wait_for "WAV files generated successfully!" 30
wait_for "Files Generated Successfully" 2
wait_for "$HOME/waves/cw" 1
for n in 1 2 3; do wait_for "kivo_book_S20_$n.wav" 1; done

BOOK="$RUN/books/book.txt" python3 - "$HOME/waves/cw" <<'PY' || fail "exported files are wrong"
import os, struct, sys
folder = sys.argv[1]
names = sorted(os.listdir(folder))
want = ["kivo_book_S20_%d.wav" % n for n in (1, 2, 3)]
assert names == want, names
# Standard timing at 20 wpm: a dit is 60 ms; dah 3, gaps 1 / 3 / 7 dits.
codes = {"A": ".-", "B": "-...", "C": "-.-.", "D": "-..", "E": ".", "F": "..-.", "G": "--.",
         "H": "....", "I": "..", "J": ".---", "K": "-.-", "L": ".-..", "M": "--", "N": "-.",
         "O": "---", "P": ".--.", "Q": "--.-", "R": ".-.", "S": "...", "T": "-", "U": "..-",
         "V": "...-", "W": ".--", "X": "-..-", "Y": "-.--", "Z": "--.."}
def units(word):
    u = 0
    for i, ch in enumerate(word):
        code = codes[ch]
        u += sum(1 if e == "." else 3 for e in code) + (len(code) - 1)
        if i < len(word) - 1:
            u += 3
    return u + 7
words = []
for line in open(os.environ["BOOK"]).read().split("\n"):
    words += line.upper().split()
chunks = [words[0:12], words[12:24], words[24:30]]
for name, chunk in zip(want, chunks):
    data = open(os.path.join(folder, name), "rb").read()
    riff, size, wave, fmt, fmt_len, pcm, ch, rate, brate, align, bits, dtag, dlen = \
        struct.unpack("<4sI4s4sIHHIIHH4sI", data[:44])
    assert (riff, wave, fmt, dtag) == (b"RIFF", b"WAVE", b"fmt ", b"data"), name
    assert (fmt_len, pcm, ch, rate, brate, align, bits) == (16, 1, 1, 11025, 22050, 2, 16), name
    assert size == len(data) - 8 and dlen == len(data) - 44, name
    seconds = dlen / 2 / 11025
    expect = sum(units(w) for w in chunk) * 0.06
    assert abs(seconds - expect) < 0.01 * expect + 0.1, (name, seconds, expect)
    assert any(data[44:]), name + " is silent"
    print(name, "%.2f s" % seconds)
PY
keys Escape
wait_gone "Files Generated Successfully" 2
keys C-q
[ "$(wait_exit 5)" = 0 ] || fail "exit status not 0"
echo "PASS wave_export: 3 files in ~/waves/cw with their headers and durations"
