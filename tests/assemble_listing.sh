#!/usr/bin/env bash
# Assembles a listing as it is pasted into 68000 source: each line indented
# by one tab, GNU as for m68k in MRI mode, and writes the bytes it makes.
# Usage: assemble_listing.sh LISTING OUT.bin
set -euo pipefail
listing=$1 out=$2
for tool in m68k-linux-gnu-as m68k-linux-gnu-objcopy; do
    command -v "$tool" >/dev/null || {
        echo "$tool is missing: apt-get install binutils-m68k-linux-gnu" >&2
        exit 1
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A line that begins in the first column would be a label.
awk '{ print "\t" $0 }' "$listing" >"$work/palette.s"
m68k-linux-gnu-as --mri -o "$work/palette.o" "$work/palette.s"
m68k-linux-gnu-objcopy -O binary -j .text "$work/palette.o" "$out"
