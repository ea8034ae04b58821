#!/usr/bin/env bash
# The dialogs in the real program in a real terminal (tmux): each dialog opens
# with its key, a changed value saved there reaches the settings file, Esc
# leaves the file untouched, and a stacked Esc closes only the top dialog.
#
# Usage: dialogs_e2e.sh <build dir>
set -euo pipefail

build="$(cd "${1:?usage: dialogs_e2e.sh <build dir>}" && pwd)"
kivo="$build/app/kivo"
[[ -x "$kivo" ]] || { echo "no program at $kivo"; exit 1; }
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

scratch="$(mktemp -d /tmp/kivo_dialogs_e2e.XXXXXX)"
socket="kivo_dialogs_$$"
session="dialogs"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

mkdir -p "$scratch/home" "$scratch/config" "$scratch/work"
settings="$scratch/config/KIVO/kivo_config.json"
wordlist="$scratch/config/KIVO/kivoIWR.txt"

fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  tmux -L "$socket" capture-pane -p -t "$session" 2>/dev/null || true
  echo "--- settings ---"
  cat "$settings" 2>/dev/null || true
  exit 1
}

screen_text() { tmux -L "$socket" capture-pane -p -t "$session"; }

# Waits up to 10 s for the screen to show (or, with "!", no longer show) a text.
wait_screen() {
  local want="$1" negate=0
  if [[ "$want" == "!"* ]]; then negate=1; want="${want#!}"; fi
  local absent=0
  for _ in $(seq 100); do
    if screen_text | grep -qF -- "$want"; then
      ((negate)) || return 0
      absent=0
    else
      absent=$((absent + 1))
      # A screen caught in the middle of a redraw may lack a text for a
      # moment: absence counts only when it lasts.
      ((negate && absent >= 3)) && return 0
    fi
    sleep 0.1
  done
  if ((negate)); then fail "screen still shows '$want'"; else fail "screen never showed '$want'"; fi
}

keys() { tmux -L "$socket" send-keys -t "$session" "$@"; }
# Esc alone: the program reads an Esc followed at once by another key as one
# key with Alt, so nothing else is sent for a moment.
esc() {
  keys Escape
  sleep 0.2
}
# Presses a key n times.
repeat() {
  local n="$1" key="$2"
  for _ in $(seq "$n"); do keys "$key"; done
}

# Waits up to 5 s for the settings file to hold a line.
wait_setting() {
  for _ in $(seq 50); do
    grep -qF -- "$1" "$settings" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "settings file never held '$1'"
}

tmux -L "$socket" new-session -d -s "$session" -x 100 -y 32 \
  "cd '$scratch/work' && env HOME='$scratch/home' XDG_CONFIG_HOME='$scratch/config' \
   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='$scratch/audio.raw' TERM=xterm-256color '$kivo'"
wait_screen "Text Input"
[[ -f "$settings" ]] || fail "no settings file after start-up"

# Timing (Ctrl-T): Character Speed 20 -> 25, Save.
keys C-t
wait_screen "Character Speed (wpm)"
keys Tab BSpace BSpace 2 5 Tab
repeat 6 Tab
keys Enter
wait_screen "! Character Speed (wpm)"
wait_setting '"character_speed": 25,'
wait_setting '"end_speed": 25,'
echo "ok: Timing saves the Character Speed"

# Options (Ctrl-O): tick "Play ProSigns", Save.
keys C-o
wait_screen "Extended Punctuation"
keys Space
repeat 15 Tab
keys Enter
wait_screen "! Extended Punctuation"
wait_setting '"play_prosigns": true,'
echo "ok: Options saves Play ProSigns"

# Audio impairments (Ctrl-A): Static -> Light, Save.
keys C-a
wait_screen "Static (QRN)"
keys Enter Down Enter
repeat 5 Tab
keys Enter
wait_screen "! Static (QRN)"
wait_setting '"noise_static_level": 1,'
echo "ok: Audio Impairments saves the static level"

# European skip selector from Options: tick the first letter, Save (stores
# all options).
keys C-o
wait_screen "Extended Punctuation"
repeat 17 Tab
keys Enter
wait_screen "A-umlaut"
keys Space
repeat 16 Tab
keys Enter
wait_screen "! A-umlaut"
wait_screen "! Extended Punctuation"
wait_setting '"european_skip_list": "Ä",'
echo "ok: the skip selector's Save stores the European skip list"

# Esc leaves the file untouched: change values in each dialog, then Esc.
before="$(cat "$settings")"
keys C-t
wait_screen "Character Speed (wpm)"
keys Tab BSpace BSpace 3 0 Tab
esc
wait_screen "! Character Speed (wpm)"
keys C-o
wait_screen "Extended Punctuation"
keys Space
esc
wait_screen "! Extended Punctuation"
keys C-a
wait_screen "Static (QRN)"
keys Enter Down Down Enter
esc
wait_screen "! Static (QRN)"
sleep 0.5
[[ "$(cat "$settings")" == "$before" ]] || fail "Esc changed the settings file"
echo "ok: Esc leaves the settings file untouched"

# Stacked dialogs: the word-list editor over Timing; Esc closes only the
# editor, a second Esc the Timing dialog.
keys C-t
wait_screen "Character Speed (wpm)"
repeat 10 Tab
keys Enter
wait_screen "Editing: "
esc
wait_screen "! Editing: "
wait_screen "Character Speed (wpm)"
esc
wait_screen "! Character Speed (wpm)"
echo "ok: a stacked Esc closes only the top dialog"

# The word-list editor saves its tidied text and the focus comes back to
# the Timing dialog's Save.
keys C-t
wait_screen "Character Speed (wpm)"
repeat 10 Tab
keys Enter
wait_screen "Editing: "
repeat 12 Down
keys End c q Tab Enter
wait_screen "! Editing: "
wait_screen "Character Speed (wpm)"
for _ in $(seq 50); do
  tail -n 1 "$wordlist" | grep -qx "CQ" && break
  sleep 0.1
done
tail -n 1 "$wordlist" | grep -qx "CQ" || fail "word list does not end with CQ: $(cat "$wordlist")"
esc
wait_screen "! Character Speed (wpm)"
echo "ok: the word-list editor saves the tidied list"

# Session statistics (Ctrl-D) once a word has played.
keys E
keys C-p
# The menu offers Data-Stats once the session has played its word.
wait_screen "Data-Stats"
keys C-d
wait_screen "Lifetime Practice Time"
wait_screen "Total Words Played: 1"
esc
wait_screen "! Lifetime Practice Time"
echo "ok: the statistics window shows the played word"

keys C-q
for _ in $(seq 50); do
  tmux -L "$socket" has-session -t "$session" 2>/dev/null || break
  sleep 0.1
done
echo "PASS"
