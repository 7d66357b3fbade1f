#!/usr/bin/env bash
# Makes the Windows zip from the cross-build: both programs, the DLLs they
# load (found by following their imports, so none is missing or extra), the
# Qt plugins, the README and the licences with the offer of Qt's source.
# Usage: windows-zip.sh BUILD_DIR QT_PREFIX ZIP
set -euo pipefail
build=$(cd "$1" && pwd) qt=$2 zip=$3
repo=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=varnel-$version-windows-x64
dll_folders=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

stage=$(mktemp -d "$build/zip.XXXXXX")
trap 'rm -rf "$stage"' EXIT
top=$stage/$name
mkdir -p "$top/platforms" "$top/styles" "$top/licenses"

cp "$build/ui/varnel.exe" "$build/cli/varnel-pal.exe" "$top/"
cp "$qt/plugins/platforms/qwindows.dll" "$top/platforms/"
cp "$qt"/plugins/styles/*.dll "$top/styles/"

# Every DLL that a program or plugin imports and that is not Windows' own.
imports() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}
pending=("$top"/*.exe "$top"/platforms/*.dll "$top"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    while read -r dll; do
        [ -e "$top/$dll" ] && continue
        for folder in "${dll_folders[@]}"; do
            found=$(find "$folder" -maxdepth 1 -iname "$dll" | head -n 1)
            if [ -n "$found" ]; then
                # MinGW's come with their symbols, twenty megabytes of them.
                x86_64-w64-mingw32-strip --strip-unneeded -o "$top/$dll" "$found"
                pending+=("$top/$dll")
                break
            fi
        done
    done < <(imports "$file")
done

cp "$repo/README.md" "$top/README.md"
cp "$repo/packaging/copyright" "$top/licenses/Varnel.txt"
for licence in LGPL-3.0-only GPL-2.0-only GPL-3.0-only Qt-GPL-exception-1.0; do
    cp "$qt/licenses/$licence.txt" "$top/licenses/Qt-${licence#Qt-}.txt"
done
# The copyright and licences of every part of Qt, its bundled libraries too.
cp "$qt/licenses/copyright" "$top/licenses/Qt-copyright.txt"
# libpng and zlib are linked into both programs.
source "$build/windows-prefixes.env"
cp "$libpng/licenses/libpng-LICENSE.txt" "$top/licenses/libpng-LICENSE.txt"
cp /usr/share/doc/libz-mingw-w64-dev/copyright "$top/licenses/zlib-copyright.txt"
qt_source=$(cat "$qt/debian-source")
"$repo/scripts/mingw-qt.sh" --options >"$top/licenses/Qt-build-options.txt"
cat >"$top/licenses/Qt-source-offer.txt" <<OFFER
Varnel uses the Qt libraries (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll and the
plugins in platforms/ and styles/) under the GNU Lesser General Public
License, version 3 (Qt-LGPL-3.0-only.txt, with Qt-GPL-3.0-only.txt).

They are built from Debian's source package $qt_source, as Debian patches
it and with no change of ours, cross-compiled with Debian's MinGW-w64 ($(x86_64-w64-mingw32-g++-posix --version | head -n 1))
with the CMake options in Qt-build-options.txt. You may replace these DLLs
with your own build of the same Qt version.

Written offer: for three years from the date of this release, the Varnel
developers will give anyone who asks the complete corresponding source of
these libraries, as built here, on a medium customarily used for software
interchange, for no more than the cost of providing it. Write to:
The Varnel developers <developers@varnel.example>.
The same source is Debian's package: apt-get source ${qt_source/ /=} (with deb-src
lines for Debian 12 "bookworm" in apt's sources).
OFFER

rm -f "$zip"
(cd "$stage" && zip -q -r -X "$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")" "$name")
echo "$zip"
