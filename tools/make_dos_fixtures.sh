#!/usr/bin/env bash
# Makes the FAT image fixtures of the DOS service tests with real tools
# (mkfs.fat and mtools) and records what mdir, mattrib and minfo say about
# them, so the tests compare the image reader with those tools.
#   tests/fixtures/dos/fat12.img      160K FAT12 floppy: label, folders, hidden,
#                                     system and read-only entries, a long name
#   tests/fixtures/dos/fat12.mdir     mdir -a -/ listing of it
#   tests/fixtures/dos/fat12.mattrib  mattrib -/ listing of it
#   tests/fixtures/dos/fat12.minfo    minfo of it
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/fixtures/dos
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=UTC MTOOLS_SKIP_CHECK=1 MTOOLS_NO_VFAT=0

img=$out/fat12.img
rm -f "$img"
mkfs.fat -C -F 12 -n FIXTURE -i 1234ABCD "$img" 160 >/dev/null

put() {  # put SOURCE-TEXT STAMP DOS-PATH
  printf '%s' "$1" >"$work/f"
  touch -d "$2" "$work/f"
  mcopy -m -i "$img" "$work/f" "::$3"
}
mmd -i "$img" ::/UTIL ::/UTIL/DEEP ::/HIDDIR ::/EMPTY
put 'hello, world' '1994-06-15 10:20:30' /README.TXT
seq 1 1500 | tr '\n' ' ' >"$work/data"   # several clusters
touch -d '2001-02-03 04:05:06' "$work/data"
mcopy -m -i "$img" "$work/data" ::/DATA.BIN
put 'hidden' '1980-01-01 00:00:00' /HIDDEN.SYS
put 'locked' '2107-12-31 23:59:58' /RO.TXT
put 'lower' '1999-12-31 23:59:59' /lower.txt
put 'long' '2010-05-05 05:05:04' '/long file name.text'
put 'tool' '1991-08-09 12:00:00' /UTIL/TOOL.COM
put 'note' '1992-09-10 13:14:16' /UTIL/DEEP/NOTE.TXT
put 'secret' '1993-10-11 14:15:18' /HIDDIR/FILE.TXT
mattrib -i "$img" +h +s ::/HIDDEN.SYS
mattrib -i "$img" +r ::/RO.TXT
mattrib -i "$img" +h ::/HIDDIR

mdir -a -/ -i "$img" ::/ >$out/fat12.mdir
mattrib -/ -i "$img" ::/ >$out/fat12.mattrib
minfo -i "$img" >$out/fat12.minfo
fsck.fat -n "$img" >/dev/null
echo "made $img"
