#!/usr/bin/env bash
# The catalog viewer in a real terminal over a catalog of two diskette
# images: View Files in "NST" order, a wild-card view (and `vorninfo find`
# agreeing with it), notes typed in the entry screen, Order Files "VN",
# Del on a file, Alt-R on a volume and View Archives after it.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_require_tmux
VORN="${VORN_BIN:?VORN_BIN names the program under test}"
VORNINFO="${VORNINFO_BIN:?VORNINFO_BIN names vorninfo}"
CATALOG_IMAGE="${CATALOG_IMAGE_BIN:?CATALOG_IMAGE_BIN names the cataloguing tool}"
FIXTURES="${VORN_SOURCE_DIR:?}/tests/fixtures"
e2e_scratch

cp "$FIXTURES/cataloging/disk.img" "$FIXTURES/dos/fat12.img" .
e2e_expect_eq "VORNDISK catalogued" "$("$CATALOG_IMAGE" disk.img)" "1 3 14"
e2e_expect_eq "FIXTURE catalogued" "$("$CATALOG_IMAGE" fat12.img)" "2 3 21"

# names FIRST LAST: the name column of list rows FIRST..LAST (markers kept,
# blanks dropped), one a line.
names() {
  local row
  for ((row = $1; row <= $2; ++row)); do e2e_cut "$row" 27 14 | tr -d ' '; echo; done
}
# volumes FIRST LAST: the volume column likewise.
volumes() {
  local row
  for ((row = $1; row <= $2; ++row)); do e2e_cut "$row" 2 12 | tr -d ' '; echo; done
}

# 50 lines, so that the whole file list fits on the screen.
e2e_start 80 50 "$VORN"
e2e_wait_text "Memory Available" || e2e_finish
e2e_keys S L
e2e_wait_row 47 "│  Name  CATALOG" || e2e_finish
e2e_keys Escape

# --- View Files: every file, ordered by name, size, date and time --------
e2e_note "View Files"
e2e_keys V F
e2e_wait_text "[ Viewer Options ]" || e2e_finish
e2e_keys Enter
e2e_wait_row 3 "Volume      Archive      Name" || e2e_finish
e2e_wait_row 50 "F8-Print; Del-Delete; arrow keys-move; Esc-Quit"
e2e_expect_eq "files in NST order" "$(names 4 25 | tr '\n' ' ')" \
  "BACKUP.ARJ DATA.BIN +DATA.TXT +DATA.TXT +DATA.TXT DEEP.TXT LINES.TXT LONGFI~1.TEX LOWER.TXT NESTED.TXT NOISE.BIN NOTE.TXT NOTES.TXT +README.TXT +README.TXT +README.TXT +README.TXT +README.TXT RO.TXT +TOOL.COM +TOOL.COM  "
e2e_keys Escape
e2e_wait_gone "F8-Print"

# --- A wild-card view, and vorninfo find over the same mask ----------------
e2e_note "wild-card view"
e2e_keys F
e2e_wait_text "[ Viewer Options ]" || e2e_finish
e2e_keys M-w Tab BSpace BSpace BSpace
e2e_type "*.txt"
e2e_wait_text "*.TXT"
e2e_keys Enter
e2e_wait_row 3 "Volume      Archive      Name" || e2e_finish
e2e_wait_row 50 "F8-Print"
view=$(names 4 22 | tr -d '+' | grep . | sort)
e2e_expect_eq "rows of the wild-card view" "$(wc -l <<<"$view")" 15
found=$("$VORNINFO" find CATALOG '*.txt' | cut -f3 | sort)
e2e_expect_eq "vorninfo find agrees with the view" "$found" "$view"

# --- Enter: a category and notes; the row shows the notes marker -----------
e2e_note "entry screen"
e2e_keys Enter
e2e_wait_text "Modifying Record #" || e2e_finish
e2e_type "misc"
e2e_keys Tab Enter
e2e_wait_row 50 "Press <^Enter> when done editing notes"
e2e_type "copied from the old disk"
e2e_keys C-j C-j
e2e_wait_gone "Modifying Record #" || e2e_finish
e2e_expect_eq "notes marker" "$(e2e_cut 4 27 11)" "♫+DATA.TXT "
e2e_keys Escape
e2e_wait_gone "F8-Print"

# --- Order Files "VN": FIXTURE's files come first ----------------------------
e2e_note "Order Files VN"
e2e_keys O F
e2e_wait_text "Sequence" || e2e_finish
e2e_keys BSpace BSpace BSpace
e2e_type "VN"
e2e_keys Enter
e2e_wait_gone "Sequence" || e2e_finish
e2e_keys Escape Escape
e2e_keys V F
e2e_wait_text "[ Viewer Options ]" || e2e_finish
e2e_keys a Enter  # All
e2e_wait_row 50 "F8-Print" || e2e_finish
e2e_expect_eq "volumes in VN order" "$(volumes 4 25 | uniq | tr '\n' ' ')" "FIXTURE VORNDISK  "
e2e_expect_eq "FIXTURE's files by name" "$(names 4 10 | tr '\n' ' ')" \
  "DATA.BIN LONGFI~1.TEX LOWER.TXT NOTE.TXT +README.TXT RO.TXT +TOOL.COM "

# --- Del on a file -------------------------------------------------------------
e2e_note "Del"
e2e_keys DC
e2e_wait_row 4 "LONGFI~1.TEX" || e2e_finish
e2e_keys Escape
e2e_wait_gone "F8-Print"

# --- Alt-R on a volume, then View Archives --------------------------------------
e2e_note "Alt-R"
e2e_keys V
e2e_wait_text "[ Viewer Options ]" || e2e_finish
e2e_keys Enter
e2e_wait_row 5 "VORNDISK" || e2e_finish
e2e_keys Down M-r
e2e_wait_text "Enter a new volume name:" || e2e_finish
e2e_type "BACKUP7"
e2e_keys Enter
e2e_wait_row 4 "BACKUP7" || e2e_finish  # now first by name
e2e_keys Escape
e2e_wait_gone "F8-Print"
e2e_keys A
e2e_wait_text "[ Viewer Options ]" || e2e_finish
e2e_keys Enter
e2e_wait_row 50 "F8-Print" || e2e_finish
e2e_expect_eq "archives under the new name" "$(volumes 4 7 | tr '\n' ' ')" "BACKUP7 BACKUP7 BACKUP7  "
e2e_keys Escape
e2e_wait_gone "F8-Print"

e2e_keys M-x
e2e_wait_exit 0

# What the catalog holds afterwards.
e2e_expect_eq "DATA.BIN removed" "$("$VORNINFO" find CATALOG 'DATA.BIN')" ""
e2e_expect_eq "files renamed with their volume" \
  "$("$VORNINFO" find CATALOG '*.*' | cut -f1 | sort | uniq -c | awk '{ printf "%s=%s ", $2, $1 }')" \
  "BACKUP7=14 FIXTURE=6 "
# The edited record: its category, and its notes' length with the end mark.
e2e_expect_eq "category and notes stored" \
  "$("$VORNINFO" catalog CATALOG | awk -F'\t' '$8 == "misc" { print $4, $NF }')" "DATA.TXT 25"
e2e_finish
