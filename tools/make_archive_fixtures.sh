#!/usr/bin/env bash
# Makes the archive fixtures in tests/fixtures/archives: ZIP, ARC/PAK and LZH
# archives with the real archivers (zip, arc, jlha), the other formats with
# tools/gen_archive_fixtures.py. Member files get fixed contents and time
# stamps, and TZ is UTC, so the archives come out the same on every run
# (random bytes are not used).
set -euo pipefail
export TZ=UTC LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/tests/fixtures/archives
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cd "$work"

# Member files.
printf 'Hello, archive world.\n' > README.TXT
for i in $(seq 0 59); do echo "line $i of the data file, repeated text"; done > DATA.TXT
python3 -c "
import sys
x = 12345
out = bytearray()
for _ in range(300):
    x = (x * 1103515245 + 12345) & 0x7FFFFFFF
    out.append((x >> 16) & 0xFF)
sys.stdout.buffer.write(out)" > NOISE.BIN
for i in $(seq 0 40); do echo "squash me $((i % 4))"; done > LINES.TXT
mkdir -p SOURCE/SUB SUB
printf 'int main(void) { return 0; }\n' > SOURCE/PROGRAM.C
cp README.TXT SUB/NESTED.TXT
cp README.TXT a_rather_long_member_name.text
deep=$(printf 'level_directory_with_a_long_name_%02d/' 1 2 3 4 5 6 7 8)
mkdir -p "$deep" && printf 'deep\n' > "${deep}DEEP.TXT"
touch -t 199403151230.44 README.TXT a_rather_long_member_name.text
touch -t 200012312359.58 DATA.TXT
touch -t 198001010000.00 NOISE.BIN
touch -t 198706050403.02 LINES.TXT
touch -t 201106070809.10 SUB/NESTED.TXT SUB SOURCE/PROGRAM.C SOURCE/SUB SOURCE "${deep}DEEP.TXT"

# ZIP.
rm -f "$out"/zip_*.zip
zip -q -X "$out/zip_plain.zip" README.TXT DATA.TXT
zip -q -X -r "$out/zip_dirs.zip" SOURCE
zip -q -X "$out/zip_long_names.zip" a_rather_long_member_name.text "${deep}DEEP.TXT"
zip -q -X - README.TXT DATA.TXT | cat > "$out/zip_streamed.zip"
zip -q -X empty.zip README.TXT && zip -q -d empty.zip README.TXT 2>/dev/null || true
cp empty.zip "$out/zip_empty.zip"
zip -q -X comment.zip README.TXT DATA.TXT
printf 'first note\nsecond note\n' | zip -q -X -c comment.zip README.TXT DATA.TXT
printf 'An archive comment\nof two lines.\n' | zip -q -X -z comment.zip
cp comment.zip "$out/zip_comment.zip"
# A self-extractor stub in front, with and without adjusted offsets.
python3 -c "import sys; sys.stdout.buffer.write(b'MZ' + bytes(range(256)) + b'PK stub end')" > stub.bin
cat stub.bin "$out/zip_plain.zip" > "$out/zip_sfx_stub.zip"
cp "$out/zip_sfx_stub.zip" adjusted.zip && zip -q -A adjusted.zip && cp adjusted.zip "$out/zip_sfx_adjusted.zip"
zip -q -X -fz "$out/zip_zip64.zip" README.TXT
# Streamed, with a stored ZIP as its first member.
cp "$out/zip_plain.zip" INNER.ZIP && touch -t 199901020304.06 INNER.ZIP
zip -q -X -0 - INNER.ZIP README.TXT | cat > "$out/zip_nested_streamed.zip"
# No central directory: the local headers and data only.
head -c 250 "$out/zip_plain.zip" > "$out/zip_truncated.zip"

# ARC and PAK.
# arc keeps archive names to 8.3, so the archive is made under a short name.
arc a METHODS.ARC README.TXT DATA.TXT NOISE.BIN >/dev/null
arc aq METHODS.ARC LINES.TXT >/dev/null
cp METHODS.ARC "$out/arc_methods.arc"
cp METHODS.ARC "$out/arc_methods.pak"

# LZH, header levels 0, 1 and 2.
for level in 0 1 2; do
  rm -f "$out/lzh_level$level.lzh"
  jlha "a$level" "$out/lzh_level$level.lzh" README.TXT DATA.TXT SUB/NESTED.TXT >/dev/null 2>&1
done
# Bytes in front of the first header: 3, 4, and a stub that names methods.
printf 'abc' | cat - "$out/lzh_level1.lzh" > "$out/lzh_junk3.lzh"
printf 'abcd' | cat - "$out/lzh_level1.lzh" > "$out/lzh_junk4.lzh"
printf 'MZ stub: decoders -lh0- -lh5- -lzs- follow.\r\n' | cat - "$out/lzh_level0.lzh" > "$out/lzh_stub.lzh"
# Padding after the end byte, as a transfer in 128-byte blocks leaves it.
python3 -c "
import sys
data = open(sys.argv[1], 'rb').read()
sys.stdout.buffer.write(data + b'\x1a' * (128 - len(data) % 128))" "$out/lzh_level1.lzh" > "$out/lzh_padded.lzh"

python3 "$root/tools/gen_archive_fixtures.py" "$out"
