# `kivo export` ended by Ctrl-C or a kill while its encoder jobs write:
# no partial temporary file stays in the folder, and the process ends by
# the signal. A later export of the same prefix removes the temporary files
# an export killed outright (SIGKILL) left behind.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup export_signal "$1"

python3 - "$RUN/book.txt" <<'PY'
import sys
words = ["alphabets", "broadcast", "callsigns", "frequency", "morsecode", "operating"]
open(sys.argv[1], "w").write(" ".join(words[i % 6] for i in range(60000)))
PY

# A background job of a script starts with SIGINT ignored; the export is
# started as from an interactive shell, with the default action.
with_default_signals() {
  exec python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
os.execvp(sys.argv[1], sys.argv[1:])' "$@"
}

tmp_count() { find "$1" -name '.*.tmp' 2>/dev/null | wc -l; }

# Waits (generously) until the export has temporary files in $1.
wait_for_tmp() {
  local deadline=$((SECONDS + 60))
  while [ "$(tmp_count "$1")" -eq 0 ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no temporary file appeared in $1"
    sleep 0.02
  done
}

for sig in INT TERM; do
  out="out_$sig"
  with_default_signals "$KIVO" export book.txt -o "$out" --minutes 1 --jobs 8 --format ogg \
    </dev/null 2>"$WORK/err" &
  pid=$!
  wait_for_tmp "$out"
  kill -s "$sig" "$pid"
  set +e
  wait "$pid"
  rc=$?
  set -e
  [ "$rc" -gt 128 ] || fail "SIG$sig: the export exited $rc, not by the signal"
  [ "$(tmp_count "$out")" -eq 0 ] || fail "SIG$sig left $(tmp_count "$out") temporary files"
done

# SIGKILL cannot be handled: the next export of the prefix cleans up.
out=out_KILL
"$KIVO" export book.txt -o "$out" --minutes 1 --jobs 8 --format ogg </dev/null 2>"$WORK/err" &
pid=$!
wait_for_tmp "$out"
kill -s KILL "$pid"
wait "$pid" || true
left=$(tmp_count "$out")
echo "partial" >"$out/.other_S20_1.ogg.$pid.1.tmp"
printf 'cq de k1abc k\n' >short.txt
"$KIVO" export short.txt -o "$out" --prefix kivo_book --minutes 1 </dev/null 2>"$WORK/err" ||
  fail "the later export failed: $(cat "$WORK/err")"
[ "$(find "$out" -name '.kivo_book_*.tmp' | wc -l)" -eq 0 ] ||
  fail "the later export left the killed one's $left temporary files"
[ -e "$out/.other_S20_1.ogg.$pid.1.tmp" ] || fail "another prefix's temporary file was removed"
echo "export_signal: ok"
