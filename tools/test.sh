#!/usr/bin/env bash
# Builds everything and runs every test: unit tests, fuzz smoke passes and the
# end-to-end tests in tmux.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/packages.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j 2
