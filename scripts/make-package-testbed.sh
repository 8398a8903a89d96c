#!/usr/bin/env bash
# Makes, while the network is there, the throwaway root that the package's own tests install it
# in (from the archive; see packaging/tests/package-testbed.sh), through the release build's test
# that makes it, so that the test command run later without the network finds it in the cache.
# Builds the release build and the package on the way, as the test command would.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release -R '^PackageTestbedIsReady$'
