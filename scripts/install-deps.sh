#!/usr/bin/env bash
# Installs the Debian packages that a target needs and that are missing.
# Usage: scripts/install-deps.sh run|test|desktop|package|fuzz|windows
set -euo pipefail

build=(cmake make ninja-build g++ qt6-base-dev qt6-qpa-plugins fonts-dejavu-core libpng-dev)
# CPack's DEB generator reads the shared-library dependencies with
# dpkg-shlibdeps and file; lintian checks the package. The tests also
# assemble listings for m68k, read the manual pages, stop varnel-pal
# mid-write with strace, and give files ACLs with setfacl to see that a save
# keeps them.
package=(dpkg-dev file lintian)
tests=("${build[@]}" "${package[@]}" libgtest-dev libbenchmark-dev xvfb xdotool
       libx11-dev desktop-file-utils shared-mime-info appstream binutils-m68k-linux-gnu man-db strace acl)
# The Windows build: MinGW and wine, the host's Qt tools for the cross-built Qt,
# dpkg-dev to unpack the Debian sources that it builds, a real X server, and
# what the host build needs that drives the window and compares the output.
windows=("${build[@]}" g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
         qt6-base-dev-tools googletest dpkg-dev wine64 xvfb xdotool openbox zip unzip python3
         libgtest-dev libbenchmark-dev libx11-dev)
case "${1:-}" in
  run) wanted=("${build[@]}") ;;
  package) wanted=("${build[@]}" "${package[@]}") ;;
  test) wanted=("${tests[@]}") ;;
  # The desktop tests: the window as a screen reader sees it, over AT-SPI on a
  # private session bus, and at the font that a user sets with qt6ct; xclip
  # reads what a field copies.
  desktop) wanted=("${tests[@]}" openbox x11-utils dbus-daemon dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0 qt6ct
                   xclip) ;;
  fuzz) wanted=(cmake make clang libclang-rt-14-dev libpng-dev) ;;
  windows) wanted=("${windows[@]}") ;;
  *) echo "usage: $0 run|test|desktop|package|fuzz|windows" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing packages, and no sudo to install them; as root, run: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
