#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/ and runs every test that needs neither a real
# LibreOffice nor an X server; those keep running in the ordinary build
# (scripts/test.sh). Any sanitizer report fails the run.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build-sanitize"

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXAMPAD_SANITIZE=ON "${launcher[@]}"
# Only the tests that run here are built, with what they need; every test
# is a target of its own name.
SKIPPED_LABELS='office|display'
mapfile -t tests < <(cd "$BUILD" && ctest -N -LE "$SKIPPED_LABELS" | sed -n 's/^ *Test *#[0-9]*: //p')
cmake --build "$BUILD" -j"$(nproc)" --target "${tests[@]}"

source "$ROOT/scripts/testenv.sh"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

cd "$BUILD"
ctest --output-on-failure -LE "$SKIPPED_LABELS|webengine" -j"$(nproc)"
# The web engine (Chromium inside Qt) frees some of its own objects with the
# size of another class; that report is about its code, not ours, so only
# the tests that drive a web view run without it.
ASAN_OPTIONS="$ASAN_OPTIONS:new_delete_type_mismatch=0" \
    ctest --output-on-failure -L webengine -LE "$SKIPPED_LABELS" -j"$(nproc)"
