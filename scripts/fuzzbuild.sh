#!/usr/bin/env bash
# Shared by test.sh and fuzz.sh: configures build-fuzz/ with clang and
# libFuzzer and builds the fuzz targets and only what they link.
FUZZ_BUILD="$ROOT/build-fuzz"

build_fuzz_targets() {
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$ROOT" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXAMPAD_FUZZ=ON \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" >/dev/null
    cmake --build "$FUZZ_BUILD" --target fuzz_targets -j"$(nproc)"
}

# Every sanitizer report stops the target; leaks count as faults too.
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
