#!/bin/bash
# Builds everything and runs every test: the unit tests (ASan/UBSan), the
# fuzz runs and the end-to-end tests under Wine. CTest's summary is the last
# thing printed; the exit status is non-zero when anything failed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

JOBS="${QUORVANE_JOBS:-2}"

bash scripts/install-deps.sh

echo "== linux preset (clang, ASan/UBSan): unit tests, fuzz targets, benchmarks"
cmake --preset linux
cmake --build --preset linux --parallel "$JOBS"

echo "== windows preset (mingw-w64): Quorvane.exe and the end-to-end test programs"
cmake --preset windows
cmake --build --preset windows --parallel "$JOBS"

echo "== tests"
exec ctest --preset linux --parallel "$JOBS"
