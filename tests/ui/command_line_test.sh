#!/usr/bin/env bash
# varnel --help and --version answer on standard output with no display to
# open a window on; an unknown option is refused.
# Usage: command_line_test.sh VARNEL
set -euo pipefail
varnel=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

help=$("$varnel" --help)
case "$help" in
    "Usage: varnel [FILE]"*) ;;
    *) echo "--help printed: $help" >&2; exit 1 ;;
esac
[ "$("$varnel" --version)" = "Varnel 0.1" ] || { echo "--version printed: $("$varnel" --version)" >&2; exit 1; }

status=0
QT_QPA_PLATFORM=offscreen "$varnel" --colour >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || { echo "an unknown option ended with $status, not 2" >&2; exit 1; }
