#!/usr/bin/env bash
# File Directory in a real terminal on the demo's shareware diskette: the drive chosen in
# the directory list, its folders and files, a folder entered by name.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_require_tmux
VORN="${VORN_BIN:?VORN_BIN names the program under test}"
e2e_scratch
cp "${VORN_SOURCE_DIR:?}/demo/SHAREWARE.IMG" SHAREWARE.IMG

e2e_start 80 25 env VORN_DRIVES="A=$PWD/SHAREWARE.IMG" "$VORN"
e2e_wait_text "Memory Available" || e2e_finish
e2e_keys C F
e2e_wait_text " File Open " || e2e_finish
e2e_wait_row 6 "File name: *.*"
e2e_keys M-d A                 # the first entry beginning with A: drive A
e2e_wait_row 6 "File name: A:*.*"
e2e_keys Enter
e2e_wait_row 8 'Directory: A:\'
# Folders and files of the root, the hidden file and the label among them.
e2e_expect_eq "row 11" "$(e2e_cut 11 18 14)$(e2e_cut 11 36 14)" "DOOR.LOG      CPM           "
e2e_expect_eq "row 12" "$(e2e_cut 12 18 14)$(e2e_cut 12 36 14)" "FILES.BBS     DOCS          "
e2e_expect_eq "row 13" "$(e2e_cut 13 18 14)$(e2e_cut 13 36 14)" "READ.ME       GAMES         "
e2e_expect_eq "row 14" "$(e2e_cut 14 18 14)$(e2e_cut 14 36 14)" "SHAREWARE     LARC          "
e2e_expect_eq "row 17" "$(e2e_cut 17 36 14)" "≡A:           "

e2e_keys M-n BSpace BSpace BSpace
e2e_type 'DOCS'
e2e_keys Enter
e2e_wait_row 8 'Directory: A:\DOCS'
e2e_expect_eq "DOCS files" "$(e2e_cut 11 18 14)$(e2e_cut 12 18 14)" "ANSI.TXT      BBSLIST.TXT   "
e2e_expect_eq "DOCS folders" "$(e2e_cut 11 36 14)$(e2e_cut 12 36 14)" "..            FAQ           "

e2e_keys Escape
e2e_wait_gone " File Open "
e2e_keys M-x
e2e_wait_exit 0
e2e_finish
