#!/usr/bin/env bash
# Makes the diskette images of the cataloging tests with real tools
# (mkfs.fat and mtools):
#   tests/fixtures/cataloging/disk.img     160K FAT12 labelled VORNDISK: plain
#       files, a ZIP, an ARC, an ARJ and an LZH archive, hidden and system
#       files, a hidden folder, an empty folder and a path longer than 36
#       characters
#   tests/fixtures/cataloging/changed.img  the same disk later: README.TXT
#       deleted, NEW.TXT added, UTIL/TOOL.COM grown, NOTES.TXT moved into UTIL
#   tests/fixtures/cataloging/blank.img    160K FAT12 without label or files
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/fixtures/cataloging
archives=tests/fixtures/archives
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=UTC MTOOLS_SKIP_CHECK=1

put() {  # put IMAGE SOURCE-TEXT STAMP DOS-PATH
  printf '%s' "$2" >"$work/f"
  touch -d "$3" "$work/f"
  mcopy -o -m -i "$1" "$work/f" "::$4"
}
copy() {  # copy IMAGE FILE STAMP DOS-PATH
  cp "$2" "$work/c"
  touch -d "$3" "$work/c"
  mcopy -o -m -i "$1" "$work/c" "::$4"
}

img=$out/disk.img
rm -f "$img"
mkfs.fat -C -F 12 -n VORNDISK -i 5EED1234 "$img" 160 >/dev/null
mmd -i "$img" ::/UTIL ::/HIDDIR ::/EMPTYDIR ::/LEVELONE ::/LEVELONE/LEVELTWO \
  ::/LEVELONE/LEVELTWO/LEVELTHR ::/LEVELONE/LEVELTWO/LEVELTHR/LEVELFOU
put "$img" 'read me first' '1994-06-15 10:20:30' /README.TXT
put "$img" 'notes to keep' '1995-07-16 11:21:32' /NOTES.TXT
copy "$img" $archives/zip_plain.zip '1996-01-02 03:04:06' /DOCS.ZIP
copy "$img" $archives/arc_methods.arc '1990-05-06 07:08:10' /OLD.ARC
put "$img" 'not opened: ARJ is never expanded' '1997-02-03 04:05:06' /BACKUP.ARJ
put "$img" 'hidden' '1980-01-01 00:00:00' /HIDDEN.SYS
put "$img" 'system' '1980-01-01 00:00:00' /SYSTEM.DAT
put "$img" 'tool' '1991-08-09 12:00:00' /UTIL/TOOL.COM
copy "$img" $archives/lzh_level1.lzh '1998-03-04 05:06:08' /UTIL/PACK.LZH
put "$img" 'secret' '1993-10-11 14:15:18' /HIDDIR/SECRET.TXT
put "$img" 'deep down' '1992-09-10 13:14:16' /LEVELONE/LEVELTWO/LEVELTHR/LEVELFOU/DEEP.TXT
mattrib -i "$img" +h +s ::/HIDDEN.SYS
mattrib -i "$img" +s ::/SYSTEM.DAT
mattrib -i "$img" +h ::/HIDDIR
fsck.fat -n "$img" >/dev/null

changed=$out/changed.img
cp "$img" "$changed"
mdel -i "$changed" ::/README.TXT
put "$changed" 'a new file' '2001-04-05 06:07:08' /NEW.TXT
put "$changed" 'tool, now a larger one' '2002-05-06 07:08:10' /UTIL/TOOL.COM
mmove -i "$changed" ::/NOTES.TXT ::/UTIL/NOTES.TXT
fsck.fat -n "$changed" >/dev/null

blank=$out/blank.img
rm -f "$blank"
mkfs.fat -C -F 12 -i 5EED5678 "$blank" 160 >/dev/null
fsck.fat -n "$blank" >/dev/null
echo "made $img $changed $blank"
