#!/usr/bin/env bash
# Sets up the machine, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DREVERSI_WERROR=ON
cmake --build build/release
ctest --test-dir build/release --output-on-failure -j2 --timeout 300

# Sanitizer build, fuzzing and memcheck.
scripts/test-reliability.sh
