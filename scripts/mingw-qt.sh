#!/usr/bin/env bash
# Prints the prefix of a Qt for 64-bit Windows, cross-built with MinGW from
# Debian's qt6-base source package of the host's own Qt version, whose tools
# (moc, rcc, uic) it uses. Built once and kept in the cache while the
# version, the options and the compiler stay the same.
# Usage: mingw-qt.sh [--options]
# JOBS: the build's parallel jobs (default: every core).
set -euo pipefail
source "$(dirname "$0")/build-cache.sh"
repo=$(cd "$scripts_dir/.." && pwd)
toolchain=$repo/cmake/mingw-w64-x86_64.cmake

# The host's tools build for a Qt of their own upstream version.
host_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
upstream=${host_version%%+*}
upstream=${upstream%-*}

# The window needs Core, Gui and Widgets, its tests Test; the libraries that
# Qt bundles are built in, so that the DLLs depend on Windows alone. Debian's
# source leaves out the tablet library's header, and with it tablet events.
# OpenGL stays, loaded only when used: the windows plugin of Qt 6.4 does not
# build without it.
options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -print-multiarch)/cmake"
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_pkg_config=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_zstd=OFF -DFEATURE_androiddeployqt=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
)
# --options: only print them, for the zip's licence notes.
if [ "${1:-}" = --options ]; then
    printf '%s\n' "${options[@]}"
    exit 0
fi

cached_or_download qt6-base-mingw qt6-base \
    "$(short_hash "${options[@]}" "$(cat "$toolchain")" \
                  "$(x86_64-w64-mingw32-g++-posix --version | head -n 1)")" \
    "$upstream"

build_qt() {
    local prefix=$1 work=$2
    local source=$work/source
    debian_source_unpack "$download"/*.dsc "$source"
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
    cmake --build "$work/build" -j"${JOBS:-$(nproc)}"
    cmake --install "$work/build" --strip
    # What the zip hands on with the DLLs: the licences and the exact source.
    mkdir -p "$prefix/licenses"
    cp "$source"/LICENSES/*.txt "$source/debian/copyright" "$prefix/licenses/"
    echo "qt6-base $version" >"$prefix/debian-source"
}

cached_build qt6-base-mingw "$key" build_qt
