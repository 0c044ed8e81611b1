#!/usr/bin/env bash
# vorninfo catalog NAME on the sample catalog: statistics, records, key
# counts; a catalog left in use is reported and its files stay unchanged.
set -euo pipefail
: "${VORNINFO_BIN:?}" "${VORN_SOURCE_DIR:?}"
sample="$VORN_SOURCE_DIR/tests/fixtures/catalog/sample"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
tab=$'\t'

cp "$sample"/CATALOG.* "$work/"
got=$("$VORNINFO_BIN" catalog "$work/CATALOG") || fail "catalog exited $?"
has() { grep -qxF "$1" <<<"$got" || fail "missing line: $1
$got"; }

has "state${tab}file${tab}clean"
has "statistics${tab}volume${tab}records${tab}2"
has "statistics${tab}volume${tab}found${tab}3"
has "statistics${tab}volume${tab}size${tab}1000000"
has "statistics${tab}archive${tab}compressed${tab}300"
has "statistics${tab}archive${tab}uncompressed${tab}800"
has "statistics${tab}file${tab}members${tab}1"
has "statistics${tab}file${tab}size${tab}251800"
has "statistics${tab}file${tab}version${tab}3.73"
has "statistics${tab}file${tab}sequence${tab}NST"
records="record${tab}volume${tab}4${tab}DISK1${tab}${tab}${tab}${tab}Backup${tab}700000${tab}1457664${tab}1993-04-10${tab}13:45:30${tab}1
record${tab}volume${tab}6${tab}GAMES${tab}${tab}${tab}LABEL${tab}${tab}300000${tab}0${tab}-${tab}13:45:30${tab}1
record${tab}archive${tab}4${tab}DOCS.ZIP${tab}\\ARCH\\${tab}DOCS.ZIP${tab}DISK1${tab}${tab}5000${tab}0${tab}1993-04-10${tab}13:45:30${tab}1
record${tab}file${tab}4${tab}READ.ME${tab}\\${tab}${tab}DISK1${tab}${tab}1000${tab}0${tab}1993-04-10${tab}13:45:30${tab}11
record${tab}file${tab}6${tab}A.TXT${tab}\\ARCH\\${tab}DOCS.ZIP${tab}DISK1${tab}${tab}800${tab}300${tab}1993-04-10${tab}13:45:30${tab}1
record${tab}file${tab}8${tab}PLAY.EXE${tab}\\GAMES\\${tab}${tab}GAMES${tab}Games${tab}250000${tab}0${tab}1993-04-10${tab}13:45:30${tab}1"
[ "$(grep '^record' <<<"$got")" = "$records" ] || fail "records differ:
$(diff <(echo "$records") <(grep '^record' <<<"$got"))"
[ "$(grep -c '^keys' <<<"$got")" -eq 13 ] || fail "key lines: $got"
has "keys${tab}volume${tab}1${tab}2"
has "keys${tab}file${tab}3${tab}1"
has "keys${tab}archive${tab}5${tab}1"

# Left in use (data header byte 20): reported, nothing written.
printf '\001' | dd of="$work/CATALOG.DAF" bs=1 seek=20 conv=notrunc status=none
cp -r "$work" "$work.before"
trap 'rm -rf "$work" "$work.before"' EXIT
got=$("$VORNINFO_BIN" catalog "$work/CATALOG") || fail "in-use catalog exited $?"
has "state${tab}file${tab}in-use"
has "state${tab}volume${tab}clean"
for f in "$work"/CATALOG.*; do
  cmp -s "$f" "$work.before/$(basename "$f")" || fail "$(basename "$f") was changed"
done
[ ! -e "$work/CATALOG.SAV" ] || fail "a rebuild was started"

# Errors: standard error and exit code 1.
if "$VORNINFO_BIN" catalog "$work/NOSUCH" >"$work/out" 2>"$work/err"; then fail "missing catalog succeeded"; fi
[ -s "$work/err" ] && [ ! -s "$work/out" ] || fail "missing catalog: error not on standard error"
if "$VORNINFO_BIN" catalog >/dev/null 2>&1; then fail "no name succeeded"; fi

# A FIFO (no writer ever comes) in place of each file: refused at once.
for ext in DAV IXV DAA IXA DAF IXF; do
  rm -rf "$work/fifo" && mkdir "$work/fifo" && cp "$sample"/CATALOG.* "$work/fifo/"
  rm "$work/fifo/CATALOG.$ext" && mkfifo "$work/fifo/CATALOG.$ext"
  rc=0
  timeout 20 "$VORNINFO_BIN" catalog "$work/fifo/CATALOG" >"$work/out" 2>"$work/err" || rc=$?
  [ "$rc" -eq 1 ] || fail "FIFO as CATALOG.$ext: exit $rc (124: it waited)"
  grep -qF "CATALOG.$ext: not a regular file" "$work/err" || fail "FIFO as CATALOG.$ext: $(cat "$work/err")"
done

# A data file cut short: what is left is printed, the loss is reported on
# standard error and the exit code is 1, by catalog and by find alike.
rm -rf "$work/cut" && mkdir "$work/cut" && cp "$sample"/CATALOG.* "$work/cut/"
size=$(stat -c %s "$work/cut/CATALOG.DAF")
truncate -s $((size - 112)) "$work/cut/CATALOG.DAF"
cut_short() {
  local rc=0
  "$VORNINFO_BIN" "$@" >"$work/out" 2>"$work/err" || rc=$?
  [ "$rc" -eq 1 ] || fail "cut-short data file, $1: exit $rc"
  grep -qF "CATALOG.DAF: cut short" "$work/err" || fail "cut-short data file, $1: $(cat "$work/err")"
  grep -qF "READ.ME" "$work/out" || fail "cut-short data file, $1: the rest not printed"
}
cut_short catalog "$work/cut/CATALOG"
cut_short find "$work/cut/CATALOG" '*.*'

# A name with a line end and an escape: the catalog line stays one line.
odd="$work/odd"$'\n\e[2J'
mkdir "$odd" && cp "$sample"/CATALOG.* "$odd/"
got=$("$VORNINFO_BIN" catalog "$odd/CATALOG") || fail "odd name exited $?"
has "catalog${tab}$work/odd\\x0A\\x1B[2J/CATALOG"
echo "vorninfo catalog: ok"
