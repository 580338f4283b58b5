#!/usr/bin/env bash
# Runs the monkey (tests/e2e/monkey) on the sample CD under Wine and Xvfb: random user actions from seeds,
# with the launcher's invariants checked after every action, Wine's heap checking included.
#
#   scripts/monkey.sh [--build=<dir>] [--state=<dir>] [--limit=<seconds>] <monkey arguments>...
#
#   scripts/monkey.sh --minutes=30            random seeds for 30 minutes
#   scripts/monkey.sh --seeds=1,2,3           these seeds
#   scripts/monkey.sh --replay="<actions>"    one action list, as a failure prints it
#   scripts/monkey.sh --leaks                 the leak figures of repeated actions, per round
#
# The launcher's Wine messages (standard error of every Wine process the run starts) go to a log in the
# state folder, which the monkey reads after every action. Without --state the run has a Wine prefix and
# an Xvfb of its own (<build>/monkey), stopped at the end; with --state it uses that one and leaves it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
state=""
limit=""
args=()
for argument in "$@"; do
    case "$argument" in
    --build=*) build=${argument#--build=} ;;
    --state=*) state=${argument#--state=} ;;
    --limit=*) limit=${argument#--limit=} ;;
    --minutes=*)
        args+=("$argument")
        # The last seed and its shrinking go on after the minutes.
        [ -n "$limit" ] || limit=$((${argument#--minutes=} * 60 + 1800))
        ;;
    *) args+=("$argument") ;;
    esac
done
[ -n "$limit" ] || limit=3600
own_state=0
if [ -z "$state" ]; then
    state=$build/monkey
    own_state=1
fi
mkdir -p "$state"
state=$(cd "$state" && pwd)
harness=$root/scripts/wine-harness.sh
monkey=$build/win64/tests/e2e/launcher_monkey.exe
[ -f "$monkey" ] || { echo "monkey: $monkey is missing; build first" >&2; exit 2; }
log=$state/monkey-wine-$$.log
: >"$log"
rc=0
"$harness" run "$state" "$limit" "$monkey" --cd="$build/cd" --wine-log="$log" --shots="$build/shots/monkey" \
    "${args[@]}" 2>>"$log" || rc=$?
# What the harness itself said (a time limit, say) is in the log too.
grep '^wine-harness:' "$log" >&2 || true
if [ $own_state = 1 ]; then
    "$harness" stop "$state" >/dev/null 2>&1 || true
fi
echo "monkey: Wine's messages of the run are in $log"
exit $rc
