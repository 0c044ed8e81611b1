#!/usr/bin/env bash
# vorninfo find NAME [--volumes|--archives] [--case] MASK... on the sample
# catalog: the lines of the selected records, the lists, the usage errors,
# and the catalog's files left as they were.
set -euo pipefail
: "${VORNINFO_BIN:?}" "${VORN_SOURCE_DIR:?}"
sample="$VORN_SOURCE_DIR/tests/fixtures/catalog/sample"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t=$'\t'

cp "$sample"/CATALOG.* "$work/"
cp -r "$work" "$work.before"
trap 'rm -rf "$work" "$work.before"' EXIT

got=$("$VORNINFO_BIN" find "$work/CATALOG" '*.txt' 'play.*') || fail "find exited $?"
want="DISK1${t}\\ARCH\\${t}A.TXT${t}800${t}1993-04-10${t}13:45:30${t}DOCS.ZIP
GAMES${t}\\GAMES\\${t}PLAY.EXE${t}250000${t}1993-04-10${t}13:45:30${t}"
[ "$got" = "$want" ] || fail "files differ:
$(diff <(echo "$want") <(echo "$got"))"

got=$("$VORNINFO_BIN" find "$work/CATALOG" --volumes 'G*') || fail "--volumes exited $?"
[ "$got" = "LABEL${t}${t}GAMES${t}300000${t}-${t}13:45:30${t}" ] || fail "volumes: $got"
got=$("$VORNINFO_BIN" find --archives "$work/CATALOG" '*.ZIP') || fail "--archives exited $?"
[ "$(cut -f3 <<<"$got")" = "DOCS.ZIP" ] || fail "archives: $got"
got=$("$VORNINFO_BIN" find "$work/CATALOG" --case '*.txt')
[ -z "$got" ] || fail "--case matched upper-case names: $got"

for f in "$work"/CATALOG.*; do
  cmp -s "$f" "$work.before/$(basename "$f")" || fail "$(basename "$f") was changed"
done

# Errors: standard error and exit code 1 (masks stay unexpanded).
set -f
for args in "" "$work/CATALOG" "$work/CATALOG --volumes --archives *.*" "$work/CATALOG --bogus *.*"; do
  # shellcheck disable=SC2086
  if "$VORNINFO_BIN" find $args >"$work/out" 2>"$work/err"; then fail "find $args succeeded"; fi
  grep -q usage "$work/err" || fail "find $args: no usage line"
done
if "$VORNINFO_BIN" find "$work/NOSUCH" '*.*' >"$work/out" 2>"$work/err"; then fail "missing catalog succeeded"; fi
[ -s "$work/err" ] && [ ! -s "$work/out" ] || fail "missing catalog: error not on standard error"
echo "vorninfo find: ok"
