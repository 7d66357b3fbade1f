#!/usr/bin/env bash
# Installs the Debian packages that a target needs and that are missing.
# Usage: scripts/install-deps.sh run|test|fuzz
set -euo pipefail

build=(cmake make g++ qt6-base-dev qt6-qpa-plugins fonts-dejavu-core)
case "${1:-}" in
  run) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" libgtest-dev libbenchmark-dev xvfb xdotool
                libx11-dev desktop-file-utils appstream man-db) ;;
  fuzz) wanted=(cmake make clang libclang-rt-14-dev) ;;
  *) echo "usage: $0 run|test|fuzz" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
