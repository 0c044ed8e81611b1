#!/usr/bin/env bash
# VORN in a real terminal: the status screen and the menu, a pull-down, the
# screen-lines toggle, Save Options, the ways to end, and start-up failures.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_require_tmux
VORN="${VORN_BIN:?VORN_BIN names the program under test}"
e2e_scratch

# --- 80x25: status screen, menu, a pull-down, Save Options, Alt-X ----------
e2e_note "80x25: status screen, menu, pull-down, Save Options, Alt-X"
e2e_start 80 25 "$VORN"
e2e_wait_text "Memory Available" || e2e_finish
e2e_wait_row 1 "Maintain catalog entries"
e2e_expect_eq "menu bar" "$(e2e_cut 2 1 30)" " Catalog  View  System  Quit │"
e2e_expect_eq "banner top" "$(e2e_cut 3 1 3)" "╒══"
e2e_wait_row 6 "3.73"
e2e_wait_row 12 "│                Number │            0 │            0 │            0 │"
e2e_wait_row 13 "│     Actual Space Used │            0 │            0 │              │"
e2e_wait_row 22 "│  Name  CATALOG        │ Drive  A:    │ Memory Available"

e2e_keys Enter   # opens the Catalog pull-down
e2e_wait_row 4 "Update/Add"
e2e_wait_row 1 "Add and /or update catalog entries"
e2e_expect_eq "pull-down frame" "$(e2e_cut 3 3 18)" "╓────────────────╖"
e2e_wait_row 5 "╟────────────────╢"
e2e_wait_row 10 "About"
e2e_keys Down Down
e2e_wait_row 1 "Display a disk directory"
e2e_keys Escape
e2e_wait_gone "Update/Add"

e2e_keys S       # System
e2e_wait_row 6 "Save Options"
e2e_keys S       # Save Options
e2e_wait_file_size VORN.INI 4613
e2e_keys M-x
e2e_wait_exit 0
e2e_wait_output "Thanks for using Vornholt"

# The file: twenty sections in order with their lengths, version "3.64",
# the settings record's defaults.
if [ -f VORN.INI ]; then
  offset=0
  for section in VER:13 DEF:102 VVT:440 VAT:440 VFT:440 PVT:440 PAT:440 PFT:440 \
                 SVR:414 SAR:414 SFR:414 MMC:62 MSC:62 VSC:62 ESC:62 RWC:62 DBC:62 \
                 HWC:62 DCS:22 END:0; do
    tag="${section%%:*}"
    length="${section#*:}"
    e2e_expect_eq "tag at $offset" "$(dd if=VORN.INI bs=1 skip=$((offset + 1)) count=5 2>/dev/null)" "[$tag]"
    e2e_expect_eq "length of [$tag]" "$(e2e_bytes VORN.INI $((offset + 6)) 2)" \
      "$(printf '%02x %02x' $((length & 255)) $((length >> 8)))"
    offset=$((offset + 8 + length))
  done
  e2e_expect_eq "file size" "$offset" 4613
  e2e_expect_eq "version" "$(e2e_bytes VORN.INI 8 5)" "04 33 2e 36 34"
  e2e_expect_eq "expand flags, options, drive, catalog name" "$(e2e_bytes VORN.INI 29 23)" \
    "00 01 00 01 01 01 01 01 01 01 01 01 01 00 41 07 43 41 54 41 4c 4f 47"
  e2e_expect_eq "printer fields, print file" "$(e2e_bytes VORN.INI 54 14)" \
    "04 01 00 02 00 08 56 4f 52 4e 2e 50 52 4e"
  e2e_expect_eq "page geometry" "$(e2e_bytes VORN.INI 129 2)" "03 31"
  e2e_expect_eq "[DCS] colours" "$(e2e_bytes VORN.INI 4583 22)" \
    "0e 0f 20 07 2b 07 2e 0f 2f 0f 70 70 70 70 30 07 70 07 3e 0f 3f 0f"
fi
cp VORN.INI saved.ini 2>/dev/null

# --- 80x50: the screen-lines toggle, then Quit ----------------------------
e2e_note "80x50: screen lines, Quit"
e2e_start 80 50 "$VORN"
e2e_wait_row 22 "Name  CATALOG" || e2e_finish
e2e_keys S L
e2e_wait_row 47 "│  Name  CATALOG" && e2e_wait_row 25 "Number"
e2e_wait_row 6 "3.73"
e2e_wait_row 1 "System shell and utilities"
e2e_keys S L
e2e_wait_row 22 "│  Name  CATALOG"
e2e_expect_eq "rows below 25 after toggling back" "$(e2e_row 30 | tr -d ' ')" ""
e2e_keys Q
e2e_wait_exit 0
cmp -s VORN.INI saved.ini || e2e_fail "VORN.INI changed without Save Options"

# --- an existing file is read; Esc while Quit is highlighted ends ---------
e2e_note "existing settings; Esc on Quit"
e2e_start 80 25 "$VORN"
e2e_wait_text "Memory Available" || e2e_finish
e2e_keys Left
e2e_wait_row 1 "Exit to DOS"
e2e_keys Escape
e2e_wait_exit 0

# --- start-up failures -----------------------------------------------------
e2e_note "start-up failures"
printf '\x0e' | dd of=VORN.INI bs=1 seek=11 conv=notrunc 2>/dev/null  # "3.64" -> "3.6\x0e"
e2e_start 80 25 "$VORN"
e2e_wait_exit 1
e2e_wait_output 'configuration file version changed.  delete "VORN.INI" and restart'

e2e_start 80 20 "$VORN"
e2e_wait_exit 1
e2e_wait_output "80x25"

e2e_finish
