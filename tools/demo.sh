#!/usr/bin/env bash
# Builds VORN and starts it in a scratch folder on the demo set. Unless
# VORN_DRIVES is set, drive A: is a copy of demo/SHAREWARE.IMG, B: a copy of
# demo/OFFICE.IMG and D: a copy of the folder demo/projects: VORN may write a
# label onto a copy, never onto the set in the repository. The copies are made
# once and kept, with the catalog, between runs; remove scratch/ to start over.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/packages.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
mkdir -p scratch
if [ -z "${VORN_DRIVES:-}" ]; then
  [ -f scratch/SHAREWARE.IMG ] || cp demo/SHAREWARE.IMG scratch/
  [ -f scratch/OFFICE.IMG ] || cp demo/OFFICE.IMG scratch/
  [ -d scratch/projects ] || bash tools/demo_folder.sh scratch/projects
  export VORN_DRIVES="A=$PWD/scratch/SHAREWARE.IMG;B=$PWD/scratch/OFFICE.IMG;D=$PWD/scratch/projects"
fi
cd scratch
exec ../build/VORN
