#!/usr/bin/env bash
# varnel-pal --binary must write the very bytes that its listing, in either
# line-end form, assembles to with GNU as for m68k.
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
done
echo "--binary matches the assembled listing for every fixture"
