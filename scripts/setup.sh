#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install what is missing, configure,
# build, and stage the runnable program folder build/app/.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"

source "$ROOT/scripts/packages.sh"

build_and_stage() {
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$BUILD" -j"$(nproc)"
}

install_missing_packages
build_and_stage
