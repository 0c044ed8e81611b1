#!/usr/bin/env bash
# Builds VORN and starts it in a scratch folder. Unless VORN_DRIVES is set,
# drive A: is a copy of the demo diskette (demo/DEMO.IMG), so pressing F5
# catalogues it at once; VORN may write a new label onto the copy, never onto
# the image in the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/packages.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
mkdir -p scratch
if [ -z "${VORN_DRIVES:-}" ]; then
  [ -f scratch/DEMO.IMG ] || cp demo/DEMO.IMG scratch/DEMO.IMG
  export VORN_DRIVES="A=$PWD/scratch/DEMO.IMG"
fi
cd scratch
exec ../build/VORN
