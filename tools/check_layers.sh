#!/usr/bin/env bash
# Fails when an #include crosses the layers against the table "Allowed
# includes" in ARCHITECTURE.md (the one place the rules are written). Checks
# every source under src/ and every test under tests/<layer>/; an include
# counts when it names a header under src/.
#   tools/check_layers.sh [ROOT]    ROOT defaults to the repository root
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# The table: "layer<TAB>allowed layers separated by blanks" per row.
rules=$(awk -F'|' '
  /^## Allowed includes/ { in_table = 1; next }
  /^## / { in_table = 0 }
  in_table && /^\| `/ {
    layer = $2; allowed = $3
    gsub(/[` ]/, "", layer)
    gsub(/`/, "", allowed); gsub(/^ +| +$/, "", allowed)
    if (allowed == "nothing") allowed = ""
    print layer "\t" allowed
  }' ARCHITECTURE.md)
if [ -z "$rules" ]; then
  echo "check_layers: no table \"Allowed includes\" in ARCHITECTURE.md" >&2
  exit 2
fi
declare -A allowed_by
while IFS=$'\t' read -r layer allowed; do allowed_by[$layer]=" $allowed "; done <<<"$rules"
# Longest first, so that catalog/engine is found before catalog.
layers=$(cut -f1 <<<"$rules" | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2-)

# layer_of DIR: sets `found` to the longest layer that DIR (relative to
# src/) lies in, or to nothing.
layer_of() {
  local dir=$1 layer
  found=
  for layer in $layers; do
    if [ "$dir" = "$layer" ] || [[ "$dir" == "$layer"/* ]]; then
      found=$layer
      return
    fi
  done
}

# may_include FROM TO
may_include() {
  local from=$1 to=$2 allowed
  [ "$from" = "$to" ] && return 0
  allowed=${allowed_by[$from]}
  [[ "$allowed" == *" everything "* || "$allowed" == *" $to "* ]]
}

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

# check FILE LAYER: every include of FILE that names a header under src/.
check() {
  local file=$1 from=$2 header to
  while IFS= read -r header; do
    [ -f "src/$header" ] || continue
    layer_of "${header%/*}"
    to=$found
    if [ -z "$to" ]; then
      fail "$file: includes $header, whose folder has no row in ARCHITECTURE.md"
    elif ! may_include "$from" "$to"; then
      fail "$file: $from may not include $to ($header)"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
}

while IFS= read -r file; do
  dir=${file#src/}
  dir=${dir%/*}
  layer_of "$dir"
  from=$found
  if [ -z "$from" ]; then
    fail "$file: the folder src/$dir has no row in ARCHITECTURE.md"
    continue
  fi
  check "$file" "$from"
done < <(find src -name '*.cpp' -o -name '*.h' | sort)

for dir in tests/*/; do
  name=$(basename "$dir")
  case $name in
    engine) from=catalog/engine ;;
    archives) from=cataloging/archives ;;
    *) from=$name ;;
  esac
  [ -n "${allowed_by[$from]+set}" ] || continue  # e2e scripts, fixtures
  while IFS= read -r file; do check "$file" "$from"; done \
    < <(find "$dir" -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \) | sort)
done

if [ "$failures" -gt 0 ]; then
  echo "check_layers: $failures place(s) against the layering in ARCHITECTURE.md" >&2
  exit 1
fi
echo "check_layers: every include follows ARCHITECTURE.md"
