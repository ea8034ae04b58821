# Setting up a pileup run in the real program, for the pileup's end-to-end
# test and benchmarks. Source after e2e_lib.sh and e2e_setup, then
#   store_pileup_form "'K1ABC', 'single', 5, 1, 1, 30, 500, 0, 0, 0, 0, 0" [VAR=value ...]
#   start_pileup_run "Single calls - 30 wpm" [VAR=value ...]
#   open_pileup_form [VAR=value ...]   # only start kivo and open the form
# The extra arguments of each are start_kivo's (for example
# NO_SDL_AUDIODRIVER "${PA_ENV[@]}" to play through pulse_lib.sh's daemon).

# Starts kivo (arguments as start_kivo's) and opens the pileup form.
open_pileup_form() {
  start_kivo "$@"
  wait_for "F2-train" 10
  keys F2
  wait_for "Run a pileup" 3
  keys r
  wait_for "Your call" 3
}

# The form's values live in the history: opens the form once so the
# database exists, quits, then writes them as a user would have left them.
# $1 is the stored row after its id, as SQL values in the order my_call,
# mode, minutes, seed, activity, wpm, bandwidth_hz, qrn, qrm, qsb, flutter,
# lids. Ends on a fresh tmux server.
store_pileup_form() {
  local values="$1"
  shift
  open_pileup_form "$@"
  keys Escape
  wait_for "Run a pileup" 3
  keys C-q
  wait_exit 5 >/dev/null
  sqlite3 "$HOME/.local/share/KIVO/kivo_history.db" "INSERT OR REPLACE INTO pileup_settings(id,
    my_call, mode, minutes, seed, activity, wpm, bandwidth_hz, qrn, qrm, qsb, flutter, lids)
    VALUES (1, $values)"
  fresh_server
}

# Starts kivo and a run with the stored form's values (F2, r, Enter), and
# waits until the run page shows $1.
start_pileup_run() {
  local shown="$1"
  shift
  open_pileup_form "$@"
  keys Enter
  wait_for "$shown" 5
}
