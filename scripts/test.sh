#!/usr/bin/env bash
# The same set-up as run.sh, then every test, headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

RUNTIME_DIR=$(mktemp -d)
CONFIG_DIR=$(mktemp -d)
trap 'rm -rf "$RUNTIME_DIR" "$CONFIG_DIR"' EXIT
chmod 700 "$RUNTIME_DIR"

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export XDG_RUNTIME_DIR="$RUNTIME_DIR"
# Nothing a test does may reach the user's own settings.
export XDG_CONFIG_HOME="$CONFIG_DIR"

cd "$BUILD"
# A test binary that fails is run once more: the office tests drive a real
# LibreOffice, which on a loaded machine has failed a reading once in a long
# while. A real fault fails both runs; the first run's output stays in the log.
# The fuzz targets (label "fuzz") are among them: each tries its seed
# corpus and every input that once found a fault.
ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)"

