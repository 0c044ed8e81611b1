#!/usr/bin/env bash
# Installs the Debian packages VORN needs, and only those that are missing.
#
#   tools/packages.sh build   what building VORN and its tests takes
#   tools/packages.sh test    that, and the tools the tests drive (tmux, mtools, ...)
#   tools/packages.sh list [build|test]   prints the list and installs nothing
#
# This file is the one list of packages: tools/demo.sh, tools/test.sh and the
# CI script all come through here. Packages are installed with apt-get as root,
# through sudo otherwise; where neither works it names the missing packages
# and exits 1. A run that finds everything present installs nothing.
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config libncurses-dev ncurses-base ncurses-term
  libgtest-dev libgmock-dev
)
test_packages=(
  tmux mtools dosfstools zip unzip groff-base
)

usage() {
  echo "usage: tools/packages.sh build|test|list [build|test]" >&2
  exit 2
}

wanted() {
  case "$1" in
    build) printf '%s\n' "${build_packages[@]}" ;;
    test) printf '%s\n' "${build_packages[@]}" "${test_packages[@]}" ;;
    *) usage ;;
  esac
}

installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

missing() {
  local pkg
  while read -r pkg; do
    installed "$pkg" || echo "$pkg"
  done < <(wanted "$1")
}

install_missing() {
  local -a need
  mapfile -t need < <(missing "$1")
  [ "${#need[@]}" -eq 0 ] && return 0
  local -a apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      apt=(sudo env DEBIAN_FRONTEND=noninteractive apt-get)
    else
      echo "packages.sh: these Debian packages are missing: ${need[*]}" >&2
      echo "packages.sh: install them as root: apt-get install ${need[*]}" >&2
      exit 1
    fi
  fi
  echo "packages.sh: installing ${need[*]}" >&2
  if ! { "${apt[@]}" update -qq && "${apt[@]}" install -y -qq --no-install-recommends "${need[@]}" >/dev/null; }; then
    echo "packages.sh: apt-get could not install: ${need[*]}" >&2
    exit 1
  fi
}

command -v dpkg-query >/dev/null 2>&1 || {
  echo "packages.sh: not a Debian or Ubuntu system; install by hand: $(wanted "${1:-test}" | tr '\n' ' ')" >&2
  exit 1
}

case "${1:-}" in
  build | test) install_missing "$1" ;;
  list) wanted "${2:-test}" ;;
  *) usage ;;
esac
