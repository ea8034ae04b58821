#!/usr/bin/env bash
# The book export on a 200 KB English-like text at Standard 20 wpm, 600 Hz,
# in 10-minute files, in one run:
#   - WAV into a fresh folder beside dd writing the same number of bytes
#     into a fresh folder, paired and in alternating order (goal: <= 1.5x);
#   - Opus beside Ogg Vorbis on 1 job (goal: Opus no slower than 1.5x);
#   - MP3 and Ogg Vorbis on 1 job and on every core beside ebook2cw (a
#     different, well-known program writing the same kind of files), when it
#     is installed; its rows are left out otherwise. Each side's real-time
#     factor is audio seconds written per second of wall time.
#
# KIVO's side is the real command, `kivo export`, with a settings file of its
# own (Standard 20 wpm, 600 Hz, no word list) and the wave dialog's default
# 10 minutes per file, timed with /usr/bin/time (wall, CPU, peak RSS).
#
# Usage: bench/audio_export_vs_peers.sh <build dir> [work folder] [wav rounds] [text bytes]
# Needs the build's app/kivo and bench/audio_export_bench (for the text and
# for reading back playing times). Neither side syncs inside its timing; the
# page cache is synced before each timed step.
set -euo pipefail

build=${1:?usage: $0 <build dir> [work folder] [wav rounds]}
out=${2:-${TMPDIR:-/tmp}}
rounds=${3:-6}
text_bytes=${4:-200000}
bench="$build/bench/audio_export_bench"
kivo_bin="$build/app/kivo"
cores=$(nproc)
work=$(mktemp -d "$out/kivo_audio_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

have_peer=0
if command -v ebook2cw >/dev/null; then have_peer=1; else echo "ebook2cw not installed: its rows are skipped"; fi

"$bench" text "$text_bytes" "$work/book.txt"
# The command's settings and word list live in the work folder only.
mkdir -p "$work/config/KIVO"
cat >"$work/settings.json" <<'JSON'
{"character_speed": 20, "effective_speed": 20, "end_speed": 20, "use_standard": true,
 "use_farnsworth": false, "use_wordsworth": false, "tone": 600, "iwr_enabled": false}
JSON

now() { date +%s.%N; }

# kivo export: prints "seconds audio_seconds bytes files cpu_seconds peak_rss_mb".
kivo() {  # format jobs
  rm -rf "$work/kivo"
  sync
  env XDG_CONFIG_HOME="$work/config" /usr/bin/time -o "$work/time" -f "%e %U %S %M" \
    "$kivo_bin" export "$work/book.txt" -o "$work/kivo" --settings "$work/settings.json" \
    --format "$1" --jobs "$2" --minutes 10 </dev/null 2>"$work/kivo.err" ||
    { cat "$work/kivo.err" >&2; exit 1; }
  local wall user sys rss files
  read -r wall user sys rss <"$work/time"
  files=("$work"/kivo/*."$1")  # the playlist aside
  echo "$wall $("$bench" seconds "${files[@]}") $(du -cb "${files[@]}" | tail -1 | cut -f1)" \
    "${#files[@]} $(echo "$user + $sys" | bc -l) $((rss / 1024))"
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
read -r so ao bo fo co mo < <(kivo opus 1)
row "KIVO opus jobs 1" "$so" "$ao" "$bo" "$fo" "$co" "$mo"
read -r sv av bv fv cv mv < <(kivo ogg 1)
row "KIVO ogg jobs 1" "$sv" "$av" "$bv" "$fv" "$cv" "$mv"
printf 'Opus vs Ogg Vorbis at one job: %.2fx the time (goal <= 1.5x)\n' "$(echo "$so/$sv" | bc -l)"
for fmt in mp3 ogg; do
  if [[ $fmt == ogg ]]; then peer_opts=(-O); else peer_opts=(); fi
  if ((have_peer)); then
    read -r s a b f < <(ebook "${peer_opts[@]}")
    row "ebook2cw $fmt" "$s" "$a" "$b" "$f"
  fi
  read -r s a b f c m < <(kivo "$fmt" 1)
  row "KIVO $fmt jobs 1" "$s" "$a" "$b" "$f" "$c" "$m"
  read -r s a b f c m < <(kivo "$fmt" "$cores")
  row "KIVO $fmt jobs $cores" "$s" "$a" "$b" "$f" "$c" "$m"
done
