#!/usr/bin/env bash
# Makes the demo set in demo/ from scratch:
#
#   SHAREWARE.IMG    1.44M FAT12 diskette labelled SHAREWARE: a BBS download
#                    collection with archives of every kind VORN reads (ZIP,
#                    ARC, PAK, LZH, LZS, ZOO, DWC, LBR, MD) and an ARJ, which
#                    VORN recognises but does not open
#   OFFICE.IMG       720K FAT12 diskette without a label, so that F5 asks for
#                    a name: letters, a novel, accounts, recipes, two backups
#   projects/        the folder for drive D: long names (VORN shows 8.3
#                    aliases), nested folders, two archives, hidden entries
#   projects.stamps  the folder's time stamps, which git does not keep;
#                    tools/demo_folder.sh copies the folder and sets them
#   MEMBERS.TXT      every archive member as its archive records it:
#                    archive, member, uncompressed size (tab-separated)
#
# Real archivers where Debian has them (zip, arc, lha of jlha-utils, arj);
# the other kinds come from tools/gen_archive_fixtures.py pack. Contents are
# fixed, the stamps are fixed dates of 1988-1996 in UTC, and the FAT serial
# numbers are given, so the set comes out the same on every run.
set -euo pipefail
export TZ=UTC LC_ALL=C MTOOLS_SKIP_CHECK=1
root=$(cd "$(dirname "$0")/.." && pwd)
for tool in mkfs.fat fsck.fat mcopy mmd mattrib mlabel zip arc lha arj python3; do
  command -v "$tool" >/dev/null || { echo "make_demo_set: $tool is needed" >&2; exit 1; }
done
# shellcheck source=tools/demo_files.sh
source "$root/tools/demo_files.sh"
gen=(python3 "$root/tools/gen_archive_fixtures.py")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
listing=$work/MEMBERS.TXT
: >"$listing"

# pack KIND ARCHIVE STAMP DIR NAME...: packs the files NAME... of DIR (paths
# relative to it) into ARCHIVE, stamps the archive and adds its members to
# the listing.
pack() {
  local kind=$1 archive=$2 stamp=$3 dir=$4 name
  shift 4
  mkdir -p "$(dirname "$archive")"
  rm -f "$archive"
  case "$kind" in
    zip) (cd "$dir" && zip -q -X -D "$archive" "$@") ;;
    # arc keeps archive names to 8.3: the archive is made under a short name.
    arc) (cd "$dir" && arc a "$work/PACK.ARC" "$@" >/dev/null) && mv "$work/PACK.ARC" "$archive" ;;
    lzh) (cd "$dir" && lha aq "$archive" "$@") ;;
    arj) (cd "$dir" && arj a -2d -i -y "$archive" "$@" >/dev/null)
      "${gen[@]}" arj-times "$archive" $stamp ;;
    *) (cd "$dir" && "${gen[@]}" pack "$kind" "$archive" "$@") |
      sed "s|^|${archive##*/}\t|" >>"$listing" ;;
  esac
  case "$kind" in
    zip | arc | lzh | arj)
      for name; do
        printf '%s\t%s\t%s\n' "${archive##*/}" "$name" "$(stat -c %s "$dir/$name")" >>"$listing"
      done ;;
  esac
  touch -d "$stamp" "$archive"
}

# stamp_folders TREE: every folder under TREE gets the stamp of the oldest
# entry in it, as if it had been made just before its first file.
stamp_folders() {
  local folder oldest
  while IFS= read -r folder; do
    oldest=$(find "$folder" -mindepth 1 -maxdepth 1 -printf '%T@\n' | sort -n | head -n 1)
    touch -d "@${oldest%.*}" "$folder"
  done < <(find "$1" -mindepth 1 -type d | sort -r)
}

# image FILE KIB LABEL LABEL_STAMP SERIAL TREE: a FAT12 diskette image of
# TREE. Each folder gets its files first and then its subfolders, both in
# name order, so the directory order is fixed too; folders and the label
# entry get their stamps through SOURCE_DATE_EPOCH (mtools reads it, mkfs.fat
# does not, so mlabel writes the label).
image() {
  local file=$1 kib=$2 label=$3 stamp=$4 serial=$5 tree=$6
  rm -f "$file"
  stamp_folders "$tree"
  SOURCE_DATE_EPOCH=$(date -d "$stamp" +%s)
  export SOURCE_DATE_EPOCH
  mkfs.fat -C -F 12 -i "$serial" "$file" "$kib" >/dev/null
  if [ -n "$label" ]; then mlabel -i "$file" "::$label"; fi
  copy_folder "$file" "$tree" ""
}

