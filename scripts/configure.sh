#!/usr/bin/env bash
# Configures a build folder: with Ninja where it is installed, else with
# Makefiles. A folder that another generator configured before is configured
# afresh rather than refused.
# Usage: scripts/configure.sh BUILD_DIR [CMAKE_ARGUMENT...]
set -euo pipefail
dir=$1
shift
generator="Unix Makefiles"
command -v ninja >/dev/null && generator=Ninja
cache=$dir/CMakeCache.txt
if [ -f "$cache" ] && ! grep -qx "CMAKE_GENERATOR:INTERNAL=$generator" "$cache"; then
    rm -rf "$cache" "$dir/CMakeFiles"
fi
exec cmake -S . -B "$dir" -G "$generator" "$@"
