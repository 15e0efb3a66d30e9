#!/bin/sh
# Runs the client on a start-up that stops at a box that quits and checks its exit status (3) and its last
# line, which names the box. Usage: stopped-at-box.sh CLIENT EXPECTED-LAST-LINE CLIENT-ARGUMENTS...
client=$1
expected=$2
shift 2
data=$(mktemp -d "${TMPDIR:-/tmp}/client-stop.XXXXXX") || exit 1
out=$("$client" --data "$data" "$@" 2>&1)
status=$?
rm -rf "$data"
last=$(printf '%s\n' "$out" | tail -n 1)
if [ "$status" -ne 3 ] || [ "$last" != "$expected" ]; then
    printf 'exit status %s (3 expected), last line:\n  %s\nexpected:\n  %s\nwhole output:\n%s\n' \
        "$status" "$last" "$expected" "$out"
    exit 1
fi
