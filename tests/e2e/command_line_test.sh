#!/usr/bin/env bash
# The programs as Linux terminal programs: --help and --version answered on
# standard output without a terminal, vorninfo's usage errors, the manual
# pages rendering cleanly, and the install step and Debian package holding
# the programs and their pages.
set -euo pipefail
: "${VORN_BIN:?}" "${VORNINFO_BIN:?}" "${VORN_SOURCE_DIR:?}" "${VORN_BUILD_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# check_info PROGRAM NAME: --help and --version on stdout, exit 0, and no
# terminal touched (stdin and stdout are not terminals here, so a program
# that started its screen would fail instead).
check_info() {
  local program=$1 name=$2 out
  out=$("$program" --help </dev/null 2>"$work/err") || fail "$name --help exited $?"
  grep -q '^Usage: ' <<<"$out" || fail "$name --help: no usage line"
  [ ! -s "$work/err" ] || fail "$name --help wrote to stderr: $(cat "$work/err")"
  out=$("$program" --version </dev/null) || fail "$name --version exited $?"
  [ "$out" = "$name 3.73" ] || fail "$name --version: $out"
}
check_info "$VORN_BIN" VORN
check_info "$VORNINFO_BIN" vorninfo
if [ -n "${VORNTINT_BIN:-}" ]; then check_info "$VORNTINT_BIN" VORNTINT; fi

# Other arguments are ignored: VORN still wants a terminal and says so.
if "$VORN_BIN" --colour </dev/null >"$work/out" 2>"$work/err"; then fail "VORN ran without a terminal"; fi
[ -s "$work/err" ] || fail "VORN without a terminal said nothing"

# vorninfo: an unknown subcommand or none is a usage error (2, usage on stderr).
for args in bogus ""; do
  set +e
  # shellcheck disable=SC2086
  "$VORNINFO_BIN" $args >"$work/out" 2>"$work/err"
  rc=$?
  set -e
  [ "$rc" = 2 ] || fail "vorninfo $args exited $rc, not 2"
  [ ! -s "$work/out" ] || fail "vorninfo $args wrote to stdout"
  grep -q '^Usage: vorninfo' "$work/err" || fail "vorninfo $args: no usage on stderr"
done

# The manual pages render without a warning.
for page in "$VORN_SOURCE_DIR"/man/*.1; do
  warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed on $page"
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# Install step and package: the programs and a page each.
cmake --install "$VORN_BUILD_DIR" --prefix "$work/prefix" >/dev/null
want="bin/VORN bin/vorninfo share/man/man1/VORN.1 share/man/man1/vorninfo.1"
if [ -n "${VORNTINT_BIN:-}" ]; then want="$want bin/VORNTINT share/man/man1/VORNTINT.1"; fi
for f in $want; do [ -f "$work/prefix/$f" ] || fail "install lacks $f"; done
"$work/prefix/bin/VORN" --version >/dev/null || fail "installed VORN does not run"
cpack --config "$VORN_BUILD_DIR/CPackConfig.cmake" -G DEB -B "$work/deb" >/dev/null
deb=$(ls "$work"/deb/*.deb)
listing=$(dpkg-deb -c "$deb")
for f in $want; do grep -q "\./usr/$f\$" <<<"$listing" || fail "package lacks /usr/$f"; done
echo "command line, manual pages and package: ok"
