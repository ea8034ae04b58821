# The full-screen program ended by SIGTERM while its wave dialog export
# writes: it ends as a Ctrl-Q does and leaves no partial temporary file in
# the export's folder.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup wave_export_signal "$1"
write_settings character_speed=20 effective_speed=20 end_speed=0

python3 - "$RUN/book.txt" <<'PY'
import sys
words = ["alphabets", "broadcast", "callsigns", "frequency", "morsecode", "operating"]
open(sys.argv[1], "w").write(" ".join(words[i % 6] for i in range(60000)))
PY

kivo_pid() {
  local shell
  shell=$(tmux -L "$SOCK" list-panes -t 0 -F '#{pane_pid}')
  pgrep -P "$shell" -x kivo | head -n 1
}
tmp_count() { find "$HOME/sig" -name '.*.tmp' 2>/dev/null | wc -l; }

KIVO_ARGS=(book.txt)
start_kivo
wait_for "ALPHABETS BROADCAST" 20
keys C-w
wait_for "Generate Wave Files (ESC To Cancel)" 5
keys $(printf 'BSpace %.0s' $(seq 1 100))
type_text "~/sig"
keys Tab Tab $(printf 'BSpace %.0s' 1 2 3)
type_text "1"
keys Tab Tab Tab Enter
deadline=$((SECONDS + 60))
while [ "$(tmp_count)" -eq 0 ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "no temporary file appeared in ~/sig"
  sleep 0.01
done
pid=$(kivo_pid)
[ -n "$pid" ] || fail "no kivo process found"
kill -s TERM "$pid"
status=$(wait_exit 20)
[ "$status" = 0 ] || fail "SIGTERM: exit status $status, not 0"
[ "$(tmp_count)" -eq 0 ] || fail "SIGTERM left $(tmp_count) temporary files: $(ls -a "$HOME/sig")"
echo "wave_export_signal: ok ($(ls "$HOME/sig" | wc -l) files were in place)"
