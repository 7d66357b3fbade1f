#!/usr/bin/env bash
# The Windows build: both programs and their tests cross-built with MinGW
# into BUILD_DIR, against the Qt, libpng and GoogleTest that scripts/mingw-*.sh
# build once into the cache, then the zip. Programs that the build runs (the
# icon's drawing, the tests' listing) run under wine, in BUILD_DIR/wine.
# Usage: windows-build.sh BUILD_DIR
# JOBS: parallel jobs (default: every core).
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$scripts/.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
export JOBS=${JOBS:-$(nproc)}

qt=$("$scripts/mingw-qt.sh")
libpng=$("$scripts/mingw-libpng.sh")
gtest=$("$scripts/mingw-gtest.sh")
mingw_dlls=/usr/lib/gcc/x86_64-w64-mingw32/12-posix:/usr/x86_64-w64-mingw32/lib
# What the tests need to find: the prefixes and the DLL folders for wine.
cat >"$build/windows-prefixes.env" <<ENV
qt=$qt
libpng=$libpng
gtest=$gtest
dll_folders=$qt/bin:$mingw_dlls
ENV

cmake -S "$repo" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DCMAKE_PREFIX_PATH="$qt;$libpng;$gtest" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -print-multiarch)/cmake" \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$scripts/wine-run.sh;$build/wine;$qt/bin:$mingw_dlls"
cmake --build "$build" -j"$JOBS"
"$scripts/windows-zip.sh" "$build" "$qt" "$build/varnel-0.1-windows-x64.zip"
