#!/usr/bin/env bash
# The book export on a 200 KB English-like text at Standard 20 wpm, 600 Hz,
# in 10-minute files, in one run:
#   - WAV into a fresh folder beside dd writing the same number of bytes
#     into a fresh folder, paired and in alternating order (goal: <= 1.5x);
#   - MP3 and Ogg Vorbis on 1 job and on every core beside ebook2cw (a
#     different, well-known program writing the same kind of files; it is
#     installed here with apt when missing). Each side's real-time factor
#     is audio seconds written per second of wall time.
#
# Usage: bench/audio_export_vs_peers.sh <build dir> [work folder] [wav rounds]
# Needs the build's bench/audio_export_bench. Neither side syncs inside its
# timing; the page cache is synced before each timed step.
set -euo pipefail

build=${1:?usage: $0 <build dir> [work folder] [wav rounds]}
out=${2:-${TMPDIR:-/tmp}}
rounds=${3:-6}
bench="$build/bench/audio_export_bench"
cores=$(nproc)
work=$(mktemp -d "$out/kivo_audio_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

if ! command -v ebook2cw >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y ebook2cw >/dev/null
fi

"$bench" text 200000 "$work/book.txt"

now() { date +%s.%N; }
field() { awk -v k="$1" '{for (i = 1; i < NF; i++) if ($i == k) print $(i + 1)}'; }

# KIVO export: prints "seconds audio_seconds bytes files cpu_seconds peak_rss_mb".
kivo() {  # format jobs
  rm -rf "$work/kivo"
  sync
  local line
  line=$("$bench" export "$work/book.txt" "$work/kivo" "$1" "$2")
  echo "$(field seconds <<<"$line") $(field audio_seconds <<<"$line") $(field bytes <<<"$line")" \
    "$(field files <<<"$line") $(field cpu_seconds <<<"$line") $(field peak_rss_mb <<<"$line")"
}

# dd writing `bytes` into a fresh folder: prints seconds.
ddrun() {
  rm -rf "$work/dd"
  mkdir "$work/dd"
  sync
  local start end
  start=$(now)
  dd if=/dev/zero of="$work/dd/out.bin" bs=1M count="$1" iflag=count_bytes status=none
  end=$(now)
  echo "$end - $start" | bc -l
}

# ebook2cw: prints "seconds audio_seconds bytes files".
ebook() {  # extra options
  rm -rf "$work/peer"
  mkdir "$work/peer"
  sync
  local start end
  start=$(now)
  (cd "$work/peer" && ebook2cw -w 20 -f 600 -d 600 "$@" -o part "$work/book.txt" >/dev/null 2>&1)
  end=$(now)
  local files=("$work"/peer/part*)
  echo "$(echo "$end - $start" | bc -l) $("$bench" seconds "${files[@]}") \
$(du -cb "${files[@]}" | tail -1 | cut -f1) ${#files[@]}"
}

echo "cores: $cores; text: $(wc -c <"$work/book.txt") bytes"
# The bytes the WAV export writes (the same every run), for dd.
read -r _ _ wav_bytes _ < <(kivo wav 1)
wav_times=()
dd_times=()
for ((r = 1; r <= rounds; r++)); do
  # Alternating order, so neither side always follows the other's writes.
  if ((r % 2)); then
    read -r s a b f _ < <(kivo wav 1)
    d=$(ddrun "$wav_bytes")
  else
    d=$(ddrun "$wav_bytes")
    read -r s a b f _ < <(kivo wav 1)
  fi
  wav_times+=("$s")
  dd_times+=("$d")
  printf 'round %d: KIVO WAV %.2f s, dd %.2f s (%d bytes, %d files)\n' "$r" "$s" "$d" "$b" "$f"
done
python3 - "${wav_times[*]}" "${dd_times[*]}" <<'EOF2'
import sys
k = [float(x) for x in sys.argv[1].split()]
d = [float(x) for x in sys.argv[2].split()]
print(f"WAV vs dd: median {sorted(k)[len(k)//2]:.2f} s vs {sorted(d)[len(d)//2]:.2f} s = "
      f"{sorted(k)[len(k)//2] / sorted(d)[len(d)//2]:.2f}x (goal <= 1.5x); "
      f"best {min(k):.2f} vs {min(d):.2f} = {min(k) / min(d):.2f}x")
EOF2

echo "load average before the codec runs: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-22s %8s %9s %8s %6s %8s %9s %8s\n' run seconds audio_s MB files x_real cpu/wall rss_MB
row() {  # name seconds audio bytes files [cpu rss]
  local busy=- rss=-
  if [[ -n ${6:-} ]]; then
    busy=$(printf '%.1f' "$(echo "$6/$2" | bc -l)")
    rss=$7
  fi
  printf '%-22s %8.2f %9.0f %8.1f %6d %8.0f %9s %8s\n' "$1" "$2" "$3" "$(echo "$4/1000000" | bc -l)" \
    "$5" "$(echo "$3/$2" | bc -l)" "$busy" "$rss"
}
for fmt in mp3 ogg; do
  if [[ $fmt == ogg ]]; then peer_opts=(-O); else peer_opts=(); fi
  read -r s a b f < <(ebook "${peer_opts[@]}")
  row "ebook2cw $fmt" "$s" "$a" "$b" "$f"
  read -r s a b f c m < <(kivo "$fmt" 1)
  row "KIVO $fmt jobs 1" "$s" "$a" "$b" "$f" "$c" "$m"
  read -r s a b f c m < <(kivo "$fmt" "$cores")
  row "KIVO $fmt jobs $cores" "$s" "$a" "$b" "$f" "$c" "$m"
done
