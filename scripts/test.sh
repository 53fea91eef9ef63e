#!/usr/bin/env bash
# The same set-up as run.sh, then every test, headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$ROOT/scripts/testenv.sh"

# The format check runs first and fails the run at the end, so a file
# left unformatted does not hide the tests' own results.
format_status=0
"$ROOT/scripts/format-check.sh" || format_status=$?

cd "$BUILD"
# A test binary that fails is run once more: the office tests drive a real
# LibreOffice, which on a loaded machine has failed a reading once in a long
# while. A real fault fails both runs; the first run's output stays in the log.
# The fuzz targets (label "fuzz") are among them: each tries its seed
# corpus and every input that once found a fault.
ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)"
exit "$format_status"