copy_folder() {
  local file=$1 tree=$2 path=$3 entry
  while IFS= read -r entry; do
    mcopy -m -i "$file" "$tree$path/$entry" "::$path/"
  done < <(find "$tree$path" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' | sort)
  while IFS= read -r entry; do
    SOURCE_DATE_EPOCH=$(date -r "$tree$path/$entry" +%s) mmd -i "$file" "::$path/$entry"
    copy_folder "$file" "$tree" "$path/$entry"
  done < <(find "$tree$path" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
}

# --- A: the shareware diskette -------------------------------------------------

a=$work/A
s=$work/staging
t=demo_text
p=demo_prose
b=demo_blob

$t "$a/READ.ME" '1994-06-12 18:00:00' \
  'THE HARBOUR BBS - shareware of the month, June 1994' '' \
  'Every program on this disk is shareware: try it, and register' \
  'with its author if you keep using it. FILES.BBS lists the archives.' \
  'Please upload your own programs to the BBS, 9600 baud, 24 hours.'
$t "$a/FILES.BBS" '1994-06-12 18:10:00' \
  'LIST77.ZIP   File viewer, v7.7' 'DISKCAT.ZOO  Disk cataloguer' \
  'SWEEP.LZH    Runs a command in every directory' 'BACKUP.ARJ   Backup and restore' \
  'NEWDIR.ARC   Sorted directory listing' 'CHESS.ARC    Chess with openings book' \
  'GALAXY.PAK   Space trading game, 16 levels' 'TETRIS.ZIP   Falling blocks' \
  'CARDS.LZH    Solitaire, poker and hearts' 'ADVENT.DWC   The original adventure' \
  'MBASIC.LBR   BASIC and games for CP/M' 'FONTS.LZS    Screen fonts' \
  'ISSUE01.MD   Disk magazine, issue 1' 'ISSUE02.MD   Disk magazine, issue 2'
$p "$a/DOOR.LOG" '1994-06-12 17:55:00' 20 'Door log (sysop only)'

# UTILS
$b "$s/list/LIST.COM" '1993-02-01 07:07:00' 9820 'MZ'
$p "$s/list/LIST.DOC" '1993-02-01 07:07:00' 120 'LIST 7.7 - the file viewer'
$p "$s/list/WHATSNEW.TXT" '1993-02-01 07:07:00' 30 'New in 7.7'
$t "$s/list/ORDER.FRM" '1993-01-20 10:00:00' 'Registration form' 'Name:' 'Address:' 'Copies: ___ at $20'
$t "$s/list/FILE_ID.DIZ" '1993-02-01 07:07:00' 'LIST 7.7: the file viewer' 'for every text file'
$p "$s/list/LISTHELP.TXT" '1993-02-01 07:07:00' 40
$p "$s/list/VENDOR.DOC" '1992-12-15 09:30:00' 25 'For shareware vendors'
pack zip "$a/UTILS/LIST77.ZIP" '1993-02-10 12:00:00' "$s/list" \
  LIST.COM LIST.DOC WHATSNEW.TXT ORDER.FRM FILE_ID.DIZ LISTHELP.TXT VENDOR.DOC
$b "$s/dcat/DCAT.EXE" '1992-08-30 21:14:00' 21000 'MZ'
$p "$s/dcat/DCAT.DOC" '1992-08-30 21:16:00' 90 'DiskCat - a disk cataloguer'
$p "$s/dcat/README.TXT" '1992-08-30 21:20:00' 12
$p "$s/dcat/installation_notes.txt" '1992-08-31 08:02:00' 18 'Installation notes'
pack zoo "$a/UTILS/DISKCAT.ZOO" '1992-09-01 10:30:00' "$s/dcat" \
  DCAT.EXE DCAT.DOC README.TXT installation_notes.txt
$b "$s/sweep/SWEEP.COM" '1991-05-19 19:45:00' 2300 'MZ'
$p "$s/sweep/SWEEP.DOC" '1991-05-19 19:50:00' 35 'SWEEP - a command in every directory'
$t "$s/sweep/SAMPLES/DELBAK.BAT" '1991-05-18 11:11:10' '@echo off' 'sweep del *.bak'
$t "$s/sweep/SAMPLES/SIZES.BAT" '1991-05-18 11:12:20' '@echo off' 'sweep dir /w'
pack lzh "$a/UTILS/SWEEP.LZH" '1991-05-20 08:00:00' "$s/sweep" \
  SWEEP.COM SWEEP.DOC SAMPLES/DELBAK.BAT SAMPLES/SIZES.BAT
$b "$s/backup/BACKUP.EXE" '1994-03-01 16:00:00' 30000 'MZ'
$b "$s/backup/RESTORE.EXE" '1994-03-01 16:00:00' 18000 'MZ'
$p "$s/backup/BACKUP.DOC" '1994-03-02 09:15:00' 80 'Backup and Restore 2.0'
pack arj "$a/UTILS/BACKUP.ARJ" '1994-03-03 14:20:00' "$s/backup" BACKUP.EXE RESTORE.EXE BACKUP.DOC
$b "$s/newdir/NEWDIR.COM" '1988-11-10 23:40:00' 1200 'MZ'
$p "$s/newdir/NEWDIR.DOC" '1988-11-10 23:58:00' 25 'NEWDIR - sorted directories'
pack arc "$a/UTILS/NEWDIR.ARC" '1988-11-11 00:10:00' "$s/newdir" NEWDIR.COM NEWDIR.DOC
$p "$a/UTILS/UTILS.TXT" '1994-06-12 18:20:00' 15 'Utilities on this disk'

# GAMES
$b "$s/chess/CHESS.EXE" '1989-04-01 15:00:00' 45000 'MZ'
$p "$s/chess/CHESS.DOC" '1989-04-01 15:30:00' 100 'Chess - rules, keys and the openings book'
$b "$s/chess/OPENINGS.DAT" '1989-03-28 20:00:00' 6000
pack arc "$a/GAMES/CHESS.ARC" '1989-04-02 10:00:00' "$s/chess" CHESS.EXE CHESS.DOC OPENINGS.DAT
$b "$s/galaxy/GALAXY.EXE" '1990-08-14 22:10:00' 38000 'MZ'
$p "$s/galaxy/GALAXY.DOC" '1990-08-14 22:20:00' 60 'Galaxy - trade between the stars'
levels=()
for level in $(seq 1 16); do
  name=$(printf 'LEVELS/LEVEL%02d.DAT' "$level")
  $b "$s/galaxy/$name" "1990-0$((level % 8 + 1))-$((level + 10)) 12:$((level + 30)):00" $((300 + level * 37))
  levels+=("$name")
done
pack pak "$a/GAMES/GALAXY.PAK" '1990-08-15 09:00:00' "$s/galaxy" GALAXY.EXE GALAXY.DOC "${levels[@]}"
$b "$s/tetris/TETRIS.EXE" '1992-12-20 17:17:16' 26000 'MZ'
$p "$s/tetris/TETRIS.DOC" '1992-12-20 17:20:00' 40 'Tetris'
$b "$s/tetris/SCORES.DAT" '1992-12-23 23:59:58' 200
for sound in DROP LINE LEVEL OVER; do
  $b "$s/tetris/SOUND/$sound.SND" '1992-12-18 14:00:00' $((800 + ${#sound} * 150))
done
pack zip "$a/GAMES/TETRIS.ZIP" '1992-12-24 10:00:00' "$s/tetris" TETRIS.EXE TETRIS.DOC SCORES.DAT \
  SOUND/DROP.SND SOUND/LINE.SND SOUND/LEVEL.SND SOUND/OVER.SND
$b "$s/cards/SOLITAIR.EXE" '1991-10-01 20:00:00' 19000 'MZ'
$b "$s/cards/POKER.EXE" '1991-10-02 20:00:00' 17500 'MZ'
$b "$s/cards/HEARTS.EXE" '1991-10-03 20:00:00' 16250 'MZ'
$p "$s/cards/CARDS.DOC" '1991-10-04 20:00:00' 50 'Three card games'
pack lzh "$a/GAMES/CARDS.LZH" '1991-10-05 11:30:00' "$s/cards" SOLITAIR.EXE POKER.EXE HEARTS.EXE CARDS.DOC
$b "$s/advent/ADVENT.EXE" '1988-07-01 12:00:00' 33000 'MZ'
$b "$s/advent/ADVENT.DAT" '1988-07-01 12:00:00' 14000
$p "$s/advent/HINTS.TXT" '1988-07-02 18:00:00' 30 'Hints (do not read unless stuck)'
$p "$s/advent/MAP.TXT" '1988-07-03 19:00:00' 25 'A map of the cave'
$p "$s/advent/README.DOC" '1988-07-03 19:30:00' 20
pack dwc "$a/GAMES/ADVENT/ADVENT.DWC" '1988-07-04 09:00:00' "$s/advent" \
  ADVENT.EXE ADVENT.DAT HINTS.TXT MAP.TXT README.DOC
$p "$a/GAMES/ADVENT/ADVENT.TXT" '1994-06-12 18:25:00' 6 'About the adventure'
$p "$a/GAMES/GAMES.TXT" '1994-06-12 18:22:00' 20 'Games on this disk'

# CPM, LARC, MAGAZINE
$b "$s/mbasic/MBASIC.COM" '1988-01-10 10:00:00' 24000
$p "$s/mbasic/STARTREK.BAS" '1988-01-11 10:00:00' 150
$p "$s/mbasic/HANGMAN.BAS" '1988-01-12 10:00:00' 60
$p "$s/mbasic/BIORHYTM.BAS" '1988-01-13 10:00:00' 45
$t "$s/mbasic/README" '1988-01-14 10:00:00' 'MBASIC and three games for CP/M 2.2'
pack lbr "$a/CPM/MBASIC.LBR" '1988-01-15 08:00:00' "$s/mbasic" \
  MBASIC.COM STARTREK.BAS HANGMAN.BAS BIORHYTM.BAS README
$p "$a/CPM/CPM.TXT" '1994-06-12 18:30:00' 10 'For CP/M machines'
$b "$s/fonts/FONT16.FNT" '1990-02-18 13:00:00' 4096
$b "$s/fonts/FONT24.FNT" '1990-02-18 13:05:00' 9216
$p "$s/fonts/README.DOC" '1990-02-19 09:00:00' 20 'Screen fonts for EGA and VGA'
pack lzs "$a/LARC/FONTS.LZS" '1990-02-20 10:00:00' "$s/fonts" FONT16.FNT FONT24.FNT README.DOC
for issue in 1 2; do
  dir=$s/issue$issue
  month=$((issue * 3 - 2))
  for part in EDITOR NEWS REVIEWS LETTERS CLASSIF; do
    $p "$dir/$part.TXT" "1991-0$month-0$((issue + 2)) 1$issue:$((${#part} * 7)):00" $((20 + ${#part} * 6)) "$part"
  done
  pack md "$a/MAGAZINE/ISSUE0$issue.MD" "1991-0$month-05 12:00:00" "$dir" \
    EDITOR.TXT NEWS.TXT REVIEWS.TXT LETTERS.TXT CLASSIF.TXT
done

# DOCS
for doc in BBSLIST:60 MODEMS:90 ANSI:40 RULES:20 UPLOAD:15; do
  $p "$a/DOCS/${doc%:*}.TXT" "1994-0$((${doc#*:} % 5 + 1))-1$((${doc#*:} % 9)) 20:00:00" "${doc#*:}" "${doc%:*}"
done
for faq in $(seq 1 6); do
  $p "$a/DOCS/FAQ/FAQ0$faq.TXT" "1993-1$((faq % 3))-0$faq 21:0$faq:00" $((15 + faq * 7)) "Questions, part $faq"
done

image "$root/demo/SHAREWARE.IMG" 1440 SHAREWARE '1994-06-12 18:45:00' 19940612 "$a"
mattrib -i "$root/demo/SHAREWARE.IMG" +h ::/DOOR.LOG
fsck.fat -n "$root/demo/SHAREWARE.IMG" >/dev/null
echo "made demo/SHAREWARE.IMG"

# --- B: the office diskette ------------------------------------------------------

o=$work/B
$t "$o/TODO.TXT" '1995-02-01 08:30:00' 'Send chapter 12 to the publisher' 'Pay the insurance' 'Back up the letters'
$p "$o/ADDRESS.TXT" '1995-01-15 19:00:00' 30 'Addresses'
$p "$o/PHONE.TXT" '1995-01-15 19:10:00' 14 'Phone numbers'
people=(BANK ANNA TAXO PETE SCHL INSU GRAN CLUB)
for year in 1991 1992 1993 1994; do
  for i in "${!people[@]}"; do
    month=$((i + 1 + (year % 4)))
    $p "$o/LETTERS/$year/${people[i]}$(printf %02d "$month")${year:2}.TXT" \
      "$year-$(printf %02d "$month")-$((i * 3 + 2)) $((9 + i)):$((i * 7 + 10)):00" $((12 + (i * 5 + year) % 28)) 'Dear friend,'
  done
done
for chapter in $(seq 1 12); do
  $p "$o/NOVEL/CHAP$(printf %02d "$chapter").DOC" "1993-$(printf %02d "$chapter")-2$((chapter % 8)) 22:15:00" \
    $((80 + chapter * 5)) "Chapter $chapter"
done
for chapter in $(seq 1 6); do
  $p "$o/NOVEL/DRAFTS/CHAP$(printf %02d "$chapter")A.DOC" "1992-$(printf %02d $((chapter + 5)))-1$chapter 23:00:00" \
    $((60 + chapter * 4)) "Chapter $chapter (first draft)"
done
for note in CHARS PLOT PLACES TIMELINE; do
  $p "$o/NOVEL/NOTES/$note.TXT" "1992-05-0$((${#note} + 1)) 20:00:00" $((${#note} * 6)) "$note"
done
for year in 90 91 92 93 94 95; do
  $b "$o/ACCOUNTS/BUDGET$year.WK1" "19$year-12-28 17:00:00" $((2000 + year * 23)) '\000\000\002\000\006\004'
done
for year in 1991 1992 1993 1994; do
  $p "$o/ACCOUNTS/TAXES/TAX$year.TXT" "$((year + 1))-04-1$((year % 7)) 16:45:00" $((25 + year % 13)) "Tax return $year"
done
$b "$o/ACCOUNTS/HOUSE.DBF" '1995-01-31 18:00:00' 5400 '\003\137\001\037'
for recipe in APPLEPIE BREAD CURRY DUMPLING FISHSTEW GOULASH HONEYCAK LEMONADE \
  MUESLI PANCAKES QUICHE RISOTTO SCONES TOMATSUP WAFFLES ZUCCHINI; do
  $p "$o/RECIPES/$recipe.TXT" "1990-$(printf %02d $((${#recipe} + 3)))-1${#recipe} 1${#recipe}:30:00" \
    $((8 + ${#recipe} * 2)) "$recipe"
done
old=()
for i in $(seq 0 9); do
  name=${people[i % 8]}$(printf %02d $((i + 1)))90.TXT
  $p "$s/letters90/$name" "1990-$(printf %02d $((i + 1)))-0$((i % 9 + 1)) 10:00:00" $((10 + i * 3)) 'Dear friend,'
  old+=("$name")
done
pack zip "$o/BACKUP/LTRS1990.ZIP" '1991-01-02 09:00:00' "$s/letters90" "${old[@]}"
for part in 1 2 3 4; do
  $p "$s/novel89/PART$part.DOC" "1989-0$((part * 2))-15 21:00:00" $((70 + part * 10)) "The first novel, part $part"
done
pack lzh "$o/BACKUP/NOVEL89.LZH" '1990-01-05 09:00:00' "$s/novel89" PART1.DOC PART2.DOC PART3.DOC PART4.DOC

image "$root/demo/OFFICE.IMG" 720 "" '1995-02-03 09:00:00' 19950203 "$o"
fsck.fat -n "$root/demo/OFFICE.IMG" >/dev/null
echo "made demo/OFFICE.IMG"

# --- D: the projects folder -------------------------------------------------------

d=$work/D
$p "$d/Read me first.txt" '1996-05-02 09:00:00' 8 'What is in this folder'
$p "$d/Annual report 1995/Annual report 1995 - draft.doc" '1996-01-20 16:30:00' 120 'Annual report 1995 (draft)'
$p "$d/Annual report 1995/Annual report 1995 - final.doc" '1996-02-12 11:00:00' 140 'Annual report 1995'
$p "$d/Annual report 1995/Letter to shareholders.doc" '1996-02-13 10:20:00' 35 'Dear shareholders,'
for sheet in 'Sales by region' 'Costs by quarter' 'Head count'; do
  $p "$d/Annual report 1995/Figures/$sheet.csv" "1996-01-${#sheet} 14:${#sheet}:00" $((10 + ${#sheet})) "$sheet"
done
$b "$d/Annual report 1995/Figures/Charts.xls" '1996-01-18 15:00:00' 7680 '\320\317\021\340'
for photo in $(seq 1 12); do
  $b "$d/Photos/Summer holiday 1996/Beach at sunset $(printf %02d "$photo").jpg" \
    "1996-08-0$((photo % 9 + 1)) 19:$((photo + 20)):00" $((1500 + photo * 211)) '\377\330\377\340\000\020JFIF\000'
done
for photo in 'Roses in June' 'New pond' 'Apple tree'; do
  $b "$d/Photos/Garden/$photo.jpg" "1996-06-${#photo} 12:${#photo}:00" $((2000 + ${#photo} * 97)) '\377\330\377\340\000\020JFIF\000'
done
$p "$d/Source code/inventory/INVENT.PAS" '1995-11-03 22:00:00' 70 'program Invent;'
$p "$d/Source code/inventory/stock control.pas" '1995-11-04 22:00:00' 95 'unit StockControl;'
$p "$d/Source code/inventory/screen layouts.pas" '1995-11-05 22:00:00' 80 'unit ScreenLayouts;'
$p "$d/Source code/inventory/reports.pas" '1995-11-06 22:00:00' 60 'unit Reports;'
$p "$d/Source code/inventory/build notes.txt" '1995-11-07 08:00:00' 12 'Build with tpc invent.pas'
$p "$d/Source code/inventory/tests/test stock.pas" '1995-11-10 21:00:00' 30 'program TestStock;'
$p "$d/Source code/inventory/tests/test reports.pas" '1995-11-10 21:30:00' 25 'program TestReports;'
mkdir -p "$s/bbs"
cp -p "$s/list/LIST.COM" "$s/list/LIST.DOC" "$s/sweep/SWEEP.COM" "$s/sweep/SWEEP.DOC" "$s/bbs/"
$p "$s/bbs/BBS numbers and opening hours.txt" '1994-06-30 20:00:00' 16 'BBS numbers'
$p "$s/bbs/Download log.txt" '1994-07-01 07:30:00' 22 'Downloads'
pack zip "$d/Old diskettes/shareware backup 1994.zip" '1994-07-01 08:00:00' "$s/bbs" \
  LIST.COM LIST.DOC SWEEP.COM SWEEP.DOC 'BBS numbers and opening hours.txt' 'Download log.txt'
for i in $(seq 1 5); do
  $p "$s/ltr93/LETTER$i.TXT" "1993-0$((i + 2))-1$i 10:$((i * 4)):00" $((14 + i * 4)) 'Dear friend,'
done
pack lzh "$d/Old diskettes/letters from 1993.lzh" '1994-01-03 12:00:00' "$s/ltr93" \
  LETTER1.TXT LETTER2.TXT LETTER3.TXT LETTER4.TXT LETTER5.TXT
$b "$d/Music/Moonlight sonata.mid" '1995-12-01 20:00:00' 3400 'MThd\000\000\000\006'
$b "$d/Music/Für Elise.mid" '1995-12-02 20:00:00' 2100 'MThd\000\000\000\006'
$p "$d/Music/Playlist for the party.txt" '1995-12-20 18:00:00' 12 'Playlist'
$p "$d/résumé.doc" '1996-03-01 10:00:00' 40 'Curriculum vitae'
for meeting in $(seq 1 24); do
  month=$(((meeting + 1) / 2))
  day=$((meeting % 2 * 14 + 9))
  $p "$d/Meeting notes/Meeting 1995-$(printf %02d "$month")-$day.txt" \
    "1995-$(printf %02d "$month")-$day 17:$((meeting + 10)):00" $((10 + meeting % 7 * 3)) 'Present: the whole team'
done
$p "$d/.settings" '1996-05-01 08:00:00' 3
$p "$d/.trash/old draft.doc" '1996-01-02 08:00:00' 10
stamp_folders "$d"

rm -rf "$root/demo/projects"
cp -R -p "$d" "$root/demo/projects"
(cd "$d" && find . -mindepth 1 | sort | while IFS= read -r path; do
  printf '%s\t%s\n' "$(date -r "$path" '+%Y-%m-%d %H:%M:%S')" "${path#./}"
done) >"$root/demo/projects.stamps"
echo "made demo/projects and demo/projects.stamps"

sort "$listing" >"$root/demo/MEMBERS.TXT"
dups=$(cut -f1 "$root/demo/MEMBERS.TXT" | uniq | sort | uniq -d)
[ -z "$dups" ] || { echo "make_demo_set: archive names used twice: $dups" >&2; exit 1; }
echo "made demo/MEMBERS.TXT"
