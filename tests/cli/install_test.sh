#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks varnel-pal and its
# manual page as a Debian package would carry them.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$1" --prefix "$prefix" >/dev/null

"$prefix/bin/varnel-pal" --version >/dev/null
page=$prefix/share/man/man1/varnel-pal.1.gz
gzip -t "$page"
# Best compression, no file name, no time stamp: the same bytes from every build.
header=$(head -c 10 "$page" | od -An -tx1 | tr -d ' \n')
case "$header" in
    1f8b0800000000000203) ;;
    *) echo "gzip header $header: not from gzip -9n" >&2; exit 1 ;;
esac
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "the manual page has warnings:" >&2
    echo "$warnings" >&2
    exit 1
fi
