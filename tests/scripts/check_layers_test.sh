# scripts/check-layers on small trees: a clean tree passes; each kind of
# fault (an include of a room not linked, a system header of another room's
# library, a file in no room, two files that include each other, a layer
# table that differs from the links) fails with a line naming it.
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
check="$src/scripts/check-layers"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A tree of three rooms: low, mid (links low) and top (links mid), and the
# table that says so.
make_tree() {
  rm -rf "$work/t"; mkdir -p "$work/t/low" "$work/t/mid" "$work/t/top" "$work/t/docs"
  echo 'kivo_library(k_low ${CMAKE_CURRENT_SOURCE_DIR} SQLite::SQLite3)' >"$work/t/low/CMakeLists.txt"
  echo 'kivo_library(k_mid ${CMAKE_CURRENT_SOURCE_DIR} k_low)' >"$work/t/mid/CMakeLists.txt"
  printf 'kivo_library(k_top ${CMAKE_CURRENT_SOURCE_DIR}\n  k_mid)\n' >"$work/t/top/CMakeLists.txt"
  echo '#include <sqlite3.h>' >"$work/t/low/a.h"
  echo '#include "low/a.h"' >"$work/t/mid/b.h"
  printf '#include "mid/b.h"\n#include "low/a.h"\n' >"$work/t/top/c.cc"
  cat >"$work/t/docs/ARCHITECTURE.md" <<'MD'
| room | library | what it is | may include |
|---|---|---|---|
| `low/` | `k_low` | the bottom | nothing of ours |
| `mid/` | `k_mid` | the middle | `low/` |
| `top/` | `k_top` | the top | `mid/` |
MD
}

expect_fail() {
  local what="$1" pattern="$2" out
  if out=$(python3 "$check" --root "$work/t" 2>&1); then
    echo "FAIL: check-layers passed a tree with $what"; exit 1
  fi
  grep -qF -- "$pattern" <<<"$out" || { echo "FAIL: $what not named: $out"; exit 1; }
}

make_tree
python3 "$check" --root "$work/t" >/dev/null || { echo "FAIL: the clean tree did not pass"; exit 1; }

make_tree; echo '#include "top/c.h"' >>"$work/t/mid/b.h"
expect_fail "an include upward" "mid/b.h:2: includes top/c.h: k_mid does not link top/"

make_tree; echo '#include <sqlite3.h>' >>"$work/t/mid/b.h"
expect_fail "a system header of another library" "mid/b.h:2: includes sqlite3.h, which only a library linking it may include"

make_tree; mkdir -p "$work/t/stray"; echo '' >"$work/t/stray/d.h"
expect_fail "a file in no room" "stray/d.h: lies in no room"

make_tree; echo '#include "mid/e.h"' >"$work/t/mid/d.h"; echo '#include "mid/d.h"' >"$work/t/mid/e.cc"
expect_fail "two files that include each other" "mid/d.h and mid/e.h include each other"

make_tree; sed -i 's/| `mid\/` |$/| `mid\/`, `low\/` |/; s/| the top | `mid\/` |/| the top | `mid\/`, `low\/` |/' "$work/t/docs/ARCHITECTURE.md"
expect_fail "a table that differs from the links" "docs/ARCHITECTURE.md: \`top/\` may include mid, the table says low, mid"

make_tree; sed -i '/`mid\/` | `k_mid`/d' "$work/t/docs/ARCHITECTURE.md"
expect_fail "a room missing from the table" "docs/ARCHITECTURE.md: no row for \`mid/\`"

echo "PASS check_layers"
