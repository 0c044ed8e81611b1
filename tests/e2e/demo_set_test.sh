#!/usr/bin/env bash
# The demo set as tools/demo.sh maps it: F5 catalogues the labelled diskette
# on A:; the Defaults dialog points the drive at B: (no label: the Catalog
# dialog names it, and the name is written onto the copy as its label) and
# then at the folder on D: (a folder takes no label: an alias names it). After
# each run the status screen shows the counts that mtools, find and the
# archive listings give; then the catalog that vorninfo reads back holds the
# same files and members. Nothing is typed while a run works: a key would
# end its walk.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
: "${VORN_BIN:?}" "${VORNINFO_BIN:?}" "${VORN_SOURCE_DIR:?}"
e2e_require_tmux
e2e_scratch
export MTOOLS_SKIP_CHECK=1 TZ=UTC
demo=$VORN_SOURCE_DIR/demo
cp "$demo/SHAREWARE.IMG" "$demo/OFFICE.IMG" .
bash "$VORN_SOURCE_DIR/tools/demo_folder.sh" projects
opened='ARC DWC LBR LZH LZS MD PAK ZIP ZOO'

# image_files IMAGE LETTER: "DIR NAME SIZE" of each file the walk sees:
# neither hidden nor system, outside hidden folders.
image_files() {
  local line attrs path name dir h skip hidden=()
  while IFS= read -r line; do
    attrs=${line:0:13}
    path=${line:13}
    path=${path#*::}
    if [[ "$attrs" == *H* && "$attrs" != *A* ]]; then hidden+=("$path/"); continue; fi
    [[ "$attrs" == *A* && "$attrs" != *H* && "$attrs" != *S* ]] || continue
    skip=0
    for h in "${hidden[@]}"; do [[ "$path" == "$h"* ]] && skip=1; done
    [ "$skip" = 0 ] || continue
    name=${path##*/}
    dir=${path%/*}/
    echo "$2:${dir//\//\\} $name $(mcopy -n -i "$1" "::$path" - | wc -c)"
  done < <(mattrib -/ -i "$1" ::)
}

# folder_files FOLDER: "SIZE DATE TIME" of each file outside hidden entries
# (the DOS names of the others are aliases this test does not know).
folder_files() {
  find "$1" -name '.*' -prune -o -type f -printf '%s %TY-%Tm-%Td %TH:%TM:%.2TS\n'
}

# is_opened NAME: the extension is one of an archive kind VORN opens.
is_opened() {
  local ext=${1##*.}
  [[ "$1" == *.* && " $opened " == *" ${ext^^} "* ]]
}

# members FILE NAME: "MEMBER SIZE" per member of the archive FILE called NAME,
# the member name cut as the catalog keeps it. ZIP members as unzip lists
# them; the others as the set's listing records them.
members() {
  local file=$1 name=$2
  case "${name^^}" in
    *.ZIP) unzip -Z -l "$file" | awk '$1 ~ /^-/ { n = $10; for (i = 11; i <= NF; ++i) n = n " " $i; print n "\t" $4 }' ;;
    *) awk -F'\t' -v a="$name" '$1 == a { print $2 "\t" $3 }' "$demo/MEMBERS.TXT" ;;
  esac | while IFS=$'\t' read -r member size; do
    member=${member##*/}
    echo "${member:0:12} $size"
  done
}

# expect_image IMAGE LETTER: sets want_files, want_members and the counts.
expect_image() {
  local dir name size
  want_files=$(image_files "$1" "$2" | sort)
  want_members=$(while read -r dir name size; do
    is_opened "$name" || continue
    mcopy -n -i "$1" "::$(tr '\\' / <<<"${dir#?:}")$name" "archive.tmp"
    members archive.tmp "$name"
  done <<<"$want_files" | sort)
  count_expected "$(awk '{ print $2 }' <<<"$want_files")"
}

expect_folder() {
  local path
  want_files=$(folder_files "$1" | sort)
  want_members=$(find "$1" -name '.*' -prune -o -type f -print | while IFS= read -r path; do
    is_opened "$path" && members "$path" "${path##*/}"
  done | sort)
  count_expected "$(find "$1" -name '.*' -prune -o -type f -printf '%f\n')"
}

# count_expected NAMES: adds the volume's counts to the totals the status
# screen must show after its run; NAMES are the names of its files.
count_expected() {
  local archives name
  archives=$(while IFS= read -r name; do is_opened "$name" && echo; done <<<"$1" | wc -l)
  [ -n "$want_files" ] || e2e_fail "no files listed"
  [ -n "$want_members" ] || e2e_fail "no members listed"
  total_volumes=$((total_volumes + 1))
  total_archives=$((total_archives + archives))
  total_files=$((total_files + $(wc -l <<<"$want_files") - archives + $(wc -l <<<"$want_members")))
}

# The catalog's records of one volume: plain files and archives, or members.
catalog_files() {
  "$VORNINFO_BIN" catalog CATALOG | awk -F'\t' -v vol="$1" -v folder="$2" '
    $1 == "record" && $7 == vol && ($2 == "archive" || ($2 == "file" && $6 == "")) {
      print (folder ? $9 " " $11 " " $12 : $5 " " $4 " " $9)
    }' | sort
}
catalog_members() {
  "$VORNINFO_BIN" catalog CATALOG | awk -F'\t' -v vol="$1" '
    $1 == "record" && $2 == "file" && $7 == vol && $6 != "" { print $4 " " $9 }' | sort
}

check_catalog() {
  local volume=$1 folder=${2:-0} got
  got=$(catalog_files "$volume" "$folder")
  [ "$got" = "$want_files" ] || e2e_fail "$volume: files differ from the listing:
$(diff <(echo "$want_files") <(echo "$got"))"
  got=$(catalog_members "$volume")
  [ "$got" = "$want_members" ] || e2e_fail "$volume: members differ from the archive listings:
$(diff <(echo "$want_members") <(echo "$got"))"
}

# wait_counts: polls until the status screen shows the expected number of
# files, then checks the volumes and archives beside it.
wait_counts() {
  local i want
  want=$(printf '%10s' "$total_files")
  for ((i = 0; i < 400; ++i)); do
    if [ "$(e2e_cut 12 63 10)" = "$want" ]; then
      e2e_expect_eq "volumes" "$(e2e_cut 12 33 10)" "$(printf '%10s' "$total_volumes")"
      e2e_expect_eq "archives" "$(e2e_cut 12 48 10)" "$(printf '%10s' "$total_archives")"
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "files on the status screen: '$(e2e_cut 12 63 10)', expected $total_files"
  e2e_screen >&2
  return 1
}

# drive LETTER: the Defaults dialog's Disk Drive field becomes LETTER:.
drive() {
  e2e_keys C D
  e2e_wait_text "[ Defaults ]" || return 1
  e2e_keys BSpace BSpace
  e2e_type "$1:"
  e2e_keys Enter
  e2e_wait_row 22 "Drive  $1:"
}

total_volumes=0 total_archives=0 total_files=0
e2e_start 80 25 env VORN_DRIVES="A=$PWD/SHAREWARE.IMG;B=$PWD/OFFICE.IMG;D=$PWD/projects" "$VORN_BIN"
e2e_wait_row 22 "CATALOG" || e2e_finish

expect_image SHAREWARE.IMG A
a_files=$want_files a_members=$want_members
e2e_keys F5
wait_counts || e2e_finish

expect_image OFFICE.IMG B
b_files=$want_files b_members=$want_members
drive B || e2e_finish
e2e_keys F5
e2e_wait_text "[ Catalog ]" || e2e_finish
e2e_type OFFICE
e2e_keys Enter
wait_counts || e2e_finish
e2e_expect_eq "label written onto the copy" "$(mlabel -s -i OFFICE.IMG :: | tr -s ' ')" " Volume label is OFFICE "

expect_folder projects
d_files=$want_files d_members=$want_members
drive D || e2e_finish
e2e_keys F5
e2e_wait_text "[ Catalog ]" || e2e_finish
e2e_keys Tab
e2e_type PROJECTS
e2e_keys Enter
wait_counts || e2e_finish
e2e_keys M-x
e2e_wait_exit 0

want_files=$a_files want_members=$a_members check_catalog SHAREWARE
want_files=$b_files want_members=$b_members check_catalog OFFICE
want_files=$d_files want_members=$d_members check_catalog PROJECTS 1
e2e_finish
