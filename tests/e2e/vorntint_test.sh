#!/usr/bin/env bash
# VORNTINT in a real terminal: --help and --version, the missing-file lines,
# a file of another version refused, and a colour change written in place.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_require_tmux
VORN="${VORN_BIN:?VORN_BIN names VORN}"
VORNTINT="${VORNTINT_BIN:?VORNTINT_BIN names the program under test}"
e2e_scratch

e2e_note "--help and --version need no terminal"
out="$("$VORNTINT" --help </dev/null)" || e2e_fail "--help ended with $?"
case "$out" in *"Usage: VORNTINT"*) ;; *) e2e_fail "--help printed '$out'" ;; esac
out="$("$VORNTINT" --version </dev/null)" || e2e_fail "--version ended with $?"
case "$out" in VORNTINT*) ;; *) e2e_fail "--version printed '$out'" ;; esac

e2e_note "no VORN.INI: three lines and exit code 1"
e2e_start 80 25 "$VORNTINT"
e2e_wait_exit 1
e2e_wait_output "The VORN.INI file does not exist. Please run"
e2e_wait_output " VORN and select [System][Save options] to create"
e2e_wait_output " the file and then restart VORNTINT.  Thank you"
[ -e VORN.INI ] || [ -e NEWVORN.INI ] && e2e_fail "a file was created"

e2e_note "a file of another version is refused and kept"
printf 'not a configuration file' >VORN.INI
e2e_start 80 25 "$VORNTINT"
e2e_wait_exit 1
e2e_wait_output "VORNTINT has left it unchanged."
e2e_expect_eq "the refused file" "$(cat VORN.INI)" "not a configuration file"
rm VORN.INI

e2e_note "a colour change is written into VORN.INI"
e2e_start 80 25 "$VORN"
e2e_wait_text "Memory Available" || e2e_finish
e2e_keys S S
e2e_wait_file_size VORN.INI 4613
e2e_keys M-x
e2e_wait_exit 0
cp VORN.INI before.ini
e2e_start 80 25 "$VORNTINT"
e2e_wait_text "Screen Components ==>" || e2e_finish
e2e_keys V
e2e_wait_row 25 "default text"
e2e_keys H                    # View, Header: [VSC] 10 = 4F
e2e_wait_row 18 "ForeGround"
e2e_keys Tab Down Enter       # background 4 -> 0
e2e_keys Escape Q
e2e_wait_exit 0
e2e_expect_eq "[VSC] header" "$(e2e_bytes VORN.INI 4243 2)" "0f 70"
e2e_expect_eq "the first eleven sections" "$(head -c 4085 VORN.INI | od -An -tx1)" \
  "$(head -c 4085 before.ini | od -An -tx1)"

e2e_finish
