#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$1" --prefix "$prefix" >/dev/null

test -x "$prefix/bin/varnel"
for icon in 16x16/apps/varnel.png 32x32/apps/varnel.png scalable/apps/varnel.svg; do
    test -s "$prefix/share/icons/hicolor/$icon" || { echo "missing icon $icon" >&2; exit 1; }
done
desktop-file-validate "$prefix/share/applications/org.example.Varnel.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.Varnel.metainfo.xml"
