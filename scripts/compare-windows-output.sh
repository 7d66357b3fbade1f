#!/usr/bin/env bash
# Checks that varnel-pal.exe writes, for every palette file of the tests and
# every form of output, byte for byte what the Linux varnel-pal writes, with
# the same messages and exit status.
# Usage: compare-windows-output.sh LINUX_VARNEL_PAL RUN_WINDOWS_VARNEL_PAL... -- FIXTURES_DIR
#   RUN_WINDOWS_VARNEL_PAL: the command that runs varnel-pal.exe (wine and all).
set -euo pipefail
linux=$1
shift
windows=()
while [ "$1" != "--" ]; do
    windows+=("$1")
    shift
done
fixtures=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checked=0 differing=0
# Relative names, from the fixtures' folder, so that the messages match too.
cd "$fixtures"
for file in *; do
    case $file in *.py) continue ;; esac
    for options in "" "--crlf" "--indent" "--crlf --indent" "--binary"; do
        # shellcheck disable=SC2086
        status=0; "$linux" $options "$file" >"$work/linux.out" 2>"$work/linux.err" || status=$?
        echo "$status" >>"$work/linux.err"
        # shellcheck disable=SC2086
        status=0; "${windows[@]}" $options "$file" >"$work/windows.out" 2>"$work/windows.err" || status=$?
        echo "$status" >>"$work/windows.err"
        # -o too: the file written, not the stream.
        # shellcheck disable=SC2086
        "$linux" $options "$file" -o "$work/linux.o" 2>/dev/null || true
        # shellcheck disable=SC2086
        "${windows[@]}" $options "$file" -o "$work/windows.o" 2>/dev/null || true
        checked=$((checked + 1))
        same=true
        cmp -s "$work/linux.out" "$work/windows.out" || same=false
        cmp -s "$work/linux.err" "$work/windows.err" || same=false
        if [ -e "$work/linux.o" ] || [ -e "$work/windows.o" ]; then
            cmp -s "$work/linux.o" "$work/windows.o" || same=false
        fi
        if [ "$same" = false ]; then
            echo "differs: varnel-pal $options $file" >&2
            diff <(od -c "$work/linux.out"; cat "$work/linux.err") \
                 <(od -c "$work/windows.out"; cat "$work/windows.err") >&2 || true
            differing=$((differing + 1))
        fi
        rm -f "$work/linux.o" "$work/windows.o"
    done
done
echo "varnel-pal.exe beside varnel-pal: $((checked - differing)) passed, $differing failed"
[ "$differing" -eq 0 ]
