#!/usr/bin/env bash
# Installs what is missing, builds, stages build/app/ and starts exampad.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

cd "$BUILD/app"
exec ./exampad "$@"
