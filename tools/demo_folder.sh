#!/usr/bin/env bash
# tools/demo_folder.sh DEST: makes the demo's folder for drive D: at DEST, a
# copy of demo/projects with the time stamps listed in demo/projects.stamps
# (git keeps none). The stamps are read as local time, so VORN shows them as
# they are written there. Plain bash and coreutils.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: tools/demo_folder.sh DEST" >&2; exit 2; }
demo=$(cd "$(dirname "$0")/../demo" && pwd)
dest=$1
rm -rf "$dest"
mkdir -p "$dest"
cp -R "$demo/projects/." "$dest/"
while IFS=$'\t' read -r stamp path; do
  touch -d "$stamp" -- "$dest/$path"
done <"$demo/projects.stamps"
