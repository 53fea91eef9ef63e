#!/usr/bin/env bash
# Runs one fuzz target for real: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# It starts from the target's seed corpus and keeps what it learns in
# build-fuzz/corpus/TARGET (the seeds in the repo stay as they are). A
# crashing input is written to build-fuzz/findings/TARGET/; once the fault
# is fixed, add it to fuzz/corpus/TARGET/ so the regression run keeps it.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
    exit 2
fi
TARGET=$1
SECONDS_TO_RUN=$2
shift 2

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/fuzzbuild.sh"
if [ ! -d "$ROOT/fuzz/corpus/$TARGET" ]; then
    echo "no fuzz target $TARGET; there are: $(ls "$ROOT/fuzz/corpus" | tr '\n' ' ')" >&2
    exit 2
fi
build_fuzz_targets

# A target's dictionary holds the words of its format (check codes,
# control words) that random bytes would seldom spell.
options=()
if [ -f "$ROOT/fuzz/$TARGET.dict" ]; then
    options+=(-dict="$ROOT/fuzz/$TARGET.dict")
fi
CORPUS="$FUZZ_BUILD/corpus/$TARGET"
FINDINGS="$FUZZ_BUILD/findings/$TARGET"
mkdir -p "$CORPUS" "$FINDINGS"
export QT_QPA_PLATFORM=offscreen
# The targets write their inputs to files as the program reads them; in
# memory that costs no disk syncs.
if [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
exec "$FUZZ_BUILD/fuzz/$TARGET" -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$FINDINGS/" -print_final_stats=1 "${options[@]}" "$@" "$CORPUS" "$ROOT/fuzz/corpus/$TARGET"
