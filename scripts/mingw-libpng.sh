#!/usr/bin/env bash
# Prints the prefix of a static libpng for 64-bit Windows, cross-built with
# MinGW from Debian's libpng1.6 source package against Debian's MinGW zlib.
# Built once and kept in the cache while the version and options stay the same.
set -euo pipefail
source "$(dirname "$0")/build-cache.sh"
repo=$(cd "$scripts_dir/.." && pwd)
toolchain=$repo/cmake/mingw-w64-x86_64.cmake

options=(
    -DCMAKE_BUILD_TYPE=Release -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF
    -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
)
cached_or_download libpng-mingw libpng1.6 \
    "$(short_hash "${options[@]}" "$(cat "$toolchain")" \
                  "$(x86_64-w64-mingw32-gcc-posix --version | head -n 1)")"

build_libpng() {
    local prefix=$1 work=$2
    local source=$work/source
    debian_source_unpack "$download"/*.dsc "$source"
    cmake -S "$source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
    cmake --build "$work/build" -j"${JOBS:-$(nproc)}"
    cmake --install "$work/build"
    mkdir -p "$prefix/licenses"
    cp "$source/LICENSE" "$prefix/licenses/libpng-LICENSE.txt"
    echo "libpng1.6 $version" >"$prefix/debian-source"
}

cached_build libpng-mingw "$key" build_libpng
