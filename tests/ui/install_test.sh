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

# The palette types: each that the desktop entry names is defined by the
# installed shared-mime-info file, which the database tools accept, and none
# takes an ending or a type that belongs to the user's other files.
mime=$prefix/share/mime
messages=$(XDG_DATA_DIRS="$prefix/share" update-mime-database "$mime" 2>&1)
[ -z "$messages" ] || { echo "update-mime-database: $messages" >&2; exit 1; }
types=$(sed -n 's/^MimeType=//p' "$prefix/share/applications/org.example.Varnel.desktop" | tr ';' ' ')
[ -n "$types" ] || { echo "the desktop entry names no types" >&2; exit 1; }
for type in $types; do
    case "$type" in
        text/plain|image/png) echo "the desktop entry names $type" >&2; exit 1 ;;
    esac
    test -s "$mime/$type.xml" || { echo "no definition of $type" >&2; exit 1; }
done
if grep -E 'pattern="\*\.(s|i|inc|asm|bin|hex|txt|pal)"' "$mime/packages/org.example.Varnel.xml" >&2; then
    echo "a glob that would change the type of other files" >&2
    exit 1
fi
grep -q '^Exec=varnel %f$' "$prefix/share/applications/org.example.Varnel.desktop"
