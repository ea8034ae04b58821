#!/usr/bin/env bash
# Whole-program figures of the history commands on a long history: wall
# time and peak memory (maximum resident set) of "kivo history", "kivo
# history --csv" into /dev/null and "kivo text weak", each the median of 5
# runs, with a history of N sessions (default 1,000,000) made by
# history_progress_bench --make (its layout is described there).
# Usage: bench/history_cli_bench.sh [build dir, default build/default] [N]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="$(cd "${1:-build/default}" && pwd)"
SESSIONS="${2:-1000000}"
KIVO="$BUILD/app/kivo"
MAKER="$BUILD/bench/history_progress_bench"
[ -x "$KIVO" ] && [ -x "$MAKER" ] || { echo "build kivo and the benches first in $BUILD"; exit 1; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config" TZ=UTC
mkdir -p "$HOME" "$XDG_DATA_HOME/KIVO" "$XDG_CONFIG_HOME"
"$MAKER" --make="$XDG_DATA_HOME/KIVO/kivo_history.db" --sessions="$SESSIONS"

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

measure() {
  local name="$1"; shift
  local times=() mems=()
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f "%e %M" -o "$WORK/time" "$@" >/dev/null
    read -r t m <"$WORK/time"
    times+=("$t"); mems+=("$m")
  done
  printf '%-28s %6s s  %7s MB peak\n' "$name" \
    "$(printf '%s\n' "${times[@]}" | median)" \
    "$(printf '%s\n' "${mems[@]}" | median | awk '{printf "%.1f", $1 / 1024}')"
}

echo "history of $SESSIONS sessions ($(du -m "$XDG_DATA_HOME/KIVO/kivo_history.db" | cut -f1) MB)"
measure "kivo history" "$KIVO" history
measure "kivo history --csv" "$KIVO" history --csv
measure "kivo text weak" "$KIVO" text weak --seed 1
