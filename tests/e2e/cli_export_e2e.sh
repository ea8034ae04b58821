# The command line of the real binary: kivo FILE opens with the file loaded,
# its wave dialog export and `kivo export` of the same file write the same
# bytes; the export runs with no terminal and no sound device; --version,
# --help and usage errors; standard input; an error's message and status.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup cli_export "$1"
write_settings character_speed=20 effective_speed=20 end_speed=0
cp "$SETTINGS" "$WORK/settings.before"

python3 - "$RUN/book.txt" <<'PY'
import sys
words = ["alphabets", "broadcast", "callsigns", "frequency", "morsecode", "operating",
         "practices", "receivers", "transmits", "wavelengt"]
lines = [" ".join(words[(i + j) % 10] for j in range(10)) for i in range(3)]
open(sys.argv[1], "w").write("\n".join(lines))
PY

# --version, --help, a usage error (status 2, one line naming the option).
[ "$("$KIVO" --version)" = "kivo $(sed -n 's/^project(kivo VERSION \([0-9.]*\).*/\1/p' "$KIVO_SOURCE_DIR/CMakeLists.txt")" ] ||
  fail "--version: $("$KIVO" --version)"
"$KIVO" --help | grep -q "export" || fail "--help lists no export command"
set +e
"$KIVO" export book.txt --minutes 61 </dev/null >"$WORK/out" 2>"$WORK/err"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "usage error exits $rc"
[ "$(cat "$WORK/err")" = "kivo: --minutes: Minutes must be a whole number from 1 to 60" ] || fail "usage: $(cat "$WORK/err")"

# The export with no terminal (stdin, stdout, stderr not ttys), no sound
# device (an SDL driver that does not exist) and no DISPLAY.
env SDL_AUDIODRIVER=nonexistent TERM=dumb "$KIVO" export book.txt -o cli --minutes 1 \
  </dev/null >"$WORK/out" 2>"$WORK/err" || fail "export failed: $(cat "$WORK/err")"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "more than a summary line: $(cat "$WORK/err")"
grep -q "^kivo: wrote 3 files (0.0 h of audio) to $RUN/cli in " "$WORK/err" || fail "summary: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] || fail "standard output is not empty"
cmp "$SETTINGS" "$WORK/settings.before" || fail "the settings file was written"

# Compressed formats: the WAV files' names under the format's extension,
# each decoding (soxi for FLAC, libsndfile itself for MP3, which this sox
# cannot read) to the WAV file's length within one sample frame.
seconds_by_libsndfile() {
  python3 - "$1" <<'PY'
import ctypes, ctypes.util, sys
lib = ctypes.CDLL(ctypes.util.find_library("sndfile") or "libsndfile.so.1")
class Info(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]
lib.sf_open.restype = ctypes.c_void_p
lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(Info)]
lib.sf_readf_float.restype = ctypes.c_int64
lib.sf_readf_float.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
lib.sf_close.argtypes = [ctypes.c_void_p]
info = Info()
f = lib.sf_open(sys.argv[1].encode(), 0x10, ctypes.byref(info))
if not f:
    sys.exit("cannot open " + sys.argv[1])
buf = (ctypes.c_float * (4096 * info.channels))()
frames = 0
while True:
    n = lib.sf_readf_float(f, buf, 4096)
    if n <= 0:
        break
    frames += n
lib.sf_close(f)
print(frames / info.samplerate, info.samplerate)
PY
}
within_a_frame() {  # SECONDS WAV_SECONDS RATE
  python3 -c 'import sys; a, b, r = map(float, sys.argv[1:]); sys.exit(abs(a - b) > 1 / r + 1e-9)' "$@"
}
audio_files() { ls "$1" | grep -v '\.m3u$'; }  # the playlist aside
for format in mp3 flac; do
  "$KIVO" export book.txt -o "$format" --format "$format" --minutes 1 --jobs 2 --quality 0.4 \
    </dev/null 2>"$WORK/err" || fail "$format export failed: $(cat "$WORK/err")"
  [ "$(audio_files "$format")" = "$(audio_files cli | sed "s/\.wav\$/.$format/")" ] ||
    fail "$format files: $(ls "$format")"
  for f in cli/*.wav; do
    g="$format/$(basename "$f" .wav).$format"
    wav=$(soxi -D "$f")
    if [ "$format" = flac ]; then
      got=$(soxi -D "$g") rate=$(soxi -r "$g")
    else
      read -r got rate <<<"$(seconds_by_libsndfile "$g")"
    fi
    within_a_frame "$got" "$wav" "$rate" || fail "$g lasts $got s, the WAV $wav s"
  done
done
file mp3/kivo_book_S20_1.mp3 | grep -q "layer III" || fail "not an MP3: $(file mp3/kivo_book_S20_1.mp3)"

# Standard input, with a prefix.
tr a-z A-Z <book.txt | "$KIVO" export - -o stdin --prefix piped --minutes 1 2>"$WORK/err" ||
  fail "stdin export failed: $(cat "$WORK/err")"
[ "$(audio_files stdin)" = "$(printf 'piped_S20_1.wav\npiped_S20_2.wav\npiped_S20_3.wav')" ] ||
  fail "stdin files: $(ls stdin)"
[ "$(grep -v '^#' stdin/piped.m3u)" = "$(audio_files stdin)" ] || fail "playlist: $(cat stdin/piped.m3u)"
cmp stdin/piped_S20_2.wav cli/kivo_book_S20_2.wav || fail "stdin and file exports differ"

# An error: status 1, one line.
set +e
"$KIVO" export missing.txt </dev/null 2>"$WORK/err"
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "missing input exits $rc"
[ "$(cat "$WORK/err")" = "kivo: cannot read input: missing.txt: No such file or directory" ] ||
  fail "missing input: $(cat "$WORK/err")"

# kivo FILE: the full-screen program with the book in the input box, then
# the dialog's export into another folder.
KIVO_ARGS=("$RUN/book.txt")
start_kivo
wait_for "ALPHABETS BROADCAST" 5
keys C-w
wait_for "Generate Wave Files (ESC To Cancel)" 3
pane | grep -qF "kivo_book" || fail "default prefix is not kivo_book"
keys $(printf 'BSpace %.0s' $(seq 1 100))
type_text "$RUN/dialog"
keys Tab Tab $(printf 'BSpace %.0s' 1 2 3)
type_text "1"
wait_for "Generating up to 3 files (Max 1 mins each)" 2
keys Tab Tab Tab Enter  # Number Of Files, Format (WAV), Save
wait_for "WAV files generated successfully!" 30
[ "$(ls dialog)" = "$(audio_files cli)" ] || fail "names differ: $(ls dialog) / $(ls cli)"
for f in cli/*.wav; do cmp "$f" "dialog/$(basename "$f")" || fail "$f differs"; done
keys C-q
[ "$(wait_exit 5)" = "0" ] || fail "kivo did not exit cleanly"

# On a terminal: the progress line is replaced by the summary at the end.
fresh_server
tmux -L "$SOCK" -f /dev/null new-session -d -x 100 -y 30 -c "$RUN" \
  "sh -c '$(printf '%q' "$KIVO") export book.txt -o tty --minutes 1 2>&1; echo status=\$?; sleep 600'"
wait_for "status=0" 30
pane | grep -q "^kivo: wrote 3 files (0.0 h of audio) to $RUN/tty in " || fail "terminal summary: $(pane)"
pane | grep -q "files .*%" && fail "a progress line was left on the terminal: $(pane)"
for f in cli/*.wav; do cmp "$f" "tty/$(basename "$f")" || fail "tty/$f differs"; done
echo "cli_export: ok"
