#!/usr/bin/env bash
# varnel --help and --version answer on standard output with no display to
# open a window on; an unknown option is refused; a missing file is told.
# Usage: varnel_main_test.sh VARNEL
set -euo pipefail
varnel=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

help=$("$varnel" --help)
case "$help" in
    "Usage: varnel [--art IMAGE] [FILE]"*) ;;
    *) echo "--help printed: $help" >&2; exit 1 ;;
esac
[ "$("$varnel" --version)" = "Varnel 0.1" ] || { echo "--version printed: $("$varnel" --version)" >&2; exit 1; }

status=0
QT_QPA_PLATFORM=offscreen "$varnel" --colour >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || { echo "an unknown option ended with $status, not 2" >&2; exit 1; }

# Refused before Qt starts, so without a display too, with the usage.
status=0
err=$("$varnel" -style fusion -reverse --platform=offscreen --bogus 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || { echo "--bogus without a display ended with $status, not 2" >&2; exit 1; }
case "$err" in
    "varnel: unknown option --bogus"*"Usage: varnel [--art IMAGE] [FILE]"*) ;;
    *) echo "--bogus printed: $err" >&2; exit 1 ;;
esac

# --art takes an IMAGE, also before Qt starts.
status=0
err=$("$varnel" --art 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || { echo "--art alone ended with $status, not 2" >&2; exit 1; }
case "$err" in
    "varnel: --art needs an IMAGE"*) ;;
    *) echo "--art alone printed: $err" >&2; exit 1 ;;
esac
status=0
err=$("$varnel" --art a.png --art=b.png 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || { echo "--art twice ended with $status, not 2" >&2; exit 1; }
case "$err" in
    "varnel: --art is given twice; one IMAGE a run"*) ;;
    *) echo "--art twice printed: $err" >&2; exit 1 ;;
esac

# A file named on the command line that is not there is told on the terminal
# too; the window then opens, with its message over it.
folder=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT
cd "$folder"
# Waits up to 10 s for the line in err, while the program runs.
wait_for_line() {
    for _ in $(seq 100); do
        grep -qx "$1" err && return
        kill -0 "$pid" 2>/dev/null || return
        sleep 0.1
    done
}
QT_QPA_PLATFORM=offscreen "$varnel" nosuch.s 2>err &
pid=$!
wait_for_line "varnel: nosuch.s: no such file"
grep -qx "varnel: nosuch.s: no such file" err || { echo "nosuch.s printed: $(cat err)" >&2; exit 1; }
kill -0 "$pid" || { echo "the program ended after a missing file" >&2; exit 1; }
kill "$pid"
wait "$pid" 2>/dev/null || true

# So is an art IMAGE, with the palette FILE beside it taken as the file.
QT_QPA_PLATFORM=offscreen "$varnel" --art nosuch.png nosuch.s 2>err &
pid=$!
wait_for_line "varnel: nosuch.png: no such file"
grep -qx "varnel: nosuch.png: no such file" err || { echo "--art nosuch.png printed: $(cat err)" >&2; exit 1; }
grep -qx "varnel: nosuch.s: no such file" err || { echo "--art nosuch.png nosuch.s printed: $(cat err)" >&2; exit 1; }
kill -0 "$pid" || { echo "the program ended after a missing art file" >&2; exit 1; }
