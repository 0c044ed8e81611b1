#!/usr/bin/env bash
# A catalog left in use by a killed program: VORN offers the rebuild at start,
# rebuilds after Yes and shows the recounted figures; the Rebuild command of
# the Catalog menu keeps them. A drive mapping to a missing path is reported
# and the program still starts.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_require_tmux
VORN="${VORN_BIN:?VORN_BIN names the program under test}"
SAMPLE="${VORN_SOURCE_DIR:?}/tests/fixtures/catalog/sample"
e2e_scratch

cp "$SAMPLE"/CATALOG.* .
chmod u+w CATALOG.*
# Mark the file data file as in use, as a killed program leaves it.
printf '\001' | dd of=CATALOG.DAF bs=1 seek=20 conv=notrunc 2>/dev/null
# Its statistics record (record 2, offset 224) is stale: the file count says 99.
printf '\143\000\000\000' | dd of=CATALOG.DAF bs=1 seek=229 conv=notrunc 2>/dev/null

e2e_note "catalog left in use: rebuild question, Yes, recounted figures"
e2e_start 80 25 env VORN_DRIVES="A=$SAMPLE;B=$E2E_DIR/no-such-disk" "$VORN"
e2e_wait_text "Index file defective. Rebuild it?" 15 || e2e_finish
e2e_keys y
e2e_wait_text "Memory Available" 30 || e2e_finish
# The sample holds 2 volumes, 1 archive and 3 files.
e2e_wait_row 12 "│                Number │            2 │            1 │            3 │"
e2e_wait_row 25 "Drive B: is mapped to"

e2e_note "Catalog, Rebuild: the counts stay"
e2e_keys Enter r
e2e_wait_row 12 "│                Number │            2 │            1 │            3 │" 30
e2e_keys M-x
e2e_wait_exit 0 30
e2e_wait_output "Thanks for using Vornholt"
e2e_wait_output "Drive B: is mapped to"
e2e_expect_eq "in-use byte after the close" "$(e2e_bytes CATALOG.DAF 20 1)" "00"
[ -e CATALOG.SAV ] && e2e_fail "backup left behind"
e2e_finish
