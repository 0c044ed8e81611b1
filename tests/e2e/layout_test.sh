#!/usr/bin/env bash
# VORN in a real terminal: the file screen layout edited (Directory hidden,
# Comment shown) and saved keeps the edit across a restart; the printer
# dialog's choice reaches VORN.INI with Save Options.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_require_tmux
VORN="${VORN_BIN:?VORN_BIN names the program under test}"
e2e_scratch

# [VFT] data starts at byte 1035; a column's position is at 22 + 38 * n + 17.
DIRECTORY_COL=$((1035 + 22 + 38 * 4 + 17))
COMMENT_COL=$((1035 + 22 + 38 * 5 + 17))

# --- edit and save the file screen layout ---------------------------------
e2e_note "file screen layout: hide Directory, show Comment, Save"
e2e_start 80 25 "$VORN"
e2e_wait_text "Memory Available" || e2e_finish
e2e_keys V L S F
e2e_wait_row 3 "[ Screen File Layout ]" || e2e_finish
e2e_wait_row 8 "Name      Prompt       Mask             Col    Width"
e2e_expect_eq "Directory row" "$(e2e_cut 13 7 9)" "Directory"
e2e_expect_eq "Directory Col before" "$(e2e_cut 13 47 3)" "70 "
# The first field is the Name heading; Directory's Col is the 19th field,
# Comment's the 23rd.
for _ in $(seq 18); do e2e_keys Tab; done
e2e_keys BSpace BSpace
e2e_type 0
for _ in $(seq 4); do e2e_keys Tab; done
e2e_keys BSpace
e2e_type 70
e2e_keys M-s
e2e_wait_gone "[ Screen File Layout ]"
e2e_wait_file_size VORN.INI 4613
e2e_expect_eq "Directory position in VORN.INI" "$(e2e_bytes VORN.INI $DIRECTORY_COL 4)" "00 00 00 00"
e2e_expect_eq "Comment position in VORN.INI" "$(e2e_bytes VORN.INI $COMMENT_COL 4)" "46 00 00 00"
e2e_keys M-x
e2e_wait_exit 0

# --- the edit is read back at the next start --------------------------------
e2e_note "restart: the editor shows the saved layout; Esc writes nothing"
cp VORN.INI saved.ini
e2e_start 80 25 "$VORN"
e2e_wait_text "Memory Available" || e2e_finish
e2e_keys V L S F
e2e_wait_row 3 "[ Screen File Layout ]" || e2e_finish
e2e_expect_eq "Directory Col" "$(e2e_cut 13 47 3)" "0  "
e2e_expect_eq "Comment Col" "$(e2e_cut 14 47 3)" "70 "
e2e_keys Escape
e2e_wait_gone "[ Screen File Layout ]"
e2e_keys M-x
e2e_wait_exit 0
cmp -s VORN.INI saved.ini || e2e_fail "VORN.INI changed by an editor left with Esc"

# --- the printer dialog ---------------------------------------------------------
e2e_note "printer dialog: the second printer, started, then Save Options"
e2e_start 80 25 "$VORN"
e2e_wait_text "Memory Available" || e2e_finish
e2e_keys V P
e2e_wait_text "GENERIC EPSON" || e2e_finish
e2e_wait_text "Disk File"
e2e_keys Down Enter
e2e_wait_gone "GENERIC EPSON"
e2e_keys Escape S S
for ((i = 0; i < 200; ++i)); do
  [ "$(e2e_bytes VORN.INI 55 2)" = "02 00" ] && break
  sleep 0.05
done
e2e_expect_eq "chosen printer in VORN.INI" "$(e2e_bytes VORN.INI 55 2)" "02 00"
e2e_expect_eq "Directory position kept" "$(e2e_bytes VORN.INI $DIRECTORY_COL 4)" "00 00 00 00"
e2e_keys M-x
e2e_wait_exit 0

e2e_finish
