#!/usr/bin/env bash
# Makes the demo diskette demo/DEMO.IMG from scratch with real tools: a 360K
# FAT12 floppy (mkfs.fat, mtools) labelled "VORN DEMO", with folders, plain
# files, a hidden file and archives made by zip, arc and lha.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in mkfs.fat mcopy mmd mattrib zip arc lha; do
  command -v "$tool" >/dev/null || { echo "make_demo_disk: $tool is needed" >&2; exit 1; }
done
export TZ=UTC MTOOLS_SKIP_CHECK=1
img=demo/DEMO.IMG
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# text NAME STAMP LINE...: a small text file with a fixed time stamp
text() {
  local name=$1 stamp=$2
  shift 2
  mkdir -p "$(dirname "$work/$name")"
  printf '%s\r\n' "$@" >"$work/$name"
  touch -d "$stamp" "$work/$name"
}

text README.TXT '1993-05-01 09:00:00' 'VORN demo diskette.' 'Press F5 in VORN to catalogue it.'
text DOCS/MANUAL.TXT '1992-11-20 14:30:00' 'How to use the tools on this disk.'
text DOCS/NOTES.TXT '1993-02-14 18:45:10' 'Things to remember.'
text DOCS/LETTERS/LETTER1.TXT '1991-07-04 10:10:10' 'Dear reader,' 'thank you.'
text SOURCE/MAIN.C '1994-01-15 08:15:20' 'int main(void) { return 0; }'
text SOURCE/MAKEFILE '1994-01-15 08:16:00' 'main: main.c'
text SECRET.DAT '1990-03-03 03:03:02' 'not for everyone'
text pack/EDITOR.DOC '1990-06-01 12:00:00' 'A tiny editor.'
text pack/EDITOR.CFG '1990-06-01 12:00:02' 'tabs=8'
text pack/CHESS.TXT '1989-12-24 20:00:00' 'Rules of chess.'
text pack/CHECKERS.TXT '1989-12-25 21:00:00' 'Rules of checkers.'
text pack/PHONE.LST '1992-08-08 08:08:08' 'Anna 555-0100' 'Bert 555-0199'

(cd "$work/pack" && zip -q -X ../TOOLS.ZIP EDITOR.DOC EDITOR.CFG)
(cd "$work/pack" && arc a ../GAMES.ARC CHESS.TXT CHECKERS.TXT >/dev/null)
(cd "$work/pack" && lha aq ../PHONE.LZH PHONE.LST)
touch -d '1993-03-01 10:00:00' "$work/TOOLS.ZIP" "$work/GAMES.ARC" "$work/PHONE.LZH"

rm -f "$img"
mkfs.fat -C -F 12 -n "VORN DEMO" -i 19930501 "$img" 360 >/dev/null
i=(-i "$img")
mmd "${i[@]}" ::/DOCS ::/DOCS/LETTERS ::/SOURCE ::/UTIL
mcopy -m "${i[@]}" "$work/README.TXT" "$work/SECRET.DAT" ::/
mcopy -m "${i[@]}" "$work/DOCS/MANUAL.TXT" "$work/DOCS/NOTES.TXT" ::/DOCS/
mcopy -m "${i[@]}" "$work/DOCS/LETTERS/LETTER1.TXT" ::/DOCS/LETTERS/
mcopy -m "${i[@]}" "$work/SOURCE/MAIN.C" "$work/SOURCE/MAKEFILE" ::/SOURCE/
mcopy -m "${i[@]}" "$work/TOOLS.ZIP" "$work/GAMES.ARC" "$work/PHONE.LZH" ::/UTIL/
mattrib "${i[@]}" +h ::/SECRET.DAT
fsck.fat -n "$img" >/dev/null
echo "made $img"
