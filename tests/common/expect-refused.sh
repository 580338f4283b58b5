#!/usr/bin/env bash
# The filter guard's own test, in each tier: runs a test program (directly or through its tier's harness)
# with a GoogleTest filter that matches no test, and passes only when the guard refused that run: exit code
# 64 and the guard's line naming the pattern. Any other end, a pass above all, fails it.
#
#   expect-refused.sh <command> [args...]
set -uo pipefail

[ $# -ge 1 ] || { echo "usage: $0 <command> [args...]" >&2; exit 2; }
output=$("$@" 2>&1)
rc=$?
printf '%s\n' "$output"
if [ $rc -ne 64 ]; then
    echo "expect-refused: the run ended with $rc; a filter that matches no test must be refused with 64"
    exit 1
fi
if ! grep -q '^filter guard: the pattern ".*" of the filter ".*" matches no test' <<<"$output"; then
    echo "expect-refused: the run ended with 64 but without the filter guard's line"
    exit 1
fi
echo "expect-refused: the filter guard refused the run, as it must"
