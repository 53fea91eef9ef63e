#!/usr/bin/env bash
# Fails when a tracked C++ file is not as clang-format writes it with the
# repository's .clang-format. Checks only: nothing is written. To format a
# file: clang-format -i FILE.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

if ! command -v clang-format >/dev/null 2>&1; then
    echo "format check: clang-format is not installed (scripts/packages.txt lists it)" >&2
    exit 1
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp')
else
    mapfile -d '' files < <(find . -path ./build -prune -o -type f \
        \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.h' -o -name '*.hh' -o -name '*.hpp' \) \
        -print0)
fi

# One clang-format run over all files: --dry-run names each place that
# differs as "FILE:LINE:COL: error: code should be clang-formatted" and
# writes nothing.
unformatted=()
status=0
report=""
if [ ${#files[@]} -gt 0 ]; then
    report=$(printf '%s\0' "${files[@]}" | xargs -0 clang-format --style=file --dry-run --Werror 2>&1) || status=$?
    mapfile -t unformatted < <(printf '%s\n' "$report" |
        sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*$/\1/p' | sort -u)
fi
if [ "$status" -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
    echo "format check: clang-format failed:" >&2
    printf '%s\n' "$report" >&2
    exit 1
fi

if [ ${#unformatted[@]} -gt 0 ]; then
    echo "format check: ${#unformatted[@]} file(s) are not formatted by clang-format:" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "format check: run 'clang-format -i' on them." >&2
    exit 1
fi
echo "format check: ${#files[@]} files formatted"
