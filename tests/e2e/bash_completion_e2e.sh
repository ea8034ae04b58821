#!/usr/bin/env bash
# The bash completion the package installs, run in a real bash for a few
# command lines: commands, options, formats, modes and text kinds.
# Usage: bash_completion_e2e.sh <build dir> (the build is not used).
set -euo pipefail
source "$(dirname "$0")/../../completions/kivo.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch book.txt

failures=0
# complete_line "kivo export --fo" -> the candidates, sorted, on one line.
complete_line() {
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$1
  COMP_POINT=${#1}
  COMPREPLY=()
  _kivo kivo "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
expect() {
  local got
  got=$(complete_line "$1")
  if [[ $got != "$2" ]]; then
    echo "FAIL: '$1' completes to '$got', expected '$2'"
    failures=$((failures + 1))
  fi
}

expect "kivo ex" "export"
expect "kivo h" "history"
expect "kivo bo" "book.txt"
expect "kivo --v" "--version"
expect "kivo export --fo" "--format"
expect "kivo export --format " "flac mp3 ogg opus wav"
expect "kivo export --format o" "ogg opus"
expect "kivo export book.txt --mode w" "wordsworth"
expect "kivo export --ch" "--chapter"
expect "kivo export b" "book.txt"
expect "kivo text " "abbreviations callsigns koch qso weak words"
expect "kivo text --settings book.txt c" "callsigns"
expect "kivo text koch --l" "--lesson"
expect "kivo text koch --groups " "5 random"
expect "kivo text qso --style r" "ragchew"
expect "kivo history --" "--csv --help --responses"
expect "kivo history --csv --r" "--responses"

if ((failures > 0)); then exit 1; fi
echo "bash completion: ok"
