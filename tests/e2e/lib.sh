# Helpers for the end-to-end tests: each test drives a real program in a
# private tmux server, reads the pane and checks what it shows.
#
# Usage in a test:  source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
#                   e2e_start 80 25 "$VORN_BIN"  ...  e2e_stop

set -u

export LC_ALL=C.UTF-8  # bash string lengths count characters, not bytes

E2E_SOCKET_BASE="vorn-e2e-$$-$RANDOM"
E2E_STARTS=0
E2E_TMUX=(tmux -L "$E2E_SOCKET_BASE-0" -f /dev/null)
E2E_FAILED=0

e2e_fail() {
  echo "FAIL: $*" >&2
  E2E_FAILED=1
}

e2e_note() { echo "-- $*" >&2; }

# Makes a scratch folder, enters it and removes it (and the tmux server) at exit.
e2e_scratch() {
  E2E_DIR="$(mktemp -d "${TMPDIR:-/tmp}/vorn-e2e.XXXXXX")"
  cd "$E2E_DIR" || exit 1
  trap 'e2e_stop; cd /; rm -rf "$E2E_DIR"' EXIT
}

# e2e_start COLS ROWS PROGRAM...: starts the program in a fresh tmux server.
# A small shell around it records the exit code in a file: tmux may mark a
# pane dead (its terminal closed) well before it learns the exit status.
# The shell then holds the terminal open a while: when the last process of
# a pane closes it, the kernel may drop output that tmux had not read yet
# (seen on a loaded machine: a program's last screen and its closing
# message lost).
e2e_start() {
  local cols="$1" rows="$2"
  shift 2
  e2e_stop
  # A fresh server (and socket) for every start: a server that is still
  # shutting down can never answer for the new one.
  E2E_STARTS=$((E2E_STARTS + 1))
  E2E_TMUX=(tmux -L "$E2E_SOCKET_BASE-$E2E_STARTS" -f /dev/null)
  E2E_EXIT_FILE="${TMPDIR:-/tmp}/$E2E_SOCKET_BASE-$E2E_STARTS.exit"
  rm -f "$E2E_EXIT_FILE"
  "${E2E_TMUX[@]}" start-server \; set -g exit-empty off \
    \; set -g default-terminal tmux-256color \; set -s escape-time 0 \
    \; set -g remain-on-exit on >/dev/null 2>&1
  "${E2E_TMUX[@]}" new-session -d -s app -x "$cols" -y "$rows" \
    -e LANG=C.UTF-8 -e TERM=tmux-256color \
    sh -c '"$@"; echo $? > "$0.tmp" && mv "$0.tmp" "$0"; sleep 5' "$E2E_EXIT_FILE" "$@"
}

e2e_stop() {
  "${E2E_TMUX[@]}" kill-server >/dev/null 2>&1 || true
  rm -f "${E2E_EXIT_FILE:-}" "${E2E_EXIT_FILE:-}.tmp"
}

# e2e_keys KEY...: tmux key names (Enter, Escape, M-x, F5 ...). A lone Escape
# gets a pause so that it is not merged with the next key into an Alt key:
# the program must have read it (and waited out its 25 ms escape delay)
# before the next byte arrives, also on a loaded machine.
e2e_keys() {
  local key
  for key in "$@"; do
    "${E2E_TMUX[@]}" send-keys -t app "$key"
    if [ "$key" = Escape ]; then sleep 0.3; fi
  done
}

# e2e_type TEXT: literal text.
e2e_type() { "${E2E_TMUX[@]}" send-keys -t app -l -- "$1"; }

# e2e_screen: the pane's text, one line per row, trailing blanks kept.
e2e_screen() { "${E2E_TMUX[@]}" capture-pane -p -N -t app; }

# e2e_row N: row N (1-based) of the pane.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# e2e_cut N COL LEN: LEN characters of row N from column COL (1-based).
e2e_cut() {
  local line
  line="$(e2e_row "$1")"
  printf '%s' "${line:$(($2 - 1)):$3}"
}

# e2e_wait_text TEXT [SECONDS]: polls the pane until TEXT appears.
e2e_wait_text() {
  local text="$1" limit="${2:-10}" i
  for ((i = 0; i < limit * 20; ++i)); do
    if e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  e2e_fail "text not shown: '$text'"
  e2e_screen >&2
  return 1
}

# e2e_wait_output TEXT [SECONDS]: like e2e_wait_text, but also searches the
# pane's history (what a program printed after restoring the terminal).
e2e_wait_output() {
  local text="$1" limit="${2:-10}" i
  for ((i = 0; i < limit * 20; ++i)); do
    if "${E2E_TMUX[@]}" capture-pane -p -S - -t app | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  e2e_fail "output not shown: '$text'"
  "${E2E_TMUX[@]}" capture-pane -p -S - -t app >&2
  return 1
}

# e2e_wait_gone TEXT [SECONDS]: polls the pane until TEXT is no longer shown.
e2e_wait_gone() {
  local text="$1" limit="${2:-10}" i
  for ((i = 0; i < limit * 20; ++i)); do
    if ! e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  e2e_fail "text still shown: '$text'"
  return 1
}

# e2e_wait_row N TEXT [SECONDS]: polls until row N contains TEXT.
e2e_wait_row() {
  local row="$1" text="$2" limit="${3:-10}" i
  for ((i = 0; i < limit * 20; ++i)); do
    if e2e_row "$row" | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  e2e_fail "row $row does not show '$text': '$(e2e_row "$row")'"
  return 1
}

# e2e_wait_exit CODE [SECONDS]: polls until the program ended; checks its code.
e2e_wait_exit() {
  local want="$1" limit="${2:-10}" i code
  for ((i = 0; i < limit * 20; ++i)); do
    if [ -f "$E2E_EXIT_FILE" ]; then
      code="$(cat "$E2E_EXIT_FILE")"
      if [ "$code" != "$want" ]; then
        e2e_fail "exit code $code, expected $want"
        return 1
      fi
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "program did not end"
  e2e_screen >&2
  return 1
}

# e2e_expect_eq WHAT GOT WANT
e2e_expect_eq() {
  if [ "$2" != "$3" ]; then e2e_fail "$1: got '$2', expected '$3'"; fi
}

# e2e_finish: ends the test with its result.
e2e_finish() {
  if [ "$E2E_FAILED" != 0 ]; then exit 1; fi
  echo "PASS"
  exit 0
}

# The end-to-end tests need tmux (.ci/run installs it).
e2e_require_tmux() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "FAIL: tmux is not installed" >&2
    exit 1
  fi
}

# e2e_bytes FILE OFFSET COUNT: the bytes as space-separated hex pairs.
e2e_bytes() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# e2e_wait_file_size FILE SIZE [SECONDS]: polls until FILE has SIZE bytes.
e2e_wait_file_size() {
  local file="$1" size="$2" limit="${3:-10}" i
  for ((i = 0; i < limit * 20; ++i)); do
    if [ -f "$file" ] && [ "$(stat -c %s "$file")" = "$size" ]; then return 0; fi
    sleep 0.05
  done
  e2e_fail "$file does not have $size bytes"
  return 1
}
