# CPU of the running kivo process, for the whole-process benchmarks. Source
# after tests/e2e/e2e_lib.sh, once kivo has been started:
#   PID=$(kivo_pid)
#   measure_cpu "playing" "$PID" 60
# measure_cpu reads utime+stime of the process from /proc/PID/stat over the
# window and prints it as % of one core, then the threads that used any,
# busiest first, and what threads that ended in the window used. A thread's
# figure is its run time from /proc/PID/task/TID/schedstat (nanoseconds), so
# it resolves a thousandth of a percent where the process's ticks (10 ms
# each) resolve about 0.02 % over a minute.

CPU_TICKS=$(getconf CLK_TCK)

# utime+stime of a /proc stat file (the name in field 2 may hold spaces).
ticks_of() { sed 's/.*) //' "$1" | awk '{print $12 + $13}'; }

# One line a thread: its ticks, its name, its id and its run time in ns.
thread_ticks() {
  for t in /proc/"$1"/task/*; do
    echo "$(ticks_of "$t/stat") $(cat "$t/comm" | tr ' ' '_') ${t##*/} $(cut -d' ' -f1 "$t/schedstat")"
  done 2>/dev/null
}

# The kivo process in the tmux pane; fails when there is none.
kivo_pid() {
  local pane_pid pid
  pane_pid=$(tmux -L "$SOCK" display -p -t 0 '#{pane_pid}')
  pid=$(pgrep -P "$pane_pid" | head -1)
  [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm")" = kivo ] || fail "no kivo process under the pane"
  echo "$pid"
}

# Measures one window of $3 seconds of process $2; prints it labelled $1.
measure_cpu() {
  local label="$1" pid="$2" seconds="$3"
  local before after t0 t1
  thread_ticks "$pid" | sort -k3 >"$WORK/threads.before"
  before=$(ticks_of "/proc/$pid/stat")
  t0=$(date +%s%N)
  sleep "$seconds"
  after=$(ticks_of "/proc/$pid/stat")
  t1=$(date +%s%N)
  thread_ticks "$pid" | sort -k3 >"$WORK/threads.after"
  python3 - "$label" "$before" "$after" "$t0" "$t1" "$CPU_TICKS" "$WORK/threads.before" "$WORK/threads.after" "$pid" <<'PY'
import sys
label, before, after, t0, t1, hz = sys.argv[1], *map(int, sys.argv[2:7])
wall = (t1 - t0) / 1e9
pct = lambda ticks: 100.0 * ticks / hz / wall
print(f"{label:8s} {pct(after - before):5.2f} % of a core ({after - before} ticks in {wall:.1f} s)")
def load(path):
    out = {}
    for line in open(path):
        fields = line.split()
        if len(fields) != 4:  # a thread that ended while it was read
            continue
        ticks, name, tid, ns = fields
        out[tid] = (int(ticks), name, int(ns))
    return out
b, a = load(sys.argv[7]), load(sys.argv[8])
main = sys.argv[9]
live = 0
ran = lambda tid: a[tid][2] - b.get(tid, (0, "", 0))[2]
for tid, (ticks, name, ns) in sorted(a.items(), key=lambda kv: -ran(kv[0])):
    live += ran(tid)
    if ran(tid) > 0:
        role = " (main)" if tid == main else ""
        print(f"         thread {name + role:22s} {100.0 * ran(tid) / 1e9 / wall:6.3f} %")
# The process's ticks less what the live threads ran: threads that ended in
# the window, to within a tick.
gone = (after - before) - live * hz / 1e9
if gone >= 1:
    print(f"         {'threads that ended':29s} {pct(gone):5.2f} %")
PY
}
