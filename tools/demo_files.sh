# Helpers for tools/make_demo_set.sh: files with fixed contents and time
# stamps. Sourced, not run. Stamps are "YYYY-MM-DD HH:MM:SS" in the zone TZ.

demo_words=(
  disk drive file folder catalog volume label archive member backup copy
  printer screen keyboard modem board message upload download menu window
  program version update release manual guide chapter page letter report
  budget account invoice order price total quarter year month week
  morning evening garden kitchen travel holiday summer winter harbour river
  north south old new small large quiet busy early late first last
  the a of to and in for with on from by at as is was will can
  please thanks regards dear friend family office meeting plan note
)
demo_seed=1

# demo_next: steps the pseudo-random generator (a linear congruential one,
# so that every run makes the same files).
demo_next() { demo_seed=$(((demo_seed * 1103515245 + 12345) & 0x7FFFFFFF)); }

# demo_text FILE STAMP LINE...: a DOS text file (CR LF line ends).
demo_text() {
  local file=$1 stamp=$2
  shift 2
  mkdir -p "$(dirname "$file")"
  printf '%s\r\n' "$@" >"$file"
  touch -d "$stamp" "$file"
}

# demo_prose FILE STAMP LINES [TITLE]: made-up text, LINES lines of about 60
# characters under an optional title.
demo_prose() {
  local file=$1 stamp=$2 lines=$3 title=${4:-} i line
  mkdir -p "$(dirname "$file")"
  {
    if [ -n "$title" ]; then printf '%s\r\n\r\n' "$title"; fi
    for ((i = 0; i < lines; ++i)); do
      line=""
      while ((${#line} < 60)); do
        demo_seed=$(((demo_seed * 1103515245 + 12345) & 0x7FFFFFFF))
        line+="${demo_words[(demo_seed >> 16) % ${#demo_words[@]}]} "
      done
      printf '%s\r\n' "${line% }"
    done
  } >"$file"
  touch -d "$stamp" "$file"
}

# demo_blob FILE STAMP SIZE [HEAD]: SIZE bytes of a program or a picture:
# HEAD (printf escapes, "MZ" for a program) and then pseudo-random bytes with
# runs of zeros, about as compressible as a program.
demo_blob() {
  local file=$1 stamp=$2 size=$3 head=${4:-}
  mkdir -p "$(dirname "$file")"
  demo_next
  {
    # shellcheck disable=SC2059
    printf "$head"
    python3 -c '
import sys
size, x = int(sys.argv[1]), int(sys.argv[2])
out = bytearray()
while len(out) < size:
    x = (x * 1103515245 + 12345) & 0x7FFFFFFF
    out.append((x >> 16) & 0xFF if (x >> 9) & 3 else 0)
sys.stdout.buffer.write(out)' "$size" "$demo_seed"
  } | head -c "$size" >"$file"
  touch -d "$stamp" "$file"
}
