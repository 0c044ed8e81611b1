#!/usr/bin/env bash
# F8 in View Files prints the list to a disk file named in DOS form on a
# folder drive: the printer dialog chooses "Disk File" and the name, the
# printer layout of files gets 12 lines a page, and the file then holds four
# pages, each with its header (title, date, page number, heading), the
# records the viewer shows, and a form feed. The viewer's screen is the same
# after printing as before.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_require_tmux
VORN="${VORN_BIN:?VORN_BIN names the program under test}"
CATALOG_IMAGE="${CATALOG_IMAGE_BIN:?CATALOG_IMAGE_BIN names the cataloguing tool}"
FIXTURES="${VORN_SOURCE_DIR:?}/tests/fixtures"
e2e_scratch

cp "$FIXTURES/cataloging/disk.img" .
e2e_expect_eq "disk catalogued" "$("$CATALOG_IMAGE" disk.img)" "1 3 14"
mkdir printed
PRINTED="printed/FILES.PRN"

# with_colours: the pane with its colour codes, so that a moved highlight
# counts as a difference.
with_colours() { "${E2E_TMUX[@]}" capture-pane -p -N -e -t app; }

# settled: the pane with its colours once two reads 0.1 s apart agree.
settled() {
  local last now i
  last="$(with_colours)"
  for ((i = 0; i < 50; ++i)); do
    sleep 0.1
    now="$(with_colours)"
    [ "$now" = "$last" ] && break
    last="$now"
  done
  printf '%s' "$now"
}

e2e_start 80 25 env VORN_DRIVES="A=$E2E_DIR/disk.img;D=$E2E_DIR/printed" "$VORN"
e2e_wait_text "Memory Available" || e2e_finish

# After a command the menu comes back with its pull-downs open; Esc closes
# one at a time, and on the bare bar does nothing.
# --- the printer dialog: Disk File, a DOS name on drive D: ------------------
e2e_note "printer dialog: D:\\FILES.PRN"
e2e_keys V P
e2e_wait_text "GENERIC EPSON" || e2e_finish
e2e_keys Tab Tab
for _ in $(seq 8); do e2e_keys BSpace; done
e2e_type 'd:\files.prn'
e2e_wait_text 'D:\FILES.PRN' || e2e_finish
e2e_keys Enter
e2e_wait_gone "GENERIC EPSON" || e2e_finish
e2e_keys Escape Escape

# --- the printer layout of files: 12 lines a page, Ok -------------------------
e2e_note "printer file layout: 12 lines"
e2e_keys V L P F
e2e_wait_row 3 "[ Printer File Layout ]" || e2e_finish
e2e_keys BSpace BSpace
e2e_type 12
e2e_keys M-o
e2e_wait_gone "[ Printer File Layout ]" || e2e_finish
# The menu comes back on the Printer pull-down, three levels down.
e2e_keys Escape Escape Escape Escape

# --- View Files, the highlight on the third row, F8 ---------------------------
e2e_note "View Files, F8"
e2e_keys V F
e2e_wait_text "[ Viewer Options ]" || e2e_finish
e2e_keys Enter
e2e_wait_row 25 "F8-Print" || e2e_finish
e2e_keys Down Down
before="$(settled)"
heading="$(e2e_cut 3 2 78)"
rows=()
for row in $(seq 4 17); do rows+=("$(e2e_cut "$row" 2 78)"); done
day_before="$(LC_ALL=C date '+%b %d %Y')"
e2e_keys F8
for ((i = 0; i < 200; ++i)); do
  [ -s "$PRINTED" ] && [ "$(tail -c 1 "$PRINTED" | od -An -tx1 | tr -d ' ')" = 0c ] && break
  sleep 0.05
done
e2e_wait_row 25 "F8-Print" || e2e_finish
day_after="$(LC_ALL=C date '+%b %d %Y')"
[ -f VORN.PRN ] && e2e_fail "the list went to VORN.PRN instead of drive D:"
e2e_expect_eq "viewer screen after printing" "$(settled)" "$before"

# --- the pages ---------------------------------------------------------------
# Every line ends with CR LF, every page with a form feed (the last one right
# after the last row); row lines and the heading keep all 255 characters.
e2e_expect_eq "form feeds" "$(tr -cd '\f' <"$PRINTED" | wc -c)" 4
e2e_expect_eq "end of the file" "$(tail -c 3 "$PRINTED" | od -An -tx1 | tr -s ' ' | sed 's/^ //')" \
  "0d 0a 0c"
bare_lf="$(tr -d '\f' <"$PRINTED" | grep -c $'[^\r]$')"
e2e_expect_eq "lines without CR" "$bare_lf" 0
long_lines="$(tr -d '\r\f' <"$PRINTED" | awk 'length($0) == 255' | wc -l)"
e2e_expect_eq "255-character lines (4 headings, 14 rows)" "$long_lines" 18

# page N FIRST LAST: the expected text of page N holding rows FIRST..LAST
# (0-based), each line cut to 78 characters and trimmed.
page() {
  local day="$1" n="$2" first="$3" last="$4" r
  printf '\n\n\n'
  printf '%27s%s\n' "" "Disk List - Files"
  printf '%-70sPage %s\n' "$day" "$n"
  printf '\n%s\n\n' "$heading"
  for ((r = first; r <= last; ++r)); do printf '%s\n' "${rows[$r]}"; done
  printf '\f'
}
expected() {
  page "$1" 1 0 3
  page "$1" 2 4 7
  page "$1" 3 8 11
  page "$1" 4 12 13
}
trim() { sed 's/ *$//'; }
got="$(tr -d '\r' <"$PRINTED" | sed 's/\f/\f\n/g' | cut -c1-78 | trim)"
want="$(expected "$day_before" | sed 's/\f/\f\n/g' | trim)"
if [ "$got" != "$want" ] && [ "$day_after" != "$day_before" ]; then
  want="$(expected "$day_after" | sed 's/\f/\f\n/g' | trim)"
fi
[ "$got" = "$want" ] || e2e_fail "printed pages differ:
$(diff <(echo "$want") <(echo "$got"))"

e2e_keys Escape
e2e_wait_gone "F8-Print"
e2e_keys M-x
e2e_wait_exit 0
e2e_finish
