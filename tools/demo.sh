#!/usr/bin/env bash
# Builds VORN and starts it in a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
mkdir -p scratch
cd scratch
exec ../build/VORN
