# Bash completion for kivo: commands, options, formats, spacing modes and
# practice-text kinds; file names where a file or folder is expected.
_kivo() {
  local cur prev words cword
  if declare -F _init_completion >/dev/null; then
    _init_completion || return
  else
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
  fi

  local commands="export text history"
  local kinds="koch weak callsigns qso words abbreviations"
  local export_options="-o --out --prefix --minutes --format --quality --jobs --title --artist
    --album --chapter --settings --wpm --effective --mode --tone --iwr --no-iwr -h --help"

  # The command and, for text, the kind: the first words that are not options.
  local command="" kind="" i
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      -*) ;;
      *)
        if [[ -z $command ]]; then
          command=${words[i]}
        elif [[ $command == text && -z $kind ]]; then
          case ${words[i - 1]} in --settings) ;; *) kind=${words[i]} ;; esac
        fi
        ;;
    esac
  done

  case $prev in
    --format) mapfile -t COMPREPLY < <(compgen -W "wav flac ogg opus mp3" -- "$cur"); return ;;
    --mode) mapfile -t COMPREPLY < <(compgen -W "standard farnsworth wordsworth" -- "$cur"); return ;;
    --groups) mapfile -t COMPREPLY < <(compgen -W "5 random" -- "$cur"); return ;;
    --style) mapfile -t COMPREPLY < <(compgen -W "ragchew contest" -- "$cur"); return ;;
    -o | --out) mapfile -t COMPREPLY < <(compgen -d -- "$cur"); return ;;
    --settings) mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return ;;
    --prefix | --minutes | --quality | --jobs | --title | --artist | --album | --chapter | \
      --wpm | --effective | --tone | --lesson | --count | --seed) return ;;
  esac

  local candidates=""
  case $command in
    "")
      if [[ $cur == -* ]]; then
        candidates="-h --help --version"
      else
        mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur"; compgen -f -- "$cur")
        return
      fi
      ;;
    export)
      if [[ $cur == -* ]]; then
        candidates=$export_options
      else
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
      fi
      ;;
    text)
      case $kind in
        "") if [[ $cur == -* ]]; then candidates="--settings -h --help"; else candidates=$kinds; fi ;;
        koch) candidates="--lesson --minutes --groups --seed -h --help" ;;
        weak) candidates="--minutes --groups --seed -h --help" ;;
        callsigns | words | abbreviations) candidates="--count --seed -h --help" ;;
        qso) candidates="--style --seed -h --help" ;;
      esac
      ;;
    history) candidates="--csv --responses -h --help" ;;
  esac
  mapfile -t COMPREPLY < <(compgen -W "$candidates" -- "$cur")
}
complete -F _kivo kivo
