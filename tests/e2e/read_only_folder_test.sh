#!/usr/bin/env bash
# VORN started in a folder it cannot write, with a catalog there and with
# none: the catalog cannot be opened or made, and the message at the end says
# why, so the user knows to start it elsewhere. The catalog files stay as
# they were.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_require_tmux
VORN="${VORN_BIN:?VORN_BIN names the program under test}"
SAMPLE="${VORN_SOURCE_DIR:?}/tests/fixtures/catalog/sample"
e2e_scratch

mkdir folder empty
cp "$SAMPLE"/CATALOG.* folder/
chmod 644 folder/CATALOG.*
chmod 555 folder empty
# The superuser writes into any folder: the program then runs as nobody.
as_user=()
if touch folder/probe 2>/dev/null; then
  rm -f folder/probe
  if ! command -v setpriv >/dev/null; then
    echo "PASS (skipped: running as the superuser without setpriv)"
    exit 0
  fi
  chmod 755 "$E2E_DIR"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
before="$(cat folder/CATALOG.* | cksum)"

start_in() {
  e2e_start 80 25 sh -c 'cd "$1" && shift && exec "$@"' sh "$E2E_DIR/$1" \
    "${as_user[@]}" env VORN_DRIVES="A=$SAMPLE" "$VORN"
}

e2e_note "read-only folder: the open fails, N ends the program with the reason"
start_in folder
e2e_wait_text "Attempt rebuild? (Y/N)" 15 || e2e_finish
e2e_keys n
e2e_wait_exit 1 15
e2e_wait_output "Unable to open catalog CATALOG; status ="
e2e_wait_output "cannot write to the current folder"
e2e_expect_eq "catalog files" "$(cat folder/CATALOG.* | cksum)" "$before"

e2e_note "read-only folder without a catalog: none can be made, and the reason is given"
start_in empty
e2e_wait_text "Attempt rebuild? (Y/N)" 15 || e2e_finish
e2e_keys n
e2e_wait_text "Unable to open fileblock" 15 || e2e_finish
e2e_keys Enter
e2e_wait_exit 1 15
e2e_wait_output "cannot write to the current folder"

chmod 755 folder empty
e2e_finish
