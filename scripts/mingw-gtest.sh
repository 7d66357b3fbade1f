#!/usr/bin/env bash
# Prints the prefix of GoogleTest for 64-bit Windows, built with MinGW from
# the sources that Debian's googletest package installs in /usr/src. Built
# once and kept in the cache while the version and options stay the same.
set -euo pipefail
source "$(dirname "$0")/build-cache.sh"
repo=$(cd "$scripts_dir/.." && pwd)
toolchain=$repo/cmake/mingw-w64-x86_64.cmake

version=$(dpkg-query -W -f='${Version}' googletest)
options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF)
key=$version-$(short_hash "${options[@]}" "$(cat "$toolchain")" \
                          "$(x86_64-w64-mingw32-g++-posix --version | head -n 1)")

build_gtest() {
    local prefix=$1 work=$2
    cmake -S /usr/src/googletest -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
    cmake --build "$work/build" -j"${JOBS:-$(nproc)}"
    cmake --install "$work/build"
}

cached_build googletest-mingw "$key" build_gtest
