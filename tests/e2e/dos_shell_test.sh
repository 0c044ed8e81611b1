#!/usr/bin/env bash
# VORN's DOS shell in a real terminal: System, DOS Shell, exit gives the
# status screen back as it was; VORNTINT run from that shell changes a colour
# that the screens made afterwards use; a terminal resized while away is
# picked up on return; a shell that suspends itself goes on, and one killed
# by a signal gives the keyboard back too.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_require_tmux
VORN="${VORN_BIN:?VORN_BIN names the program under test}"
VORNTINT="${VORNTINT_BIN:?VORNTINT_BIN names the colour configurator}"
e2e_scratch

# The pane without the free-memory figure, which changes by itself.
screen_without_memory() { e2e_screen | sed '22s/Memory Available.*//'; }

# The SGR colour codes written on row ROW of the pane before TEXT.
colours_at() {
  "${E2E_TMUX[@]}" capture-pane -p -e -t app | sed -n "${1}p" |
    awk -v text="$2" '{
      at = index($0, text); line = substr($0, 1, at - 1); codes = "";
      while (match(line, /\033\[[0-9;]*m/)) {
        codes = codes ";" substr(line, RSTART + 2, RLENGTH - 3); line = substr(line, RSTART + RLENGTH)
      }
      print codes
    }'
}

# The command processor: bash without start-up files, so that the prompt is
# ours; as an interactive shell it takes the terminal's foreground for
# itself, so no resize signal reaches VORN while it runs.
printf '#!/bin/sh\nexec bash --norc --noprofile -i\n' >shell.sh
chmod +x shell.sh

e2e_note "Save Options, then DOS Shell and exit"
e2e_start 80 25 env COMSPEC="$PWD/shell.sh" PS1='vorn-shell> ' "$VORN"
e2e_wait_text "Memory Available" || e2e_finish
e2e_keys S S
e2e_wait_file_size VORN.INI 4613
e2e_keys Escape
e2e_wait_row 1 "System shell and utilities"
before="$(screen_without_memory)"
e2e_keys S D
e2e_wait_text "vorn-shell>" || e2e_finish
[ -z "$(e2e_screen | grep -F 'Memory Available')" ] || e2e_fail "the status screen stayed during the shell"
e2e_type "exit"
e2e_keys Enter
e2e_wait_text "Memory Available"
e2e_wait_row 1 "Temporary DOS Shell"
e2e_keys Escape
e2e_wait_row 1 "System shell and utilities"
e2e_expect_eq "screen after the shell" "$(screen_without_memory)" "$before"

e2e_note "VORNTINT from the shell: Status, Text one colour to the left"
# The About box is drawn in the status screen's text colour, white on blue.
e2e_keys C A
e2e_wait_text "Thanks for using VORN !"
# The last foreground code before the text: 97 is bright white (colour 15).
foreground_at() { colours_at "$1" "$2" | tr ';' '\n' | grep -E '^(3[0-7]|9[0-7])$' | tail -1; }
e2e_expect_eq "About box text before" "$(foreground_at 6 'Thanks for using')" 97
e2e_keys Enter
e2e_wait_gone "Thanks for using VORN !"
e2e_keys Escape S D
e2e_wait_text "vorn-shell>" || e2e_finish
e2e_type "$VORNTINT"
e2e_keys Enter
e2e_wait_text "VORN color configuration" || e2e_finish
e2e_keys S
e2e_wait_row 25 "default status window text"
e2e_keys T
e2e_wait_row 18 "ForeGround"
e2e_keys Right Enter          # 0x1F: foreground 15 -> 12, bright red on blue
e2e_keys Escape
e2e_keys Q
e2e_wait_text "vorn-shell>"
e2e_expect_eq "[MSC] text after VORNTINT" "$(e2e_bytes VORN.INI 4163 2)" "1c 70"
[ -f NEWVORN.INI ] && e2e_fail "NEWVORN.INI left behind"

e2e_note "a resize while away"
"${E2E_TMUX[@]}" resize-window -t app -x 90 -y 30
sleep 0.2
e2e_type "exit"
e2e_keys Enter
e2e_wait_text "Memory Available"
e2e_keys Escape Escape
e2e_wait_row 22 "Name  CATALOG"
e2e_expect_eq "row 26, below the screen" "$(e2e_row 26 | tr -d ' ')" ""
e2e_expect_eq "columns right of the screen" "$(e2e_cut 22 81 10 | tr -d ' ')" ""
e2e_keys C A
e2e_wait_text "Thanks for using VORN !"
e2e_expect_eq "About box text after VORNTINT (bright red)" "$(foreground_at 6 'Thanks for using')" 91
e2e_keys Enter
e2e_wait_gone "Thanks for using VORN !"

# An interactive shell killed outright never hands the terminal's foreground
# back; VORN takes it back itself, or it could read no key again.
e2e_note "a shell that suspends itself, then one killed by a signal"
e2e_keys Escape S D
e2e_wait_text "vorn-shell>" || e2e_finish
e2e_type 'suspend'
e2e_keys Enter
e2e_type 'echo "back in the $((6 * 7))th shell"'
e2e_keys Enter
e2e_wait_text "back in the 42th shell" || e2e_finish
e2e_type 'exit'
e2e_keys Enter
e2e_wait_text "Memory Available" || e2e_finish
e2e_keys Escape S D
e2e_wait_text "vorn-shell>" || e2e_finish
e2e_type 'kill -9 $$'
e2e_keys Enter
e2e_wait_text "Memory Available"
e2e_keys Escape Escape C A
e2e_wait_text "Thanks for using VORN !"
e2e_keys Enter
e2e_keys M-x
e2e_wait_exit 0

e2e_finish
