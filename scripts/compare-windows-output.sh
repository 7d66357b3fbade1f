#!/usr/bin/env bash
# Checks that varnel-pal.exe writes, for every palette file of the tests and
# every output format and option, byte for byte what the Linux varnel-pal
# writes, with the same messages and exit status; -o's files too, for each
# format. The runs go JOBS at a time.
# Usage: compare-windows-output.sh LINUX_VARNEL_PAL FIXTURES_DIR RUN_WINDOWS_VARNEL_PAL...
#   RUN_WINDOWS_VARNEL_PAL: the command that runs varnel-pal.exe (wine and all).
set -euo pipefail
linux=$1 fixtures=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

formats=(listing binary jasc riff gpl hex txt act png)
# One case a line: OPTIONS<tab>FILE<tab>-o or nothing.
cases=$work/cases
for file in "$fixtures"/*; do
    name=$(basename "$file")
    case $name in *.py) continue ;; esac
    for options in "" "--crlf --indent" "--nearest" "--all" "--first=16" "--any"; do
        printf '%s\t%s\t\n' "$options" "$name"
    done
    for format in "${formats[@]:1}"; do
        printf '%s\t%s\t\n' "--to=$format" "$name"
    done
done >"$cases"
for format in "${formats[@]}"; do
    printf '%s\t%s\t-o\n' "--to=$format" arne16.pal
    printf '%s\t%s\t-o\n' "--to=$format" sweetie16_rgb_1x.png
done >>"$cases"

# compare_one NUMBER OPTIONS FILE [-o]: 0 when both programs agree.
compare_one() {
    local number=$1 options=$2 file=$3 to_file=$4 side
    local out=$work/$number
    for side in linux windows; do
        local command=("$linux")
        [ "$side" = windows ] && command=("${windows[@]}")
        local status=0
        # Relative names, from the fixtures' folder, so that the messages match.
        # shellcheck disable=SC2086
        if [ -n "$to_file" ]; then
            # The same name on both sides: a listing may carry it.
            mkdir "$out.$side.d"
            (cd "$fixtures" && "${command[@]}" $options "$file" -o "$out.$side.d/palette.s") \
                >"$out.$side.out" 2>"$out.$side.err" || status=$?
        else
            (cd "$fixtures" && "${command[@]}" $options "$file") \
                >"$out.$side.out" 2>"$out.$side.err" || status=$?
        fi
        echo "status $status" >>"$out.$side.err"
        if [ -e "$out.$side.d/palette.s" ]; then
            cat "$out.$side.d/palette.s" >>"$out.$side.out"
        fi
    done
    if cmp -s "$out.linux.out" "$out.windows.out" && cmp -s "$out.linux.err" "$out.windows.err"; then
        rm -rf "$out".*
        return 0
    fi
    {
        echo "differs: varnel-pal $options $file ${to_file:+-o OUT}"
        diff <(od -c "$out.linux.out" | head -20; cat "$out.linux.err") \
             <(od -c "$out.windows.out" | head -20; cat "$out.windows.err") || true
    } >"$out.report"
    return 1
}
export -f compare_one
export linux fixtures work
windows_command=$(printf '%q ' "$@")
export windows_command

total=$(wc -l <"$cases")
nl -ba -w1 -s$'\t' "$cases" |
    xargs -d '\n' -P "${JOBS:-$(nproc)}" -I{} bash -c '
        eval "windows=($windows_command)"
        IFS=$'"'"'\t'"'"' read -r number options file to_file <<<"$1"
        compare_one "$number" "$options" "$file" "$to_file"' _ {} || true
failed=0
for report in "$work"/*.report; do
    [ -e "$report" ] || continue
    cat "$report" >&2
    failed=$((failed + 1))
done
echo "varnel-pal.exe beside varnel-pal: $((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
