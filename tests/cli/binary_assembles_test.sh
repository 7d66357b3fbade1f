#!/usr/bin/env bash
# varnel-pal --binary must write the very bytes that its listing, in either
# line-end form, assembles to with GNU as for m68k; and --indent's listing
# must assemble to them as it stands, included from a source file.
# Usage: binary_assembles_test.sh VARNEL_PAL FIXTURES_DIR
set -euo pipefail
varnel_pal=$1 fixtures=$2
assemble=$(dirname "$0")/../assemble_listing.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for palette in arne16.pal arne16_jasc.pal arne16_jasc_alpha.pal; do
    "$varnel_pal" --binary -o "$work/words.bin" "$fixtures/$palette"
    for form in "" --crlf; do
        "$varnel_pal" $form "$fixtures/$palette" >"$work/listing.s"
        "$assemble" "$work/listing.s" "$work/assembled.bin"
        cmp "$work/words.bin" "$work/assembled.bin" || {
            echo "$palette${form:+ $form}: the listing assembles to other bytes than --binary writes" >&2
            exit 1
        }
    done
    for form in --indent "--indent --crlf"; do
        "$varnel_pal" $form "$fixtures/$palette" -o "$work/palette.s"
        printf '\tinclude palette.s\n' >"$work/main.s"
        (cd "$work" && m68k-linux-gnu-as --mri -o main.o main.s)
        m68k-linux-gnu-objcopy -O binary -j .text "$work/main.o" "$work/included.bin"
        cmp "$work/words.bin" "$work/included.bin" || {
            echo "$palette $form: the included listing assembles to other bytes than --binary writes" >&2
            exit 1
        }
    done
done
echo "--binary matches the assembled listing, pasted or included, for every fixture"
