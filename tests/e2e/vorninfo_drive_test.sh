#!/usr/bin/env bash
# vorninfo drive X: on the FAT12 fixture image and on a host folder.
set -euo pipefail
: "${VORNINFO_BIN:?}" "${VORN_SOURCE_DIR:?}"
image="$VORN_SOURCE_DIR/tests/fixtures/dos/fat12.img"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tab=$'\t'
expected="FIXTURE
55${tab}71${tab}512${tab}4${tab}145408${tab}112640
A:\\${tab}README.TXT${tab}12${tab}1994-06-15${tab}10:20:30${tab}20
A:\\${tab}DATA.BIN${tab}6393${tab}2001-02-03${tab}04:05:06${tab}20
A:\\${tab}RO.TXT${tab}6${tab}2107-12-31${tab}23:59:58${tab}21
A:\\${tab}LOWER.TXT${tab}5${tab}1999-12-31${tab}23:59:58${tab}20
A:\\${tab}LONGFI~1.TEX${tab}4${tab}2010-05-05${tab}05:05:04${tab}20
A:\\UTIL\\${tab}TOOL.COM${tab}4${tab}1991-08-09${tab}12:00:00${tab}20
A:\\UTIL\\DEEP\\${tab}NOTE.TXT${tab}4${tab}1992-09-10${tab}13:14:16${tab}20"
got=$(VORN_DRIVES="a=$image" "$VORNINFO_BIN" drive a:) || fail "drive a: exited $?"
[ "$got" = "$expected" ] || fail "image listing differs:
$(diff <(echo "$expected") <(echo "$got"))"

# A folder: hidden entries and links are not listed, subfolders follow the files.
mkdir -p "$work/disk/Sub Folder" "$work/disk/.hid"
printf 'abc' >"$work/disk/b.txt"
printf 'x' >"$work/disk/.dot"
printf 'inner' >"$work/disk/Sub Folder/in.dat"
printf 'no' >"$work/disk/.hid/no.txt"
ln -s b.txt "$work/disk/link.txt"
touch -d '2020-02-02 02:02:02' "$work/disk/b.txt" "$work/disk/Sub Folder/in.dat"
got=$(VORN_DRIVES="D=$work/disk" "$VORNINFO_BIN" drive D:) || fail "drive D: exited $?"
echo "$got" | sed -n 3p | grep -qx "D:\\\\${tab}b.txt${tab}3${tab}2020-02-02${tab}02:02:02${tab}20" \
  || fail "folder file line: $got"
echo "$got" | sed -n 4p | grep -q "^D:\\\\SUB~[0-9A-F]\{4\}\\\\${tab}in.dat${tab}5${tab}" \
  || fail "folder subdirectory line: $got"
[ "$(echo "$got" | wc -l)" -eq 4 ] || fail "folder listing has extra lines: $got"

# Errors: standard error and exit code 1.
if VORN_DRIVES="A=$work/missing.img" "$VORNINFO_BIN" drive A: >"$work/out" 2>"$work/err"; then
  fail "a missing image must fail"
fi
grep -q "does not exist" "$work/err" || fail "no message for the missing mapping"
[ ! -s "$work/out" ] || fail "nothing belongs on standard output for a failed drive"
if "$VORNINFO_BIN" drive 12 2>/dev/null; then fail "a bad argument must fail"; fi
echo "vorninfo drive: ok"
