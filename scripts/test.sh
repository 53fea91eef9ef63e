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
ctest --output-on-failure -j"$(nproc)"
