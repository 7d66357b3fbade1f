#!/usr/bin/env bash
# The Windows build's tests, under wine64 in BUILD_DIR/wine: the GoogleTests
# and the window's Qt tests through CTest; then, from the zip unpacked with
# no other DLL folder for wine, varnel-pal.exe beside the Linux varnel-pal
# over every palette file of the tests, and the window on Xvfb.
# Usage: windows-test.sh BUILD_DIR
# JOBS: parallel jobs (default: every core).
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$scripts/.." && pwd)
build=$(cd "$1" && pwd)
jobs=${JOBS:-$(nproc)}
source "$build/windows-prefixes.env"

source "$scripts/x-session.sh"

# wine makes even a program's hidden windows on an X server, so everything
# runs on one, from before the wine server starts: the desktop process that
# wine starts with its first window stays on the display that it was given.
export WINEPREFIX=$build/wine
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver --kill 2>/dev/null || true
/usr/lib/wine/wineserver --wait
start_x_server
# One wine server for every run, instead of one started and stopped for each.
/usr/lib/wine/wineserver --persistent
# Stopped and waited for, so that the prefix is whole when the run ends.
at_exit '/usr/lib/wine/wineserver --kill 2>/dev/null; /usr/lib/wine/wineserver --wait'
"$scripts/wine-run.sh" "$WINEPREFIX" "" cmd /c exit 0

ctest --test-dir "$build" --output-on-failure -j"$jobs"

# The Linux programs to compare with and to drive the window: varnel-pal
# and x_window, built for the host in a folder of the Windows build's own.
host=$build/host
cmake -S "$repo" -B "$host" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$host" -j"$jobs" --target varnel-pal x_window >/dev/null

unpacked=$build/unpacked
rm -rf "$unpacked"
mkdir -p "$unpacked"
unzip -q "$build/varnel-0.1-windows-x64.zip" -d "$unpacked"
top=$unpacked/varnel-0.1-windows-x64

# varnel.exe is a desktop program with its icon, and still answers --version.
headers=$(x86_64-w64-mingw32-objdump -p -h "$top/varnel.exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" ||
    { echo "varnel.exe is not a desktop (GUI) program" >&2; exit 1; }
grep -q '\.rsrc' <<<"$headers" || { echo "varnel.exe has no resources, so no icon" >&2; exit 1; }
version=$("$scripts/wine-run.sh" "$WINEPREFIX" "" "$top/varnel.exe" --version)
version=${version%$'\r'}  # a text line of Windows' own, as a console shows it
[ "$version" = "Varnel 0.1" ] || { echo "varnel.exe --version gave \"$version\"" >&2; exit 1; }

JOBS=$jobs "$scripts/compare-windows-output.sh" "$host/cli/varnel-pal" "$repo/tests/palette_files/fixtures" \
    "$scripts/wine-run.sh" "$WINEPREFIX" "" "$top/varnel-pal.exe"
"$scripts/windows-window-test.sh" "$top/varnel.exe" "$WINEPREFIX" "$host/tests/ui/x_window" "$build/window.png"
