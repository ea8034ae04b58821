#!/usr/bin/env bash
# Batch WAV export of a 1 MB text at 20 wpm beside dd writing the same number
# of bytes to the same folder: seconds, MB/s and peak memory.
#
# Usage: bench/batch_export_vs_dd.sh <build dir> [output folder] [rounds]
# The two run alternately for a few rounds (the disk is shared with whatever
# else the machine does) and the best time of each is compared. Neither side
# syncs: both write through the page cache, and with gigabytes written the
# kernel's write-back throttling ties both to the disk.
set -euo pipefail

build=${1:?usage: $0 <build dir> [output folder] [rounds]}
out=${2:-${TMPDIR:-/tmp}}
rounds=${3:-3}
bench="$build/bench/batch_export_bench"
work=$(mktemp -d "$out/kivo_export_vs_dd.XXXXXX")
trap 'rm -rf "$work"' EXIT

results="$work/results"
: >"$results"
for ((r = 1; r <= rounds; r++)); do
  sync
  KIVO_BENCH_DIR="$work" /usr/bin/time -f '%M' -o "$work/rss" \
    "$bench" --benchmark_out="$work/bench.json" --benchmark_out_format=json >/dev/null
  read -r seconds bytes files largest < <(python3 - "$work/bench.json" <<'EOF2'
import json, sys
b = json.load(open(sys.argv[1]))["benchmarks"][0]
print(b["real_time"], int(b["wav_bytes"]), int(b["files"]), b["largest_file_MB"])
EOF2
)
  sync
  start=$(date +%s.%N)
  dd if=/dev/zero of="$work/dd.bin" bs=1M count="$bytes" iflag=count_bytes status=none
  end=$(date +%s.%N)
  rm -f "$work/dd.bin"
  echo "$seconds $bytes $files $largest $(cat "$work/rss") $start $end" | tee -a "$results" >&2
done

python3 - "$results" <<'EOF2'
import sys
rows = [l.split() for l in open(sys.argv[1]) if l.strip()]
exp = [float(r[0]) for r in rows]
dd = [float(r[6]) - float(r[5]) for r in rows]
nbytes, files, largest = int(rows[0][1]), rows[0][2], float(rows[0][3])
rss = max(int(r[4]) for r in rows) / 1024
mb = nbytes / 1e6
print(f"WAV written: {mb:.1f} MB in {files} files (largest {largest:.1f} MB), {len(rows)} rounds")
print("export s: " + " ".join(f"{t:.2f}" for t in exp) + f"   best {min(exp):.2f} s = {mb / min(exp):.0f} MB/s, peak RSS {rss:.1f} MB")
print("dd     s: " + " ".join(f"{t:.2f}" for t in dd) + f"   best {min(dd):.2f} s = {mb / min(dd):.0f} MB/s")
print(f"export / dd (best times): {min(exp) / min(dd):.2f}x (target <= 1.5x)")
EOF2
