#!/usr/bin/env bash
# Runs a Windows program under wine64, in a wine prefix of the build's own,
# never in ~/.wine. The cross-build runs its programs through it, as CMake's
# emulator, and so do its tests.
# Usage: wine-run.sh PREFIX DLL_FOLDERS PROGRAM [ARGUMENT]...
#   DLL_FOLDERS: the Unix folders, ':'-separated, where wine looks for DLLs
#   besides the program's own folder; empty for none, as a user's system has.
set -euo pipefail
prefix=$1 dll_folders=$2
shift 2
# wine64 is loaded at 0x7d000000 and, without wine's preloader (Debian ships
# none), the kernel places its heap anywhere in the GiB above it. About one
# start in two thousand, the heap then covers 0x7ffe0000, where wine maps
# Windows' shared data page, and wine exits with status 1 before the program
# starts, with nothing printed under WINEDEBUG=-all. Without address
# randomisation the heap stays just past the loader.
wine=(setarch "$(uname -m)" --addr-no-randomize /usr/lib/wine/wine64)

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No prompts to install wine's .NET and HTML engines.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINEPATH=""
IFS=: read -ra folders <<<"$dll_folders"
for folder in "${folders[@]}"; do
    [ -n "$folder" ] && WINEPATH+="${WINEPATH:+;}Z:${folder//\//\\}"
done
export WINEPATH

# The prefix is made once, by one run at a time; the mark says it is whole.
ready=$prefix/.varnel-prefix-made
if [ ! -f "$ready" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$ready" ]; then
            "${wine[@]}" wineboot --init >/dev/null 2>&1
            # wine hands no QT_ variable on from the host; Qt's offscreen
            # platform finds its fonts through this one of the prefix's own.
            "${wine[@]}" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /t REG_SZ \
                /d 'Z:\usr\share\fonts\truetype\dejavu' /f >/dev/null 2>&1
            touch "$ready"
        fi
    ) 9>"$prefix.lock"
fi
exec "${wine[@]}" "$@"
