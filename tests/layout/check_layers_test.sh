#!/usr/bin/env bash
# The include-order check passes on src/ as it stands, and fails on a copy of it where store/ includes a header
# of entry/, or where a folder is not listed.
set -u
check="$1"; src="$2"
fail() { echo "FAIL: $*"; exit 1; }

"$check" "$src" || fail "the check does not pass on src/"

tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
cp -r "$src" "$tmp/src"
echo '#include "entry/itavowin.h"' >> "$tmp/src/store/query_executor.cpp"
out=$("$check" "$tmp/src" 2>&1) && fail "an include of entry/ in store/ passed"
grep -q 'src/store/query_executor.cpp:.*"entry/itavowin.h"' <<< "$out" || fail "the planted include is not named: $out"
echo "$out"

rm -rf "$tmp/src"; cp -r "$src" "$tmp/src"; mkdir "$tmp/src/unlisted"
out=$("$check" "$tmp/src" 2>&1) && fail "a folder missing from LAYERS passed"
grep -q 'src/unlisted is not listed' <<< "$out" || fail "the unlisted folder is not named: $out"
echo "PASS"
