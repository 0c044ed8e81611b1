#!/usr/bin/env bash
# F5 in VORN catalogues the diskette image mapped to A: (no prompt and no
# dialog for a labelled disk): the status screen shows the new counts, and
# the catalog that vorninfo reads back holds what mtools lists on the image
# and what the archivers list in its archives. Then the same on the demo's
# shareware diskette. Nothing is typed while a run works: a key would end
# its walk.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
: "${VORN_BIN:?}" "${VORNINFO_BIN:?}" "${VORN_SOURCE_DIR:?}"
e2e_require_tmux
e2e_scratch
export MTOOLS_SKIP_CHECK=1
tab=$'\t'

# wait_cut ROW COL TEXT: polls until the screen shows TEXT at ROW, COL.
wait_cut() {
  local i
  for ((i = 0; i < 400; ++i)); do
    [ "$(e2e_cut "$1" "$2" "${#3}")" = "$3" ] && return 0
    sleep 0.05
  done
  e2e_fail "row $1 column $2: '$(e2e_cut "$1" "$2" "${#3}")', expected '$3'"
  e2e_screen >&2
  return 1
}

# catalogue IMAGE: starts VORN on a copy of IMAGE as drive A:, presses F5 and
# waits for the status screen's Files count to become FILES; then quits.
catalogue() {
  local image="$1" volumes="$2" archives="$3" files="$4"
  cp "$image" disk.img
  rm -f CATALOG.* VORN.INI
  e2e_start 80 25 env VORN_DRIVES="A=$E2E_DIR/disk.img" "$VORN_BIN"
  e2e_wait_row 22 "CATALOG" || return 1
  e2e_keys F5
  wait_cut 12 63 "$(printf '%10s' "$files")" || return 1
  e2e_expect_eq "volumes" "$(e2e_cut 12 33 10)" "$(printf '%10s' "$volumes")"
  e2e_expect_eq "archives" "$(e2e_cut 12 48 10)" "$(printf '%10s' "$archives")"
  e2e_keys M-x
  e2e_wait_exit 0
}

# The records of one kind: "DIRECTORY NAME SIZE [SECOND]" lines, sorted.
records() {
  "$VORNINFO_BIN" catalog CATALOG | awk -F'\t' -v kind="$1" -v archive="$2" '
    $1 == "record" && $2 == kind && (archive == "*" || $6 == archive) {
      print $5 " " $4 " " $9 (archive != "" && archive != "*" ? " " $10 : "")
    }' | sort
}

# What mtools lists: the files that are neither hidden nor system, outside
# hidden folders, as "A:\DIR\ NAME SIZE" with the folder cut to 36 characters.
mtools_files() {
  local attrs path hidden=() dir name skip h
  while IFS= read -r line; do
    attrs=${line:0:13}
    path=${line:13}
    path=${path#"${path%%::*}"}
    path=${path#::}
    if [[ "$attrs" == *H* && "$attrs" != *A* ]]; then hidden+=("$path/"); continue; fi
    [[ "$attrs" == *A* ]] || continue
    [[ "$attrs" == *H* || "$attrs" == *S* ]] && continue
    skip=0
    for h in "${hidden[@]}"; do [[ "$path" == "$h"* ]] && skip=1; done
    [ "$skip" = 0 ] || continue
    name=${path##*/}
    dir="A:${path%/*}/"
    dir=${dir//\//\\}
    echo "${dir:0:36} $name $(mcopy -n -i disk.img "::$path" - | wc -c)"
  done < <(mattrib -/ -i disk.img ::) | sort
}

# check_catalog: the catalog against the image and its archives.
check_catalog() {
  local want got archive dir
  want=$(mtools_files)
  got=$( (records file ""; records archive "*") | sort)
  [ "$got" = "$want" ] || e2e_fail "files differ from mtools:
$(diff <(echo "$want") <(echo "$got"))"
  while read -r dir archive _; do
    mcopy -n -i disk.img "::$(tr '\\' / <<<"${dir#A:}")$archive" "$archive"
    case "$archive" in
      *.ZIP) want=$(unzip -Z -l "$archive" | awk -v d="$dir" '$1 ~ /^[-d]/ { n = $NF; sub(/.*\//, "", n); print d " " substr(n, 1, 12) " " $4 " " $6 }' | sort) ;;
      *) want=$("$VORNINFO_BIN" archive "$archive" | awk -F'\t' -v d="$dir" '{ print d " " $1 " " $2 " " $3 }' | sort) ;;
    esac
    [ -n "$want" ] || e2e_fail "no member listing of $archive"
    got=$(records file "$archive")
    [ "$got" = "$want" ] || e2e_fail "members of $archive differ:
$(diff <(echo "$want") <(echo "$got"))"
  done < <(records archive "*")
}

catalogue "$VORN_SOURCE_DIR/tests/fixtures/cataloging/disk.img" 1 3 14 && check_catalog
catalogue "$VORN_SOURCE_DIR/demo/SHAREWARE.IMG" 1 13 90 && check_catalog
e2e_finish
